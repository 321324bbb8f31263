/*
 * Turns a box, a member number and a share into a position, an orb radius and a label rectangle.
 * Everything is measured in one unit taken from the box, so the diagram keeps its proportions at
 * any size. The triangle uses the same centres as the orbs, and the element circle passes close to
 * the five element centres at position scale 1.
 */
#include "app/charts/DoshaDiagramGeometry.h"

#include "platform/format/Format.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

struct MemberLayout {
    float fx, fy; // centre, in units from the box centre
    float lx, ly; // label box corner, in orb radii from the centre
    StringAlignment horizontal, vertical;
};

constexpr StringAlignment kNear = StringAlignmentNear;
constexpr StringAlignment kFar = StringAlignmentFar;
constexpr StringAlignment kCentre = StringAlignmentCenter;

// Rows follow the order of DoshaMember. Label boxes are 4 radii wide and 2 high, so a corner at
// -4.7 puts the right edge at -0.7 radii; the far alignment then pushes the text towards the orb.
constexpr MemberLayout kLayouts[kDoshaMemberCount] = {
    {-2.0f, -3.0f, -4.7f, -2.7f, kFar, kFar},   // space
    {2.0f, -3.0f, 0.7f, -2.7f, kNear, kFar},    // air
    {-3.5f, 0.5f, -4.7f, -2.7f, kFar, kFar},    // earth
    {3.5f, 0.5f, 0.7f, -2.7f, kNear, kFar},     // fire
    {0.0f, 3.25f, -4.7f, 0.7f, kFar, kNear},    // water
    {0.0f, -1.5f, -2.0f, -3.0f, kCentre, kFar}, // vata
    {1.0f, 0.8f, 0.7f, 0.7f, kNear, kNear},     // pitta
    {-1.0f, 0.8f, -4.7f, 0.7f, kFar, kNear},    // kapha
};

PointF centreOf(const RectF& box, const MemberLayout& layout, float unit, float scale) {
    return PointF(box.X + 0.5f * box.Width + unit * layout.fx * scale,
                  box.Y + 0.5f * box.Height + unit * layout.fy * scale);
}

} // namespace

float DrawnShare(float share) {
    // Checked before the clamp, which would let NaN through to the integer cast in the label.
    // Infinity also becomes 0, not 100.
    if (!std::isfinite(share))
        return 0.0f;
    return std::clamp(share, 0.0f, 100.0f);
}

float DoshaDiagramUnit(const RectF& box) {
    return std::min(0.1f * box.Height, 0.1f * box.Width);
}

DoshaMemberPlace PlaceDoshaMember(const RectF& box, int member, float share, float positionScale) {
    const MemberLayout& layout = kLayouts[std::clamp(member, 0, kDoshaMemberCount - 1)];
    const float unit = DoshaDiagramUnit(box);
    const PointF centre = centreOf(box, layout, unit, positionScale);
    // The 0.2 keeps an orb visible at share 0: the radius runs from 0.3 units through 1.05 at
    // share 50 to 1.8 at share 100. The position scale does not change it.
    const float radius = (DrawnShare(share) / 100.0f + 0.2f) * unit * 1.5f;
    const RectF label(centre.X + radius * layout.lx, centre.Y + radius * layout.ly, 4.0f * radius,
                      2.0f * radius);
    return {centre, radius, label, layout.horizontal, layout.vertical};
}

std::array<Point, 3> DoshaTriangle(const RectF& box) {
    const float unit = DoshaDiagramUnit(box);
    std::array<Point, 3> corners;
    for (int i = 0; i < 3; ++i) {
        // Relies on vata, pitta and kapha being consecutive in DoshaMember.
        const PointF c = centreOf(box, kLayouts[kVata + i], unit, 1.0f);
        corners[static_cast<std::size_t>(i)] = Point(static_cast<INT>(c.X), static_cast<INT>(c.Y));
    }
    return corners;
}

RectF ElementCircle(const RectF& box) {
    const float unit = DoshaDiagramUnit(box);
    return RectF(box.X + 0.5f * box.Width - 3.5f * unit, box.Y + 0.5f * box.Height - 3.7f * unit, 7.0f * unit,
                 7.0f * unit);
}

QString DoshaMemberLabel(const QString& name, float share) {
    return platform::format::Sprintf(QStringLiteral("%s\n%d%%"), name, static_cast<int>(DrawnShare(share)));
}

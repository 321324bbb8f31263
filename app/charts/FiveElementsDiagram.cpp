/*
 * Describes six circles, five around a ring and one above it, as data for the shared element
 * drawing code. Fixed tables tie the twelve value indices to circles, half shapes and labels,
 * while the layout scales the circle boxes and the ring to the area. Drawing converts the stored
 * values to display values, builds the description and hands both over, with the pentagram going
 * along as a callback. An index means the same value in every table, so a change to one has to be
 * carried through the others.
 */
#include "app/charts/FiveElementsDiagram.h"

#include "KVRSDK/StringIds.h"

#include <cmath>

using namespace Gdiplus;
using Geometry = FiveElementsGeometry;

namespace {

// A positive sweep runs clockwise, so value 5 takes the upper half of Warm and 4 the lower. Both
// stand among the outer halves because this circle lies wholly above the ring, where the clip used
// for inner halves would remove them.
constexpr ElementHalf kOuterHalves[] = {
    {5, Geometry::Warm, 0.0f, -180.0f}, {4, Geometry::Warm, 0.0f, 180.0f}, {1, Geometry::Fire, 0, 0},
    {6, Geometry::Wood, 0, 0},          {10, Geometry::Earth, 0, 0},       {2, Geometry::Water, 0, 0},
    {9, Geometry::Metal, 0, 0},
};
constexpr ElementHalf kInnerHalves[] = {
    {0, Geometry::Fire, 0, 0},  {7, Geometry::Wood, 0, 0},  {11, Geometry::Earth, 0, 0},
    {3, Geometry::Water, 0, 0}, {8, Geometry::Metal, 0, 0},
};

constexpr ElementHalfLabel kHalfLabels[] = {
    {IDS_TEXT_MERIDIAN_01, 8, Geometry::Metal, {-0.1f, 0.1f, 1.0f, 0.5f}, false},
    {IDS_TEXT_MERIDIAN_02, 9, Geometry::Metal, {0.1f, 0.4f, 1.0f, 0.5f}, false},
    {IDS_TEXT_MERIDIAN_07, 2, Geometry::Water, {-0.1f, 0.4f, 1.0f, 0.5f}, false},
    {IDS_TEXT_MERIDIAN_08, 3, Geometry::Water, {0.15f, 0.1f, 1.0f, 0.5f}, false},
    {IDS_TEXT_MERIDIAN_05, 0, Geometry::Fire, {0.0f, 0.45f, 1.0f, 0.5f}, false},
    {IDS_TEXT_MERIDIAN_06, 1, Geometry::Fire, {0.0f, 0.05f, 1.0f, 0.5f}, false},
    {IDS_TEXT_MERIDIAN_11, 6, Geometry::Wood, {0.05f, 0.0f, 0.5f, 0.8f}, false},
    {IDS_TEXT_MERIDIAN_12, 7, Geometry::Wood, {0.45f, 0.1f, 0.5f, 0.9f}, false},
    {IDS_TEXT_MERIDIAN_03, 10, Geometry::Earth, {0.5f, 0.0f, 0.5f, 0.85f}, false},
    {IDS_TEXT_MERIDIAN_04, 11, Geometry::Earth, {0.05f, 0.05f, 0.5f, 1.0f}, false},
    {IDS_TEXT_MERIDIAN_09, 4, Geometry::Warm, {0.0f, 0.45f, 1.0f, 0.5f}, true},
    {IDS_TEXT_MERIDIAN_10, 5, Geometry::Warm, {0.0f, 0.05f, 1.0f, 0.5f}, true},
};

using F = ElementLabelFormat;
constexpr ElementLabel kElementLabels[] = {
    {IDS_TEXT_WARM, F::Space, 4, 5, Geometry::Warm, {0.0f, -0.3f, 1.0f, 1.0f}, false},
    {IDS_TEXT_FIRE, F::Tab, 0, 1, Geometry::Fire, {0.0f, -0.15f, 1.0f, 0.5f}, false},
    {IDS_TEXT_WOOD, F::Break, 6, 7, Geometry::Wood, {-0.2f, 0.0f, 1.0f, 0.5f}, true},
    {IDS_TEXT_EARTH, F::Break, 10, 11, Geometry::Earth, {0.2f, 0.0f, 1.0f, 0.5f}, true},
    {IDS_TEXT_WATER, F::Break, 2, 3, Geometry::Water, {0.0f, 1.0f, 1.0f, 0.5f}, false},
    {IDS_TEXT_METAL, F::Break, 8, 9, Geometry::Metal, {0.0f, 1.0f, 1.0f, 0.5f}, false},
};

// Each angle falls between two neighbouring circles: 24 lies between Earth's centre at about 343
// degrees and Metal's at about 55, seen from the ring's centre.
constexpr float kArrowAngles[] = {24.0f, 95.0f, 166.0f, 239.0f, 311.0f};

void drawPentagram(Graphics* g, const RectF& ring, const ArrowPenLook& look) {
    RectF inner = ring;
    inner.Inflate(-0.1f * ring.Width, -0.1f * ring.Width);
    const float cx = inner.X + inner.Width / 2.0f;
    const float cy = inner.Y + inner.Height / 2.0f;
    PointF p[5];
    for (int k = 0; k < 5; ++k) {
        // Steps of 144 degrees from the top skip one corner each time, giving 270, 54, 198, 342
        // and 126, so joining consecutive points draws a star and not a pentagon.
        const float theta = (270.0f + 144.0f * static_cast<float>(k)) / 180.0f * 3.1415927f;
        p[k] = PointF(cx + std::cos(theta) * 0.3f * inner.Width, cy + std::sin(theta) * 0.3f * inner.Width);
    }
    ArrowPen pen(look);
    for (int k = 0; k < 5; ++k)
        g->DrawLine(pen.pen(), p[k], p[(k + 1) % 5]);
}

} // namespace

float FiveElementsDisplayValue(double stored) {
    return static_cast<float>(stored) + 0.5f;
}

// The half added to the display value makes this truncation round a non-negative stored value to
// the nearest whole: 41.6 becomes 42.1 and shows 42, while 41 becomes 41.5 and shows 41.
int FiveElementsPercent(float display) {
    return static_cast<int>(display);
}

ElementDisplayValues FiveElementsDisplayValues(const FiveElementValues& values) {
    ElementDisplayValues display{};
    for (size_t i = 0; i < 12; ++i)
        display[i] = FiveElementsDisplayValue(values[i]);
    return display;
}

FiveElementsGeometry FiveElementsLayout(const RectF& area) {
    const ElementFrame f = ElementFrameOf(area);
    const float d = f.d;
    Geometry geo;
    geo.d = d;
    const auto box = [d](float x, float y) { return RectF(x, y, d, d); };
    geo.boxes[Geometry::Warm] = box(f.cx - 0.5f * d, f.cy - 2.2f * d);
    geo.boxes[Geometry::Fire] = box(f.cx - 0.5f * d, f.cy - d);
    geo.boxes[Geometry::Wood] = box(f.cx - 1.5f * d, f.cy - 0.25f * d);
    geo.boxes[Geometry::Earth] = box(f.cx + 0.5f * d, f.cy - 0.25f * d);
    geo.boxes[Geometry::Water] = box(f.cx - 1.1f * d, f.cy + 0.9f * d);
    geo.boxes[Geometry::Metal] = box(f.cx + 0.1f * d, f.cy + 0.9f * d);
    // The ring's centre lies 0.55 d below cy and its radius is 1.05 d, which puts the five
    // circles' centres on or close to its line: Fire's exactly at the top, Wood's about 1.04 d
    // from the centre.
    geo.ring = RectF(f.cx - 1.05f * d, f.cy - 0.5f * d, 2.1f * d, 2.1f * d);
    return geo;
}

ElementDiagram FiveElementsDiagram(const RectF& area, const ArrowPenLook& pentagram) {
    const Geometry geo = FiveElementsLayout(area);
    ElementDiagram diagram;
    diagram.d = geo.d;
    diagram.circles.assign(geo.boxes.begin(), geo.boxes.end());
    diagram.fills = {Color(255, 0, 0),   Color(255, 0, 0),    Color(0, 255, 64),
                     Color(255, 255, 0), Color(62, 158, 255), Color(245, 245, 245)};
    diagram.ring = geo.ring;
    // The spans only point at these tables, which live as long as the program, so the diagram can
    // be returned and kept.
    diagram.outerHalves = kOuterHalves;
    diagram.innerHalves = kInnerHalves;
    diagram.halfLabels = kHalfLabels;
    diagram.elementLabels = kElementLabels;
    // Each side of the balance holds six values, so Warm is split here: 4 counts as inner and 5 as
    // outer, although both are drawn as outer halves.
    diagram.innerValues = {0, 3, 4, 7, 8, 11};
    diagram.outerValues = {1, 2, 5, 6, 9, 10};
    diagram.arrowAngles = kArrowAngles;
    diagram.figure = [pentagram](Graphics* g, const RectF& ring) { drawPentagram(g, ring, pentagram); };
    return diagram;
}

void DrawFiveElementsDiagram(Graphics* g, const RectF& area, const FiveElementValues& values,
                             const ElementDiagramLook& look, const ArrowPenLook& pentagram) {
    DrawElementDiagram(g, area, FiveElementsDiagram(area, pentagram), FiveElementsDisplayValues(values),
                       look);
}

/*
 * Describes a diagram of six circles on a ring with a hexagram inside and passes it to
 * DrawElementDiagram. Constant tables tie the value indices 0 to 11 to circles, two to each, while
 * SixElementsLayout computes the circles' boxes from the area. SixElementsDiagram joins tables and
 * boxes into one description that holds no values. These are prepared separately by
 * SixElementsDisplayValues and meet the description only in the final draw call. The tables and
 * the boxes share the position enumerators of SixElementsGeometry, so both have to change
 * together.
 */
#include "app/charts/SixElementsDiagram.h"

#include "KVRSDK/Numkit/BodyFrequencyBands.h"
#include "KVRSDK/StringIds.h"

#include <cmath>

using namespace Gdiplus;
using Geometry = SixElementsGeometry;

namespace {

// The first number is the value index. This table and the next name every circle once each and
// together use every index from 0 to 11 once; the top circle, for example, has 5 outside and 4
// inside.
constexpr ElementHalf kOuterHalves[] = {
    {5, Geometry::Top, 0, 0},       {6, Geometry::UpperLeft, 0, 0},   {8, Geometry::UpperRight, 0, 0},
    {2, Geometry::LowerLeft, 0, 0}, {11, Geometry::LowerRight, 0, 0}, {1, Geometry::Bottom, 0, 0},
};
constexpr ElementHalf kInnerHalves[] = {
    {4, Geometry::Top, 0, 0},       {7, Geometry::UpperLeft, 0, 0},   {9, Geometry::UpperRight, 0, 0},
    {3, Geometry::LowerLeft, 0, 0}, {10, Geometry::LowerRight, 0, 0}, {0, Geometry::Bottom, 0, 0},
};

// The number after the text id is the value index, and it has to stand with the same circle as in
// the two tables of halves: 2 and 3, for example, both belong to the lower left.
constexpr ElementHalfLabel kWindowHalfLabels[] = {
    {IDS_TEXT_MERIDIAN_01, 0, Geometry::Bottom, {0.0f, 0.05f, 1.0f, 0.5f}, false},
    {IDS_TEXT_MERIDIAN_02, 1, Geometry::Bottom, {0.0f, 0.5f, 1.0f, 0.5f}, false},
    {IDS_TEXT_MERIDIAN_07, 2, Geometry::LowerLeft, {0.05f, 0.4f, 0.5f, 0.5f}, false},
    {IDS_TEXT_MERIDIAN_08, 3, Geometry::LowerLeft, {0.45f, 0.1f, 0.5f, 0.5f}, false},
    {IDS_TEXT_MERIDIAN_05, 4, Geometry::Top, {0.0f, 0.45f, 1.0f, 0.5f}, false},
    {IDS_TEXT_MERIDIAN_06, 5, Geometry::Top, {0.0f, 0.0f, 1.0f, 0.5f}, false},
    {IDS_TEXT_MERIDIAN_11, 6, Geometry::UpperLeft, {0.05f, -0.1f, 0.5f, 0.85f}, false},
    {IDS_TEXT_MERIDIAN_12, 7, Geometry::UpperLeft, {0.45f, 0.1f, 0.5f, 1.0f}, false},
    {IDS_TEXT_MERIDIAN_03, 8, Geometry::UpperRight, {0.5f, -0.1f, 0.5f, 0.85f}, false},
    {IDS_TEXT_MERIDIAN_04, 9, Geometry::UpperRight, {0.05f, 0.1f, 0.5f, 1.0f}, false},
    {IDS_TEXT_MERIDIAN_09, 10, Geometry::LowerRight, {-0.2f, 0.1f, 1.0f, 0.5f}, false},
    {IDS_TEXT_MERIDIAN_10, 11, Geometry::LowerRight, {0.4f, 0.4f, 0.5f, 0.5f}, false},
};
// Texts, indices and circles are the same as in the window table and only placements differ, so a
// change to an index or a circle belongs in both.
constexpr ElementHalfLabel kReportHalfLabels[] = {
    {IDS_TEXT_MERIDIAN_01, 0, Geometry::Bottom, {0.0f, 0.1f, 1.0f, 0.5f}, false},
    {IDS_TEXT_MERIDIAN_02, 1, Geometry::Bottom, {0.0f, 0.5f, 1.0f, 0.5f}, false},
    {IDS_TEXT_MERIDIAN_07, 2, Geometry::LowerLeft, {-0.1f, 0.4f, 1.0f, 0.5f}, false},
    {IDS_TEXT_MERIDIAN_08, 3, Geometry::LowerLeft, {0.15f, 0.1f, 1.0f, 0.5f}, false},
    {IDS_TEXT_MERIDIAN_05, 4, Geometry::Top, {0.0f, 0.45f, 1.0f, 0.5f}, false},
    {IDS_TEXT_MERIDIAN_06, 5, Geometry::Top, {0.0f, 0.0f, 1.0f, 0.5f}, false},
    {IDS_TEXT_MERIDIAN_11, 6, Geometry::UpperLeft, {0.05f, 0.0f, 0.5f, 0.8f}, false},
    {IDS_TEXT_MERIDIAN_12, 7, Geometry::UpperLeft, {0.45f, 0.1f, 0.5f, 0.9f}, false},
    {IDS_TEXT_MERIDIAN_03, 8, Geometry::UpperRight, {0.5f, 0.0f, 0.5f, 0.85f}, false},
    {IDS_TEXT_MERIDIAN_04, 9, Geometry::UpperRight, {0.05f, 0.05f, 0.5f, 1.0f}, false},
    {IDS_TEXT_MERIDIAN_09, 10, Geometry::LowerRight, {-0.2f, 0.0f, 1.0f, 0.5f}, false},
    {IDS_TEXT_MERIDIAN_10, 11, Geometry::LowerRight, {0.1f, 0.4f, 1.0f, 0.5f}, false},
};

using F = ElementLabelFormat;
// The two indices are the pair of values that the tables of halves give to the same circle, such
// as 4 and 5 for the top.
constexpr ElementLabel kElementLabels[] = {
    {IDS_TEXT_FIRE, F::Space, 4, 5, Geometry::Top, {0.0f, -0.15f, 1.0f, 0.5f}, false},
    {IDS_TEXT_WOOD, F::Space, 6, 7, Geometry::UpperLeft, {-0.2f, -0.15f, 1.0f, 0.5f}, false},
    {IDS_TEXT_EARTH, F::Space, 8, 9, Geometry::UpperRight, {0.2f, -0.15f, 1.0f, 0.5f}, false},
    {IDS_TEXT_WATER, F::Space, 2, 3, Geometry::LowerLeft, {0.0f, 1.0f, 1.0f, 0.5f}, false},
    {IDS_TEXT_WARM, F::Space, 10, 11, Geometry::LowerRight, {0.0f, 1.0f, 1.0f, 0.5f}, false},
    {IDS_TEXT_METAL, F::Space, 0, 1, Geometry::Bottom, {0.0f, 1.0f, 1.0f, 0.5f}, false},
};

// One angle for each sixth of the ring, 60 degrees apart.
constexpr float kArrowAngles[] = {4.0f, 64.0f, 124.0f, 184.0f, 244.0f, 304.0f};

void drawHexagram(Graphics* g, const RectF& ring, const HexagramLook& look) {
    RectF inner = ring;
    // Both directions shrink by a tenth of the width on each side, which keeps a square ring
    // square. A ring of 100 leaves 80, and look.radius is a fraction of that, so 0.5 puts the
    // corners 40 from the centre.
    inner.Inflate(-0.1f * ring.Width, -0.1f * ring.Width);
    const float cx = inner.X + inner.Width / 2.0f;
    const float cy = inner.Y + inner.Height / 2.0f;
    PointF p[6];
    for (int k = 0; k < 6; ++k) {
        // Corner 0 is at the top and the others follow clockwise, as Y grows downwards; corner 3
        // is at the bottom.
        const float theta = (270.0f + 60.0f * static_cast<float>(k)) / 180.0f * 3.1415927f;
        p[k] = PointF(cx + std::cos(theta) * look.radius * inner.Width,
                      cy + std::sin(theta) * look.radius * inner.Width);
    }
    Pen triangles(look.triangles, look.width);
    // Joining every second corner gives two triangles, 0-2-4 and 1-3-5, with each side drawn once.
    for (int k = 0; k < 6; ++k)
        g->DrawLine(&triangles, p[k], p[(k + 2) % 6]);
    Pen diameters(look.diameters, look.width);
    if (look.roundDiameterCaps) {
        diameters.SetStartCap(LineCapRound);
        diameters.SetEndCap(LineCapRound);
    }
    // Corners three apart face each other, so three lines are enough. They are drawn after the
    // triangles and lie on top of them.
    for (int k = 0; k < 3; ++k)
        g->DrawLine(&diameters, p[k], p[k + 3]);
}

} // namespace

ElementDisplayValues SixElementsDisplayValues(const SixElementValues& values) {
    SixElementValues shares = values;
    // Works in place through the pointer, so it is given a copy and the caller's values stay as
    // they were.
    NormalizeBandGroups(shares.data());
    ElementDisplayValues display{};
    for (size_t i = 0; i < 12; ++i)
        display[i] = static_cast<float>(shares[i]);
    return display;
}

SixElementsGeometry SixElementsLayout(const RectF& area) {
    const ElementFrame f = ElementFrameOf(area);
    const float d = f.d;
    Geometry geo;
    geo.d = d;
    // All circles have the diameter d and are placed by their top left corner, in multiples of d
    // from the frame's centre. The left and right pairs mirror each other, from −1.6 d to −0.6 d
    // and from 0.6 d to 1.6 d.
    const auto box = [d](float x, float y) { return RectF(x, y, d, d); };
    geo.boxes[Geometry::Top] = box(f.cx - 0.5f * d, f.cy - 1.85f * d);
    geo.boxes[Geometry::UpperLeft] = box(f.cx - 1.6f * d, f.cy - 1.2f * d);
    geo.boxes[Geometry::UpperRight] = box(f.cx + 0.6f * d, f.cy - 1.2f * d);
    geo.boxes[Geometry::LowerLeft] = box(f.cx - 1.6f * d, f.cy - 0.05f * d);
    geo.boxes[Geometry::LowerRight] = box(f.cx + 0.6f * d, f.cy - 0.05f * d);
    geo.boxes[Geometry::Bottom] = box(f.cx - 0.5f * d, f.cy + 0.55f * d);
    // The ring's centre is 0.15 d above the frame's centre and its radius is 1.25 d. The circles'
    // centres lie 1.2 d to 1.25 d from it, so the ring passes close to the middle of every circle;
    // moving a box alone would break that.
    geo.ring = RectF(f.cx - 1.25f * d, f.cy - 1.4f * d, 2.5f * d, 2.5f * d);
    return geo;
}

ElementDiagram SixElementsDiagram(const RectF& area, const HexagramLook& hexagram, SixElementsSheet sheet) {
    const Geometry geo = SixElementsLayout(area);
    ElementDiagram diagram;
    diagram.d = geo.d;
    // The boxes are copied in enumerator order, so a position in a table also finds its circle
    // here.
    diagram.circles.assign(geo.boxes.begin(), geo.boxes.end());
    diagram.fills = {Color(255, 0, 0),    Color(0, 255, 64),  Color(255, 255, 0),
                     Color(62, 158, 255), Color(255, 165, 0), Color(245, 245, 245)};
    diagram.ring = geo.ring;
    diagram.outerHalves = kOuterHalves;
    diagram.innerHalves = kInnerHalves;
    // Any sheet other than Window takes the report labels.
    if (sheet == SixElementsSheet::Window)
        diagram.halfLabels = kWindowHalfLabels;
    else
        diagram.halfLabels = kReportHalfLabels;
    diagram.elementLabels = kElementLabels;
    // These two lists repeat the indices of kInnerHalves and kOuterHalves in ascending order and
    // have to be kept in step with them.
    diagram.innerValues = {0, 3, 4, 7, 9, 10};
    diagram.outerValues = {1, 2, 5, 6, 8, 11};
    diagram.arrowAngles = kArrowAngles;
    diagram.elementSums = true;
    diagram.barCaption = IDS_TEXT_DEFICIENCY;
    // The look is captured by value, so the description can be kept after the caller's object is
    // gone. The ring arrives only when the figure is drawn.
    diagram.figure = [hexagram](Graphics* g, const RectF& ring) { drawHexagram(g, ring, hexagram); };
    return diagram;
}

void DrawSixElementsDiagram(Graphics* g, const RectF& area, const SixElementValues& values,
                            const ElementDiagramLook& look, const HexagramLook& hexagram,
                            SixElementsSheet sheet) {
    // The same area goes into the layout and into the drawing call, so that both work from one
    // frame.
    DrawElementDiagram(g, area, SixElementsDiagram(area, hexagram, sheet), SixElementsDisplayValues(values),
                       look);
}

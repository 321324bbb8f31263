/*
 * Builds the look of a solid disc by stacking flat layers from the bottom up, each covering most
 * of the one below. Every layer is four wedges cut from one rim, and the rim and its centre are
 * raised together. The arrows come last, on a wider rim of their own, so they lie over the disc.
 */
#include "app/charts/QuadrantDisc.h"

#include "app/charts/RimEllipse.h"

#include "KVRSDK/ColorMath.h"

using namespace Gdiplus;

namespace {

// Both end points are included, so neighbouring quarters share a rim point and no gap opens
// between them. The last quarter runs from 270 to 360.
constexpr int kQuarterPoints = 91; // rim points 90k .. 90k + 90

// The arrow heads of B, C, D and A at scale 1.
const PointF kHeads[kQuarterCount][2] = {
    {PointF(-10, -1.5f), PointF(-10, 2)},
    {PointF(-4.5f, -9), PointF(-1, -10)},
    {PointF(10, -2.5f), PointF(10, 1)},
    {PointF(1, 10), PointF(4.5f, 9)},
};

void drawLayer(Graphics* g, const RimPoints& rim, PointF centre, bool lowest, bool highest,
               const QuadrantDiscLook& look, const double (&values)[kQuarterCount]) {
    for (int k = 0; k < kQuarterCount; ++k) {
        const int first = 90 * k;
        if (look.faintWedges) {
            if (lowest || highest)
                FillWedge(g, SolidBrush(SetColorAlpha(16, look.light[k])), rim, first, kQuarterPoints,
                          centre);
            OutlineWedge(g, Pen(SetColorAlpha(32, look.light[k]), 1.0f), rim, first, kQuarterPoints, centre);
        }
        // The whole wedge must come before the value wedge, which would otherwise be hidden under
        // it.
        if (look.baseWedges && lowest)
            FillWedge(g, SolidBrush(look.base[k]), rim, first, kQuarterPoints, centre);
        // Strong colours below and light ones on top make the stack read as a shaded side under a
        // bright face. A single layer counts as the highest and is light.
        const SolidBrush value(highest ? look.light[k] : look.strong[k]);
        FillWedge(g, value, rim, first, RimShare(kQuarterPoints, values[k]), centre);
    }
}

void drawArrows(Graphics* g, float cx, float cy, float r, float depth, const QuadrantDiscLook& look) {
    const RimPoints top = EllipseRim(cx, cy, 1.1f * r, -depth / 2);
    // Lowering by the full depth moves the rim from -depth/2 to +depth/2. B and C take the upper
    // rim, D and A the lower one.
    const RimPoints bottom = Lowered(top, depth);
    for (int k = 0; k < kQuarterCount; ++k) {
        const PointF* head = kHeads[k];
        // The indices keep 5 points clear of both ends of the quarter: for k = 1 they are 95, 174
        // and 175 within 90 to 180.
        const RimArrow arrow{90 * k + 5,
                             90 * k + 84,
                             90 * k + 85,
                             {PointF(head[0].X * look.headScale, head[0].Y * look.headScale),
                              PointF(head[1].X * look.headScale, head[1].Y * look.headScale)}};
        DrawRimArrow(g, Pen(look.arrow[k], look.arrowWidth), k < 2 ? top : bottom, arrow);
    }
}

} // namespace

void DrawQuadrantDisc(Graphics* g, float cx, float cy, float r, const QuadrantDiscLook& look,
                      const double (&values)[kQuarterCount]) {
    if (!g)
        return;
    const float depth = look.depth;
    const RimPoints lowest = EllipseRim(cx, cy, r, depth / 2);
    for (int u = 0; u < look.layers; ++u) {
        // With the default depth 15, 15 layers and step 1, the centre moves from cy + 7.5 on the
        // lowest layer to cy - 6.5 on the highest.
        const float lift = u * look.layerStep;
        drawLayer(g, Lowered(lowest, -lift), PointF(cx, cy + depth / 2 - lift), u == 0, u == look.layers - 1,
                  look, values);
    }
    drawArrows(g, cx, cy, r, depth, look);
}

/*
 * Paints a plot rectangle in blue, as a vertical gradient or one flat colour. A null graphics or
 * an empty plot draws nothing.
 */
#include "app/charts/DiagramPlotFills.h"

using namespace Gdiplus;

namespace {

RectF areaOf(const CRect& plot) {
    return RectF(static_cast<REAL>(plot.left), static_cast<REAL>(plot.top), static_cast<REAL>(plot.Width()),
                 static_cast<REAL>(plot.Height()));
}

} // namespace

void FillBluePlot(Graphics* g, const CRect& plot) {
    if (!g || plot.IsRectEmpty())
        return;
    g->SetSmoothingMode(SmoothingModeNone);
    LinearGradientBrush brush(Point(plot.left, plot.top), Point(plot.left, plot.bottom), kDiagramBlueEdge,
                              kDiagramBlueEdge);
    // These stops replace the two colours given to the constructor, which are therefore equal
    // placeholders; the positions must run from 0 to 1.
    const Color colours[3] = {kDiagramBlueEdge, kDiagramBlue, kDiagramBlueEdge};
    const REAL positions[3] = {0.0f, 0.5f, 1.0f};
    brush.SetInterpolationColors(colours, positions, 3);
    g->FillRectangle(&brush, areaOf(plot));
}

void FillFlatBluePlot(Graphics* g, const CRect& plot) {
    if (!g || plot.IsRectEmpty())
        return;
    g->SetSmoothingMode(SmoothingModeNone);
    SolidBrush brush(kDiagramBlue);
    g->FillRectangle(&brush, areaOf(plot));
}

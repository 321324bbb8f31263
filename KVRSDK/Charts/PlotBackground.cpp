/*
 * Fills the plot rectangle with a single brush: nothing is drawn without a target or with an empty
 * rectangle, styles 1 and 4 return after a solid fill, and the rest reach the gradient.
 */
#include "KVRSDK/Charts/PlotBackground.h"

using namespace Gdiplus;

void FillPlotBackground(Graphics* g, const CRect& plot, int frameStyle, const Color& secondColor,
                        bool gammaCorrection) {
    if (!g || plot.IsRectEmpty())
        return;
    const RectF area(static_cast<REAL>(plot.left), static_cast<REAL>(plot.top),
                     static_cast<REAL>(plot.Width()), static_cast<REAL>(plot.Height()));
    if (frameStyle == 1 || frameStyle == 4) {
        SolidBrush brush(frameStyle == 1 ? secondColor : Color(255, 255, 255, 255));
        g->FillRectangle(&brush, area);
        return;
    }
    g->SetSmoothingMode(SmoothingModeNone);
    // GDI+ needs two colours to build the brush; the three stops set below replace them.
    LinearGradientBrush brush(Point(plot.left, plot.top), Point(plot.left, plot.bottom), kPlotCream,
                              kPlotCream);
    const Color colours[3] = {kPlotCream, kPlotMiddle, kPlotCream};
    const REAL positions[3] = {0.0f, 0.5f, 1.0f};
    brush.SetInterpolationColors(colours, positions, 3);
    brush.SetGammaCorrection(gammaCorrection ? TRUE : FALSE);
    g->FillRectangle(&brush, area);
}

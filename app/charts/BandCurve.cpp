/*
 * Draws a curve's glow and its coloured strips; the two functions are independent, and a glow
 * meant to lie under the strips must be drawn first.
 */
#include "app/charts/BandCurve.h"

using namespace Gdiplus;

void DrawCurveGlow(Graphics* g, std::span<const PointF> line) {
    if (!g || line.size() < 2)
        return;
    for (int j = 0; j < 10; ++j) {
        // The narrower strokes lie on the wider ones, so the faint colour builds up towards the
        // middle of the line.
        Pen glow(Color(2, 0, 0, 255), static_cast<REAL>(11 - j));
        g->DrawLines(&glow, line.data(), static_cast<INT>(line.size()));
    }
}

void DrawBandedCurve(Graphics* g, const RectF& plot, std::span<const PointF> outline,
                     std::span<const PointF> line, std::span<const BandStrip> strips) {
    if (!g || outline.size() < 3)
        return;
    for (const BandStrip& strip : strips) {
        g->SetClip(RectF(strip.left, plot.Y, strip.right - strip.left, plot.Height));
        SolidBrush fill(strip.fill);
        g->FillPolygon(&fill, outline.data(), static_cast<INT>(outline.size()), FillModeAlternate);
        if (line.size() >= 2) {
            Pen pen(strip.line, strip.lineWidth);
            g->DrawLines(&pen, line.data(), static_cast<INT>(line.size()));
        }
    }
    // This also drops a clip the caller had set.
    g->ResetClip();
}

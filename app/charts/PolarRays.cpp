/*
 * Draws a polar backdrop and pies from one PolarLayout, so that they share a centre and the
 * circles begin at the pies' radius. PolarLayoutOf supplies that layout from the plot. Rays and
 * circles reach past the plot's shorter side, and nothing here clips them.
 */
#include "app/charts/PolarRays.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Gdiplus;

PolarLayout PolarLayoutOf(const CRect& plot) {
    const float w = static_cast<float>(plot.Width());
    const float h = static_cast<float>(plot.Height());
    // A 400 x 200 plot gives longest 400 and radius 0.7 * 200 / 2 = 70.
    return {plot.left + w / 2, plot.top + h / 2, std::max(w, h), 0.7f * std::min(w, h) / 2};
}

void DrawRaysAndCircles(Graphics* g, const PolarLayout& layout, int rays, const Color& colour) {
    Pen pen(colour, 1.0f);
    for (int i = 0; i < rays; ++i) {
        const double a = i * 2 * std::numbers::pi / rays;
        const auto dx = static_cast<float>(layout.longest * std::cos(a));
        const auto dy = static_cast<float>(layout.longest * std::sin(a));
        g->DrawLine(&pen, layout.cx - dx, layout.cy - dy, layout.cx + dx, layout.cy + dy);
    }
    for (int j = 0; j < 17; ++j) {
        // With radius 70 and longest 400 the step is about 19.4, and the last circle, at about
        // 380.6, stays short of longest.
        const float r = layout.radius + j * (layout.longest - layout.radius) / 17;
        g->DrawEllipse(&pen, layout.cx - r, layout.cy - r, 2 * r, 2 * r);
    }
}

void DrawGlowingPie(Graphics* g, const PolarLayout& layout, float start, float sweep, const Color& fill,
                    const Color& outline) {
    const RectF box(layout.cx - layout.radius, layout.cy - layout.radius, 2 * layout.radius,
                    2 * layout.radius);
    // The nearly transparent strokes add up where they overlap, so the glow is strongest on the
    // arc and fades out 5.5 units to either side.
    for (int width = 11; width >= 2; --width) {
        Pen glow(Color(2, 0, 0, 255), static_cast<REAL>(width));
        g->DrawArc(&glow, box, start, sweep);
    }
    SolidBrush brush(fill);
    g->FillPie(&brush, box, start, sweep);
    Pen pen(outline, 1.0f);
    g->DrawPie(&pen, box, start, sweep);
}

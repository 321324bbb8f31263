/*
 * Turns three percentages into adjoining sectors and draws them over a grid of lines and circles.
 * Layout and drawing are separate steps: LayoutBandSectors and PolarGridOnPlot only compute, and
 * the two drawing functions take their results. The grid has to be drawn before the sectors to lie
 * under them. WindowBandLook supplies ready colours and pens for the sectors.
 */
#include "app/charts/PolarSectors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Gdiplus;

namespace {

constexpr int kSpokes = 50; // lines through the centre, so 100 spokes
constexpr double kSpokeStep = 7.2;
constexpr int kGlowArcs = 10;

} // namespace

std::array<BandSector, 3> LayoutBandSectors(float vlf, float lf, float hf, float startAngle, float r0) {
    const float shares[3] = {vlf, lf, hf};
    std::array<BandSector, 3> sectors;
    float start = startAngle;
    for (int band = 0; band < 3; ++band) {
        sectors[band].start = start;
        // One percent is 3.6 degrees. Shares of 50, 30 and 20 from -90 give sweeps of 180, 108 and
        // 72 starting at -90, 90 and 198, with radii of 0.95, 0.97 and 0.98 r0. The shares are not
        // normalised: a sum below 100 leaves a gap, one above it an overlap.
        sectors[band].sweep = shares[band] * 3.6f;
        sectors[band].radius = r0 * (1.0f - shares[band] * 0.001f);
        start += sectors[band].sweep;
    }
    return sectors;
}

PolarGrid PolarGridOnPlot(const RectF& plot, float radiusShare, int circles) {
    PolarGrid grid;
    grid.cx = plot.X + plot.Width / 2;
    grid.cy = plot.Y + plot.Height / 2;
    grid.r0 = std::min(plot.Width, plot.Height) / 2 * radiusShare;
    grid.rmax = std::max(plot.Width, plot.Height);
    grid.circles = circles;
    return grid;
}

void DrawPolarGrid(Graphics* g, const PolarGrid& grid, const Pen& pen) {
    if (!g)
        return;
    for (int i = 0; i < kSpokes; ++i) {
        // The angle counts clockwise from straight up, hence sine for x and a negated cosine for
        // y.
        const double a = i * kSpokeStep * std::numbers::pi / 180;
        const float dx = static_cast<float>(grid.rmax * std::sin(a));
        const float dy = static_cast<float>(grid.rmax * std::cos(a));
        g->DrawLine(&pen, grid.cx + dx, grid.cy - dy, grid.cx - dx, grid.cy + dy);
    }
    for (int j = 0; j < grid.circles; ++j) {
        // With r0 = 70, rmax = 400 and 4 circles the radii are 70, 152.5, 235 and 317.5. With no
        // circles the loop is skipped, and so is the division.
        const float r = grid.r0 + (grid.rmax - grid.r0) / static_cast<float>(grid.circles) * j;
        g->DrawEllipse(&pen, grid.cx - r, grid.cy - r, 2 * r, 2 * r);
    }
}

void DrawBandSectors(Graphics* g, float cx, float cy, const std::array<BandSector, 3>& sectors,
                     const BandSectorLook& look) {
    if (!g)
        return;
    for (int band = 0; band < 3; ++band) {
        const BandSector& s = sectors[band];
        const RectF square(cx - s.radius, cy - s.radius, 2 * s.radius, 2 * s.radius);
        if (look.glow) {
            for (int m = 0; m < kGlowArcs; ++m) {
                Pen glow(Color(2, 0, 0, 255), static_cast<REAL>(11 - m));
                // DrawPie also strokes the two straight edges, so they glow like the arc. The fill
                // then covers the inner part of the glow.
                g->DrawPie(&glow, square, s.start, s.sweep);
            }
        }
        SolidBrush fill(look.fills[band]);
        g->FillPie(&fill, square, s.start, s.sweep);
        // A null pen leaves the sector without an outline.
        if (look.outlines[band])
            g->DrawPie(look.outlines[band], square, s.start, s.sweep);
    }
}

WindowBandLook::WindowBandLook()
    : m_vlf(kBandSectorOutlines[0], 1.0f), m_lf(kBandSectorOutlines[1], 1.0f),
      m_hf(kBandSectorOutlines[2], 1.0f) {
    m_look.fills = kBandSectorFills;
    // The look points at this object's own pens, so a copied BandSectorLook must not outlive the
    // object either.
    m_look.outlines = {&m_vlf, &m_lf, &m_hf};
    m_look.glow = true;
}

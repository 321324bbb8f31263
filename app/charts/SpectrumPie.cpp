/*
 * Turns two percentages into three whole-degree sweeps that add up to 360, then paints them as
 * filled polygons, layer upon layer from the bottom. Each layer covers the one before it except
 * for the strip left by the lift. Neighbouring sectors share their border points, because each
 * starts at the degree where the previous one ended.
 */
#include "app/charts/SpectrumPie.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace Gdiplus;

SpectrumSweeps SpectrumPieSweeps(float hf, float lf) {
    const int hfSweep = std::clamp(static_cast<int>(hf * 3.6f), 0, 360);
    // HF has first claim on the circle: 75 and 50 percent give HF 270 degrees, and LF is cut from
    // 180 to 90, leaving VLF 0.
    const int lfSweep = std::clamp(static_cast<int>(lf * 3.6f), 0, 360 - hfSweep);
    return {hfSweep, lfSweep, 360 - hfSweep - lfSweep};
}

namespace {

PointF rimPoint(const SpectrumPieGeometry& pie, int k, float lift) {
    const double a = k * 2 * std::numbers::pi / 360 + 5 * std::numbers::pi / 6;
    return PointF(static_cast<REAL>(pie.cx + pie.radius * std::cos(a)),
                  static_cast<REAL>(pie.cy + pie.radius * 0.5 * std::sin(a) + pie.rimOffset - lift));
}

void fillSector(Graphics* g, const SpectrumPieGeometry& pie, int start, int sweep, float lift,
                const Color& colour) {
    if (sweep <= 0)
        return;
    std::vector<PointF> points;
    // Both end degrees get a rim point, so a sweep of n needs n + 1 points and the apex.
    points.reserve(static_cast<size_t>(sweep) + 2);
    for (int k = start; k <= start + sweep; ++k)
        points.push_back(rimPoint(pie, k, lift));
    points.emplace_back(pie.cx, pie.cy + pie.rimOffset - lift);
    SolidBrush brush(colour);
    g->FillPolygon(&brush, points.data(), static_cast<INT>(points.size()));
}

} // namespace

void DrawSpectrumPie(Graphics* g, const SpectrumPieGeometry& pie, float hf, float lf) {
    if (!g)
        return;
    const SpectrumSweeps sweeps = SpectrumPieSweeps(hf, lf);
    const int sweep[3] = {sweeps.hf, sweeps.lf, sweeps.vlf};
    for (int layer = 0; layer < pie.layers; ++layer) {
        const float lift = static_cast<float>(layer) * pie.layerStep;
        const Color* colours = layer == pie.layers - 1 ? pie.top : pie.side;
        int start = 0;
        for (int band = 0; band < 3; ++band) {
            fillSector(g, pie, start, sweep[band], lift, colours[band]);
            start += sweep[band];
        }
    }
}

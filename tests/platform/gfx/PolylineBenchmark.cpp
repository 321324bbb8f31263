// How long an antialiased polyline of 10,000 points takes on a 1600 x 400
// bitmap, the size of a long record curve.
#include "platform/gfx/Gdiplus.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

using namespace Gdiplus;

namespace {

// Mixes a slow modulated wave with a faster ripple. The amplitudes add up to at most 150 around
// 200, so y stays within 50 to 350 and the curve is not cut off by the 400 px canvas.
std::vector<PointF> signal(int count) {
    std::vector<PointF> points;
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double t = i / 50.0;
        const double y = 200 + 120 * std::sin(t) * std::cos(t * 0.13) + 30 * std::sin(t * 7.1);
        points.emplace_back(static_cast<REAL>(1600.0 * i / count), static_cast<REAL>(y));
    }
    return points;
}

void BM_AntialiasedPolyline(benchmark::State& state) {
    const std::vector<PointF> points = signal(10000);
    Bitmap canvas(1600, 400, PixelFormat32bppPARGB);
    Graphics g(&canvas);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    Pen pen(Color(0, 90, 200), 1.5f);
    // Points, canvas and pen are built before the loop, so the timing covers just Clear and
    // DrawLines.
    for (auto _ : state) {
        g.Clear(Color(255, 255, 255));
        g.DrawLines(&pen, points.data(), static_cast<INT>(points.size()));
    }
    // Counting points as items makes the reported rate points per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(BM_AntialiasedPolyline)->Unit(benchmark::kMillisecond);

} // namespace

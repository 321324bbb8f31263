// A full render pass of a 1600 by 400 chart with a 10,000-point series,
// frame and grid included (the target is under 8 ms, half a 60 Hz frame).
#include "SeriesChart.h"

#include "tests/support/BenchmarkApplication.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

void BM_FullRenderPass(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    SeriesChart chart;
    chart.content = static_cast<SeriesChart::Content>(state.range(0));
    chart.penWidth = static_cast<float>(state.range(1));
    chart.SetFrameStyle(3);
    chart.SetMargins(40, 28, 12, 24);
    chart.SetXCount(10000);
    chart.SetYCount(11);
    chart.SetGridSteps(1000, 250, 5, 1);
    chart.SetXLabels(1000, 1);
    chart.SetXCaption(QStringLiteral("%.0f"), false);
    chart.SetYLabels(1, 10);
    chart.SetYCaption(QStringLiteral("%.0f"));
    chart.SetCaption(QStringLiteral("RR intervals"), TRUE);
    chart.series.resize(10000);
    for (size_t i = 0; i < chart.series.size(); ++i)
        chart.series[i] = static_cast<float>(0.5 + 0.4 * std::sin(i * 0.01) + 0.05 * std::sin(i * 0.7));
    chart.Resize(1600, 400);
    CRect canvas;
    chart.GetCanvasRect(&canvas);
    for (auto _ : state) {
        chart.SetDirtyRect(canvas);
        chart.Render();
        chart.passes.clear();
    }
}
// Arguments: what the content painter draws (0 the series, 2 nothing, to
// see the frame's share) and the series pen width in pixels.
BENCHMARK(BM_FullRenderPass)->Args({0, 1})->Args({0, 2})->Args({2, 1})->Unit(benchmark::kMillisecond);

} // namespace

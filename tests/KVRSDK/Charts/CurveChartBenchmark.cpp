// The curve chart's speed: one live block appended and drawn on a
// 1600-pixel chart with a 5000-sample ring (target under 0.5 ms), and a full
// render pass of the record-mode canvas, the plot and two screen widths,
// with a 1-pixel and a 2-pixel pen (target under 8 ms each). Each prints,
// as reference, a plain pass mapping the same samples to pixels.
#include "KVRSDK/Charts/KVRChartCurve.h"
#include "platform/win/SystemMetrics.h"
#include "tests/support/SyntheticEcg.h"
#include "tests/support/BenchmarkApplication.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1618; // a plot of 1600 pixels
constexpr int kHeight = 400;

std::vector<std::uint16_t> ecgSamples(double seconds) {
    kvrtest::EcgOptions options;
    options.seconds = seconds;
    options.baseline = 2048;
    options.rAmplitude = 819;
    options.heartRate = 72;
    return kvrtest::MakeSyntheticEcg(options).samples;
}

// The reference: each sample's column and row, as the chart maps them.
void mapPlainly(const std::uint16_t* samples, std::size_t count, std::vector<int>* points) {
    for (std::size_t i = 0; i < count; ++i)
        (*points)[i] = static_cast<int>(i * 1599 / 4999) * 1000 + samples[i] * 370 / 4095;
}

void BM_PlainMapping(benchmark::State& state) {
    const auto samples = ecgSamples(20);
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<int> points(count);
    for (auto _ : state) {
        mapPlainly(samples.data(), count, &points);
        benchmark::DoNotOptimize(points.data());
    }
}
BENCHMARK(BM_PlainMapping)->Arg(100)->Arg(17000)->Unit(benchmark::kMicrosecond);

void BM_AppendBlock(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    const auto samples = ecgSamples(20);
    CKVRChartCurve chart;
    chart.SetRange(0, 4999, 0, 4095);
    chart.Resize(kWidth, kHeight);
    chart.SetCapacity(5000, FALSE);
    std::size_t at = 0;
    for (auto _ : state) {
        chart.AppendSamples(samples.data() + at, 100);
        at = (at + 100) % (samples.size() - 100);
    }
}
BENCHMARK(BM_AppendBlock)->Unit(benchmark::kMicrosecond);

void BM_RecordRenderPass(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    platform::ScreenMetricsScope screen(1920, 1080);
    const auto samples = ecgSamples(60);
    CKVRChartCurve chart;
    chart.SetRange(0, 4999, 0, 4095);
    const Gdiplus::Pen pen(Gdiplus::Color(0, 0, 0), static_cast<float>(state.range(0)));
    chart.SetCurvePen(&pen);
    chart.Resize(kWidth, kHeight);
    chart.SetVisibleRange(0, 4999, 0);
    chart.SetCapacity(5000, FALSE);
    chart.SetSamples(samples.data(), static_cast<UINT>(samples.size()));
    CRect canvas;
    chart.GetCanvasRect(&canvas);
    state.counters["canvas_width"] = canvas.Width();
    state.counters["samples"] = chart.GetCapacity();
    for (auto _ : state)
        chart.Render();
}
// Argument: the pen width in pixels.
BENCHMARK(BM_RecordRenderPass)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

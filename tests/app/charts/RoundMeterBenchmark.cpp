// One ring-face render of a 240 x 280 round meter (target: under 1 ms, so
// the recording page's five meters take a tenth of its 10-ms tick), beside a
// plain fill of the same canvas as the reference measured in the same run.
#include "app/charts/KVRChartRoundMeter.h"

#include "tests/support/BenchmarkApplication.h"

#include <benchmark/benchmark.h>

namespace {

void setUp(CKVRChartRoundMeter& meter) {
    meter.SetFrameStyle(3);
    meter.SetMargins(9, 9, 9, 30);
    meter.SetFooterText(QStringLiteral("BALANCE"));
    meter.SetCaption(QStringLiteral("A"));
    meter.SetColor(Gdiplus::Color(48, 168, 255));
    meter.Resize(240, 280);
    meter.SetValue(0.5f, TRUE);
}

void BM_RoundMeterRender(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    CKVRChartRoundMeter meter;
    setUp(meter);
    for (auto _ : state)
        meter.Render();
    state.SetLabel("ring face");
}
BENCHMARK(BM_RoundMeterRender)->Unit(benchmark::kMicrosecond);

void BM_RoundMeterCanvasFill(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    CKVRChartRoundMeter meter;
    setUp(meter);
    Gdiplus::SolidBrush cream(Gdiplus::Color(252, 240, 201));
    for (auto _ : state) {
        Gdiplus::Graphics g(meter.GetCanvas());
        g.FillRectangle(&cream, 0, 0, 240, 280);
    }
    state.SetLabel("plain fill of the canvas (reference)");
}
BENCHMARK(BM_RoundMeterCanvasFill)->Unit(benchmark::kMicrosecond);

} // namespace

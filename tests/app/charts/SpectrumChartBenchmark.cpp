// One render pass of the spectrum chart's pie at 1600 by 900 pixels and user
// interface scale 1.5 (target: under 8 ms), beside the frame-only pass of the
// same chart without data as the reference measured in the same run.
#include "app/charts/KVRChartSpectrum.h"
#include "tests/support/charts/BenchmarkApplication.h"
#include "tests/support/charts/ChartFixture.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SpectrumRender(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    kvrtest::UiScaleScope scale(1.5);
    const bool withPie = state.range(0) != 0;
    CKVRChartSpectrum chart;
    chart.SetBandNames(QStringLiteral("NN50"), QStringLiteral("HF %.1f %%"), QStringLiteral("LF %.1f %%"),
                       QStringLiteral("VLF %.1f %%"));
    chart.SetMargins(9, 30, 9, 9);
    chart.SetFrameStyle(3);
    chart.Resize(1600, 900);
    chart.SetIndex(QStringLiteral("NN50"), 64);
    if (withPie)
        chart.SetShares(50, 30, 20);
    for (auto _ : state)
        chart.Render();
    state.SetLabel(withPie ? "pie" : "frame only (reference)");
}
BENCHMARK(BM_SpectrumRender)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

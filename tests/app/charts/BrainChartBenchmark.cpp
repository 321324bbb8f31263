// One animation frame of the brain map chart (recolouring the brain for the
// next phase and the render pass) on 1600 × 900 at user-interface scale 1.5,
// target under 4 ms so that two charts on a 10 ms frame timer leave the
// user-interface thread free; beside it, as the reference measured in the
// same run, a plain pass over the map's pixels (two palette look-ups each).
#include "app/charts/BrainTint.h"
#include "app/charts/KVRChartBrain.h"
#include "tests/app/charts/BrainSeries.h"
#include "tests/support/BenchmarkApplication.h"
#include "tests/support/charts/ChartFixture.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

void BM_BrainFrame(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    const kvrtest::UiScaleScope scale(1.5);
    CWnd page;
    page.CreateEx(0, QString(), "Page", WS_POPUP, CRect(0, 0, 1600, 900), nullptr, 0);
    {
        CKVRChartBrain chart;
        chart.SetLabels(QStringLiteral("Psych index"), QStringLiteral("min"), QStringLiteral("max"));
        chart.SetMargins(9, 30, 9, 9);
        chart.SetFrameStyle(3);
        chart.Create(QString(), "KVRChartBrain", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1600, 900), &page, 123);
        KVR_SUMMARY summary;
        summary.envelopeScore = 64;
        chart.SetSeries(IrregularBrainSeries(300), &summary);
        if (!chart.hasMaps())
            state.SkipWithError("no maps");
        for (auto _ : state)
            chart.Render();
        chart.DestroyWindow();
    }
    page.DestroyWindow();
    state.SetLabel("recolour and render");
}
BENCHMARK(BM_BrainFrame)->Unit(benchmark::kMillisecond);

void BM_BrainMapPass(benchmark::State& state) {
    std::vector<uint16_t> maps(CKVRChartBrain::kMapValues);
    for (size_t k = 0; k < maps.size(); ++k)
        maps[k] = static_cast<uint16_t>((k * 7) % 1280);
    const BrainPalette& palette = BrainMapPalette();
    std::vector<uint32_t> out(kBrainPictureCells);
    for (auto _ : state) {
        for (int k = 0; k < kBrainPictureCells; ++k)
            out[k] = BrainPaletteColour(palette, maps[k]) ^
                     BrainPaletteColour(palette, maps[kBrainPictureCells + k]);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel("plain pass over the map (reference)");
}
BENCHMARK(BM_BrainMapPass)->Unit(benchmark::kMillisecond);

} // namespace

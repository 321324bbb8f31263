// The charts of app/charts, each beside a reference measured in the same run:
// - one render pass of the spectrum chart's pie at 1600 by 900 pixels and user
//   interface scale 1.5 (target: under 8 ms), beside the frame-only pass of
//   the same chart without data;
// - a 24-hour series (about 100,000 intervals) through the histogram's
//   SetIntValues and the scatterogram's SetPoints with one render each
//   (target: under 200 ms each), beside a plain pass over the same series.
#include "app/charts/KVRChartHistogram.h"
#include "app/charts/KVRChartScatterogram2.h"
#include "app/charts/KVRChartSpectrum.h"
#include "tests/support/BenchmarkApplication.h"
#include "tests/support/charts/ChartFixture.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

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

// About a day of intervals: 100,000 of them between 600 and 1100 ms.
const std::vector<int>& daySeries() {
    static const std::vector<int> series = [] {
        std::vector<int> rr(100000);
        for (size_t i = 0; i < rr.size(); ++i)
            rr[i] = 850 + static_cast<int>(200 * std::sin(i * 0.0003) + 50 * std::sin(i * 0.9));
        return rr;
    }();
    return series;
}

void BM_HistogramDay(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    const std::vector<int>& rr = daySeries();
    CKVRChartHistogram chart;
    chart.SetXCount(CKVRChartHistogram::kXCount);
    chart.Resize(1600, 400);
    for (auto _ : state) {
        chart.SetIntValues(rr.data(), static_cast<UINT>(rr.size()), TRUE);
        chart.Render();
    }
}
BENCHMARK(BM_HistogramDay)->Unit(benchmark::kMillisecond);

void BM_ScatterogramDay(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    const std::vector<int>& rr = daySeries();
    CKVRChartScatterogram2 chart;
    chart.SetXCount(CKVRChartScatterogram2::kCount);
    chart.SetYCount(CKVRChartScatterogram2::kCount);
    chart.Resize(800, 800);
    for (auto _ : state)
        chart.SetPoints(rr.data(), static_cast<UINT>(rr.size()), TRUE, nullptr, 0);
}
BENCHMARK(BM_ScatterogramDay)->Unit(benchmark::kMillisecond);

// The reference: one plain pass over the series, binning every interval.
void BM_PlainPassOverTheDay(benchmark::State& state) {
    const std::vector<int>& rr = daySeries();
    for (auto _ : state) {
        std::vector<unsigned> bins(51, 0);
        for (int v : rr)
            if (v >= 0 && v < 2040)
                ++bins[static_cast<unsigned>(v) / 40];
        benchmark::DoNotOptimize(bins.data());
    }
}
BENCHMARK(BM_PlainPassOverTheDay)->Unit(benchmark::kMillisecond);

} // namespace

// One render of the matrix chart's bead mosaic at 800 x 600 and UI scale 1.5
// (target: under 4 ms, since the neuro page repaints four charts together),
// beside the frame-only pass of the same chart as the reference measured in
// the same run.
#include "app/charts/KVRChartMatrix.h"

#include "tests/support/BenchmarkApplication.h"
#include "tests/support/charts/ChartFixture.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// A page window with the chart in it, levels set as a record would set them.
struct MatrixBench {
    MatrixBench() {
        page.CreateEx(0, QString(), "Page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 700), nullptr, 0);
        chart.SetFrameStyle(3);
        chart.SetMargins(9, 30, 9, 9);
        chart.SetLabels(QStringLiteral("NEURO"), QStringLiteral("Min"), QStringLiteral("Max"));
        chart.Create(QString(), "Chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &page, 117);
        std::uint8_t levels[kMatrixWindows];
        for (int i = 0; i < kMatrixWindows; ++i)
            levels[i] = static_cast<std::uint8_t>(i * 7 % kMatrixLevelCount);
        chart.SetValueText(QStringLiteral("NEURO"), 0.43f);
        chart.SetLevels(levels, 20, 30, 50);
    }
    ~MatrixBench() {
        chart.DestroyWindow();
        page.DestroyWindow();
    }

    QApplication& application = kvrtest::BenchmarkApplication();
    kvrtest::UiScaleScope scale{1.5};
    CWnd page;
    CKVRChartMatrix chart;
};

void BM_MatrixMosaicRender(benchmark::State& state) {
    MatrixBench bench;
    for (auto _ : state)
        bench.chart.Render();
    state.SetLabel("bead mosaic, legend and badge");
}
BENCHMARK(BM_MatrixMosaicRender)->Unit(benchmark::kMillisecond);

void BM_MatrixFrameOnly(benchmark::State& state) {
    MatrixBench bench;
    CRect plot;
    bench.chart.GetPlotRect(&plot);
    for (auto _ : state) {
        Gdiplus::Graphics g(bench.chart.GetCanvas());
        bench.chart.DrawFrame(&g, plot, plot);
    }
    state.SetLabel("frame-only pass (reference)");
}
BENCHMARK(BM_MatrixFrameOnly)->Unit(benchmark::kMillisecond);

} // namespace

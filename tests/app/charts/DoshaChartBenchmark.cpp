// One animation frame of the dosha chart at 1600 × 900 and UI scale 1.5
// (sixteen pictures, eight of them turned; target: under 8 ms, a sixth of
// the 50-ms frame period), beside a plain fill of the same canvas as the
// reference measured in the same run.
#include "app/charts/KVRChartDoshas.h"

#include "tests/support/BenchmarkApplication.h"
#include "tests/support/charts/ChartFixture.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;

// A page window holding the chart, as the dosha page does.
struct DoshaPage {
    DoshaPage() {
        page.CreateEx(0, QString(), "Page", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), nullptr, 0);
        chart.SetColor(Gdiplus::Color(255, 255, 255));
        chart.SetMargins(9, 30, 9, 9);
        chart.Create(QString(), "KVRChartDoshi", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                     CRect(0, 0, kWidth, kHeight), &page, 628);
        const int sums[3] = {20, 10, 10};
        const float levels[kLevelIndexCount] = {42, 55, 37, 61, 48, 52, 30, 45, 58, 40, 66, 35};
        chart.SetDoshaValues(sums, levels);
    }
    ~DoshaPage() {
        chart.DestroyWindow();
        page.DestroyWindow();
    }
    // The application comes before any window, the scale's among them.
    struct Application {
        Application() { kvrtest::BenchmarkApplication(); }
    } application;
    kvrtest::UiScaleScope scale{1.5};
    CWnd page;
    CKVRChartDoshas chart;
};

void BM_DoshaAnimationFrame(benchmark::State& state) {
    DoshaPage page;
    for (auto _ : state)
        page.chart.Render();
    state.SetLabel("animation frame");
}
BENCHMARK(BM_DoshaAnimationFrame)->Unit(benchmark::kMillisecond);

void BM_DoshaCanvasFill(benchmark::State& state) {
    DoshaPage page;
    Gdiplus::SolidBrush blue(Gdiplus::Color(0, 112, 166));
    for (auto _ : state) {
        Gdiplus::Graphics g(page.chart.GetCanvas());
        g.FillRectangle(&blue, 0, 0, kWidth, kHeight);
    }
    state.SetLabel("plain fill of the canvas (reference)");
}
BENCHMARK(BM_DoshaCanvasFill)->Unit(benchmark::kMillisecond);

} // namespace

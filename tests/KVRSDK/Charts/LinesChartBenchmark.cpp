// A render pass of the lines chart as the trends and recording pages draw it:
// five curved antialiased lines of 300 values (widths 2, 2, 2, 2 and 3) on
// 1600 × 400, target under 8 ms; beside it, as the reference measured in the
// same run, the frame-only pass of the same chart.
#include "KVRSDK/Charts/KVRChartLines.h"
#include "tests/support/BenchmarkApplication.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

void BM_LinesRender(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    const bool whole = state.range(0) != 0;
    CWnd page;
    page.CreateEx(0, QString(), "Page", WS_POPUP, CRect(0, 0, 1600, 400), nullptr, 0);
    {
        CKVRChartLines chart;
        chart.SetMargins(30, 32, 12, 24);
        chart.SetFrameStyle(3);
        chart.Create(QString(), "KVRChartLines", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1600, 400), &page, 100);
        chart.SetTimeAxisMode(3);
        const char* names[5] = {"A", "B", "C", "D", "H"};
        for (int k = 0; k < 5; ++k)
            chart.AddLine(QString::fromLatin1(names[k]), QString(), Gdiplus::Color(40 * k, 100, 200 - 30 * k),
                          k == 4 ? 3.0f : 2.0f, Gdiplus::SmoothingModeAntiAlias, TRUE, FALSE, FALSE);
        chart.SetLineScale(10000, QString());
        for (int i = 0; i < 300; ++i)
            for (int k = 0; k < 5; ++k)
                chart.AddValue(
                    QString::fromLatin1(names[k]),
                    static_cast<DWORD>(5000 + 3000 * std::sin(i * 0.05 + k) + 500 * std::sin(i * 0.7)),
                    QString(), FALSE, -1);
        CRect plot, canvas;
        chart.GetPlotRect(&plot);
        chart.GetCanvasRect(&canvas);
        for (auto _ : state) {
            if (whole) {
                chart.Refresh();
            } else {
                Gdiplus::Graphics g(chart.GetCanvas());
                chart.DrawFrame(&g, plot, plot);
            }
        }
        chart.DestroyWindow();
    }
    page.DestroyWindow();
    state.SetLabel(whole ? "five curved lines of 300 values" : "frame only (reference)");
}
BENCHMARK(BM_LinesRender)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

// One render pass of the calendar chart with six month boxes and 5,000
// marks (target: under 8 ms, since it renders on every mouse move over a
// zone), beside the frame-only pass of the same chart (background, grid and
// margins) as the reference measured in the same run.
#include "app/charts/KVRChartCalendar.h"
#include "tests/support/BenchmarkApplication.h"

#include "platform/datetime/OleDateTimeSpan.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kMarks = 5000;

void BM_CalendarRender(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    const bool whole = state.range(0) != 0;
    CWnd page;
    page.CreateEx(0, QString(), "Page", WS_POPUP, CRect(0, 0, 1300, 400), nullptr, 0);
    {
        CKVRChartCalendar chart;
        chart.SetMargins(9, 9, 9, 9);
        chart.SetFrameStyle(3);
        chart.SetNowText(QStringLiteral("Today"));
        chart.Create(QString(), "KVRChartCalendar", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1118, 198), &page,
                     516);
        // One mark a day for 5,000 days up to the month in view.
        COleDateTime day(2007, 9, 1, 9, 0, 0);
        for (int i = 0; i < kMarks; ++i) {
            chart.AddMark(day, static_cast<float>((i * 37) % 101));
            day += COleDateTimeSpan(1, 0, 0, 0);
        }
        chart.SetCurrentDate(COleDateTime(2021, 4, 15, 0, 0, 0));
        if (chart.GetVisibleMonthCount() != 6)
            state.SkipWithError("not six boxes");
        CRect plot, canvas;
        chart.GetPlotRect(&plot);
        chart.GetCanvasRect(&canvas);
        for (auto _ : state) {
            if (whole) {
                chart.Render();
            } else {
                Gdiplus::Graphics g(chart.GetCanvas());
                chart.DrawFrame(&g, plot, canvas);
            }
        }
        chart.DestroyWindow();
    }
    page.DestroyWindow();
    state.SetLabel(whole ? "six months, 5000 marks" : "frame only (reference)");
}
BENCHMARK(BM_CalendarRender)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

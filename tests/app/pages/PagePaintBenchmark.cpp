// How long one paint of a page takes at 1600 × 900 (target: under 3 ms),
// beside filling a picture of the same size as the reference of this machine.
#include "app/pages/TamberPage.h"
#include "tests/support/BenchmarkApplication.h"

#include <benchmark/benchmark.h>

namespace {

class BenchPage : public CTamberPage {
public:
    using CTamberPage::OnInitDialog;
};

void BM_PagePaint(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    CWnd parent;
    parent.CreateEx(0, QString(), QStringLiteral("parent"), WS_POPUP | WS_VISIBLE, CRect(0, 0, 1600, 900),
                    nullptr, 0);
    BenchPage page;
    page.CreatePage(&parent);
    page.OnInitDialog();
    page.m_strTitle = QStringLiteral("Interval overview");
    page.MoveWindow(0, 0, 1600, 900);
    page.ShowWindow(SW_SHOW);
    QImage screen(1600, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        page.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_PagePaint)->Unit(benchmark::kMillisecond);

void BM_PageSizedFill(benchmark::State& state) {
    QImage screen(1600, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        screen.fill(QColor(190, 255, 140));
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_PageSizedFill)->Unit(benchmark::kMillisecond);

} // namespace

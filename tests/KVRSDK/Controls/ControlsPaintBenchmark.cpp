// How long one paint of a toggle (per look) and of the fifteen-tab strip
// takes, rendered offscreen.
#include "KVRSDK/Controls/KVRTabCtrl.h"
#include "KVRSDK/Controls/KVRToggle.h"
#include "tests/support/BenchmarkApplication.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// The painter is built and ended within the call, so its set-up counts in each measured paint, and
// the image is free again before the next round.
void PaintInto(QWidget& widget, QImage& target) {
    QPainter painter(&target);
    widget.render(&painter);
}

void BM_TogglePaint(benchmark::State& state) {
    // Qt widgets need a running application, so this comes before the first window is made.
    kvrtest::BenchmarkApplication();
    CWnd parent;
    parent.CreateEx(0, QString(), QStringLiteral("Top"), WS_POPUP, CRect(0, 0, 200, 60), nullptr, 0);
    CKVRToggle toggle;
    toggle.Create(QString(), QStringLiteral("KVRToggle"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 40),
                  &parent, 1);
    // The argument runs from 0 to 12, which gives thirteen separate results, one per look.
    toggle.SetStyle(static_cast<int>(state.range(0)), FALSE);
    toggle.SetGradient(Gdiplus::Color(255, 250, 250, 250), Gdiplus::Color(255, 230, 236, 222),
                       Gdiplus::Color(255, 205, 220, 195), FALSE);
    toggle.SetImages(715, 677, FALSE);
    toggle.SetText(QStringLiteral("Caption"), FALSE);
    QImage target(150, 40, QImage::Format_ARGB32_Premultiplied);
    // Google Benchmark times only this loop; creating and filling the toggle above stays out of
    // the figure. The target is not cleared between rounds.
    for (auto _ : state)
        PaintInto(toggle, target);
}
BENCHMARK(BM_TogglePaint)->DenseRange(0, 12, 1);

void BM_TabStripPaint(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    CWnd parent;
    parent.CreateEx(0, QString(), QStringLiteral("Top"), WS_POPUP, CRect(0, 0, 1600, 100), nullptr, 0);
    CKVRTabCtrl strip;
    strip.Create(QString(), QStringLiteral("Tabs"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &parent, 2);
    const UINT icons[15] = {677, 715, 864, 676, 673, 674, 671, 672, 670, 679, 680, 681, 2261, 682, 678};
    // InsertItem and AddTab run in pairs, so tab i gets icons[i]; the bound must match the array's
    // size.
    for (int i = 0; i < 15; ++i) {
        strip.InsertItem(i, QString());
        strip.AddTab(icons[i], icons[i], 0, false);
    }
    // The strip was created with an empty rectangle and gets its real size only here, once the
    // tabs exist.
    strip.MoveWindow(0, 0, 1600, 100);
    QImage target(1600, 100, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        PaintInto(strip, target);
}
BENCHMARK(BM_TabStripPaint);

} // namespace

// How long one paint of a 1920-pixel status bar with the lamp, a notice and
// the import path takes (target: under 2 ms), beside filling a picture of the
// bar's size and drawing the notice on it with Qt as the reference of this
// machine.
#include "tests/support/BenchmarkApplication.h"

#include "app/shell/TamberStatusBar.h"

#include "KVRSDK/StartupGlobals.h"

#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1920;
const QString kNotice = QStringLiteral("Archive 2026-12-24 09-15-33.kvr.clz downloaded");

void BM_StatusBarPaint(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    g_languageTable.RegisterStringNames();
    g_recorderName = QStringLiteral("KVR-7");
    g_statusText = QStringLiteral(" (...)");
    CWnd frame;
    frame.CreateEx(0, QString(), QStringLiteral("frame"), WS_POPUP, CRect(0, 0, kWidth, 100), nullptr, 0);
    CTamberStatusBar bar;
    bar.CreateBar(&frame);
    bar.MoveWindow(0, 0, kWidth, CTamberStatusBar::kHeight);
    bar.SetProgress(&frame, 100, 40);
    bar.SetStatusText(QStringLiteral("/home/practice/Patients/Schmidt-Oberhausen, Annemarie/cloud_import/"
                                     "2026-12-24 09-15-33.kvr.clz"));
    bar.SetNotice(kNotice, 10, FALSE);
    QImage picture(kWidth, CTamberStatusBar::kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The bar alone, without its child controls.
        bar.render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        benchmark::DoNotOptimize(picture.constBits());
    }
    g_recorderName.clear();
    g_statusText.clear();
}
BENCHMARK(BM_StatusBarPaint)->Unit(benchmark::kMillisecond);

// The reference: a picture of the bar's size filled and given the notice.
void BM_BarSizedFillAndText(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    QImage picture(kWidth, CTamberStatusBar::kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        picture.fill(QColor(215, 227, 203));
        QPainter painter(&picture);
        painter.drawText(QRect(10, 0, kWidth / 2, CTamberStatusBar::kHeight), Qt::AlignVCenter, kNotice);
        painter.end();
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_BarSizedFillAndText)->Unit(benchmark::kMillisecond);

} // namespace

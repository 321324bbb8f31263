// How long one step of the card animation takes in a 250 × 900 pane with 20
// patient rows (target: under 4 ms): the layout of every child, the pane's
// paint through its off-screen bitmap and the list's repaint; beside it, as
// the reference of this machine, filling a picture of the pane's size.
#include "tests/support/BenchmarkApplication.h"

#include "app/shell/CardMetrics.h"
#include "app/shell/LeftWnd.h"

#include "KVRSDK/StartupGlobals.h"

#include "platform/win/PaintDC.h"

#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

void BM_LeftPaneAnimationStep(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    CWnd parent;
    parent.Create(QString(), QString(), WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 1000), nullptr, 0);
    CLeftWnd pane;
    pane.Create(QString(), QStringLiteral("LeftWnd"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 900), &parent,
                CLeftWnd::kControlId);
    for (int row = 0; row < 20; ++row) {
        auto* item = new CLeftWndItem; // the row owns it; the pane frees it
        item->pszName = QStringLiteral("Patient %1").arg(row);
        const int index = pane.m_list.InsertItem(row, item->pszName);
        pane.m_list.SetItemData(index, reinterpret_cast<DWORD_PTR>(item));
    }
    pane.m_editName.SetWindowText(QStringLiteral("Anna Example"));
    QImage target(250, 900, QImage::Format_ARGB32_Premultiplied);
    float c = g_fCardHeightClosed;
    for (auto _ : state) {
        c = c >= 320.0f ? g_fCardHeightClosed : c + 10.0f;
        g_cardHeight = c;
        pane.LayoutControls();
        {
            QPainter painter(&target);
            CDC dc(&painter);
            pane.PaintPane(&dc);
        }
        pane.RedrawListNow();
        benchmark::DoNotOptimize(target.constBits());
    }
    pane.DestroyWindow();
    parent.DestroyWindow();
    g_cardHeight = g_fCardHeightClosed;
}
BENCHMARK(BM_LeftPaneAnimationStep)->Unit(benchmark::kMillisecond);

// The reference: a picture of the pane's size, filled once.
void BM_PaneSizedFill(benchmark::State& state) {
    for (auto _ : state) {
        QImage frame(250, 900, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::white);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_PaneSizedFill)->Unit(benchmark::kMillisecond);

} // namespace

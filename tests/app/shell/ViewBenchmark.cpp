// How long one splitter drag step takes in a 1920 × 1080 view, the layout
// and the repaint of the whole window (target: under 4 ms), beside filling a
// picture of the same size as the reference of this machine.
#include "app/shell/TamberView.h"
#include "app/shell/ViewLayout.h"
#include "tests/support/BenchmarkApplication.h"

#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

LPARAM At(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

void BM_SplitterDragStep(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    CWnd parent;
    parent.CreateEx(0, QString(), QStringLiteral("parent"), WS_POPUP | WS_VISIBLE, CRect(0, 0, 1924, 1084),
                    nullptr, 0);
    CTamberView view;
    view.CreateView(&parent);
    view.MoveWindow(0, 0, 1924, 1084);
    g_fLeftPaneWidth = 400.0f;
    view.MoveWindow(0, 0, 1924, 1085);
    const int y = 500;
    int x = view.SplitterRect().left + 1;
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
    int direction = 1;
    // The window system's repaint of the view and its panes, into a picture.
    QImage screen(1924, 1084, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        x += direction;
        direction = -direction;
        view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(x, y));
        view.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    view.SendMessage(WM_LBUTTONUP, 0, At(x, y));
    state.counters["pane"] = g_fLeftPaneWidth;
    g_fLeftPaneWidth = 200.0f;
}
BENCHMARK(BM_SplitterDragStep)->Unit(benchmark::kMillisecond);

// The reference: an opaque picture of the view's size, filled once.
void BM_ViewSizedFill(benchmark::State& state) {
    for (auto _ : state) {
        QImage picture(1920, 1080, QImage::Format_ARGB32_Premultiplied);
        picture.fill(QColor(190, 255, 140));
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_ViewSizedFill)->Unit(benchmark::kMillisecond);

} // namespace

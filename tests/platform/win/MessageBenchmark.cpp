// Message throughput: posting and dispatching on the windows' thread, and a
// worker's SendMessage round trip answered on that thread.
#include "platform/win/Wnd.h"

#include <QApplication>
#include <atomic>
#include <benchmark/benchmark.h>
#include <thread>

namespace {

// Both benchmarks share this one application object, built on the first call and never deleted.
// The argument count and array are static because QApplication refers to them for as long as it
// lives.
QApplication& application() {
    static int argc = 1;
    static char name[] = "kvr_platform_win_benchmarks";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // Has to precede the constructor, which is where Qt picks its platform plugin.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

class CountingWnd : public CWnd {
public:
    std::atomic<long> received{0};
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_USER + 1) {
            ++received;
            return static_cast<LRESULT>(wParam + 1);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

void BM_PostAndDispatch(benchmark::State& state) {
    application();
    CountingWnd window;
    window.CreateEx(0, QString(), "bench", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            window.PostMessage(WM_USER + 1, static_cast<WPARAM>(i));
        // Dispatch runs until the handler has counted 1000 messages, so an iteration covers
        // handling as well as posting. The count then returns to zero for the next one.
        while (window.received.load() < 1000)
            QCoreApplication::processEvents();
        window.received = 0;
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PostAndDispatch);

void BM_WorkerSendRoundTrip(benchmark::State& state) {
    application();
    CountingWnd window;
    window.CreateEx(0, QString(), "bench", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    for (auto _ : state) {
        std::atomic<bool> done{false};
        std::thread worker([&] {
            for (int i = 0; i < 1000; ++i)
                benchmark::DoNotOptimize(window.SendMessage(WM_USER + 1, static_cast<WPARAM>(i)));
            done = true;
        });
        // The sends are answered while this thread processes events, so joining before the flag is
        // set would leave both threads waiting.
        while (!done.load())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        worker.join();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
// Wall-clock time is used because this thread's CPU time leaves out the worker's share.
BENCHMARK(BM_WorkerSendRoundTrip)->UseRealTime();

} // namespace

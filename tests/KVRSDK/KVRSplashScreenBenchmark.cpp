// How long one show of the 415 × 273 splash picture takes (load, texts,
// premultiplication, window) and one fade step, beside a plain copy of the
// same surface as the reference of this machine. Targets: a show under
// 20 ms, a fade step under 1 ms.
#include "KVRSDK/KVRSplashScreen.h"
#include "tests/support/BenchmarkApplication.h"

#include <benchmark/benchmark.h>

namespace {

constexpr UINT kSplashPicture = 917;

void ShowSplash(CKVRSplashScreen& splash) {
    splash.Show(500, 500, kSplashPicture, QStringLiteral("ver. 2.4.1"),
                QStringLiteral("Not for diagnosis.\nFor the wellbeing of practitioners' clients."));
}

void BM_SplashShow(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    CKVRSplashScreen splash;
    for (auto _ : state) {
        ShowSplash(splash);
        state.PauseTiming();
        splash.Window().DestroyWindow();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SplashShow)->Unit(benchmark::kMillisecond);

void BM_SplashFadeStep(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    CKVRSplashScreen splash;
    ShowSplash(splash);
    for (auto _ : state)
        splash.Window().SendMessage(WM_TIMER, CKVRSplashScreen::kTimerFadeInStep);
    splash.Window().DestroyWindow();
}
BENCHMARK(BM_SplashFadeStep)->Unit(benchmark::kMicrosecond);

// The reference: a plain copy of the splash surface.
void BM_SplashSurfaceCopy(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    CKVRSplashScreen splash;
    ShowSplash(splash);
    const QImage surface = splash.Surface()->qimage();
    for (auto _ : state) {
        QImage copy = surface.copy();
        benchmark::DoNotOptimize(copy.constBits());
    }
    splash.Window().DestroyWindow();
}
BENCHMARK(BM_SplashSurfaceCopy)->Unit(benchmark::kMicrosecond);

} // namespace

// How long one repaint of the frame's caption takes for a 1920 × 1080
// window (target: under 3 ms), beside filling a picture of the same size as
// the reference of this machine.
#include "tests/support/BenchmarkApplication.h"

#include "app/shell/CaptionPainter.h"

#include "KVRSDK/ImageHelpers.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CaptionRepaint(benchmark::State& state) {
    kvrtest::BenchmarkApplication();
    CCaptionButtons buttons;
    buttons.Layout(1920);
    std::unique_ptr<Gdiplus::Bitmap> icon(LoadPngResource(320));
    const CaptionLayout layout{1920, 1080, 4, 4, 23, false};
    for (auto _ : state) {
        QImage frame = PaintCaption(layout, buttons, icon.get(), QStringLiteral("Quorvane"));
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_CaptionRepaint)->Unit(benchmark::kMillisecond);

// The reference: a transparent picture of the window's size, filled once.
void BM_FrameSizedFill(benchmark::State& state) {
    for (auto _ : state) {
        QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_FrameSizedFill)->Unit(benchmark::kMillisecond);

} // namespace

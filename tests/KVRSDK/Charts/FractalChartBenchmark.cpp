// The fractal chart's costs: one 500 x 500 frame as the worker makes it
// (rendered into a locked bitmap with the alpha rule), beside the plain
// renderer call of the same size as the reference, and one render step of
// the crossfade (target under 8 ms).
#include "KVRSDK/Charts/KVRChartFractal.h"

#include "KVRSDK/Numkit/FractalImage.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "kvr_sdk_charts_benchmarks";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

void BM_PlainRender500(benchmark::State& state) {
    std::vector<uint32_t> pixels(500 * 500);
    for (auto _ : state) {
        RenderFractalImage(40, pixels.data(), 500, 500, kFractalMarkerColour);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_PlainRender500)->Unit(benchmark::kMillisecond);

void BM_WorkerFrame500(benchmark::State& state) {
    application();
    for (auto _ : state) {
        auto frame = MakeFrameBitmap(500, 500, 40);
        benchmark::DoNotOptimize(frame.get());
    }
}
BENCHMARK(BM_WorkerFrame500)->Unit(benchmark::kMillisecond);

// The chart with two frames half-way through their crossfade.
class FadingChart : public CKVRChartFractal {
public:
    using CKVRChartFractal::m_current;
    using CKVRChartFractal::m_frames;
    using CKVRChartFractal::m_next;
};

void BM_FadeRenderStep(benchmark::State& state) {
    application();
    FadingChart chart;
    chart.SetFrameStyle(1);
    chart.SetValue(QStringLiteral("Fractal index"), 0.4f);
    for (double index : {30.0, 70.0}) {
        auto frame = std::make_unique<KVR_FRACTAL_FRAME>();
        frame->index = static_cast<float>(index);
        frame->opacity = 127.0f;
        frame->picture = MakeFrameBitmap(500, 500, index);
        chart.m_frames.push_back(std::move(frame));
    }
    chart.m_current = 0;
    chart.m_next = 1;
    chart.Resize(600, 600);
    CRect plot;
    chart.GetPlotRect(&plot);
    for (auto _ : state) {
        chart.SetDirtyRect(plot);
        chart.Render();
    }
}
BENCHMARK(BM_FadeRenderStep)->Unit(benchmark::kMillisecond);

} // namespace

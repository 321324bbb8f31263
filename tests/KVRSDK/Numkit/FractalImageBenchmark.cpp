// Time of the fractal picture at the size the fractal chart computes it.
#include "KVRSDK/Numkit/FractalImage.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_FractalImage400(benchmark::State& state) {
    std::vector<uint32_t> pixels(400 * 400);
    const double score = static_cast<double>(state.range(0));
    for (auto _ : state) {
        RenderFractalImage(score, pixels.data(), 400, 400, 0x010101);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_FractalImage400)->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

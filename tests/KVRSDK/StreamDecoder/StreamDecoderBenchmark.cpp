// Decoding speed per stream mode, in 4096-byte blocks as the reader thread
// receives them, beside a plain pass over the same bytes (a byte sum) in the
// same run. A recorder sends a few kilobytes a second; the target is above
// 20 MB/s.
#include "KVRSDK/KVRProcessor.h"
#include "tests/support/recorder/RecorderEncoder.h"
#include "tests/support/recorder/RecorderSignals.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

struct Stream {
    int kind;
    int mode;
};

// Encodes a stream on first request and keeps it for the rest of the run; an empty entry means not
// built yet. The returned reference stays valid when other streams are added, because a std::map
// does not move its elements.
const std::vector<std::uint8_t>& StreamBytes(Stream s) {
    static std::map<std::pair<int, int>, std::vector<std::uint8_t>> cache;
    auto& bytes = cache[{s.kind, s.mode}];
    if (bytes.empty()) {
        const std::vector<std::uint16_t> ecg = kvrtest::RecorderEcg(600, 1);
        bytes = kvrtest::RecorderEncoder(s.kind, s.mode).Encode(ecg);
    }
    return bytes;
}

void Decode(benchmark::State& state, Stream s) {
    // Fetched before the timing loop, so the encoding is not measured.
    const std::vector<std::uint8_t>& bytes = StreamBytes(s);
    std::vector<std::uint16_t> samples;
    for (auto _ : state) {
        // Each pass starts the stream from its beginning and so needs a decoder without state from
        // the previous pass. Its construction is part of the measured time.
        CKVRProcessor decoder(s.kind, s.mode, BuiltInRecorderKeys());
        std::size_t count = 0;
        for (std::size_t at = 0; at < bytes.size(); at += 4096) {
            // The last block holds what is left, which may be less than 4096 bytes.
            const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(4096, bytes.size() - at));
            count += decoder.Decode(bytes.data() + at, length, samples);
        }
        benchmark::DoNotOptimize(count);
    }
    // Counts stream bytes, not decoded samples, so that the rate can be set beside that of the
    // plain pass.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void PlainPass(benchmark::State& state, Stream s) {
    const std::vector<std::uint8_t>& bytes = StreamBytes(s);
    for (auto _ : state) {
        unsigned sum = 0;
        for (std::uint8_t b : bytes) {
            sum += b;
            // Forces the sum out after each byte, which keeps the compiler from vectorising the
            // loop or dropping it.
            benchmark::DoNotOptimize(sum);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// Both entries of a pair name the same stream and therefore run over the same cached bytes.
BENCHMARK_CAPTURE(Decode, Mode0Frames, Stream{14, 0})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainPass, Mode0Frames, Stream{14, 0})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode, Mode1WordPackets, Stream{74, 1})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainPass, Mode1WordPackets, Stream{74, 1})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode, Mode1LongPackets, Stream{75, 1})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainPass, Mode1LongPackets, Stream{75, 1})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode, Mode3HidPackets, Stream{14, 3})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainPass, Mode3HidPackets, Stream{14, 3})->Unit(benchmark::kMillisecond);

} // namespace

// Speed of the record analysis: the RR spectrum, the window scores of a
// 24-hour series, and the whole road from a 24-hour main record file to its
// six side files (time and peak memory, measured in a child process so that
// the memory of the set-up does not count), beside the time of inflating the
// record alone and of a plain pass over its samples.
#include "KVRSDK/Numkit/BeatDetection.h"
#include "KVRSDK/Numkit/RRSpectrum.h"
#include "KVRSDK/Numkit/RecordFile.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "KVRSDK/Numkit/WindowScores.h"

#include "tests/support/SyntheticEcg.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::vector<int> RandomRR(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> step(0, 25);
    std::vector<int> rr(count);
    double slow = 0;
    for (int& v : rr) {
        slow = 0.95 * slow + step(random);
        v = 820 + static_cast<int>(slow);
    }
    return rr;
}

void BM_RRSpectrum1024(benchmark::State& state) {
    const std::vector<int> rr = RandomRR(1024, 1);
    std::vector<double> spectrum;
    double b1, b2, b3, b4, total;
    for (auto _ : state) {
        ComputeRRSpectrum(rr.data(), 1024, &spectrum, b1, b2, b3, b4, total);
        benchmark::DoNotOptimize(spectrum.data());
    }
}
BENCHMARK(BM_RRSpectrum1024);

// All window scores of a day of intervals (about 100,000), as the side-file
// builder computes them.
void BM_WindowScores24h(benchmark::State& state) {
    const std::vector<int> rr = RandomRR(100000, 2);
    for (auto _ : state) {
        std::vector<KVR_WINDOW> windows = ComputeSeriesWindows(rr);
        benchmark::DoNotOptimize(windows.data());
    }
    state.counters["windows"] = static_cast<double>((rr.size() - 57) / 11 + 1);
}
BENCHMARK(BM_WindowScores24h)->Unit(benchmark::kMillisecond);

void BM_SummaryIndices24h(benchmark::State& state) {
    const std::vector<int> rr = RandomRR(100000, 3);
    for (auto _ : state) {
        KVR_SUMMARY s;
        ComputeSummaryIndices(rr.data(), static_cast<int>(rr.size()), s, 0);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_SummaryIndices24h)->Unit(benchmark::kMillisecond);

constexpr int kDaySeconds = 86400;

// A 24-hour record of the synthetic ECG with white noise of the given
// standard deviation, written once, made hour by hour so that the set-up
// stays small. The noise decides how well the record compresses, and so how
// long it takes to inflate.
std::string DayRecord(int noise) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kvr-numkit-benchmark-noise" + std::to_string(noise));
    std::filesystem::create_directories(folder);
    const std::string record = (folder / "01012026000000.kvrone").string();
    if (!std::filesystem::exists(record)) {
        std::vector<std::uint16_t> samples;
        samples.reserve(std::size_t{kDaySeconds} * 1000);
        for (int hour = 0; hour < 24; ++hour) {
            kvrtest::EcgOptions o;
            o.seconds = 3600;
            o.seed = 100 + hour;
            o.noise = noise;
            const auto part = kvrtest::MakeSyntheticEcg(o).samples;
            samples.insert(samples.end(), part.begin(), part.end());
        }
        WriteRecordSamples(record, samples);
    }
    return record;
}

void RemoveSideFiles(const std::string& record) {
    for (const char* suffix :
         {kRawSuffix, kAllRRSuffix, kCleanRRSuffix, kStrokesSuffix, kSummarySuffix, kAcmSuffix})
        std::filesystem::remove(record.substr(0, record.rfind('.') + 1) + suffix);
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Child: builds the five files of the first request ("$raw" and the four RR
// files), then "$acm", as a chart's first getter calls do; reports the time of
// both stages through the pipe.
[[noreturn]] void BuildInChild(const std::string& record, int pipe) {
    double stages[2];
    auto start = std::chrono::steady_clock::now();
    const bool first = EnsureRecordSideFiles(record, true);
    stages[0] = SecondsSince(start);
    start = std::chrono::steady_clock::now();
    KVR_ACM acm;
    const bool further = GetRecordAcm(record, &acm);
    stages[1] = SecondsSince(start);
    const bool written = write(pipe, stages, sizeof stages) == sizeof stages;
    _exit(first && further && written ? 0 : 1);
}

// The references, measured in the same run so that the ratios hold on a
// loaded machine: inflating the record alone, and a plain sequential pass
// over its raw samples that sums them.
struct References {
    double inflateSeconds = 0;
    double sumSeconds = 0;
};

References MeasureReferences(const std::string& record) {
    References r;
    auto start = std::chrono::steady_clock::now();
    const auto raw = DecodeRecordFile(record);
    r.inflateSeconds = SecondsSince(start);
    if (!raw)
        return r;
    start = std::chrono::steady_clock::now();
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i + 1 < raw->size(); i += 2)
        sum += static_cast<unsigned>((*raw)[i]) | static_cast<unsigned>((*raw)[i + 1]) << 8;
    benchmark::DoNotOptimize(sum);
    r.sumSeconds = SecondsSince(start);
    return r;
}

void BM_RecordToSideFiles24h(benchmark::State& state) {
    const std::string record = DayRecord(static_cast<int>(state.range(0)));
    double stages[2] = {};
    long peakKilobytes = 0;
    References references;
    double totalSeconds = 0;
    for (auto _ : state) {
        RemoveSideFiles(record);
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0)
            BuildInChild(record, fds[1]);
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        const double seconds = SecondsSince(start);
        state.SetIterationTime(seconds);
        totalSeconds += seconds;
        const bool read_ok = read(fds[0], stages, sizeof stages) == sizeof stages;
        close(fds[0]);
        close(fds[1]);
        if (!read_ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("building the side files failed");
            break;
        }
        peakKilobytes = std::max(peakKilobytes, usage.ru_maxrss);
        references = MeasureReferences(record);
    }
    const double iterationSeconds =
        totalSeconds / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    const double rawMegabytes = kDaySeconds * 1000.0 * 2 / 1e6;
    state.counters["raw_MB"] = rawMegabytes;
    state.counters["record_MB"] = static_cast<double>(std::filesystem::file_size(record)) / 1e6;
    state.counters["peak_MB"] = peakKilobytes * 1024.0 / 1e6;
    state.counters["peak_per_raw"] = peakKilobytes * 1024.0 / 1e6 / rawMegabytes;
    state.counters["first_five_s"] = stages[0];
    state.counters["acm_s"] = stages[1];
    state.counters["inflate_s"] = references.inflateSeconds;
    state.counters["sum_pass_s"] = references.sumSeconds;
    state.counters["per_inflate"] = iterationSeconds / references.inflateSeconds;
    state.counters["per_sum_pass"] = iterationSeconds / references.sumSeconds;
}
BENCHMARK(BM_RecordToSideFiles24h)
    ->Arg(0)
    ->Arg(20)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

#include "KVRSDK/Numkit/BeatDetection.h"

#include "KVRSDK/Numkit/KVRBeatDetector.h"
#include "KVRSDK/Numkit/RRStatistics.h"
#include "KVRSDK/Numkit/WindowScores.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr int kMinimumBeatsToMark = 150;
constexpr int kBinAllowance = 4;
constexpr int kThinBin = 11;

// Thins the histogram from the mode outwards: every bin loses 4 counts, and
// once a bin has emptied exactly, bins further out with at most 11 counts
// left are cleared as well.
template <typename Order> void ThinBins(std::array<int, kRRHistogramBins>& bins, Order order) {
    bool gap = false;
    for (int b : order) {
        int& count = bins[b];
        count = (count >= 1 && count <= kBinAllowance) ? 0 : count - kBinAllowance;
        if (count == 0)
            gap = true;
        if (count >= 1 && count <= kThinBin && gap)
            count = 0;
    }
}

std::vector<int> Range(int from, int to, int step) {
    std::vector<int> r;
    for (int b = from; step > 0 ? b <= to : b >= to; b += step)
        r.push_back(b);
    return r;
}

// Feeds samples to the detector, appending a beat for each one it confirms.
void DetectIn(CKVRBeatDetector& detector, const std::uint16_t* samples, std::size_t count,
              std::vector<KVR_BEAT>& beats) {
    while (count > 0) {
        int lag = 0;
        const std::size_t taken = detector.AddSamples(samples, count, &lag);
        samples += taken;
        count -= taken;
        if (lag == 0)
            continue;
        // The window scores the live display shows are not wanted here: the
        // series windows are scored from the clean intervals afterwards.
        int interval = 0, valid = 0;
        detector.GetBeatFeatures(nullptr, nullptr, nullptr, nullptr, nullptr, &interval, &valid, nullptr,
                                 nullptr, nullptr, 1, 400);
        beats.push_back(
            KVR_BEAT{static_cast<std::uint16_t>(interval), valid == 1 ? kBeatNormal : kBeatRejected});
    }
}

// A new detector, with about a beat for every 700 samples reserved.
std::unique_ptr<CKVRBeatDetector> NewDetector(std::size_t sampleCount, std::vector<KVR_BEAT>& beats) {
    beats.reserve(sampleCount / 700 + 16);
    // The detector is about 64 KB: kept off the stack of the caller's thread.
    auto detector = std::make_unique<CKVRBeatDetector>();
    detector->Reset();
    return detector;
}

// Marks the artefacts of the found beats and appends beats, clean series and
// windows to the outputs; returns the number of artefacts.
int CompleteDetection(std::vector<KVR_BEAT>& found, std::vector<KVR_BEAT>& beats, std::vector<int>& cleanRR,
                      std::vector<KVR_WINDOW>& windows) {
    const int marked = MarkArtefactBeats(found);
    std::vector<int> clean;
    for (const KVR_BEAT& beat : found)
        if (beat.flag == kBeatNormal)
            clean.push_back(beat.rr);
    const std::vector<KVR_WINDOW> scored = ComputeSeriesWindows(clean);
    beats.insert(beats.end(), found.begin(), found.end());
    cleanRR.insert(cleanRR.end(), clean.begin(), clean.end());
    windows.insert(windows.end(), scored.begin(), scored.end());
    return marked;
}

} // namespace

int MarkArtefactBeats(std::vector<KVR_BEAT>& beats) {
    std::array<int, kRRHistogramBins> bins{};
    int normal = 0;
    int mode = 0;
    int highest = 0;
    for (const KVR_BEAT& beat : beats) {
        if (beat.flag != kBeatNormal)
            continue;
        ++normal;
        const int b = RRHistogramBin(beat.rr);
        if (++bins[b] > highest) {
            highest = bins[b];
            mode = b;
        }
    }
    if (normal <= kMinimumBeatsToMark)
        return 0;
    ThinBins(bins, Range(mode, 0, -1));
    ThinBins(bins, Range(mode + 1, kRRHistogramBins - 1, 1));
    int marked = 0;
    for (KVR_BEAT& beat : beats) {
        if (beat.flag == kBeatNormal && bins[RRHistogramBin(beat.rr)] <= 0) {
            beat.flag = kBeatArtefact;
            ++marked;
        }
    }
    return marked;
}

std::vector<KVR_WINDOW> ComputeSeriesWindows(const std::vector<int>& cleanRR) {
    std::vector<KVR_WINDOW> windows;
    for (std::size_t start = 0; start + kWindowLength - 1 < cleanRR.size(); start += kWindowStep) {
        KVR_WINDOW w;
        ComputeWindowScores(cleanRR.data() + start, kWindowLength, w);
        windows.push_back(w);
    }
    return windows;
}

bool DetectBeatsWithCounts(std::span<const std::uint16_t> samples, std::vector<KVR_BEAT>& beats,
                           std::vector<int>& cleanRR, std::vector<KVR_WINDOW>& windows, int* rejectedCount,
                           int* artefactCount) {
    std::vector<KVR_BEAT> found;
    DetectIn(*NewDetector(samples.size(), found), samples.data(), samples.size(), found);
    const int rejected = static_cast<int>(
        std::count_if(found.begin(), found.end(), [](const KVR_BEAT& b) { return b.flag == kBeatRejected; }));
    const int marked = CompleteDetection(found, beats, cleanRR, windows);
    if (rejectedCount)
        *rejectedCount = rejected;
    if (artefactCount)
        *artefactCount = marked;
    return true;
}

bool DetectBeats(const std::uint16_t* samples, unsigned byteLength, std::vector<KVR_BEAT>& beats,
                 std::vector<int>& cleanRR, std::vector<KVR_WINDOW>& windows) {
    const std::size_t count = samples ? byteLength / 2 : 0;
    return DetectBeatsWithCounts({samples, count}, beats, cleanRR, windows, nullptr, nullptr);
}

bool DetectBeatsInRaw(std::span<const std::uint8_t> raw, std::vector<KVR_BEAT>& beats,
                      std::vector<int>& cleanRR, std::vector<KVR_WINDOW>& windows) {
    const std::size_t count = raw.size() / 2;
    std::vector<KVR_BEAT> found;
    auto detector = NewDetector(count, found);
    // The little-endian bytes become samples a block at a time, in a buffer
    // that stays in the cache.
    constexpr std::size_t kBlock = 4096;
    std::uint16_t block[kBlock];
    for (std::size_t first = 0; first < count; first += kBlock) {
        const std::size_t n = std::min(kBlock, count - first);
        const std::uint8_t* bytes = raw.data() + 2 * first;
        for (std::size_t i = 0; i < n; ++i)
            block[i] = static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        DetectIn(*detector, block, n, found);
    }
    CompleteDetection(found, beats, cleanRR, windows);
    return true;
}

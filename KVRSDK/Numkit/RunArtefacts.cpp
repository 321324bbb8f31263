/*
 * Cuts the normal intervals of a beat list into rising and falling runs and singles out runs whose
 * size class stands apart from the rest. The search lowers a threshold until the classes at or
 * below it form a histogram without holes; the beats of the runs above it are flagged and given a
 * substitute interval. The indices it yields count normal beats, not list positions, so the list
 * is walked a second time in the same order to place the flags.
 */
#include "KVRSDK/Numkit/RunArtefacts.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kMinValues = 57;
constexpr int kClassBins = 50;
constexpr int kStartThreshold = 50;

// Class bin 0..49 of a run, -1 when it falls into no bin.
int classBin(long long size) {
    // Two divisions by 5 make bins 25 wide: sizes 0 to 24 fall into bin 0, 1249 gives class 249
    // and bin 49, and 1250 gives class 250 and no bin.
    const long long runClass = size / 5;
    return runClass >= 0 && runClass < 5 * kClassBins ? static_cast<int>(runClass / 5) : -1;
}

using ClassHistogram = std::array<int, kClassBins>;

bool gapFree(const ClassHistogram& histogram) {
    int highest = kClassBins - 1;
    while (highest >= 0 && histogram[highest] == 0)
        --highest;
    if (highest < 0)
        return false; // no ordinary run left to compare with
    return std::all_of(histogram.begin(), histogram.begin() + highest + 1, [](int c) { return c > 0; });
}

struct ClassedRun {
    RRRun run;
    int bin;
};

std::vector<ClassedRun> participatingRuns(const std::vector<int>& values) {
    std::vector<RRRun> runs = CutRRRuns(values);
    const auto rising = std::count_if(runs.begin(), runs.end(), [](const RRRun& r) { return r.rising; });
    // When rising runs outnumber falling ones, the last rising run takes no part. The condition
    // implies at least one rising run, so the reverse search below cannot end at rend().
    if (rising > static_cast<long>(runs.size()) - rising) {
        const auto lastRising =
            std::find_if(runs.rbegin(), runs.rend(), [](const RRRun& r) { return r.rising; });
        runs.erase(std::next(lastRising).base());
    }
    std::vector<ClassedRun> classed;
    for (const RRRun& run : runs)
        classed.push_back({run, classBin(RunSize(values, run))});
    return classed;
}

// The marked indices for a threshold, or false when the ordinary runs' class
// histogram has a gap.
bool searchAt(const std::vector<ClassedRun>& runs, int threshold, std::vector<int>& collected) {
    collected.clear();
    ClassHistogram ordinary{};
    for (const ClassedRun& r : runs) {
        // With runs in bins 0, 1, 2 and 5 the histogram has a hole down to threshold 5; at 4 the
        // last run is collected and bins 0 to 2 remain. A run with bin -1 enters neither branch.
        if (r.bin > threshold) {
            for (int i = r.run.start; i < r.run.end; ++i)
                collected.push_back(i);
        } else if (r.bin >= 0) {
            ++ordinary[r.bin];
        }
    }
    return gapFree(ordinary);
}

// Integer mean interval of the longest stretch of normal beats that a marked
// beat ends; 0 when no stretch counts.
int longestStretchMean(const std::list<KVR_BEAT>& beats) {
    int longest = 0, mean = 0, length = 0;
    long long sum = 0;
    for (const KVR_BEAT& beat : beats) {
        if (beat.flag == kBeatNormal) {
            ++length;
            sum += beat.rr;
        } else if (beat.flag == kBeatRunArtefact) {
            // Beats with other flags neither extend nor end a stretch. The strict comparison keeps
            // the first of equally long stretches and skips a length of 0, which would divide by
            // zero.
            if (length > longest) {
                longest = length;
                mean = static_cast<int>(sum / length);
            }
            length = 0;
            sum = 0;
        }
    }
    return mean;
}

} // namespace

long long RunSize(const std::vector<int>& values, const RRRun& run) {
    long long size = 0;
    if (run.rising) {
        for (int i = run.start + 1; i <= run.end; ++i)
            size += static_cast<long long>(values[i]) - values[run.start];
    } else {
        for (int i = run.start; i < run.end; ++i)
            size += static_cast<long long>(values[i]) - values[run.end];
    }
    return size;
}

void FindArtifactRunBeats(const std::vector<int>& values, std::vector<int>& out) {
    if (static_cast<int>(values.size()) < kMinValues)
        return;
    const std::vector<ClassedRun> runs = participatingRuns(values);
    std::vector<int> collected;
    // Going downwards marks as few runs as possible. Bins end at 49, so the first pass collects
    // nothing, and a distribution without holes gives an empty result.
    for (int threshold = kStartThreshold; threshold >= 0; --threshold) {
        if (!searchAt(runs, threshold, collected))
            continue;
        out.clear();
        for (int index : collected)
            if (index < static_cast<int>(values.size()) - 1)
                out.push_back(index);
        std::sort(out.begin(), out.end());
        return;
    }
    out.clear();
}

int MarkRunArtifacts(std::list<KVR_BEAT>* beats, int /*unused*/) {
    if (beats == nullptr)
        return 0;
    std::vector<int> normal;
    for (const KVR_BEAT& beat : *beats)
        if (beat.flag == kBeatNormal)
            normal.push_back(beat.rr);
    std::vector<int> found;
    FindArtifactRunBeats(normal, found);
    auto next = found.begin();
    int normalIndex = 0;
    for (KVR_BEAT& beat : *beats) {
        if (beat.flag != kBeatNormal)
            continue;
        if (next != found.end() && *next == normalIndex) {
            beat.flag = kBeatRunArtefact;
            ++next;
        }
        ++normalIndex;
    }
    // The flags must all be set by now, because marked beats delimit the stretches.
    const int mean = longestStretchMean(*beats);
    for (KVR_BEAT& beat : *beats)
        if (beat.flag == kBeatRunArtefact)
            beat.rr = static_cast<uint16_t>(mean);
    return static_cast<int>(found.size());
}

/*
 * Rates an RR series at a chosen lag and splits the result into a rising and a falling share.
 * LevelIndexOf copies the series, repairs the copy if asked, turns it into scaled lag differences
 * around its mean and has those summarised. ComputeLevelIndices then reuses the transformed series
 * for the rise and fall ratio and the window scores. Nothing is kept between calls, and both index
 * routines turn a std::bad_alloc into false.
 */
#include "KVRSDK/Numkit/LevelIndices.h"

#include "KVRSDK/Numkit/RRRuns.h"
#include "KVRSDK/Numkit/RecordStructs.h"
#include "KVRSDK/Numkit/WindowScores.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {

constexpr int kLags[kTransformLevels] = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610, 987};
constexpr int kMaximumRuns = 200;      // runs counted per direction
constexpr int kMaximumRunValues = 149; // values counted per run

int Truncate(double value) {
    return static_cast<int>(std::trunc(value));
}

double MeanOf(const std::vector<int>& a, std::size_t count) {
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += a[i];
    return count ? sum / count : 0;
}

// Step 3 of the filter: a value that jumps away from its predecessor by the
// threshold or more is replaced by the mean with the next value that is close
// to the predecessor again, or by the series mean.
void ReplaceJumps(std::vector<int>& a, double mean, double threshold) {
    const int n = static_cast<int>(a.size());
    // Stopping at n - 3 keeps a[i + 2] inside the series, so the last two values are not tested.
    for (int i = 1; i <= n - 3; ++i) {
        // The predecessor may itself be a replaced value. With a threshold of 240, the 1200 in
        // 800, 1200, 810 becomes (800 + 810) / 2 = 805.
        const int p = a[i - 1];
        if (std::abs(p - a[i]) < threshold)
            continue;
        if (std::abs(p - a[i + 1]) < threshold)
            a[i] = (p + a[i + 1]) / 2;
        else if (std::abs(p - a[i + 2]) < threshold)
            a[i] = (p + a[i + 2]) / 2;
        else
            a[i] = Truncate(mean);
    }
}

// Step 4 of the filter: a value 5 % below or above both neighbours becomes
// the mean of a window of up to five values back and five forward.
void ReplaceSpikes(std::vector<int>& a) {
    const int n = static_cast<int>(a.size());
    int back = 0;
    int forward = 5;
    for (int i = 1; i <= n - 2; ++i) {
        // From i = n - 5 on, the forward reach shrinks by one per step so that the window ends at
        // the last value; in very short series the test j < n does that.
        if (n - i <= 5)
            --forward;
        double sum = 0;
        int count = 0;
        // back trails i by one until it reaches 5, so a[0] stays out of the sums, while values
        // already replaced take part.
        for (int j = i - back; j <= i + forward && j < n; ++j) {
            sum += a[j];
            ++count;
        }
        const double v = a[i];
        const bool dip = a[i - 1] > 1.05 * v && a[i + 1] > 1.05 * v;
        const bool peak = a[i - 1] < 0.95 * v && a[i + 1] < 0.95 * v;
        if (dip || peak)
            a[i] = Truncate(sum / count);
        back = std::min(back + 1, 5);
    }
}

// The rise (rising runs) or fall (falling runs) of one run, over its first or
// last 149 values.
struct RunTotals {
    double rising = 1;
    double falling = 1;
    int risingRuns = 0;
    int fallingRuns = 0;

    void Add(const std::vector<int>& a, int first, int last, bool rising) {
        const int length = last - first + 1;
        int& runs = rising ? risingRuns : fallingRuns;
        if (runs >= kMaximumRuns)
            return;
        // Counted before the length test, so runs of three values or fewer also use up the limit.
        ++runs;
        if (length <= 3)
            return;
        // A run over 10..169 is measured from a[10] to a[158] when rising, and from a[21] to
        // a[169] when falling.
        if (rising)
            this->rising += a[std::min(last, first + kMaximumRunValues - 1)] - a[first];
        else
            falling += a[std::max(first, last - kMaximumRunValues + 1)] - a[last];
    }
};

} // namespace

int FibonacciLagOfLevel(int level) {
    return level >= 0 && level < kTransformLevels ? kLags[level] : 0;
}

double FilterRRArtifacts(std::vector<int>& a) {
    const std::size_t n = a.size();
    if (n < 3)
        return MeanOf(a, n);
    const double mean = MeanOf(a, n - 1);
    const double threshold = 0.3 * mean;
    // The first value is repaired before the others because ReplaceJumps measures a[1] against it.
    // With a mean of 800 the threshold is 240, so 1100 is replaced and 1000 stays.
    if (std::fabs(std::trunc(mean - a[0])) > threshold)
        a[0] = Truncate(mean);
    ReplaceJumps(a, mean, threshold);
    ReplaceSpikes(a);
    return mean;
}

void ApplyFibonacciLagTransform(const std::vector<int>& in, int level, std::vector<int>& out) {
    if (level < 0 || level >= kTransformLevels)
        return;
    const std::size_t n = in.size();
    const double mean = MeanOf(in, n);
    const double factor = level == 7 ? 0.75 : 0.79;
    std::vector<int> result(n > 0 ? n - 1 : 0);
    for (std::size_t j = 0; j + 1 < n; ++j) {
        // The index wraps to the start: with 300 values and lag 8, j = 295 is paired with value 3.
        const std::size_t k = (j + kLags[level]) % n;
        result[j] = Truncate((static_cast<double>(in[j]) - in[k]) * factor + mean);
    }
    // The result is built apart and moved at the end, so in and out may be the same vector.
    out = std::move(result);
}

double ComputeRiseFallRatio(const std::vector<int>& a) {
    if (a.size() < 3)
        return 1;
    RunTotals totals;
    for (const RRRun& run : CutRRRuns(a))
        totals.Add(a, run.start, run.end, run.rising);
    return totals.falling == 0 ? 0 : totals.rising / totals.falling;
}

namespace {

// The level index of rr (steps shared by both index routines) and, when
// asked, the transformed series.
double LevelIndexOf(const std::vector<int>& rr, int level, int filter, std::vector<int>& transformed) {
    std::vector<int> copy = rr;
    if (filter)
        FilterRRArtifacts(copy);
    ApplyFibonacciLagTransform(copy, level, transformed);
    KVR_SUMMARY summary;
    ComputeSummaryIndices(transformed.data(), static_cast<int>(transformed.size()), summary, 0);
    double index = summary.areaVariabilityScore;
    if (level == 0)
        index = std::min(1.5 * index, 100.0);
    return index;
}

} // namespace

bool ComputeLevelIndices(const std::vector<int>& rr, int level, double& index, double& riseShare,
                         double& fallShare, std::vector<double>* windowScores, int filter) {
    if (level < 0 || level >= kIndexLevels)
        return false;
    try {
        std::vector<int> t;
        const double value = LevelIndexOf(rr, level, filter, t);
        const double r = ComputeRiseFallRatio(t);
        std::vector<double> scores;
        const int c = static_cast<int>(t.size());
        if (windowScores && c >= kWindowLength) {
            // One window is counted at c == kWindowLength and one more per 11 further values: 25
            // extra give trunc(25 / 11 + 1) = 3.
            const int windows = static_cast<int>(std::trunc((c - kWindowLength) / 11.0 + 1));
            for (int w = 0; w < windows; ++w) {
                KVR_WINDOW scoresOfWindow;
                ComputeWindowScores(t.data() + kWindowStep * w, kWindowLength, scoresOfWindow);
                scores.push_back(scoresOfWindow.areaScore);
            }
        }
        // Everything that allocates has run by now, so a std::bad_alloc leaves all outputs as they
        // were.
        index = value;
        // The shares add up to the index unless one is cut: r = 3 splits 40 into 30 and 10, but 80
        // into 50 and 20.
        riseShare = r + 1 == 0 ? 0 : std::min(value * r / (r + 1), 50.0);
        fallShare = r + 1 == 0 ? 0 : std::min(value / (r + 1), 50.0);
        if (windowScores)
            *windowScores = std::move(scores);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool ComputeLevelIndex(const std::vector<int>& rr, int level, double& index, int filter) {
    if (level < 0 || level >= kIndexLevels)
        return false;
    try {
        std::vector<int> t;
        index = static_cast<double>(static_cast<float>(LevelIndexOf(rr, level, filter, t)));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Summary indices and the further record scores of WindowScores.h.
#include "KVRSDK/Numkit/RRStatistics.h"
#include "KVRSDK/Numkit/ReferenceTables.h"
#include "KVRSDK/Numkit/WindowScores.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

double Clamp100(double score) {
    return std::clamp(score, 0.0, 100.0);
}

// numerator / denominator, or 0 when the denominator is 0, so that no
// infinity or NaN reaches a file.
double RatioOrZero(double numerator, double denominator) {
    return denominator == 0 ? 0 : numerator / denominator;
}

// Number of windows of 57 values, every 11 values, in count values from first on.
int WindowCountFrom(int first, int count) {
    // For 100 values from 3 on, 40 / 11 + 1 gives 4 windows, starting at 3, 14, 25 and 36. The
    // division must be done in doubles: for 59 values the integer quotient -1 / 11 would be 0 and
    // report one window where none fits.
    return static_cast<int>(
        std::trunc((count - (first + kWindowLength)) / static_cast<double>(kWindowStep) + 1));
}

struct AreaMoments {
    double meanFirst = 0;
    double meanSecond = 0;
    double varianceFirst = 0;
};

// Mean of the first and second wave areas of `windows` windows from first on,
// and the population variance of the first area.
AreaMoments AreaMomentsOfWindows(const int* rr, int first, int windows) {
    // windows must be at least 1, since the means divide by it. Running out of memory here throws
    // std::bad_alloc, which both callers catch.
    std::vector<double> a(windows);
    std::vector<double> b(windows);
    AreaMoments moments;
    for (int w = 0; w < windows; ++w) {
        ComputeWaveAreas(rr + first + kWindowStep * w, kWindowLength, a[w], b[w]);
        moments.meanFirst += a[w];
        moments.meanSecond += b[w];
    }
    moments.meanFirst /= windows;
    moments.meanSecond /= windows;
    for (double v : a)
        moments.varianceFirst += (v - moments.meanFirst) * (v - moments.meanFirst);
    moments.varianceFirst /= windows;
    return moments;
}

// Values 2 and 3 of the summary from the windows of the series; false when
// there is no window.
bool WindowIndices(const int* rr, int count, int first, KVR_SUMMARY& summary) {
    summary.areaVariabilityScore = summary.envelopeScore = 0;
    if (first + kWindowLength - 1 >= count)
        return false;
    const int windows = WindowCountFrom(first, count);
    AreaMoments moments;
    try {
        moments = AreaMomentsOfWindows(rr, first, windows);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // A single window has a variance of 0, so its mean area is placed in a table of its own
    // instead. With more windows, a variance of 250000 and a mean of 2000 give 5 as the measure to
    // look up.
    if (windows >= 2)
        summary.areaVariabilityScore = PercentileInTable(
            moments.varianceFirst * moments.meanFirst / 100000000, ReferenceTable(kTableAreaVariability));
    else
        summary.areaVariabilityScore =
            PercentileInTable(moments.meanFirst / 100, ReferenceTable(kTableFirstArea));
    summary.envelopeScore = PercentileInTable(moments.meanSecond / 1000, ReferenceTable(kTableSecondArea));
    return true;
}

} // namespace

bool ComputeSummaryIndices(const int* rr, int count, KVR_SUMMARY& summary, int start) {
    if (!rr || count <= 0)
        return false;
    // The fields not reset here, such as minRR, the counts and stabilityScore, keep what the
    // caller stored in them.
    summary.amplitudeScore = summary.spreadScore = summary.areaVariabilityScore = summary.envelopeScore = 0;
    summary.totalScore = summary.meanRR = summary.amoToRange = summary.rangeToMode = 0;
    summary.amoToMode = summary.stressIndex = 0;
    // The first three values after start are skipped; if that leaves the series, the analysis
    // begins at index 0.
    int first = start + 3;
    if (first < 0 || first >= count)
        first = 0;
    bool result = true;

    double mode = 1, modeAmplitude = 0, range = 1;
    if (count <= 5) {
        // Up to 5 values, the first interval stands in for the mean and the defaults above go into
        // the ratios, giving a rangeToMode of 1 and 0 for the other three. The summary is filled
        // although the result is false.
        summary.meanRR = static_cast<double>(static_cast<unsigned>(rr[0]));
        result = false;
    } else {
        double mean, sd, spread;
        ComputeRRStatistics(rr, count, first, mean, mode, modeAmplitude, range, sd, spread);
        summary.meanRR = mean;
        int bins[kWaveBins];
        double ignored = 0;
        double meanAmplitude = 0;
        ComputeWaveDistribution(rr, count, bins, kWaveBins, ignored, meanAmplitude, first);
        summary.amplitudeScore = PercentileInTable(meanAmplitude, ReferenceTable(kTableWaveAmplitude));
        summary.spreadScore = PercentileInTable(spread / 10000, ReferenceTable(kTableSpread));
    }
    summary.amoToRange = RatioOrZero(modeAmplitude, range) * 100000;
    summary.rangeToMode = RatioOrZero(range, mode);
    summary.amoToMode = RatioOrZero(modeAmplitude, mode) * 100000;
    // A mode amplitude of 40, a range of 200 and a mode of 800 give 40 / 320000 * 100000000 =
    // 12500.
    summary.stressIndex = RatioOrZero(modeAmplitude, 2 * range * mode) * 100000000;

    if (!WindowIndices(rr, count, first, summary))
        result = false;

    // The average uses the scores before they are limited, so moving the clamps up could change
    // it. It divides by 4 even when no window fits: scores of 60 and 80 with two zeros give 35.
    summary.totalScore = (summary.amplitudeScore + summary.spreadScore + summary.areaVariabilityScore +
                          summary.envelopeScore) /
                         4;
    summary.amplitudeScore = Clamp100(summary.amplitudeScore);
    summary.spreadScore = Clamp100(summary.spreadScore);
    summary.areaVariabilityScore = Clamp100(summary.areaVariabilityScore);
    summary.envelopeScore = Clamp100(summary.envelopeScore);
    summary.totalScore = Clamp100(summary.totalScore);
    return result;
}

double ComputeStabilityScore(const std::vector<KVR_WINDOW>& windows) {
    if (windows.size() < 2)
        return 0;
    double largest = 0;
    double smallest = 100;
    for (const KVR_WINDOW& w : windows) {
        largest = std::max(largest, w.totalScore);
        smallest = std::min(smallest, w.totalScore);
    }
    // Totals that differ by up to 20 score the full 100; a difference of 50 gives 70. The starting
    // extremes of 0 and 100 rely on window totals lying in 0..100.
    return std::min(120 - (largest - smallest), 100.0);
}

double ComputeVariationPercentile(const int* rr, int count) {
    if (!rr || count < 0)
        return -1;
    if (count <= 5)
        return 0;
    double mean, mode, modeAmplitude, range, sd, spread;
    ComputeRRStatistics(rr, count, 0, mean, mode, modeAmplitude, range, sd, spread);
    // The deviation as a percentage of the mean is looked up: sd 50 at a mean of 800 is 6.25. No
    // leading values are skipped here.
    return PercentileInTable(RatioOrZero(sd, mean) * 100, ReferenceTable(kTableVariation));
}

double ComputeAreaVariabilityScore(const int* rr, int count) {
    constexpr int kMaxWindows = 29;
    constexpr int kFirst = 3;
    if (!rr || count <= 60)
        return 0;
    // More than 60 values guarantee at least one window from index 3. The cap is reached at 368
    // values, where the 29th window starts at 311; later values have no influence.
    const int windows = std::min(WindowCountFrom(kFirst, count), kMaxWindows);
    try {
        const AreaMoments moments = AreaMomentsOfWindows(rr, kFirst, windows);
        return PercentileInTable(moments.varianceFirst / 10000, ReferenceTable(kTableAreaVariance));
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

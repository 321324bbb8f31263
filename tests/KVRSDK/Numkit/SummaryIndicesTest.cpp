/*
 * Checks the summary scores, the stability score and two percentile scores of an interval series.
 * Random series are compared with values recomputed here from wave areas and reference tables,
 * while short hand-made series have results that can be worked out on paper. The window helper
 * mirrors the layout the scores expect: windows start at index 3 and advance by 11 values. Null,
 * empty and too short inputs are covered beside the regular ones.
 */
#include "KVRSDK/Numkit/ReferenceTables.h"
#include "KVRSDK/Numkit/WindowScores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

std::vector<int> RandomSeries(int count, unsigned seed) {
    // The engine's sequence is fixed by the C++ standard, but the distribution's algorithm is not.
    // Series may therefore differ between standard libraries, so the tests recompute their
    // expectations from the series instead of pinning numbers.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> value(650, 950);
    std::vector<int> rr(count);
    for (int& v : rr)
        v = value(random);
    return rr;
}

KVR_SUMMARY SummaryOf(const std::vector<int>& rr, bool* result = nullptr) {
    KVR_SUMMARY s;
    const bool ok = ComputeSummaryIndices(rr.data(), static_cast<int>(rr.size()), s, 0);
    if (result)
        *result = ok;
    return s;
}

// Mean and population variance of the first wave areas of the windows from index first.
std::pair<double, double> FirstAreaMoments(const std::vector<int>& rr, int first, int windows) {
    std::vector<double> a(windows);
    double mean = 0;
    // With first = 3 the windows start at 3, 14, 25 and so on. Nothing checks the end: the caller
    // must pass a count whose last window still lies inside rr.
    for (int w = 0; w < windows; ++w) {
        double second = 0;
        ComputeWaveAreas(rr.data() + first + 11 * w, kWindowLength, a[w], second);
        mean += a[w] / windows;
    }
    // Needs a second pass, because the deviations are taken from the finished mean.
    double variance = 0;
    for (double v : a)
        variance += (v - mean) * (v - mean) / windows;
    return {mean, variance};
}

} // namespace

TEST(SummaryIndices, FiveValuesUseTheFixedSubstitutes) {
    bool ok = true;
    const KVR_SUMMARY s = SummaryOf({812, 900, 700, 800, 850}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(s.meanRR, 812);
    EXPECT_EQ(s.rangeToMode, 1);
    for (double v : {s.amplitudeScore, s.spreadScore, s.areaVariabilityScore, s.envelopeScore, s.totalScore,
                     s.amoToRange, s.amoToMode, s.stressIndex})
        EXPECT_EQ(v, 0);
}

TEST(SummaryIndices, WindowCountDecidesTheAreaScore) {
    struct Case {
        int count;
        int windows;
    };
    // The window counts fit (count - 60) / 11 + 1 from 60 values on: 71 gives 2, and 500 gives 440
    // / 11 + 1 = 41.
    for (const Case c : {Case{59, 0}, Case{60, 1}, Case{71, 2}, Case{500, 41}}) {
        const std::vector<int> rr = RandomSeries(c.count, c.count);
        bool ok = false;
        const KVR_SUMMARY s = SummaryOf(rr, &ok);
        EXPECT_EQ(ok, c.windows > 0) << c.count;
        if (c.windows == 0) {
            EXPECT_EQ(s.areaVariabilityScore, 0);
            EXPECT_EQ(s.envelopeScore, 0);
            continue;
        }
        const auto [mean, variance] = FirstAreaMoments(rr, 3, c.windows);
        // A single window has variance 0, which says nothing about variability, so its mean is
        // looked up in another table. From two windows on the variance times the mean decides.
        const double expected =
            c.windows == 1
                ? PercentileInTable(mean / 100, ReferenceTable(kTableFirstArea))
                : PercentileInTable(variance * mean / 100000000, ReferenceTable(kTableAreaVariability));
        EXPECT_DOUBLE_EQ(s.areaVariabilityScore, expected) << c.count;
        EXPECT_DOUBLE_EQ(s.totalScore,
                         (s.amplitudeScore + s.spreadScore + s.areaVariabilityScore + s.envelopeScore) / 4);
    }
}

TEST(SummaryIndices, RatiosOfTheHistogram) {
    // From index 3 on: 700 (bin 9) four times, 900 (bin 14) twice.
    const KVR_SUMMARY s = SummaryOf({1, 2, 3, 700, 900, 700, 700, 900, 700});
    EXPECT_DOUBLE_EQ(s.meanRR, 4600.0 / 6);
    // The first three values are skipped; with them the range would not be 200. The mode is the
    // level 680 of bin 9, not the value 700 itself. This gives amoToRange 333.3, rangeToMode
    // 0.294, amoToMode 98.04 and stressIndex 245.1.
    const double amo = 4.0 / 6, range = 200, mode = 680;
    EXPECT_DOUBLE_EQ(s.amoToRange, amo / range * 100000);
    EXPECT_DOUBLE_EQ(s.rangeToMode, range / mode);
    EXPECT_DOUBLE_EQ(s.amoToMode, amo / mode * 100000);
    EXPECT_DOUBLE_EQ(s.stressIndex, amo / (2 * range * mode) * 100000000);
}

TEST(SummaryIndices, EqualValuesGiveFiniteRatios) {
    const KVR_SUMMARY s = SummaryOf(std::vector<int>(200, 800));
    for (double v : {s.amoToRange, s.rangeToMode, s.amoToMode, s.stressIndex, s.totalScore})
        EXPECT_TRUE(std::isfinite(v));
    // The range is 0 here and would be the divisor of both ratios, so they are expected as 0
    // instead of infinity. amoToMode does not involve the range and stays 1 / 800 * 100000 = 125.
    EXPECT_EQ(s.amoToRange, 0);
    EXPECT_EQ(s.stressIndex, 0);
    EXPECT_DOUBLE_EQ(s.amoToMode, 1.0 / 800 * 100000);
}

TEST(SummaryIndices, LeavesTheOtherFieldsAlone) {
    KVR_SUMMARY s;
    s.minRR = 1;
    s.stabilityScore = 2;
    // A null series is refused even with a positive count, and further down a count of 0 is
    // refused even with valid data.
    EXPECT_FALSE(ComputeSummaryIndices(nullptr, 10, s, 0));
    const std::vector<int> rr = RandomSeries(100, 1);
    ComputeSummaryIndices(rr.data(), 100, s, 0);
    EXPECT_EQ(s.minRR, 1);
    EXPECT_EQ(s.stabilityScore, 2);
    EXPECT_FALSE(ComputeSummaryIndices(rr.data(), 0, s, 0));
}

TEST(StabilityScore, SpreadOfTheWindowTotals) {
    auto windows = [](std::initializer_list<double> totals) {
        std::vector<KVR_WINDOW> w;
        for (double t : totals)
            w.push_back(KVR_WINDOW{0, 0, 0, 0, t});
        return w;
    };
    EXPECT_EQ(ComputeStabilityScore({}), 0);
    EXPECT_EQ(ComputeStabilityScore(windows({40})), 0);
    // The expected scores fit 120 minus the distance between highest and lowest total, capped at
    // 100: 120 - 50 = 70, 120 - 10 is cut to 100, and 120 - 100 = 20. Fewer than two windows give
    // 0, not the 100 of a perfectly steady series.
    EXPECT_EQ(ComputeStabilityScore(windows({30, 80})), 70);
    EXPECT_EQ(ComputeStabilityScore(windows({50, 60, 55})), 100);
    EXPECT_EQ(ComputeStabilityScore(windows({0, 100})), 20);
}

TEST(VariationPercentile, CoefficientOfVariationInTable4) {
    // Alternating 11843 and 13157: mean 12500, SD 657, 5.256 % of the mean.
    std::vector<int> rr;
    for (int i = 0; i < 6; ++i)
        rr.push_back(i % 2 ? 13157 : 11843);
    // The SD divides by the count: each value is 657 from the mean, so it is exactly 657. Dividing
    // by count - 1 would give about 720 and miss the 50.
    EXPECT_NEAR(ComputeVariationPercentile(rr.data(), 6), 50, 1e-9);
    const std::vector<int> equal(6, 800);
    EXPECT_EQ(ComputeVariationPercentile(equal.data(), 6), 0);
    // Too few values score 0, whereas a null pointer or a negative count is reported as -1.
    EXPECT_EQ(ComputeVariationPercentile(rr.data(), 5), 0);
    EXPECT_EQ(ComputeVariationPercentile(nullptr, 6), -1);
    EXPECT_EQ(ComputeVariationPercentile(rr.data(), -1), -1);
}

TEST(AreaVariabilityScore, UsesAtMost29Windows) {
    EXPECT_EQ(ComputeAreaVariabilityScore(RandomSeries(60, 3).data(), 60), 0);
    EXPECT_EQ(ComputeAreaVariabilityScore(RandomSeries(61, 3).data(), 61), 0); // one window: variance 0
    const std::vector<int> rr = RandomSeries(500, 5);
    const double variance29 = FirstAreaMoments(rr, 3, 29).second;
    const double variance41 = FirstAreaMoments(rr, 3, 41).second;
    // Makes sure the limit of 29 windows is visible in this series; with equal variances the check
    // below would pass without it.
    ASSERT_NE(variance29, variance41);
    EXPECT_DOUBLE_EQ(ComputeAreaVariabilityScore(rr.data(), 500),
                     PercentileInTable(variance29 / 10000, ReferenceTable(kTableAreaVariance)));
}

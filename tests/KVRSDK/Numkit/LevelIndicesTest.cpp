#include "KVRSDK/Numkit/LevelIndices.h"
#include "KVRSDK/Numkit/WindowScores.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::vector<int> RandomSeries(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> value(0, 40);
    std::vector<int> rr(count);
    double slow = 0;
    for (int i = 0; i < count; ++i) {
        slow = 0.9 * slow + value(random);
        rr[i] = 850 + static_cast<int>(slow);
    }
    return rr;
}

double SummaryAreaScoreOfLevel(const std::vector<int>& rr, int level) {
    std::vector<int> copy = rr;
    FilterRRArtifacts(copy);
    std::vector<int> t;
    ApplyFibonacciLagTransform(copy, level, t);
    KVR_SUMMARY s;
    ComputeSummaryIndices(t.data(), static_cast<int>(t.size()), s, 0);
    return s.areaVariabilityScore;
}

} // namespace

TEST(FilterRRArtifacts, ReplacesJumpsSpikesAndAWrongStart) {
    struct Case {
        std::vector<int> in;
        std::vector<int> out;
        double mean;
    };
    const Case cases[] = {
        // Mean of the first five 920, threshold 276: the jump becomes (800 + 800) / 2.
        {{800, 800, 1400, 800, 800, 800}, {800, 800, 800, 800, 800, 800}, 920},
        // A dip of 700 among 800s: the mean of a[1..7] (785.7), truncated.
        {{800, 800, 800, 700, 800, 800, 800, 800}, {800, 800, 800, 785, 800, 800, 800, 800}, 5500.0 / 7},
        // A first value far from the mean 1100 (threshold 330) becomes the mean.
        {{2000, 800, 800, 800, 800}, {1100, 800, 800, 800, 800}, 1100},
        // A jump whose next value is also far: the value after that decides.
        {{800, 1500, 1500, 800, 800, 800, 800}, {800, 800, 800, 800, 800, 800, 800}, 6200.0 / 6},
        // A jump with no close value within two takes the mean (1066.7, threshold
        // 320); the next two are halved towards 800 (933, 866); then the peaks at
        // 1066 and 933 take the means of their windows a[1..6] and a[1..7].
        {{800, 1600, 1600, 1600, 800, 800, 800, 800, 800, 800},
         {800, 877, 839, 866, 800, 800, 800, 800, 800, 800},
         9600.0 / 9},
        // A dip at index 7: its window reaches five values back and five
        // forward, a[2..12], (840 + 9 x 800 + 700) / 11 = 794.5.
        {{800, 800, 840, 800, 800, 800, 800, 700, 800, 800, 800, 800, 800, 800},
         {800, 800, 840, 800, 800, 800, 800, 794, 800, 800, 800, 800, 800, 800},
         10340.0 / 13},
    };
    for (const Case& c : cases) {
        std::vector<int> a = c.in;
        EXPECT_DOUBLE_EQ(FilterRRArtifacts(a), c.mean);
        EXPECT_EQ(a, c.out);
    }
    std::vector<int> tiny = {800, 900};
    EXPECT_DOUBLE_EQ(FilterRRArtifacts(tiny), 850);
    EXPECT_EQ(tiny, (std::vector<int>{800, 900}));
}

TEST(FibonacciLagTransform, LagFactorAndWrapAround) {
    std::vector<int> in(40, 800);
    in[0] = 900; // mean 802.5
    std::vector<int> out;
    ApplyFibonacciLagTransform(in, 7, out); // lag 34, factor 0.75
    ASSERT_EQ(out.size(), 39u);
    EXPECT_EQ(out[0], 877); // (900 - 800) * 0.75 + 802.5
    EXPECT_EQ(out[6], 727); // pairs with in[0] across the end: -100 * 0.75 + 802.5
    EXPECT_EQ(out[1], 802);
    ApplyFibonacciLagTransform(in, 6, out); // lag 21, factor 0.79
    EXPECT_EQ(out[0], 881);
    EXPECT_EQ(out[19], 723); // 802.5 - 79

    ApplyFibonacciLagTransform(std::vector<int>(10, 640), 3, out);
    EXPECT_EQ(out, std::vector<int>(9, 640));

    for (int level : {-1, 15}) {
        std::vector<int> untouched = {1, 2, 3};
        ApplyFibonacciLagTransform(in, level, untouched);
        EXPECT_EQ(untouched, (std::vector<int>{1, 2, 3}));
    }
    EXPECT_EQ(FibonacciLagOfLevel(0), 1);
    EXPECT_EQ(FibonacciLagOfLevel(14), 987);
}

TEST(RiseFallRatio, LongRunsOnly) {
    // All runs of three values or fewer.
    EXPECT_DOUBLE_EQ(ComputeRiseFallRatio({800, 900, 800, 900, 850, 900, 800}), 1);
    // A rising run of 5 values (+100), a falling run of 5 values (-300).
    EXPECT_DOUBLE_EQ(ComputeRiseFallRatio({1000, 1025, 1050, 1075, 1100, 1025, 950, 875, 800, 850, 800}),
                     101.0 / 301.0);
    // A rising run longer than 149 values counts the rise over its first 149.
    std::vector<int> longRise(200);
    for (int i = 0; i < 200; ++i)
        longRise[i] = 1000 + i;
    longRise.push_back(900);
    EXPECT_DOUBLE_EQ(ComputeRiseFallRatio(longRise), 149.0); // (1 + 148) / 1
    // A falling run longer than 149 values counts the fall over its last 149.
    std::vector<int> longFall(200);
    for (int i = 0; i < 200; ++i)
        longFall[i] = 1200 - i;
    longFall.push_back(1100);
    EXPECT_DOUBLE_EQ(ComputeRiseFallRatio(longFall), 1.0 / 149.0);
    // Only the first 200 rising runs count: 250 runs of 5 values rising by 40.
    std::vector<int> manyRises;
    for (int k = 0; k < 250; ++k)
        for (int v : {1000, 1010, 1020, 1030, 1040})
            manyRises.push_back(v);
    EXPECT_DOUBLE_EQ(ComputeRiseFallRatio(manyRises), 1 + 200 * 40);
}

TEST(LevelIndices, IndexSharesAndWindows) {
    const std::vector<int> rr = RandomSeries(400, 3);
    for (int level = 0; level < kIndexLevels; ++level) {
        double index = -1, rise = -1, fall = -1;
        std::vector<double> windows = {123};
        ASSERT_TRUE(ComputeLevelIndices(rr, level, index, rise, fall, &windows, 1));
        const double summary = SummaryAreaScoreOfLevel(rr, level);
        EXPECT_DOUBLE_EQ(index, level == 0 ? std::min(1.5 * summary, 100.0) : summary) << level;
        EXPECT_LE(rise, 50);
        EXPECT_LE(fall, 50);
        if (rise < 50 && fall < 50) {
            EXPECT_NEAR(rise + fall, index, 1e-9) << level;
        }
        EXPECT_EQ(windows.size(), 32u); // 399 transformed values: (399 - 57) / 11 + 1
        double single = -1;
        ASSERT_TRUE(ComputeLevelIndex(rr, level, single, 1));
        EXPECT_EQ(single, static_cast<double>(static_cast<float>(index)));
    }
    const std::vector<int> original = rr;
    double index = 0, rise = 0, fall = 0;
    EXPECT_FALSE(ComputeLevelIndices(rr, 12, index, rise, fall, nullptr, 1));
    EXPECT_FALSE(ComputeLevelIndices(rr, -1, index, rise, fall, nullptr, 1));
    EXPECT_FALSE(ComputeLevelIndex(rr, 12, index, 1));
    EXPECT_EQ(rr, original); // the input is never changed
}

TEST(LevelIndices, TooShortForASummary) {
    const std::vector<int> rr = RandomSeries(50, 4);
    double index = -1;
    EXPECT_TRUE(ComputeLevelIndex(rr, 5, index, 1));
    EXPECT_EQ(index, 0);
    double rise = -1, fall = -1;
    std::vector<double> windows = {1, 2};
    EXPECT_TRUE(ComputeLevelIndices({}, 0, index, rise, fall, &windows, 1));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(windows.empty());
}

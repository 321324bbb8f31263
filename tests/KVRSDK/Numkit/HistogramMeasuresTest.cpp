/*
 * Pins down the histogram-based measures of beat intervals with small series whose results can be
 * worked out by hand. Most tests run a table of cases and preset the outputs to -1, so that a
 * value the function failed to write shows up. Units differ between the functions: the value
 * histogram takes seconds and returns the share as a fraction, while the mode statistics take
 * milliseconds and return a percentage. The shape index works on beats with flags instead of plain
 * intervals.
 */
#include "KVRSDK/Numkit/HistogramMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(HistogramMeasures, ValueHistogram) {
    struct Case {
        const char* name;
        std::vector<double> values;
        int step;
        double mode, share, range;
    };
    // The mode is the middle of the fullest bin: with 40 ms bins, 0.80 and 0.81 fall in 0.80 to
    // 0.84, giving 0.82. Values outside the bins and NaN still count in the divisor of the share,
    // hence 3/4 in the first case and 1/2 in the NaN case.
    const Case cases[] = {
        {"1.20 s is left out", {0.80, 0.81, 0.80, 1.20}, 40, 0.82, 0.75, 0.01},
        {"single long value", {1.5}, 1, 0.0005, 0, 0},
        {"long first value stays in the range", {1.5, 0.5}, 40, 0.5, 0.5, 1.0},
        {"negative values go to bin 0", {-0.2, 0.01}, 40, 0.02, 1.0, 0.21},
        {"a value that is not a number is skipped", {0.8, std::nan("")}, 40, 0.82, 0.5, 0},
        {"1 ms bins", {0.8004, 0.8006, 0.8012}, 1, 0.8005, 2.0 / 3, 0.0008},
    };
    for (const Case& c : cases) {
        double mode = -1, share = -1, range = -1;
        EXPECT_TRUE(ComputeValueHistogram(&c.values, mode, share, range, c.step)) << c.name;
        EXPECT_NEAR(mode, c.mode, 1e-12) << c.name;
        EXPECT_NEAR(share, c.share, 1e-12) << c.name;
        EXPECT_NEAR(range, c.range, 1e-12) << c.name;
    }
}

TEST(HistogramMeasures, ValueHistogramRejectsBadInput) {
    const std::vector<double> values = {0.8};
    const std::vector<double> empty;
    double mode = -1, share = -1, range = -1;
    EXPECT_FALSE(ComputeValueHistogram(nullptr, mode, share, range, 40));
    EXPECT_FALSE(ComputeValueHistogram(&empty, mode, share, range, 40));
    EXPECT_FALSE(ComputeValueHistogram(&values, mode, share, range, 0));
    EXPECT_FALSE(ComputeValueHistogram(&values, mode, share, range, 1001));
    // A refused call must leave the caller's value alone, so the preset -1 is still there.
    EXPECT_EQ(mode, -1);
}

std::vector<KVR_BEAT> beats(const std::vector<std::pair<int, int>>& rrAndFlag) {
    std::vector<KVR_BEAT> list;
    for (auto [rr, flag] : rrAndFlag)
        list.push_back({static_cast<uint16_t>(rr), static_cast<uint8_t>(flag)});
    return list;
}

TEST(HistogramMeasures, ShapeIndex) {
    struct Case {
        const char* name;
        std::vector<KVR_BEAT> list;
        double index;
    };
    std::vector<KVR_BEAT> even(50, KVR_BEAT{800, 0});
    std::vector<KVR_BEAT> skipped = even;
    skipped[0].rr = skipped[1].rr = skipped[2].rr = 300; // the first three beats are not looked at
    // Both flag values, 1 and 2, must exclude a beat; if either interval were taken, the range
    // would no longer be zero and the index would drop from 100.
    skipped[10] = {1000, 1};
    skipped[11] = {500, 2};
    const Case cases[] = {
        {"one bin, hi = lo", even, 100},
        {"first three and flagged beats skipped", skipped, 100},
        // bins 12 (760) and 13 (800, 810, 820): mode 13, L = 1, R = 0, share 3/4,
        // range 0.06 s: 1 * 0.06 / (2 * 0.75) * 100
        {"run left of the mode", beats({{0, 0}, {0, 0}, {0, 0}, {800, 0}, {810, 0}, {820, 0}, {760, 0}}),
         4.0},
        {"no beat taken", beats({{800, 0}, {800, 0}, {800, 0}}), 0},
        {"no beat in the bins", beats({{0, 0}, {0, 0}, {0, 0}, {1700, 0}, {1800, 0}}), 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ComputeHistogramShapeIndex(c.list.data(), static_cast<int>(c.list.size())), c.index, 1e-9)
            << c.name;
    EXPECT_EQ(ComputeHistogramShapeIndex(nullptr, 10), 0);
}

TEST(HistogramMeasures, ShapeIndexTakesAtMost301Beats) {
    // Three skipped beats plus the 301 that are evaluated; the beat appended below is the first
    // one past the limit.
    std::vector<KVR_BEAT> list(3 + 301, KVR_BEAT{800, 0});
    list.push_back({1200, 0}); // beat 302 would widen the range
    EXPECT_NEAR(ComputeHistogramShapeIndex(list.data(), static_cast<int>(list.size())), 100, 1e-9);
}

TEST(HistogramMeasures, ModeStatistics) {
    struct Case {
        std::vector<int> rr;
        double mode, share, range, sd;
    };
    // In the first case 800 and 810 share a bin, so the share is 2 of 4, or 50 percent. The mean
    // is 840 and the squared deviations 1600, 900, 100 and 3600 are divided by the full count, not
    // by the count less one.
    const Case cases[] = {
        {{800, 810, 850, 900}, 800, 50, 100, 39.370039370059054}, // sqrt(6200 / 4),
        {{2100, 800}, 800, 50, 1300, 650},                        // 2100 ms lies beyond the 51 bins
        {{}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        double mode = -1, share = -1, range = -1, sd = -1;
        ComputeRRModeStatistics(c.rr, mode, share, range, sd);
        EXPECT_EQ(mode, c.mode);
        EXPECT_NEAR(share, c.share, 1e-12);
        EXPECT_EQ(range, c.range);
        EXPECT_NEAR(sd, c.sd, 1e-9);
    }
}

TEST(HistogramMeasures, MaxHeartRate) {
    struct Case {
        std::vector<int> rr;
        float rate;
    };
    // The rate is 60000 divided by the shortest interval that counts, cut to a whole number: 60000
    // / 700 = 85.7 gives 85. The 300 ms values would give 200 and must not take part, nor may the
    // 0 be divided by.
    const Case cases[] = {{{1000, 1000, 600, 500}, 120}, {{300, 300, 0, 700}, 85}, {{200, 200}, 0}};
    for (const Case& c : cases) {
        float rate = -1;
        EXPECT_TRUE(ComputeMaxHeartRate(c.rr.data(), static_cast<int>(c.rr.size()), rate));
        EXPECT_EQ(rate, c.rate);
    }
    float rate = -1;
    EXPECT_FALSE(ComputeMaxHeartRate(nullptr, 3, rate));
}

} // namespace

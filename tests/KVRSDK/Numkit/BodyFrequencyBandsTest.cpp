/*
 * Feeds hand-made beat series and bare numbers to the band functions and compares the results with
 * values worked out by hand. The order runs along the calculation: a spectrum bin is matched to a
 * band, a band's share is judged against its reference, and then a whole series is measured. The
 * last two tests work on a separate array of twelve values, first normalised in groups of four and
 * then weighted by total power and time of day. No state is shared between the tests.
 */
#include "KVRSDK/Numkit/BodyFrequencyBands.h"
#include "KVRSDK/Numkit/BeatSpectrum.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(BodyFrequencyBands, BinsBelongToTheFirstBandHoldingThem) {
    struct Case {
        int bin;
        int band;
    };
    // Bins on both sides of a band edge are listed, because the limits are inclusive: 256 and 358
    // both belong to band 8, while 255 and 359 give -1.
    const Case cases[] = {{3, -1}, {4, 0},  {5, -1},  {7, 1},    {11, 2},  {14, 2},  {15, -1},
                          {17, 3}, {24, 4}, {29, 4},  {32, 5},   {35, 5},  {40, 6},  {41, 6},
                          {46, 7}, {49, 7}, {50, -1}, {255, -1}, {256, 8}, {358, 8}, {359, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(BodyBandOfBin(c.bin), c.band) << "bin " << c.bin;
    EXPECT_FALSE(IsCountedBeatBin(3));
    EXPECT_TRUE(IsCountedBeatBin(4));
}

TEST(BodyFrequencyBands, SharesAreJudgedAgainstTheReference) {
    struct Case {
        int band;
        double share;
        int state;
        double value;
    };
    // State 2 means below the reference and state 3 above it, and value is then the distance: for
    // band 8, a share of 0 gives 2.5 and a share of 100 gives 97.5. State 1 returns the share
    // itself, as with exactly 9.27 in band 0.
    const Case cases[] = {
        {0, 9.27 - 0.5, 2, 0.5}, {0, 9.27 + 0.5, 3, 0.5}, {0, 9.27, 1, 9.27},
        {8, 0, 2, 2.5},          {8, 100, 3, 97.5},       {6, 0.6, 1, 0.6},
    };
    for (const Case& c : cases) {
        const KVR_BODY_BAND judged = JudgeBodyBand(c.band, c.share);
        EXPECT_EQ(judged.state, c.state) << "band " << c.band << " share " << c.share;
        EXPECT_NEAR(judged.value, c.value, 1e-12);
    }
}

std::vector<int> periodic(const std::vector<int>& pattern, int count) {
    std::vector<int> rr(count);
    for (int i = 0; i < count; ++i)
        rr[i] = pattern[i % pattern.size()];
    return rr;
}

TEST(BodyFrequencyBands, MeasuresTheSpectrum) {
    // a wave of 4 beats puts all its power into bin 256 (0.25 cycles per beat)
    const std::vector<int> rr = periodic({850, 800, 750, 800}, 64);
    KVR_BODY_BAND bands[kBodyBands];
    double total = -1;
    ASSERT_EQ(ComputeBodyFrequencyBands(rr.data(), static_cast<int>(rr.size()), bands, &total), 1);
    EXPECT_NEAR(total, 1250, 1e-6); // 2 * (50 * 512 / 1024)^2
    EXPECT_EQ(bands[8].state, 3);
    EXPECT_NEAR(bands[8].value, 97.5, 1e-9);
    // With all power in band 8, the other bands have a share of 0 and fall below their references.
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ(bands[b].state, 2);

    // the wave of 4 beats on top of a wave of 8 (0.125 cycles per beat, in no
    // band): that power counts in the total only
    const std::vector<int> mixed = periodic({850, 830, 790, 830, 850, 770, 710, 770}, 64);
    ASSERT_EQ(ComputeBodyFrequencyBands(mixed.data(), 64, bands, &total), 1);
    EXPECT_EQ(bands[8].state, 3);
    EXPECT_GT(bands[8].value, 0);
    EXPECT_LT(bands[8].value, 97.5 - 10);
}

TEST(BodyFrequencyBands, DegenerateSeries) {
    KVR_BODY_BAND bands[kBodyBands];
    double total = -1;
    const std::vector<int> constant(100, 800);
    ASSERT_EQ(ComputeBodyFrequencyBands(constant.data(), 100, bands, &total), 1);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(bands[0].state, 2); // a share of 0: below every reference
    EXPECT_NEAR(bands[0].value, 9.27, 1e-12);
    // Reset to a marker, so that the refused calls below can be seen to leave the total unwritten.
    total = -1;
    EXPECT_EQ(ComputeBodyFrequencyBands(nullptr, 100, bands, &total), 0);
    EXPECT_EQ(ComputeBodyFrequencyBands(constant.data(), 0, bands, &total), 0);
    EXPECT_EQ(total, -1);
}

TEST(BodyFrequencyBands, GroupsBecomePercentages) {
    double values[12] = {1, 1, 2, 4, 0, 0, 0, 0, 5, 5, 5, 5};
    // The first group sums to 8, so its 4 becomes 50 percent. The last sums to 20, so each 5
    // becomes 25.
    NormalizeBandGroups(values);
    EXPECT_DOUBLE_EQ(values[0] + values[1] + values[2] + values[3], 100);
    EXPECT_DOUBLE_EQ(values[3], 50);
    EXPECT_EQ(values[4], 0); // an empty group stays empty
    EXPECT_DOUBLE_EQ(values[8], 25);
}

TEST(BodyFrequencyBands, DayClockWeighting) {
    struct FactorCase {
        double power;
        float factor;
    };
    // A step begins at its lower limit: 499.9 still gives 0.3, while 500 gives 0.4.
    const FactorCase factors[] = {{0, 0.3f},   {499.9, 0.3f}, {500, 0.4f},    {899.9, 0.4f},
                                  {900, 0.5f}, {2100, 0.8f},  {2999.9, 0.9f}, {3000, 1.0f}};
    for (const FactorCase& c : factors)
        EXPECT_EQ(TotalPowerFactor(c.power), c.factor) << c.power;
    struct SlotCase {
        float minutes;
        int slot;
    };
    // Slots last 120 minutes and include their upper limit. Slot 10 spans midnight, from 1381
    // through to 60, and slot 0 begins at 181.
    const SlotCase slots[] = {{1260, 8}, {1380, 9}, {1381, 10}, {30, 10}, {60, 10},
                              {61, 11},  {180, 11}, {181, 0},   {900, 5}, {901, 6}};
    for (const SlotCase& c : slots)
        EXPECT_EQ(DayClockSlot(c.minutes), c.slot) << c.minutes;

    double values[12];
    std::fill(values, values + 12, 1.0);
    WeightBodyFrequencyBands(values, 1000, 61); // factor 0.5, start slot 11
    EXPECT_EQ(values[11], 0.5f);
    EXPECT_EQ(values[5], 1.0f); // six periods later: weight 2
    // Slot 0 follows slot 11 on the circle, so it is one period after the start and has weight
    // 1.16. The comparison is exact, so the product must be rounded as a float.
    EXPECT_EQ(values[0], static_cast<float>(1.16f * 0.5f));
}

} // namespace

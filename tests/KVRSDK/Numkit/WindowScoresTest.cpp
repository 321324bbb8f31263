/*
 * Checks the scores taken from one window of kWindowLength RR values, from the lookup tables up to
 * the combined result. The lower tests fix the building blocks with series small enough to work
 * out by hand: percentile lookup, wave areas and wave distribution. The WindowScores tests then
 * feed the same triangle window through ComputeWindowScores and expect the percentiles of those
 * hand-made numbers. Failure behaviour differs between the functions: some leave their outputs
 * untouched, others zero them, and the tests pin down which does what.
 */
#include "KVRSDK/Numkit/WindowScores.h"
#include "KVRSDK/Numkit/ReferenceTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// A window that rises 800, 850, 900 and falls back to 800, over and over: every
// wave has two steps and an amplitude of 100.
std::vector<int> TriangleWindow() {
    // The window has 57 values, so the pattern runs 14 times and index 56 adds a closing 800: the
    // series starts and ends on a trough.
    const int pattern[4] = {800, 850, 900, 850};
    std::vector<int> rr(kWindowLength);
    for (int i = 0; i < kWindowLength; ++i)
        rr[i] = pattern[i % 4];
    return rr;
}

// Climbs from 600 to 1160 without a turning point, so it contains no complete wave.
std::vector<int> RisingWindow() {
    std::vector<int> rr(kWindowLength);
    for (int i = 0; i < kWindowLength; ++i)
        rr[i] = 600 + 10 * i;
    return rr;
}

// Each step reverses direction, so the waves are all one step long, which is too short for the
// wave distribution to count.
std::vector<int> AlternatingWindow() {
    std::vector<int> rr(kWindowLength);
    for (int i = 0; i < kWindowLength; ++i)
        rr[i] = i % 2 ? 900 : 700;
    return rr;
}

// The reduced series of three rising waves of magnitudes 1 (2 steps, 50 ms),
// 3 (2 steps, 150 ms) and 14 (2 steps, 700 ms), each followed by a one-step fall.
const std::vector<int> kThreeRisingWaves = {1000, 900,  925,  950,  940,  1015,
                                            1090, 1080, 1430, 1780, 1770, 1800};

} // namespace

// Each table has 101 points, index 0 to 100, so an index is itself a percentile. The given values
// are every tenth point; the points between them are only checked for their order.
TEST(ReferenceTables, HoldTheGivenPointsInAscendingOrder) {
    const double given[kReferenceTableCount][11] = {
        {15.5, 23.984, 30.781, 37.813, 45.851, 55.665, 68.426, 86.91, 99.674, 124.114, 170},
        {1.7, 3.907, 5.821, 7.697, 10.108, 13.408, 17.293, 21.411, 27.716, 35.13, 70},
        {0.25, 8.551, 69.132, 339.714, 1160, 4540, 17700, 87300, 425000, 1380000, 10000000},
        {1, 2.701, 5.352, 9.035, 14.042, 21.78, 33.17, 56.734, 90.854, 134.583, 250},
        {2, 2.636, 3.318, 3.953, 4.518, 5.256, 6.038, 6.955, 7.888, 8.75, 11},
        {4, 13.07, 25.941, 42.711, 65.166, 103.27, 154.156, 276.842, 430.628, 641.844, 1100},
        {6, 17.5, 29, 40, 52, 66, 80.5, 107.6, 133.2, 173.5, 240},
        {5, 76.771, 270.505, 772.407, 1630, 4280, 11000, 30200, 96500, 244000, 1000000},
    };
    for (int t = 0; t < kReferenceTableCount; ++t) {
        for (int p = 0; p <= 10; ++p)
            EXPECT_EQ(kReferenceTables[t][10 * p], given[t][p]) << "table " << t << " point " << 10 * p;
        for (int i = 0; i < 100; ++i) {
            // Points 18 and 19 of this table are both 28, the one place where the tables do not
            // rise strictly. A lookup that divides by the difference of neighbouring points must
            // step over this pair.
            if (t == kTableWaveMagnitude && i == 18)
                EXPECT_EQ(kReferenceTables[t][18], kReferenceTables[t][19]);
            else
                EXPECT_LT(kReferenceTables[t][i], kReferenceTables[t][i + 1])
                    << "table " << t << " point " << i;
        }
    }
    EXPECT_EQ(kReferenceTables[kTableWaveMagnitude][18], 28);
}

TEST(PercentileInTable, PlacesValuesInTheTable) {
    const double* t0 = ReferenceTable(kTableWaveAmplitude);
    struct Case {
        double value;
        double expected;
    };
    // Values beyond either end are held at 0 or 100, and NaN gives 0. A value halfway between
    // points 40 and 41 gives 40.5, so the lookup interpolates linearly between neighbours.
    const Case cases[] = {
        {15.5, 0},
        {-1e9, 0},
        {170, 100},
        {1e9, 100},
        {t0[37], 37},
        {(t0[40] + t0[41]) / 2, 40.5},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(PercentileInTable(c.value, t0), c.expected) << c.value;
    // The repeated point of table 6 is skipped: 28 lies at point 19.
    EXPECT_DOUBLE_EQ(PercentileInTable(28, ReferenceTable(kTableWaveMagnitude)), 19);
}

TEST(WaveAreas, TriangleWindowByHand) {
    // Both profiles hold the means 800, 850, 900 (rising) and 900, 850, 800
    // (falling): heights 0, 50, 100, trapezoid area 100, times 100 = 10000 each.
    const std::vector<int> rr = TriangleWindow();
    // Starting at -1 makes sure that the expected areas were really written by the call.
    double first = -1, second = -1;
    ASSERT_TRUE(ComputeWaveAreas(rr.data(), kWindowLength, first, second));
    EXPECT_DOUBLE_EQ(first, 20000);
    EXPECT_DOUBLE_EQ(second, 20000);
}

TEST(WaveAreas, CommonAreaCoversOnlyPositionsSharedByTwoWaves) {
    // One rising wave of 4 steps (800..1100) and two of 1 step: the profile's
    // positions 2..4 hold one wave only, so the common area stops at position 1.
    std::vector<int> rr = {900, 800, 900, 1000, 1050, 1100, 800, 900, 800, 900, 800};
    // The filler swings between 799 and 801, which adds only one-step waves. Positions 2 to 4
    // therefore still belong to the long wave alone, whatever the window length.
    while (rr.size() < kWindowLength)
        rr.push_back(rr.size() % 2 ? 801 : 799);
    double first = 0, second = 0;
    ASSERT_TRUE(ComputeWaveAreas(rr.data(), kWindowLength, first, second));
    // The first result is the common area, cut off at position 1; the second also takes in the
    // long wave's tail, so it must be larger.
    EXPECT_LT(first, second);
}

TEST(WaveAreas, NeedExactlyOneWindow) {
    // Holds 60 values so that a count of 58 still lies inside the vector. The refusal is about the
    // count alone, and both outputs must keep their -1.
    const std::vector<int> rr(60, 800);
    double first = -1, second = -1;
    EXPECT_FALSE(ComputeWaveAreas(rr.data(), 56, first, second));
    EXPECT_FALSE(ComputeWaveAreas(rr.data(), 58, first, second));
    EXPECT_EQ(first, -1);
    EXPECT_EQ(second, -1);
}

TEST(WaveDistribution, CountsMagnitudesIntoBins) {
    int bins[kWaveBins];
    ASSERT_TRUE(ComputePyramidLevels(kThreeRisingWaves.data(), static_cast<int>(kThreeRisingWaves.size()),
                                     bins, kWaveBins, 0));
    // A wave's magnitude is steps * amplitude / 100. A rising wave of magnitude m adds 1 to the m
    // bins that end at bin 12: magnitude 1 reaches bin 12, magnitude 3 bins 10 to 12, and
    // magnitude 14 is cut off at bin 0. That gives 3 in bin 12, 2 in bins 10 and 11, and 1 in bins
    // 0 to 9. The one-step falls add nothing.
    const int expected[kWaveBins] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 3};
    for (int b = 0; b < kWaveBins; ++b)
        EXPECT_EQ(bins[b], expected[b]) << "bin " << b;

    double magnitude = 0, amplitude = 0;
    ASSERT_TRUE(ComputeWaveDistribution(kThreeRisingWaves.data(), static_cast<int>(kThreeRisingWaves.size()),
                                        bins, kWaveBins, magnitude, amplitude, 0));
    EXPECT_DOUBLE_EQ(amplitude, 300); // (50 + 150 + 700) / 3
    // The sum of the magnitudes is halved, not divided by the number of waves: 18 / 2 = 9. In the
    // table that lies between point 0 (6) and point 10 (17.5).
    EXPECT_DOUBLE_EQ(magnitude,
                     PercentileInTable(9, ReferenceTable(kTableWaveMagnitude))); // (1 + 3 + 14) / 2
}

TEST(WaveDistribution, WavesBeforeTheFirstTroughAndAfterTheLastAreLeftOut) {
    // Turning points at 2, 4, 6 and 8. The series starts rising, so the first
    // complete wave starts at the trough of index 4; the rise after the last
    // trough is left out too: one rising and one falling wave of 2 steps and
    // 200 ms, magnitude 4 each.
    const std::vector<int> rr = {100, 200, 300, 200, 100, 200, 300, 200, 100, 200, 300};
    int bins[kWaveBins];
    double magnitude = -1, amplitude = -1;
    ASSERT_TRUE(ComputeWaveDistribution(rr.data(), static_cast<int>(rr.size()), bins, kWaveBins, magnitude,
                                        amplitude, 0));
    // The two waves grow away from the middle: the rising one fills bins 9 to 12 and the falling
    // one bins 13 to 16, four bins each for magnitude 4.
    for (int b = 0; b < kWaveBins; ++b)
        EXPECT_EQ(bins[b], b >= 9 && b <= 16 ? 1 : 0) << "bin " << b;
    EXPECT_EQ(amplitude, 200);
    EXPECT_EQ(magnitude, 0); // (4 + 4) / 2 lies below point 0 of table 6
}

TEST(WaveDistribution, DegenerateSeries) {
    int bins[kWaveBins];
    double magnitude = -1, amplitude = -1;
    // Strictly rising: no turning point at all.
    const std::vector<int> rising = RisingWindow();
    // A series without waves is valid input: the call succeeds and reports zeros. Only bad
    // arguments make it return false.
    EXPECT_TRUE(
        ComputeWaveDistribution(rising.data(), kWindowLength, bins, kWaveBins, magnitude, amplitude, 0));
    EXPECT_EQ(amplitude, 0);
    EXPECT_EQ(magnitude, 0);
    // Fewer than four turning points.
    const std::vector<int> three = {800, 900, 800, 900, 800, 850};
    EXPECT_TRUE(ComputeWaveDistribution(three.data(), 6, bins, kWaveBins, magnitude, amplitude, 0));
    EXPECT_EQ(amplitude, 0);
    EXPECT_TRUE(ComputePyramidLevels(three.data(), 6, bins, kWaveBins, 0));
    // With no wave counted, the bins must come back as zeros, since the array may still hold
    // values from the call before.
    for (int b : bins)
        EXPECT_EQ(b, 0);
    // Only one-step waves: none is counted.
    const std::vector<int> alternating = AlternatingWindow();
    EXPECT_TRUE(
        ComputeWaveDistribution(alternating.data(), kWindowLength, bins, kWaveBins, magnitude, amplitude, 0));
    EXPECT_EQ(amplitude, 0);
}

TEST(WaveDistribution, RejectsBadArguments) {
    int bins[kWaveBins];
    std::fill(std::begin(bins), std::end(bins), 7);
    double magnitude = -1, amplitude = -1;
    const std::vector<int> rr = TriangleWindow();
    // A wrong bin count is refused before anything is written, because zeroing bins through a
    // wrong size could run past the caller's array.
    EXPECT_FALSE(ComputeWaveDistribution(rr.data(), kWindowLength, bins, 25, magnitude, amplitude, 0));
    EXPECT_EQ(bins[0], 7); // untouched
    EXPECT_EQ(magnitude, -1);
    // With the right bin count but only 3 values the call still fails, yet it clears the bins
    // first, so they are usable after this failure.
    EXPECT_FALSE(ComputeWaveDistribution(rr.data(), 3, bins, kWaveBins, magnitude, amplitude, 0));
    EXPECT_EQ(bins[0], 0); // zeroed
    // A last argument as large as the count is refused as well.
    EXPECT_FALSE(ComputeWaveDistribution(rr.data(), 10, bins, kWaveBins, magnitude, amplitude, 10));
    // Filled with 7 again, since the calls above left zeros that would hide a missing clear in
    // ComputePyramidLevels.
    std::fill(std::begin(bins), std::end(bins), 7);
    EXPECT_FALSE(ComputePyramidLevels(rr.data(), 3, bins, kWaveBins, 0));
    EXPECT_EQ(bins[25], 0);
}

TEST(WindowScores, TriangleWindow) {
    const std::vector<int> rr = TriangleWindow();
    KVR_WINDOW w;
    ASSERT_TRUE(ComputeWindowScores(rr.data(), kWindowLength, w));
    // Rising and falling waves all have an amplitude of 100, so their mean is 100 too.
    EXPECT_DOUBLE_EQ(w.amplitudeScore, PercentileInTable(100, ReferenceTable(kTableWaveAmplitude)));
    // Both areas of this window are 20000, as worked out in the WaveAreas test. They enter the
    // tables on different scales: 20000 / 100 = 200 for the first and 20000 / 1000 = 20 for the
    // second.
    EXPECT_DOUBLE_EQ(w.areaScore, PercentileInTable(200, ReferenceTable(kTableFirstArea)));
    EXPECT_DOUBLE_EQ(w.envelopeScore, PercentileInTable(20, ReferenceTable(kTableSecondArea)));
    // The total is the plain mean of the four scores, each with the same weight.
    EXPECT_DOUBLE_EQ(w.totalScore, (w.amplitudeScore + w.spreadScore + w.areaScore + w.envelopeScore) / 4);
    // 800 and 900 in their bins (a quarter each), 850 (half) is the mode; SD is
    // sqrt(2500 / 2) over the 57 values.
    EXPECT_GT(w.spreadScore, 0);

    double area = -1, envelope = -1;
    // The short form must agree with the full calculation, so a change to the scaling of the areas
    // has to reach both functions.
    ASSERT_TRUE(ComputeWindowPercentiles(rr.data(), kWindowLength, area, envelope));
    EXPECT_DOUBLE_EQ(area, w.areaScore);
    EXPECT_DOUBLE_EQ(envelope, w.envelopeScore);
}

TEST(WindowScores, WindowsWithoutWaves) {
    KVR_WINDOW w;
    const std::vector<int> rising = RisingWindow();
    ASSERT_TRUE(ComputeWindowScores(rising.data(), kWindowLength, w));
    EXPECT_EQ(w.areaScore, 0);
    EXPECT_EQ(w.envelopeScore, 0);
    EXPECT_EQ(w.amplitudeScore, 0);
    const std::vector<int> alternating = AlternatingWindow();
    ASSERT_TRUE(ComputeWindowScores(alternating.data(), kWindowLength, w));
    EXPECT_EQ(w.amplitudeScore, 0);
}

TEST(WindowScores, WrongCountGivesZeros) {
    const std::vector<int> rr = TriangleWindow();
    // Preset to non-zero values, so the zeros below must come from the failed call. Unlike
    // ComputeWaveAreas, which leaves its outputs alone, these two functions clear theirs.
    KVR_WINDOW w{1, 2, 3, 4, 5};
    EXPECT_FALSE(ComputeWindowScores(rr.data(), 56, w));
    EXPECT_EQ(w.amplitudeScore + w.spreadScore + w.areaScore + w.envelopeScore + w.totalScore, 0);
    double area = 5, envelope = 5;
    // The vector has just 57 values, so a count of 58 has to be refused before the data is read.
    EXPECT_FALSE(ComputeWindowPercentiles(rr.data(), 58, area, envelope));
    EXPECT_EQ(area + envelope, 0);
}

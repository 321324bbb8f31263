/*
 * Runs synthetic interval series through the window scores, the brain map built from them and the
 * wave spectrum. Expected scores come from cutting the same window by hand and scoring it
 * directly, which pins down where each window starts. The map is then checked against those
 * scores: the first 25 feed the mean index and the next 25 the second picture. Random replacements
 * for full scores make the generator's state part of the result, so tests that compare runs
 * control the seed.
 */
#include "KVRSDK/Numkit/BrainMap.h"
#include "KVRSDK/Numkit/ValueGrid.h"
#include "KVRSDK/Numkit/WaveBandPowers.h"
#include "KVRSDK/Numkit/WindowScores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::vector<int> sine(int count, int amplitude, int period) {
    std::vector<int> rr(count);
    for (int i = 0; i < count; ++i)
        rr[i] = 800 + static_cast<int>(std::lround(amplitude * std::sin(2 * M_PI * i / period)));
    return rr;
}

// Irregular intervals, so that every window scores differently.
std::vector<int> irregular(int count) {
    std::vector<int> rr(count);
    unsigned state = 12345;
    for (int i = 0; i < count; ++i) {
        // Unsigned arithmetic wraps on overflow, which this generator relies on. The fixed start
        // value gives the same series on every run.
        state = state * 1103515245u + 12345u;
        // The upper bits are used because the low bits of such a generator repeat quickly. The
        // results lie in 700..899.
        rr[i] = 700 + static_cast<int>((state >> 16) % 200);
    }
    return rr;
}

double envelopeOf(const std::vector<int>& rr, int start) {
    int window[kWindowLength];
    // The index wraps at the end of the series, so a window may start near the end and continue
    // from the beginning.
    for (int j = 0; j < kWindowLength; ++j)
        window[j] = rr[(start + j) % rr.size()];
    double area = 0, envelope = 0;
    ComputeWindowPercentiles(window, kWindowLength, area, envelope);
    return envelope;
}

TEST(BrainMap, FullScoresVaryBelowOneHundred) {
    const std::vector<int> rr = sine(200, 200, 8);
    // Only a full score is replaced by a random one, so without this condition the range checks
    // below would test something else.
    ASSERT_EQ(envelopeOf(rr, 0), 100) << "the series must give full window scores";
    BrainMapRandom random(7);
    const auto first = ComputeBrainWindowScores(rr, random);
    const auto second = ComputeBrainWindowScores(rr, random);
    for (double v : first) {
        EXPECT_GE(v, 85);
        EXPECT_LT(v, 100);
    }
    // The generator advances during the first call, so the second call draws other replacements
    // for the same series.
    EXPECT_NE(first, second);
    BrainMapRandom again(7);
    EXPECT_EQ(ComputeBrainWindowScores(rr, again), first); // repeatable from a seed
}

TEST(BrainMap, WindowsStepByElevenAndWrap) {
    struct Case {
        int count;
        int window;
        int start;
    };
    // with 58 values window 6 starts at 66 - 58 = 8
    const Case cases[] = {{58, 6, 8}, {58, 5, 55}, {300, 49, 539 - 300}, {120, 20, 220 - 120}};
    for (const Case& c : cases) {
        const std::vector<int> rr = irregular(c.count);
        const auto scores = ComputeBrainWindowScores(rr, DefaultBrainMapRandom());
        // Exact equality needs windows scoring below 100, since a full score would be replaced by
        // a random one.
        EXPECT_EQ(scores[c.window], envelopeOf(rr, c.start)) << c.count << " values, window " << c.window;
    }
}

TEST(BrainMap, MeanIndexAndPictures) {
    const std::vector<int> rr = irregular(150);
    BrainMapRandom random(3);
    // The copy must be taken before any draw, so that the scores computed here use the same random
    // numbers as those inside ComputeBrainMap.
    BrainMapRandom copy = random;
    const auto scores = ComputeBrainWindowScores(rr, copy);
    float meanIndex = 0.5f; // added to
    // Old contents must be replaced, not appended to: the size checked below leaves no room for
    // these three.
    std::vector<uint16_t> pictures = {1, 2, 3};
    ComputeBrainMap(rr, &meanIndex, &pictures, random);
    float sum = 0;
    for (int i = 0; i < 25; ++i)
        sum += static_cast<float>(scores[i]);
    // Dividing by 2500 combines the mean of 25 scores with the scaling from percent to a fraction.
    EXPECT_FLOAT_EQ(meanIndex, 0.5f + sum / 2500.0f);
    ASSERT_EQ(pictures.size(), 2u * kBrainPictureCells);
    std::vector<uint16_t> second(kBrainPictureCells);
    ASSERT_TRUE(InterpolateValueGrid(scores.data() + 25, 25, second.data(), 182, 220, 5));
    EXPECT_TRUE(std::equal(second.begin(), second.end(), pictures.begin() + kBrainPictureCells));
    EXPECT_NE(pictures[0], pictures[kBrainPictureCells]);
}

TEST(BrainMap, TooShortSeriesWriteNothing) {
    float meanIndex = 0.25f;
    std::vector<uint16_t> pictures = {9};
    ComputeBrainMap(irregular(56), &meanIndex, &pictures);
    EXPECT_EQ(meanIndex, 0.25f);
    EXPECT_EQ(pictures, std::vector<uint16_t>{9});
    // Either destination may be null. These two calls have no expectation beyond returning
    // normally.
    ComputeBrainMap(irregular(80), nullptr, &pictures);
    ComputeBrainMap(irregular(80), &meanIndex, nullptr);
}

std::vector<double> waveSpectrum(const std::vector<int>& rr) {
    // The -1 marks points that were not written, which the exact zeros expected for an empty
    // series would expose.
    std::vector<double> spectrum(kWaveSpectrumPoints, -1);
    ComputeWaveBandPowers(rr, spectrum.data());
    return spectrum;
}

TEST(WaveBandPowers, ReadsThreeHundredValuesCyclically) {
    const std::vector<int> base = irregular(100);
    std::vector<int> tripled;
    for (int k = 0; k < 3; ++k)
        tripled.insert(tripled.end(), base.begin(), base.end());
    EXPECT_EQ(waveSpectrum(base), waveSpectrum(tripled));
    std::vector<int> longer = tripled;
    // Extreme values placed after the first 300 would change the spectrum if they were read.
    longer.insert(longer.end(), {400, 1600, 400});
    EXPECT_EQ(waveSpectrum(longer), waveSpectrum(tripled));
}

TEST(WaveBandPowers, PeaksAtTheWaveFrequency) {
    struct Case {
        int period;
        int peak; // point l lies at l / 300 cycles per beat
    };
    // The peak is at 300 / period, so a period of 10 gives point 30. Each period divides 300, so
    // whole waves fit and the peak falls on a single point.
    const Case cases[] = {{10, 30}, {20, 15}, {4, 75}};
    for (const Case& c : cases) {
        const auto spectrum = waveSpectrum(sine(300, 50, c.period));
        EXPECT_EQ(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin(), c.peak)
            << "period " << c.period;
    }
}

TEST(WaveBandPowers, ConstantAndEmptySeries) {
    // Rounding may leave a tiny remainder after the mean is removed, hence a tolerance here but
    // exact zeros for the empty series.
    for (double v : waveSpectrum(std::vector<int>(300, 800)))
        EXPECT_NEAR(v, 0, 1e-20);
    for (double v : waveSpectrum({}))
        EXPECT_EQ(v, 0);
    ComputeWaveBandPowers({800}, nullptr);
}

} // namespace

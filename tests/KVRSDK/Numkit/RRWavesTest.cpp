/*
 * Checks how beat intervals are split into waves and how those waves are drawn as rings. A wave
 * runs from one low point to the next, and repeated intervals are passed over, so doubling every
 * value must not change the result. The first tests cover wave lengths and normalised profiles;
 * the later ones use a regular four-value shape to check the analysis, which picks a swing and
 * keeps recurring lengths, and the drawing. Drawing keeps its progress in a plot object that the
 * caller passes to every call.
 */
#include "KVRSDK/Numkit/RRWaves.h"
#include "KVRSDK/Numkit/WaveRings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(RRWaves, WaveLengths) {
    struct Case {
        std::vector<int> rr;
        std::vector<uint16_t> lengths;
    };
    // Lengths count steps, not points: 800, 810, 820, 810, 800 has four steps, and a new wave
    // begins where a fall turns into a rise. The unfinished last wave is counted too, hence the
    // trailing 1.
    const Case cases[] = {
        {{800, 810, 820, 810, 800, 810}, {4, 1}},
        {{800, 810, 810, 820, 810, 800, 800, 810}, {4, 1}}, // equal neighbours do not count
        {{800, 790, 780, 800, 790}, {2, 2}},
        {{800}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<uint16_t> lengths = {99}; // appended to
        CountWaveLengths(&c.rr, &lengths);
        std::vector<uint16_t> expected = {99};
        expected.insert(expected.end(), c.lengths.begin(), c.lengths.end());
        EXPECT_EQ(lengths, expected);
    }
    std::vector<uint16_t> lengths;
    CountWaveLengths(nullptr, &lengths);
    const std::vector<int> rr = {1, 2, 1};
    CountWaveLengths(&rr, nullptr);
    EXPECT_TRUE(lengths.empty());
}

TEST(RRWaves, WaveProfiles) {
    struct Case {
        std::vector<int> rr;
        std::vector<std::vector<float>> profiles;
    };
    // A profile leaves out the low point that opens the wave and divides the other values by their
    // sum: 900 + 850 = 1750. The last value, 880, stands alone and so becomes 1.
    const Case cases[] = {
        {{800, 900, 850, 880}, {{900.f / 1750, 850.f / 1750}, {1.f}}},
        {{800, 900, 900, 850, 850, 880}, {{900.f / 1750, 850.f / 1750}, {1.f}}},
        {{800}, {}},
        {{5, 0, 3}, {{0.f}, {1.f}}}, // a zero sum leaves the profile as it is
    };
    for (const Case& c : cases) {
        std::vector<std::vector<float>> profiles;
        SplitWaveProfiles(&c.rr, &profiles);
        EXPECT_EQ(profiles, c.profiles);
    }
    SplitWaveProfiles(nullptr, nullptr);
}

// A series of repeated waves low, mid, high, mid (five points low to low).
std::vector<int> repeatedWaves(int count, int swing) {
    const int shape[] = {800, 800 + swing / 2, 800 + swing, 800 + swing / 2};
    std::vector<int> rr(count);
    for (int i = 0; i < count; ++i)
        rr[i] = shape[i % 4];
    return rr;
}

TEST(WaveRings, ShortSeriesAreNotSmoothedAndFullyFlattened) {
    const std::vector<int> rr = repeatedWaves(60, 30);
    const WaveRingAnalysis analysis = AnalyseWaveRings(rr.data(), 60);
    EXPECT_EQ(analysis.swing, 40);
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(analysis.waves.empty());
    for (const RingWave& wave : analysis.waves) {
        EXPECT_EQ(wave.length, 5);
        EXPECT_EQ(wave.steps, (std::vector<double>{15, 15, 15, 15}));
    }
    // equal neighbours neither lengthen nor split a wave
    std::vector<int> doubled;
    for (int v : rr)
        doubled.insert(doubled.end(), {v, v});
    // The first 60 doubled values hold the same 30 distinct steps as the first 30 plain ones, so
    // the wave counts must agree.
    const WaveRingAnalysis same = AnalyseWaveRings(doubled.data(), 60);
    EXPECT_EQ(same.waves.size(), AnalyseWaveRings(rr.data(), 30).waves.size());
}

TEST(WaveRings, DominantSwingOfALongSeries) {
    struct Case {
        int swing;
        double expected;
    };
    // every window's swing is the wave's swing; each bin width rounds it down
    // to a multiple of itself (100 gives 68 at width 34 and 100 at width 20)
    const Case cases[] = {{20, 40}, {100, 84}, {400, 180}};
    // The expected 84 is the mean of the two rounded swings, (68 + 100) / 2. Swings of 20 and 400
    // do not come back as themselves but as 40 and 180.
    for (const Case& c : cases) {
        const std::vector<int> rr = repeatedWaves(300, c.swing);
        EXPECT_EQ(AnalyseWaveRings(rr.data(), 300).swing, c.expected) << c.swing;
    }
}

TEST(WaveRings, OnlyRecurringLengthsAreKept) {
    std::vector<int> rr = repeatedWaves(40, 40);
    // one longer wave of 7 points: it occurs once and is left out
    rr.insert(rr.end(), {810, 820, 830, 840, 830, 820, 810, 800, 820, 840, 820});
    const WaveRingAnalysis analysis = AnalyseWaveRings(rr.data(), static_cast<int>(rr.size()));
    ASSERT_FALSE(analysis.waves.empty());
    for (const RingWave& wave : analysis.waves)
        EXPECT_EQ(wave.length, 5);
}

TEST(WaveRings, DrawsPointByPointUntilTenPasses) {
    const std::vector<int> rr = repeatedWaves(200, 60);
    std::vector<uint32_t> pixels(64 * 48, 0xFFFFFF);
    WaveRingPlot plot;
    int calls = 0;
    // A call returns 1 while points remain, and the call that finishes the picture returns 0, so
    // the loop does not count it and one is added below.
    while (DrawWaveRings(plot, pixels.data(), 64, 48, false, rr.data(), 200) == 1)
        ++calls;
    // 10 passes over 32 rings, one wave of 4 points per ring
    EXPECT_EQ(calls + 1, 10 * 32 * 4);
    EXPECT_EQ(DrawWaveRings(plot, pixels.data(), 64, 48, false, rr.data(), 200), 0);
    // All waves here have length 5, so a single palette colour may appear on the untouched
    // 0xFFFFFF background.
    const uint32_t fiveLength = WaveRingPalette()[93 * 2];
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), fiveLength), 100);
    EXPECT_EQ(std::count_if(pixels.begin(), pixels.end(),
                            [&](uint32_t p) { return p != fiveLength && p != 0xFFFFFF; }),
              0);
    // The restart flag makes a finished plot begin again. With no values or no pixel buffer the
    // call reports 0 even when a restart is asked for, so a caller looping on 1 comes to an end.
    EXPECT_EQ(DrawWaveRings(plot, pixels.data(), 64, 48, true, rr.data(), 200), 1); // restart
    EXPECT_EQ(DrawWaveRings(plot, pixels.data(), 64, 48, true, rr.data(), 0), 0);
    EXPECT_EQ(DrawWaveRings(plot, nullptr, 64, 48, true, rr.data(), 200), 0);
}

// Colours have red in the low byte and blue in the third, so 0x0000FF is red. The checked entries
// mark the path from red through green and cyan to blue.
TEST(WaveRings, Palette) {
    const auto& palette = WaveRingPalette();
    ASSERT_EQ(palette.size(), 1024u);
    EXPECT_EQ(palette[0], 0x0000FFu);    // red
    EXPECT_EQ(palette[511], 0x00FF00u);  // green
    EXPECT_EQ(palette[767], 0xFFFF00u);  // cyan
    EXPECT_EQ(palette[1023], 0xFF0000u); // blue
}

} // namespace

/*
 * Follows the path from beat intervals to a colour strip: clamping helpers, palettes, the
 * histogram, and finally the pairs of position and colour. Most strip tests use a palette whose
 * entries equal their own indices, so an expected colour shows directly which palette entry was
 * chosen. Output buffers are filled with markers beforehand, which lets whole-buffer comparisons
 * also cover the part that was not written. The last test runs the complete path from intervals
 * and gradient stops.
 */
#include "KVRSDK/Numkit/ColourStrips.h"
#include "KVRSDK/Numkit/Clamp.h"
#include "KVRSDK/Numkit/ColourPalettes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace {

// A palette whose entry i is the number i, so a strip's colours read as
// palette indices.
std::vector<uint32_t> indexPalette() {
    std::vector<uint32_t> palette(kStripPaletteSize);
    std::iota(palette.begin(), palette.end(), 0u);
    return palette;
}

// The buffers hold kStripMaxPairs entries, the most a strip may write, and start with values that
// reveal untouched entries. A count of -1 likewise means that no result was stored.
struct Strip {
    std::vector<double> positions = std::vector<double>(kStripMaxPairs, -1);
    std::vector<uint32_t> colours = std::vector<uint32_t>(kStripMaxPairs, 0xDEADu);
    int count = -1;
};

Strip build(const StripHistogram& bins, StripRunLimit limit) {
    Strip strip;
    strip.count = BuildColourStrip(bins, indexPalette(), limit, strip.positions.data(), strip.colours.data());
    return strip;
}

TEST(Clamp, LimitsInPlace) {
    struct Case {
        int value, upper, lower, expected;
    };
    // The upper limit comes before the lower one in the argument list. In the last case the limits
    // cross: 5 is first cut to 2 and then raised to 8, so the lower limit wins.
    const Case cases[] = {{40, 34, 0, 34}, {-3, 34, 0, 0}, {12, 34, 0, 12}, {5, 2, 8, 8}};
    for (const Case& c : cases) {
        int v = c.value;
        ClampInt(&v, c.upper, c.lower);
        EXPECT_EQ(v, c.expected);
        double d = c.value;
        ClampDouble(&d, c.upper, c.lower);
        EXPECT_EQ(d, c.expected);
    }
    ClampInt(nullptr, 1, 0);
}

TEST(ColourPalettes, FiveRamps) {
    const auto palette = FiveRampPalette();
    struct Case {
        int entry;
        uint32_t colour;
    };
    // Each ramp has 256 entries and changes one channel, going from blue through cyan, green,
    // yellow and red to black. Entry 600 is 88 steps into the third ramp, which starts at 512, so
    // red is 88 while green stays full.
    const Case cases[] = {
        {0, MakeColorRef(0, 0, 255)},     {255, MakeColorRef(0, 255, 255)}, {511, MakeColorRef(0, 255, 0)},
        {767, MakeColorRef(255, 255, 0)}, {1023, MakeColorRef(255, 0, 0)},  {1279, MakeColorRef(0, 0, 0)},
        {600, MakeColorRef(88, 255, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(palette[c.entry], c.colour) << "entry " << c.entry;
    // Red is in the lowest byte and blue in the third, the reverse of the order in the gradient
    // stops.
    EXPECT_EQ(MakeColorRef(0x11, 0x22, 0x33), 0x332211u);
}

TEST(ColourPalettes, GradientThroughStops) {
    // Stops are written as alpha, red, green, blue. Alpha does not appear in the palette, where
    // black is plain 0.
    const uint32_t greys[] = {0xFF000000, 0xFFFFFFFF};
    auto palette = GradientPalette(greys, 2, nullptr);
    ASSERT_EQ(palette.size(), 1280u);
    EXPECT_EQ(palette[0], 0u);
    EXPECT_EQ(palette[640], MakeColorRef(128, 128, 128));
    EXPECT_EQ(palette[1279], 0xFFFFFFu);

    const uint32_t rgb[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    const float positions[] = {0.0f, 0.25f, 1.0f};
    palette = GradientPalette(rgb, 3, positions);
    EXPECT_EQ(palette[0], MakeColorRef(255, 0, 0));
    EXPECT_EQ(palette[1279], MakeColorRef(0, 0, 255));
    // Entry 320 of 1280 is at 0.25, where the green stop was placed. The mask picks out green, so
    // small remainders of red or blue do not matter.
    EXPECT_EQ(palette[320] & 0xFF00, 0xFF00u); // green is full at a quarter
    // Without positions the stops are spaced evenly, which puts the middle one of three at entry
    // 640.
    EXPECT_EQ(GradientPalette(rgb, 3, nullptr)[640], MakeColorRef(0, 255, 0));

    // A single stop fills the whole palette, whereas no stops or a null pointer give an empty one.
    EXPECT_EQ(GradientPalette(rgb, 1, nullptr), std::vector<uint32_t>(1280, MakeColorRef(255, 0, 0)));
    EXPECT_TRUE(GradientPalette(rgb, 0, nullptr).empty());
    EXPECT_TRUE(GradientPalette(nullptr, 2, nullptr).empty());
}

TEST(ColourStrips, HistogramBins) {
    struct Case {
        int rr;
        bool fineAgain;
        std::vector<int> bins; // bins that count the value
    };
    // The normal count uses bins 40 ms wide from 300 to 1699. The second count adds values of
    // 280..559 to the same bins in steps of 8 ms: 559 goes to (559 - 300) / 40 = 6 and also to
    // (559 - 280) / 8 = 34.
    const Case cases[] = {
        {300, false, {0}}, {300, true, {0, 2}}, {290, true, {1}}, {290, false, {}}, {559, true, {6, 34}},
        {560, true, {6}},  {1699, false, {34}}, {1700, true, {}}, {279, true, {}},  {-5, true, {}},
    };
    for (const Case& c : cases) {
        const StripHistogram bins = CountStripHistogram({c.rr}, c.fineAgain);
        StripHistogram expected{};
        for (int b : c.bins)
            ++expected[b];
        EXPECT_EQ(bins, expected) << c.rr << (c.fineAgain ? " counted twice" : "");
    }
}

TEST(ColourStrips, OneBinGivesABoundaryAndATail) {
    StripHistogram bins{};
    bins[12] = 50; // every interval in 780..819 ms
    const Strip strip = build(bins, StripRunLimit::RowLimited);
    ASSERT_EQ(strip.count, 71);
    // The boundary is at the top, 70.5, and the 70 tail pairs go down by 1 each to 0.5.
    for (int k = 0; k < 71; ++k)
        EXPECT_DOUBLE_EQ(strip.positions[k], 70.5 - k);
    // run of 1: palette row 1 starts at 768 with a range of 255;
    // 255 * 45 / 186 = 61.7 gives index 62, the tail climbs 254 entries further
    EXPECT_EQ(strip.colours[0], 768u + 62);
    // An even climb of 254 over 70 pairs is about 3.6 for the first step, which rounds to 4.
    EXPECT_EQ(strip.colours[1], 768u + 66);
    EXPECT_EQ(strip.colours[70], 768u + 62 + 254);
}

TEST(ColourStrips, EmptyHistogram) {
    // No counts means a total of 0, which must not reach the positions as a division. The result
    // is still one boundary at index 0 and a full tail.
    const Strip strip = build(StripHistogram{}, StripRunLimit::RowLimited);
    ASSERT_EQ(strip.count, 71);
    EXPECT_EQ(strip.positions[0], 70.5);
    EXPECT_EQ(strip.colours[0], 768u);
    EXPECT_EQ(strip.colours[1], 768u + 4);
    EXPECT_EQ(strip.colours[70], 768u + 254);
    for (double p : strip.positions)
        EXPECT_TRUE(std::isfinite(p));
}

TEST(ColourStrips, ModalBinZeroKeepsTheEmptyNeighbours) {
    StripHistogram bins{};
    bins[0] = 20;
    const Strip strip = build(bins, StripRunLimit::RunLimited);
    // run counts 0, 20, 0 sorted to 0, 0, 20: two boundary pairs of W[0] at
    // 70.5, then the 20 (index 21) and the tail down to 0.5
    ASSERT_EQ(strip.count, 73);
    // An empty bin takes up no length, so the boundaries stay at 70.5 until the 20 has been
    // placed.
    EXPECT_EQ(strip.positions[1], 70.5);
    EXPECT_EQ(strip.colours[0], 768u);
    EXPECT_EQ(strip.colours[1], 768u);
    EXPECT_EQ(strip.positions[2], 70.5);
    EXPECT_EQ(strip.colours[2], 768u + 21);
    EXPECT_EQ(strip.positions[72], 0.5);
}

TEST(ColourStrips, StretchesMoveBetweenTheColoursOfTheirCounts) {
    StripHistogram bins{};
    bins[11] = 60;
    bins[12] = 120;
    bins[13] = 20;
    // The expected indices fit 255 * (count - 5) / 186, rounded: 20 gives 20.6, 60 gives 75.4 and
    // 120 gives 157.7.
    const Strip strip = build(bins, StripRunLimit::RowLimited);
    // run of 3: window from 768, range 255; sorted counts 20, 60, 120 take
    // indices 21, 75 and 158 at the boundaries 70.5, 63.45 and 42.3
    ASSERT_EQ(strip.count, 73);
    struct Boundary {
        int pair;
        double position;
        uint32_t colour;
    };
    // A boundary lies at 70.5 times the share of counts not yet passed. Of 200 in total, 20 are
    // passed at the second boundary, giving 70.5 * 0.9 = 63.45, and 80 at the third, giving 70.5 *
    // 0.6 = 42.3.
    const Boundary boundaries[] = {{0, 70.5, 768 + 21}, {8, 63.45, 768 + 75}, {30, 42.3, 768 + 158}};
    for (const Boundary& b : boundaries) {
        EXPECT_DOUBLE_EQ(strip.positions[b.pair], b.position);
        EXPECT_EQ(strip.colours[b.pair], b.colour);
    }
    EXPECT_DOUBLE_EQ(strip.positions[1], 69.5);
    // Steps of 1 restart from each boundary, so the pairs after 63.45 are at 62.45, 61.45 and so
    // on, not on the earlier grid of halves.
    EXPECT_DOUBLE_EQ(strip.positions[9], 62.45);
    for (int k = 1; k < strip.count; ++k)
        EXPECT_GE(strip.colours[k], strip.colours[k - 1]) << "pair " << k;
    EXPECT_EQ(strip.colours[72], 768u + 158 + 254);
}

TEST(ColourStrips, LongRunsStayWithinTheirTables) {
    // 35 even bins: 35 boundaries with two pairs between each, more than 100
    StripHistogram even;
    even.fill(20);
    // The single higher count makes bin 17 the modal one. The total is 701, so boundaries are 70.5
    // * 20 / 701 = 2.01 apart, and 35 boundaries plus 34 * 2 pairs make 103 even before the tail.
    even[17] = 21;
    EXPECT_EQ(build(even, StripRunLimit::RowLimited).count, kStripMaxPairs);
    even[0] = 22; // modal bin 0: a run of 37 positions, -1 to 35
    EXPECT_EQ(build(even, StripRunLimit::RowLimited).count, kStripMaxPairs);
    EXPECT_EQ(build(even, StripRunLimit::RunLimited).count, kStripMaxPairs);

    StripHistogram bins;
    // Every bin gets a count of 10 to 32, so there is no gap and the run covers all 35 bins around
    // the modal bin 17.
    for (int b = 0; b < kStripBins; ++b)
        bins[b] = 10 + (b * 7) % 23;
    bins[17] = 80;
    const Strip runLimited = build(bins, StripRunLimit::RunLimited);
    StripHistogram cut = bins;
    cut[34] = 0; // the 34-bin limit drops the last bin of a 35-bin run
    const Strip cutStrip = build(cut, StripRunLimit::RunLimited);
    EXPECT_EQ(runLimited.count, cutStrip.count);
    EXPECT_EQ(runLimited.colours, cutStrip.colours);
    // Whole buffers are compared, so the markers after the last written pair must agree as well.
    EXPECT_EQ(runLimited.positions, cutStrip.positions);
    // The row limit keeps bin 34, which changes the total and with it the positions.
    EXPECT_NE(build(bins, StripRunLimit::RowLimited).positions, runLimited.positions);
}

TEST(ColourStrips, GradientMembers) {
    const uint32_t stops[] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000};
    const std::vector<int> rr(40, 800);
    std::vector<double> positions(kStripMaxPairs, -1);
    std::vector<uint32_t> colours(kStripMaxPairs, 7);
    int32_t count = -1;
    ComputeColorStrip(rr, stops, 3, positions.data(), colours.data(), &count, nullptr);
    EXPECT_EQ(count, 71);
    const auto palette = GradientPalette(stops, 3, nullptr);
    // All 40 intervals fall into bin 12, and 255 * 35 / 186 = 47.98 gives index 48 in the row
    // starting at 768.
    EXPECT_EQ(colours[0], palette[768 + 48]);

    std::vector<double> checkedPositions(kStripMaxPairs, -1);
    std::vector<uint32_t> checkedColours(kStripMaxPairs, 7);
    int32_t checkedCount = -1;
    // For an empty series the checked variant leaves all outputs alone, unlike the strip built
    // from an empty histogram, which has 71 pairs.
    ComputeColorStripChecked({}, stops, 3, checkedPositions.data(), checkedColours.data(), &checkedCount,
                             nullptr);
    EXPECT_EQ(checkedCount, -1);
    EXPECT_EQ(checkedColours[0], 7u);
    ComputeColorStripChecked(rr, stops, 3, checkedPositions.data(), checkedColours.data(), &checkedCount,
                             nullptr);
    EXPECT_EQ(checkedCount, 71);
    EXPECT_EQ(checkedColours, colours); // no value of 280..559 ms: the same strip

    // Missing stops or a missing count pointer must simply be tolerated; nothing is compared
    // afterwards.
    ComputeColorStrip(rr, nullptr, 3, positions.data(), colours.data(), &count, nullptr);
    ComputeColorStrip(rr, stops, 3, positions.data(), colours.data(), nullptr, nullptr);
}

} // namespace

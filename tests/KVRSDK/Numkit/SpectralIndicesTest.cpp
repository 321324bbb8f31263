/*
 * Checks two families of routines that compute time-domain indices and a colour strip from the
 * same intervals. The spectral routine is held to worked values, and the histogram routine is then
 * compared with it on a short series. Outputs start from impossible values, so a result that was
 * never written can be told from a computed zero. The two families differ on empty input: one
 * writes zeros, the other leaves its outputs alone.
 */
#include "KVRSDK/Numkit/SpectralIndices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The buffers hold 100 entries, and the routines get bare pointers without a size, so a strip
// longer than that would overrun them.
struct Result {
    std::vector<double> positions = std::vector<double>(100, -1);
    std::vector<uint32_t> colours = std::vector<uint32_t>(100, 7);
    int32_t pairs = -1;
    double rmssd = -1, nn50 = -1, pnn50 = -1;
    int32_t ratio = -1;
};

Result spectral(const std::vector<int>& rr) {
    Result r;
    const int32_t returned = ComputeSpectralIndices(rr, r.positions.data(), r.colours.data(), r.pairs,
                                                    r.rmssd, r.nn50, r.pnn50, r.ratio);
    EXPECT_EQ(returned, r.pairs);
    return r;
}

TEST(SpectralIndices, TimeDomainIndices) {
    struct Case {
        const char* name;
        std::vector<int> rr;
        double rmssd, nn50, pnn50;
        int ratio;
    };
    // The share is taken over the number of intervals, not of differences: one of the two steps in
    // 800, 850, 900 counts, which gives 100 / 3 and not 50.
    const Case cases[] = {
        // 0.85 - 0.8 falls just short of 0.05 in double precision, 0.9 - 0.85 does not
        {"seconds first", {800, 850, 900}, 50, 1, 100.0 / 3, 3},
        {"even series", std::vector<int>(1000, 800), 0, 0, 0, 1},
        {"single interval", {800}, 0, 0, 0, 1},
        {"nothing in the fine bins", {2000, 2100, 2000}, 100, 2, 200.0 / 3, 0},
        {"empty", {}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Result r = spectral(c.rr);
        EXPECT_NEAR(r.rmssd, c.rmssd, 1e-9) << c.name;
        EXPECT_EQ(r.nn50, c.nn50) << c.name;
        EXPECT_NEAR(r.pnn50, c.pnn50, 1e-12) << c.name;
        EXPECT_EQ(r.ratio, c.ratio) << c.name;
        EXPECT_GT(r.pairs, 0) << c.name;
    }
}

TEST(SpectralIndices, HistogramIndicesMatchAndLeaveEmptyInputAlone) {
    const std::vector<int> rr = {800, 850, 900, 300, 320, 810, 790};
    const Result s = spectral(rr);
    Result h;
    // The histogram routine returns these two as integers of its own types, so they cannot go into
    // the fields of Result.
    int32_t nn50 = -1;
    uint32_t ratio = 0;
    ComputeHistogramIndices(rr, h.positions.data(), h.colours.data(), h.pairs, h.rmssd, nn50, h.pnn50, ratio);
    EXPECT_EQ(h.rmssd, s.rmssd);
    EXPECT_EQ(nn50, s.nn50);
    EXPECT_EQ(h.pnn50, s.pnn50);
    EXPECT_EQ(static_cast<int32_t>(ratio), s.ratio);
    // a short run: both routines give the same strip
    EXPECT_EQ(h.pairs, s.pairs);
    EXPECT_EQ(h.colours, s.colours);

    // nn50 and ratio still hold the values of the first call here, so just the fresh fields can
    // show that nothing was written.
    Result untouched;
    ComputeHistogramIndices({}, untouched.positions.data(), untouched.colours.data(), untouched.pairs,
                            untouched.rmssd, nn50, untouched.pnn50, ratio);
    EXPECT_EQ(untouched.pairs, -1);
    EXPECT_EQ(untouched.rmssd, -1);
    EXPECT_EQ(untouched.colours[0], 7u);
}

TEST(SpectralIndices, StripUsesTheFiveRampPalette) {
    Result r;
    // every value in one 40-ms bin: palette row 1 starts at entry 768, yellow
    // turning red; 100 values give index RoundHalfUp(255 * 95 / 186) = 130
    EXPECT_EQ(ComputeSpectralIndex(std::vector<int>(100, 800), r.positions.data(), r.colours.data(), r.pairs),
              71);
    // Red is the low byte and green the next: 255 - 130 = 125, so the entry is 0x00007DFF.
    EXPECT_EQ(r.colours[0], 0x000000FFu | ((255u - 130) << 8));
    Result h;
    ComputeHistogramIndex(std::vector<int>(100, 800), h.positions.data(), h.colours.data(), h.pairs);
    // Compares all 100 entries, including those past the strip that keep their initial 7, so
    // strips of different length would show.
    EXPECT_EQ(h.colours, r.colours);
}

} // namespace

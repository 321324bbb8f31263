#include "KVRSDK/Numkit/TolvarWaves.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// A window on a baseline with triangular waves added to it.
class Beat {
public:
    explicit Beat(int baseline = 1000) : samples(kTolvarWindow, baseline) {}

    Beat& wave(int centre, int halfWidth, int height) {
        for (int i = centre - halfWidth + 1; i < centre + halfWidth; ++i)
            samples[i] += height * (halfWidth - std::abs(i - centre)) / halfWidth;
        return *this;
    }

    // P at 200, Q at 285, R at 300, S at 318 and T at 470.
    static Beat typical(int baseline = 1000) {
        Beat beat(baseline);
        return beat.wave(200, 25, 40)
            .wave(285, 8, -30)
            .wave(300, 8, 600)
            .wave(318, 8, -120)
            .wave(470, 60, 150);
    }

    std::vector<int> samples;
};

struct Result {
    int p = -1, q = -1, r = -1, s = -1, t = -1;
    double qrs = -1, pq = -1, qt = -1, pToR = -1, constant = -1, tToR = -1;
};

Result indices(const Beat& beat) {
    Result x;
    ComputeTolvarIndices(beat.samples.data(), x.p, x.q, x.r, x.s, x.t, x.qrs, x.pq, x.qt, x.pToR, x.constant,
                         x.tToR);
    return x;
}

Result indicesAt(const Beat& beat, int searchStart) {
    Result x;
    x.r = searchStart;
    ComputeTolvarIndicesAt(beat.samples.data(), x.p, x.q, x.r, x.s, x.t, x.qrs, x.pq, x.qt, x.pToR,
                           x.constant, x.tToR);
    return x;
}

TEST(TolvarWaves, FindsThePointsOfATypicalBeat) {
    const Result x = indices(Beat::typical());
    EXPECT_EQ(x.p, 200);
    EXPECT_EQ(x.q, 285);
    EXPECT_EQ(x.r, 300);
    EXPECT_EQ(x.s, 318);
    EXPECT_EQ(x.t, 470);
    EXPECT_DOUBLE_EQ(x.qrs, 0.033);
    EXPECT_DOUBLE_EQ(x.pq, 0.085);
    EXPECT_DOUBLE_EQ(x.qt, 0.185);
    EXPECT_DOUBLE_EQ(x.pToR, 40.0 / 600);
    EXPECT_DOUBLE_EQ(x.tToR, 150.0 / 600);
    EXPECT_EQ(x.constant, 1.0);

    const Result at = indicesAt(Beat::typical(), 290);
    EXPECT_EQ(at.r, 300);
    EXPECT_EQ(at.t, 470);
    // a start just past the peak: the next entry (S) is lower, so R steps back
    EXPECT_EQ(indicesAt(Beat::typical(), 305).r, 300);
    // a start past S: the T wave is higher than S and becomes R
    EXPECT_EQ(indicesAt(Beat::typical(), 320).r, 470);
}

TEST(TolvarWaves, AFlatTopIsTakenAtItsMiddle) {
    Beat beat = Beat::typical();
    for (int i = 297; i <= 303; ++i)
        beat.samples[i] = 1600; // seven equal samples
    EXPECT_EQ(indices(beat).r, 300);
}

TEST(TolvarWaves, CloseTurningPointsKeepOneEntry) {
    // Two P peaks 12 samples apart before the search start: the later one
    // stays. Two T peaks 12 apart after it: the earlier one stays although
    // the later one is higher.
    Beat beat;
    beat.wave(150, 6, 40).wave(162, 6, 30).wave(285, 8, -30).wave(300, 8, 600).wave(318, 8, -120);
    beat.wave(460, 6, 100).wave(472, 6, 150);
    const Result x = indices(beat);
    EXPECT_EQ(x.p, 162);
    EXPECT_EQ(x.t, 460);
}

TEST(TolvarWaves, PWindowDependsOnTheNumberOfExtrema) {
    struct Case {
        const char* name;
        bool ripple;
        int p;
    };
    const Case cases[] = {{"few extrema: a peak at 120 can be P", false, 120},
                          {"five or more in 101..299: P lies above 135", true, 150}};
    for (const Case& c : cases) {
        Beat beat;
        beat.wave(120, 10, 40).wave(285, 8, -30).wave(300, 8, 600).wave(318, 8, -120).wave(470, 60, 150);
        if (c.ripple)
            beat.wave(150, 6, 5).wave(180, 6, 5).wave(210, 6, 5).wave(240, 6, 5);
        EXPECT_EQ(indices(beat).p, c.p) << c.name;
    }
}

TEST(TolvarWaves, TStaysAt500WithoutAnExtremumLate) {
    Beat beat;
    beat.wave(200, 25, 40).wave(285, 8, -30).wave(300, 8, 600).wave(318, 8, -120);
    EXPECT_EQ(indices(beat).t, 500);
}

TEST(TolvarWaves, IsolineLevel) {
    struct Case {
        int baseline;
        double isoline;
    };
    // below 1000 a sample is placed by its distance: 980 lands in bin 2 like 1020
    const Case cases[] = {{1000, 1000}, {1020, 1020}, {980, 1020}, {995, 1000}, {1234, 1230}};
    for (const Case& c : cases) {
        Result x;
        double isoline = -1;
        ComputeTolvarIntervals(Beat::typical(c.baseline).samples.data(), x.p, x.q, x.r, x.s, x.t, x.qrs, x.pq,
                               x.qt, isoline);
        EXPECT_EQ(isoline, c.isoline) << c.baseline;
    }
    // the variant with the caller's start rounds the quotient downward first:
    // 995 lands in bin 1, an isoline of 1010
    const Result standard = indices(Beat::typical(995));
    const Result at = indicesAt(Beat::typical(995), 290);
    EXPECT_DOUBLE_EQ(standard.pToR, (1035.0 - 1000) / (1595 - 1000));
    EXPECT_DOUBLE_EQ(at.pToR, (1035.0 - 1010) / (1595 - 1010));
}

TEST(TolvarWaves, DegenerateWindowsGiveFiniteResults) {
    const Result flat = indices(Beat());
    EXPECT_EQ(flat.r, kTolvarSearchStart);
    EXPECT_EQ(flat.pToR, 0); // R on the isoline
    EXPECT_EQ(flat.tToR, 0);
    EXPECT_EQ(flat.p, 190);
    EXPECT_EQ(flat.t, 500);
    Beat spike;
    spike.wave(300, 8, 600);
    const Result single = indices(spike); // R is the only kept entry
    EXPECT_EQ(single.r, kTolvarSearchStart);
    const Result outside = indicesAt(Beat::typical(), 5000);
    EXPECT_EQ(outside.r, 5000);
    Result untouched;
    ComputeTolvarIndices(nullptr, untouched.p, untouched.q, untouched.r, untouched.s, untouched.t,
                         untouched.qrs, untouched.pq, untouched.qt, untouched.pToR, untouched.constant,
                         untouched.tToR);
    EXPECT_EQ(untouched.r, -1);
}

} // namespace

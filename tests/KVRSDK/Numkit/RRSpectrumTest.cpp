/*
 * Checks the power spectrum of beat intervals and the band powers summed from it. Test series are
 * cosines placed on a single spectrum bin, so the expected power is half the squared amplitude and
 * must appear in one known band. Inputs of other lengths are first repeated or cut to 1024 values,
 * which the tests confirm by comparing equivalent series. The remaining tests cover the peak
 * envelope, the conversion to percentages and the division into twelve bands.
 */
#include "KVRSDK/Numkit/RRSpectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// 1000 ms plus a cosine of the given amplitude at spectrum bin k (k / 1024
// cycles per beat), rounded to whole milliseconds. The rounding leaks a few
// ms^2 into the other bins, hence the tolerance.
constexpr double kLeak = 100;
std::vector<int> CosineSeries(int k, double amplitude, int count = kRRSpectrumSize) {
    std::vector<int> rr(count);
    for (int i = 0; i < count; ++i)
        rr[i] =
            static_cast<int>(std::lround(1000 + amplitude * std::cos(2 * std::numbers::pi * k * i / 1024.0)));
    return rr;
}

struct Bands {
    double b[4] = {};
    double total = 0;
    bool ok = false;
};

Bands BandsOf(const std::vector<int>& rr, std::vector<double>* spectrum = nullptr) {
    Bands r;
    r.ok = ComputeRRSpectrum(rr.data(), static_cast<int>(rr.size()), spectrum, r.b[0], r.b[1], r.b[2], r.b[3],
                             r.total);
    return r;
}

} // namespace

TEST(RRSpectrum, BinsFallIntoTheirBands) {
    // A cosine of amplitude 400 puts 400^2 / 2 = 80000 ms^2 into its bin.
    struct Case {
        int bin;
        int band; // -1: none
    };
    // Bins come in pairs on either side of an edge. Bin 40 is 40 / 1024 = 0.0391 cycles per beat
    // and bin 41 is 0.0400, so they land in different bands. Bins 3 and 410 lie outside the bands
    // and must be missing from the total as well.
    const Case cases[] = {{3, -1}, {4, 0},   {15, 0},  {16, 1},  {40, 1},
                          {41, 2}, {153, 2}, {154, 3}, {409, 3}, {410, -1}};
    for (const Case& c : cases) {
        const Bands r = BandsOf(CosineSeries(c.bin, 400));
        ASSERT_TRUE(r.ok);
        for (int band = 0; band < 4; ++band)
            EXPECT_NEAR(r.b[band], band == c.band ? 80000 : 0, kLeak) << "bin " << c.bin << " band " << band;
        EXPECT_NEAR(r.total, c.band >= 0 ? 80000 : 0, kLeak) << "bin " << c.bin;
    }
}

TEST(RRSpectrum, ConstantSeriesHasNoBandPower) {
    std::vector<double> spectrum;
    const Bands r = BandsOf(std::vector<int>(300, 800), &spectrum);
    ASSERT_TRUE(r.ok);
    EXPECT_NEAR(r.total, 0, 1e-12);
    ASSERT_EQ(spectrum.size(), 512u);
    // The mean is removed before the transform, so the constant part of 800 ms leaves no trace in
    // bin 0.
    EXPECT_EQ(spectrum[0], 0);
    for (double v : spectrum)
        EXPECT_NEAR(v, 0, 1e-12);
}

TEST(RRSpectrum, SeriesIsRepeatedOrCutTo1024Values) {
    // 512 values at bin 64 hold 64 * 512 / 1024 = 32 whole cycles, so the repeated copy continues
    // the wave without a jump.
    const std::vector<int> half = CosineSeries(64, 100, 512);
    std::vector<int> twice = half;
    twice.insert(twice.end(), half.begin(), half.end());
    const std::vector<int> longer = CosineSeries(64, 100, 2000);
    const std::vector<int> first1024(longer.begin(), longer.begin() + 1024);
    for (int band = 0; band < 4; ++band) {
        EXPECT_DOUBLE_EQ(BandsOf(half).b[band], BandsOf(twice).b[band]);
        EXPECT_DOUBLE_EQ(BandsOf(longer).b[band], BandsOf(first1024).b[band]);
    }
}

TEST(RRSpectrum, RefusesMissingOrEmptySeries) {
    double b1 = -1, b2 = -1, b3 = -1, b4 = -1, total = -1;
    EXPECT_FALSE(ComputeRRSpectrum(nullptr, 10, nullptr, b1, b2, b3, b4, total));
    EXPECT_EQ(b1, -1); // untouched
    const int one = 800;
    // An empty series fails like a null pointer but clears the outputs first, whereas the null
    // call leaves them as they were.
    EXPECT_FALSE(ComputeRRSpectrum(&one, 0, nullptr, b1, b2, b3, b4, total));
    EXPECT_EQ(b1, 0);
    EXPECT_EQ(total, 0);
}

TEST(RRSpectrum, PeakEnvelopeJoinsThePeaksByLines) {
    struct Case {
        std::vector<double> in;
        std::vector<double> out;
    };
    // The first value serves as the starting point of the first line, and values after the last
    // peak stay as they are. In the plateau case the line from 4 at index 2 to 8 at index 5 rises
    // by 4/3 per step. A rise that runs to the end of the data is not a peak, as no fall follows
    // it.
    const Case cases[] = {
        // Peaks at 0, 2 and 6: straight lines from 0 to 2 and from 2 to 6.
        {{0, 1, 5, 1, 0, 2, 9, 3, 3}, {0, 2.5, 5, 6, 7, 8, 9, 3, 3}},
        // A plateau (1..3) peaks in its middle, 2.
        {{0, 4, 4, 4, 0, 8, 0}, {0, 2, 4, 16.0 / 3, 20.0 / 3, 8, 0}},
        // No peak: nothing changes.
        {{0, 1, 2, 3}, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        std::vector<double> s = c.in;
        SpectrumToPeakEnvelope(s);
        ASSERT_EQ(s.size(), c.out.size());
        for (std::size_t i = 0; i < s.size(); ++i)
            EXPECT_NEAR(s[i], c.out[i], 1e-12) << i;
    }
}

TEST(BandPowers, ClassicBandsAndPercentages) {
    std::vector<int> rr = CosineSeries(20, 200); // band 2: very low frequency
    const std::vector<int> lf = CosineSeries(100, 100);
    const std::vector<int> hf = CosineSeries(300, 300);
    // Each of the three series carries an offset of 1000, so 2000 is taken off to bring the mean
    // back to 1000. The powers simply add up, because the cosines sit on different bins: 200^2 /
    // 2, 100^2 / 2 and 300^2 / 2.
    for (std::size_t i = 0; i < rr.size(); ++i)
        rr[i] += lf[i] + hf[i] - 2000;
    double vlf, low, high, total;
    ComputeBandPowers(rr, vlf, low, high, total);
    EXPECT_NEAR(vlf, 20000, kLeak);
    EXPECT_NEAR(low, 5000, kLeak);
    EXPECT_NEAR(high, 45000, kLeak);
    EXPECT_NEAR(total, 70000, kLeak);
    BandPowersToPercent(vlf, low, high, total);
    EXPECT_NEAR(vlf + low + high, 100, 1e-9);
    EXPECT_NEAR(high, 100 * 45000.0 / 70000, 0.2);

    double a = 5, b = 6, c = 7;
    // A total of 0 must give zeros instead of a division by zero.
    BandPowersToPercent(a, b, c, 0);
    EXPECT_EQ(a + b + c, 0);

    // The variables still hold the percentages from above, so zeros here prove that an empty
    // series overwrites them.
    ComputeBandPowers({}, vlf, low, high, total);
    EXPECT_EQ(vlf + low + high + total, 0);
}

TEST(BandPowers, TwelveBands) {
    struct Case {
        int bin;
        int band;
    };
    // Edges in bins: 3.07, 10.24, 20.48, 30.72, 40.96, 69.12, 97.28, 125.44, 153.6,
    // 217.6, 281.6, 345.6, 409.6.
    const Case cases[] = {{3, -1}, {10, 0},  {11, 1},   {40, 3},  {41, 4},
                          {70, 5}, {154, 8}, {409, 11}, {410, -1}};
    for (const Case& c : cases) {
        const std::vector<int> rr = CosineSeries(c.bin, 400);
        double bands[12];
        ASSERT_TRUE(ComputeTwelveBandPowers(rr.data(), static_cast<int>(rr.size()), bands));
        for (int band = 0; band < 12; ++band)
            EXPECT_NEAR(bands[band], band == c.band ? 80000 : 0, kLeak)
                << "bin " << c.bin << " band " << band;
    }
    // The array is uninitialised and is therefore read only after the empty-series call, which has
    // to clear it.
    double bands[12];
    EXPECT_FALSE(ComputeTwelveBandPowers(nullptr, 5, bands));
    const int one = 800;
    EXPECT_FALSE(ComputeTwelveBandPowers(&one, 0, bands));
    EXPECT_EQ(bands[0], 0);
}

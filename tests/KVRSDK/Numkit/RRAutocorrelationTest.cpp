/*
 * Checks the autocorrelation of beat intervals, which is computed over exactly 300 values whatever
 * the input length. The helper passes a series through and gathers all outputs in one result, so
 * that tests can compare whole runs, such as a short series against its own repetition.
 */
#include "KVRSDK/Numkit/RRAutocorrelation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Result {
    bool ok = false;
    std::vector<double> acf;
    // The preset -7 cannot be a correlation or a lag, so it reveals an output that was never
    // written.
    double lag1 = -7;
    double firstNegative = -7;
};

Result autocorrelation(const std::vector<int>& rr) {
    Result r;
    r.ok = ComputeRRAutocorrelation(rr.data(), static_cast<int>(rr.size()), r.acf, r.lag1, r.firstNegative);
    return r;
}

std::vector<int> wave(int count, int period) {
    std::vector<int> rr(count);
    for (int i = 0; i < count; ++i)
        rr[i] = 800 + static_cast<int>(std::lround(60 * std::sin(2 * M_PI * i / period)));
    return rr;
}

TEST(RRAutocorrelation, AlternatingSeries) {
    std::vector<int> rr(300);
    for (int i = 0; i < 300; ++i)
        rr[i] = i % 2 ? 900 : 800;
    const Result r = autocorrelation(rr);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.acf.size(), 300u);
    EXPECT_EQ(r.acf[0], 1.0);
    EXPECT_NEAR(r.lag1, -1, 0.01);
    EXPECT_EQ(r.firstNegative, 1);
}

TEST(RRAutocorrelation, ShortSeriesRepeatAndLongOnesAreCut) {
    // Period 20 divides 100, so the repeated copies join without a jump. The correlation follows a
    // cosine that crosses zero at lag 5 and is negative from lag 6.
    const std::vector<int> base = wave(100, 20);
    std::vector<int> tripled;
    for (int k = 0; k < 3; ++k)
        tripled.insert(tripled.end(), base.begin(), base.end());
    const Result shortSeries = autocorrelation(base);
    EXPECT_EQ(shortSeries.acf, autocorrelation(tripled).acf);
    EXPECT_EQ(shortSeries.firstNegative, 6); // the first lag past a quarter period
    std::vector<int> longer = tripled;
    longer.insert(longer.end(), 200, 2000); // values after the 300th change nothing
    EXPECT_EQ(autocorrelation(longer).acf, shortSeries.acf);
}

TEST(RRAutocorrelation, SumsStartAtTheSecondValue) {
    std::vector<int> rr = wave(300, 20);
    const Result before = autocorrelation(rr);
    // The mean moves by just 700 / 300 = 2.3 ms. Were the value in the sums too, its square of
    // 490000 would nearly double their total of about 300 * 60 * 60 / 2 = 540000 and break the
    // tolerance below.
    rr[0] = 1500; // enters the mean only
    const Result after = autocorrelation(rr);
    EXPECT_NE(after.lag1, before.lag1);
    EXPECT_NEAR(after.lag1, before.lag1, 0.05);
}

TEST(RRAutocorrelation, DegenerateSeriesGiveFiniteResults) {
    const Result constant = autocorrelation(std::vector<int>(120, 800));
    EXPECT_TRUE(constant.ok);
    // With no variance there is nothing to divide by, so even lag 0 is 0 here and not 1.
    EXPECT_TRUE(std::all_of(constant.acf.begin(), constant.acf.end(), [](double v) { return v == 0; }));
    EXPECT_EQ(constant.firstNegative, -7); // left as the caller set it
    const Result empty = autocorrelation({});
    EXPECT_FALSE(empty.ok);
    EXPECT_TRUE(empty.acf.empty());
    EXPECT_EQ(empty.lag1, 0);
}

} // namespace

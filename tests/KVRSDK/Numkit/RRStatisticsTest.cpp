#include "KVRSDK/Numkit/RRStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Statistics {
    double mean, mode, modeAmplitude, range, sd, spread;
};

Statistics StatisticsOf(const std::vector<int>& rr, int start = 0) {
    Statistics s{};
    ComputeRRStatistics(rr.data(), static_cast<int>(rr.size()), start, s.mean, s.mode, s.modeAmplitude,
                        s.range, s.sd, s.spread);
    return s;
}

} // namespace

TEST(RRStatistics, SmallSeriesByHand) {
    // Deviations from the mean 808: -8, 2, -18, 192, -168; squares sum to 65480.
    // Bins: 800 and 810 in bin 12, 790 in 11, 1000 in 17, 640 in 8.
    const Statistics s = StatisticsOf({800, 810, 790, 1000, 640});
    EXPECT_DOUBLE_EQ(s.mean, 808);
    EXPECT_DOUBLE_EQ(s.sd, std::sqrt(65480.0 / 5));
    EXPECT_DOUBLE_EQ(s.range, 360);
    EXPECT_DOUBLE_EQ(s.mode, 800);
    EXPECT_DOUBLE_EQ(s.modeAmplitude, 0.4);
    EXPECT_DOUBLE_EQ(s.spread, 2 * std::sqrt(65480.0 / 5) * 800 / 0.4);
}

TEST(RRStatistics, StartSkipsLeadingValues) {
    const Statistics s = StatisticsOf({5000, 5000, 700, 900}, 2);
    EXPECT_DOUBLE_EQ(s.mean, 800);
    EXPECT_DOUBLE_EQ(s.range, 200);
    EXPECT_DOUBLE_EQ(s.sd, 100);
    EXPECT_DOUBLE_EQ(s.mode, 680); // 700 falls in bin 9 (680..720), the first of two full bins
}

TEST(RRStatistics, EqualValues) {
    const Statistics s = StatisticsOf(std::vector<int>(57, 800));
    EXPECT_DOUBLE_EQ(s.mean, 800);
    EXPECT_DOUBLE_EQ(s.sd, 0);
    EXPECT_DOUBLE_EQ(s.range, 0);
    EXPECT_DOUBLE_EQ(s.mode, 800);
    EXPECT_DOUBLE_EQ(s.modeAmplitude, 1);
    EXPECT_DOUBLE_EQ(s.spread, 0);
}

TEST(RRStatistics, ModeBins) {
    struct Case {
        std::vector<int> rr;
        double mode;
        double modeAmplitude;
    };
    const Case cases[] = {
        {{300}, 320, 1},                    // below the first edge: bin 0
        {{2400}, 2280, 1},                  // beyond the last edge: bin 49
        {{2320}, 2280, 1},                  // the last edge itself
        {{1000, 1000, 600, 600}, 600, 0.5}, // a tie: the lower bin
        {{359, 360}, 320, 0.5},             // 360 opens bin 1; the tie goes to bin 0
    };
    for (const Case& c : cases) {
        const Statistics s = StatisticsOf(c.rr);
        EXPECT_DOUBLE_EQ(s.mode, c.mode) << c.rr.front();
        EXPECT_DOUBLE_EQ(s.modeAmplitude, c.modeAmplitude) << c.rr.front();
    }
}

TEST(RRStatistics, NoValuesGiveZeros) {
    const std::vector<int> rr = {800};
    const Statistics s = StatisticsOf(rr, 1);
    EXPECT_EQ(s.mean, 0);
    EXPECT_EQ(s.spread, 0);
    EXPECT_FALSE(std::isnan(s.spread));
}

/*
 * Checks a 24-hour curve that is spread out from one value known at one hour. The expected curve
 * is rebuilt from a reference table, rotated by three hours and moved up or down until it meets
 * the given value. Further tests cover clamping to 0..100, hours outside the day and arrays that
 * are too small.
 */
#include "KVRSDK/Numkit/DailyCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

constexpr std::array<double, 24> kReference = {70, 75, 55, 45, 55, 60, 65, 70, 80, 90, 85, 70,
                                               50, 65, 85, 75, 65, 60, 55, 75, 80, 70, 75, 75};

std::array<double, 24> project(double value, int hour) {
    std::array<double, 24> curve{};
    ProjectDailyCurve(value, hour, curve.data(), 24);
    return curve;
}

TEST(DailyCurve, FollowsTheReferenceShiftedByThreeHours) {
    struct Case {
        double value;
        int hour;
        double offset; // curve[j] = ref[(j - 3) mod 24] + offset before clamping
    };
    // The offset is the value minus the reference at hour - 3. For 60 at hour 3 that is 60 -
    // kReference[0] = -10; hour 0 wraps to entry 21, which is 70.
    const Case cases[] = {{60, 3, -10},
                          {100, 12, 10},
                          {10, 12, -80},
                          {55, 0, 55 - 70},
                          // scores that are not whole numbers keep the same shift
                          {31.996, 1, 31.996 - 75},
                          {0.01, 4, 0.01 - 75}};
    for (const Case& c : cases) {
        const auto curve = project(c.value, c.hour);
        for (int j = 0; j < 24; ++j) {
            // Adding 21 modulo 24 equals subtracting 3 without a negative index. The given hour
            // keeps its exact value, free of rounding.
            const double expected =
                j == c.hour ? c.value : std::clamp(kReference[(j + 21) % 24] + c.offset, 0.0, 100.0);
            EXPECT_DOUBLE_EQ(curve[j], expected) << "value " << c.value << " hour " << c.hour << " at " << j;
        }
    }
}

TEST(DailyCurve, WorkedExamples) {
    const auto curve = project(60, 3);
    EXPECT_EQ(curve[0], 60);
    EXPECT_EQ(curve[12], 80);
    EXPECT_EQ(curve[3], 60);
    const auto high = project(100, 12);
    EXPECT_EQ(*std::max_element(high.begin(), high.end()), 100);
    EXPECT_EQ(std::max_element(high.begin(), high.end()) - high.begin(), 12);
    const auto low = project(10, 12);
    // The offset is -80, so only the entries 85, 85 and 90 stay above 0, leaving 24 - 3 = 21
    // zeros.
    EXPECT_EQ(std::count(low.begin(), low.end(), 0.0), 21); // every rotated reference of 80 or below
}

TEST(DailyCurve, LeavesTheArrayAloneWhenTooSmallAndWrapsTheHour) {
    std::array<double, 24> curve;
    curve.fill(-1);
    ProjectDailyCurve(50, 3, curve.data(), 23);
    EXPECT_TRUE(std::all_of(curve.begin(), curve.end(), [](double v) { return v == -1; }));
    ProjectDailyCurve(50, 3, nullptr, 24); // no crash
    // Hours are taken modulo 24, also when negative: 27 and -21 both mean hour 3.
    EXPECT_EQ(project(60, 27), project(60, 3));
    EXPECT_EQ(project(60, -21), project(60, 3));
}

} // namespace

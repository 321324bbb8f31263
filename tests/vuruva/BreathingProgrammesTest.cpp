#include "vuruva/BreathingProgrammes.h"
#include "vuruva/BreathCurves.h"
#include "vuruva/PictureSwap.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vuruva;

namespace {

struct PhaseRow {
    int programme;
    int cycle; // 1-based
    float inhale, hold, exhale, pause;
};

} // namespace

TEST(BreathingProgrammes, RowsFollowTheRuleWithinThirtyMicroseconds) {
    const PhaseRow rows[] = {
        {1, 1, 0.12616f, 0.05407f, 0.20584f, 0.08822f},
        {7, 1, 0.88312f, 0.37848f, 1.44088f, 0.61752f},
        {20, 26, 5.97807f, 2.56203f, 9.75369f, 4.18015f},
    };
    for (const PhaseRow& row : rows) {
        const PhaseArrays& p = ProgrammePhases(row.programme);
        const int i = row.cycle - 1;
        SCOPED_TRACE(testing::Message() << "programme " << row.programme << " cycle " << row.cycle);
        EXPECT_NEAR(p.inhale[i], row.inhale, 0.00003);
        EXPECT_NEAR(p.hold[i], row.hold, 0.00003);
        EXPECT_NEAR(p.exhale[i], row.exhale, 0.00003);
        EXPECT_NEAR(p.pause[i], row.pause, 0.00003);
    }
}

TEST(BreathingProgrammes, FiftyCyclesLastNTimes39Point95Seconds) {
    for (int n = 1; n <= 20; ++n) {
        const PhaseArrays& p = ProgrammePhases(n);
        double total = 0;
        for (int i = 0; i < kCycleCount; ++i)
            total += double(p.inhale[i]) + p.hold[i] + p.exhale[i] + p.pause[i];
        // The base lengths, rounded to five decimals, add up to 279.6472 s
        // rather than 279.65 s: the totals lie within 0.5 ms x N.
        EXPECT_NEAR(total, 39.95 * n, 0.0005 * n) << "programme " << n;
        // L is the same sum in single precision, limited to 300 s.
        EXPECT_NEAR(ExerciseLength(p), std::min(39.95 * n, 300.0), 0.0005 * n) << "programme " << n;
    }
}

TEST(BreathingProgrammes, NumbersOutsideOneToTwentyGiveZeros) {
    for (const int n : {0, -3, 21, 1000}) {
        const PhaseArrays& p = ProgrammePhases(n);
        for (int i = 0; i < kCycleCount; ++i)
            ASSERT_EQ(p.inhale[i] + p.hold[i] + p.exhale[i] + p.pause[i], 0.0f) << "programme " << n;
        // Changed: an export of no programme has L = 0; its progress is 100.
        EXPECT_EQ(ExerciseLength(p), 0.0f);
    }
}

TEST(BreathCurves, LookupAtTheEdgesOfAPhase) {
    struct Case {
        BreathCurve curve;
        float q;
        float expected;
    };
    const float justBelow = 23.999f / 25.0f; // r just below 24
    const Case cases[] = {
        {BreathCurve::Inhale, 0.0f, 0.20f},
        {BreathCurve::Exhale, 0.0f, 1.00f},
        {BreathCurve::Inhale, 0.5f / 25.0f, 0.24f}, // halfway between points 0 and 1
        {BreathCurve::Inhale, justBelow, 0.99f},    // almost point 24 from point 23
        {BreathCurve::Exhale, justBelow, 0.21f},
        {BreathCurve::Inhale, 24.0f / 25.0f, 0.99f}, // the last twenty-fifth holds point 24
        {BreathCurve::Inhale, 1.0f, 0.99f},
        {BreathCurve::Exhale, 1.0f, 0.21f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(BreathCurveAt(c.curve, c.q), c.expected, 2e-5) << "q " << c.q;
    // Just below 24/25 the value still comes from the line below point 24.
    EXPECT_LT(BreathCurveAt(BreathCurve::Inhale, justBelow), 0.99f);
}

TEST(PictureSwap, EveryThirdCycleWithoutASwapTime) {
    const PhaseArrays& p = ProgrammePhases(7);
    float accumulator = 0;
    int swaps = 0;
    for (std::uint32_t k = 0; k < std::uint32_t(kCycleCount); ++k) {
        const auto fade = PictureSwapFade({}, k, p, 0.02f, accumulator);
        EXPECT_EQ(fade.has_value(), k % 3 == 0) << "k " << k;
        if (fade) {
            ++swaps;
            EXPECT_FLOAT_EQ(*fade, p.inhale[k + 1] + p.hold[k + 1] + p.exhale[k + 1]) << "k " << k;
        }
    }
    EXPECT_EQ(swaps, 17);
    EXPECT_EQ(accumulator, 0.0f);
}

TEST(PictureSwap, SwapTimeCountsTheElapsedTimeOfCycleStarts) {
    const PhaseArrays& p = ProgrammePhases(7);
    const SwapTimeSetting swapTime{true, 50}; // 50 ms
    struct Step {
        std::uint32_t k;
        float elapsed; // seconds, of the frame that starts the cycle
        bool swaps;
        float accumulatorAfter;
    };
    const Step steps[] = {
        {0, 0.0f, false, 0.0f},   // the first frame has no elapsed time
        {1, 0.02f, false, 20.0f}, //
        {2, 0.02f, false, 40.0f}, //
        {3, 0.02f, true, 0.0f},   // 60 ms >= 50 ms
        {4, 0.06f, true, 0.0f},   // one slow frame is enough
        {49, 0.1f, true, 0.0f},   // the last cycle reads its own entry
    };
    float accumulator = 0;
    for (const Step& s : steps) {
        const auto fade = PictureSwapFade(swapTime, s.k, p, s.elapsed, accumulator);
        EXPECT_EQ(fade.has_value(), s.swaps) << "k " << s.k;
        EXPECT_FLOAT_EQ(accumulator, s.accumulatorAfter) << "k " << s.k;
        if (fade) {
            const std::uint32_t entry = std::min<std::uint32_t>(s.k + 1, 49);
            // The swap time's number (50) is larger than any breathing time.
            EXPECT_FLOAT_EQ(*fade, p.inhale[entry] + p.hold[entry] + p.exhale[entry]) << "k " << s.k;
        }
    }
    // A swap time smaller than the breathing time is the fade length as it stands.
    float small = 0;
    EXPECT_EQ(PictureSwapFade({true, 0}, 5, p, 0.0f, small), 0.0f);
    EXPECT_EQ(PictureSwapFade({true, 1}, 5, p, 0.001f, small), 1.0f);
}

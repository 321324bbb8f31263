#include "ExerciseDriver.h"

#include <gtest/gtest.h>

using namespace vuruva;
using vuruvatest::ExerciseDriver;
using vuruvatest::ExerciseRun;

namespace {

constexpr std::int64_t kMillisecond = 1000;                 // test clock units
constexpr std::int64_t kExportWallFrame = 5 * kMillisecond; // export renders faster than real time

} // namespace

TEST(VuruvaExercise, ProgrammesOneToSevenEndByTheirFiftiethCycle) {
    for (int n = 1; n <= 7; ++n) {
        ExerciseDriver driver(n, false);
        const ExerciseRun run = driver.Run(kMillisecond);
        EXPECT_EQ(run.cycleStarts.size(), 50u) << "programme " << n;
        EXPECT_TRUE(driver.state.exercise.finished);
        // Each cycle starts on the first millisecond frame at or after the
        // previous end, so the end lies at most 50 ms after 39.95 x N.
        EXPECT_GE(run.endTime, 39.95f * n - 0.002f) << "programme " << n;
        EXPECT_LE(run.endTime, 39.95f * n + 0.051f) << "programme " << n;
    }
}

TEST(VuruvaExercise, ProgrammesEightToTwentyEndAtThreeHundredSeconds) {
    const std::size_t started[] = {46, 39, 34, 31, 29, 27, 26, 24, 23, 22, 21, 20, 20};
    for (int n = 8; n <= 20; ++n) {
        for (const bool exportMode : {false, true}) {
            ExerciseDriver driver(n, exportMode);
            const ExerciseRun run = driver.Run(exportMode ? kExportWallFrame : kMillisecond);
            SCOPED_TRACE(testing::Message() << "programme " << n << (exportMode ? " export" : " live"));
            EXPECT_EQ(run.cycleStarts.size(), started[n - 8]);
            EXPECT_GE(run.endTime, 300.0f);
            EXPECT_LT(run.endTime, 300.05f);
            EXPECT_TRUE(driver.state.exercise.finished);
            EXPECT_EQ(driver.state.exercise.progress, 100.0f);
        }
    }
}

TEST(VuruvaExercise, ExportFrameCountsFollowTheSinglePrecisionClock) {
    // Programme 7 lasts 279.65 s, 6991.25 frames of 1/25 s. Each of its 50
    // cycles starts on the first frame at or after the previous cycle's
    // end, half a frame late on average, so the video has about 25 frames
    // more; the exact count follows from the clock adding 1/25 in single
    // precision.
    ExerciseDriver seven(7, true);
    const ExerciseRun sevenRun = seven.Run(kExportWallFrame);
    EXPECT_EQ(sevenRun.cycleStarts.size(), 50u);
    EXPECT_GE(sevenRun.framesDrawn, 6991);
    EXPECT_LE(sevenRun.framesDrawn, 6991 + 50);
    EXPECT_EQ(sevenRun.framesDrawn, 7016);

    // Programme 20 runs into the 300 s limit: 7500 frames of 1/25 s and the
    // one at t = 0; the frame that reaches 300 s ends the run undrawn.
    ExerciseDriver twenty(20, true);
    const ExerciseRun twentyRun = twenty.Run(kExportWallFrame);
    EXPECT_EQ(twentyRun.framesDrawn, 7501);
    EXPECT_GE(twentyRun.endTime, 300.0f);
    EXPECT_LT(twentyRun.endTime, 300.0f + 1.0f / 25.0f);
}

TEST(VuruvaExercise, ExportClockAddsOneTwentyFifthAndKeepsTheWallClockApart) {
    ExerciseDriver driver(7, true);
    driver.Step(0);
    EXPECT_EQ(driver.state.exercise.t, 0.0f);
    driver.Step(300 * kMillisecond); // a slow frame of the renderer
    driver.Step(100 * kMillisecond);
    EXPECT_FLOAT_EQ(driver.state.exercise.t, 2.0f / 25.0f);
    EXPECT_FLOAT_EQ(driver.state.exercise.realElapsed, 0.4f);
    EXPECT_NEAR(driver.state.exercise.progress, 0.08f * 100.0f / 279.65f, 1e-4);
}

TEST(VuruvaExercise, SeventeenPictureChangesTheFirstAtTimeZero) {
    ExerciseDriver driver(7, false);
    const ExerciseRun run = driver.Run(kMillisecond);
    ASSERT_EQ(run.pictureChanges.size(), 17u);
    EXPECT_EQ(run.pictureChanges[0], 0.0f);
    for (std::size_t i = 0; i < run.pictureChanges.size(); ++i)
        EXPECT_EQ(run.pictureChanges[i], run.cycleStarts[3 * i]) << "change " << i;
}

TEST(VuruvaExercise, PicturesMoveOnThroughTheFade) {
    ExerciseDriver driver(7, false, 4);
    const ExerciseState& e = driver.state.exercise;
    EXPECT_TRUE(e.currentPath.endsWith("p00.png"));
    EXPECT_TRUE(e.nextPath.endsWith("p01.png"));
    driver.Step(0); // cycle 1 starts and the first fade with it
    EXPECT_TRUE(e.fading);
    EXPECT_TRUE(e.shownPath.endsWith("p01.png"));
    EXPECT_TRUE(e.preloadedPath.endsWith("p02.png"));
    const float fadeLength = e.fadeEnd - e.fadeStart;
    // Inhale, hold and exhale of entry 1: 0.814 of its 3.63886 s.
    EXPECT_NEAR(fadeLength, 3.63886 * 0.814, 3e-5);
    driver.Step(std::int64_t(fadeLength * 500'000.0f));
    EXPECT_NEAR(e.fadeProgress, 0.5f, 1e-3);
    driver.Step(std::int64_t(fadeLength * 500'000.0f) + 1);
    EXPECT_FALSE(e.fading);
    EXPECT_EQ(e.fadeProgress, 1.0f);
    EXPECT_TRUE(e.currentPath.endsWith("p01.png"));
    EXPECT_TRUE(e.nextPath.endsWith("p02.png"));
}

TEST(VuruvaExercise, ASinglePictureFadesIntoItself) {
    ExerciseDriver driver(7, false, 1);
    driver.Step(0);
    const ExerciseState& e = driver.state.exercise;
    EXPECT_TRUE(e.fading);
    EXPECT_EQ(e.currentPath, e.nextPath);
    EXPECT_EQ(e.shownPath, e.currentPath);
    EXPECT_EQ(e.preloadedPath, e.currentPath);
}

TEST(VuruvaExercise, NoProgrammeStartsACycleEveryFrameAndEndsAfterFifty) {
    ExerciseDriver driver(0, false);
    const ExerciseRun run = driver.Run(20 * kMillisecond);
    EXPECT_EQ(run.framesDrawn, 50);
    EXPECT_EQ(run.cycleStarts.size(), 50u);
    EXPECT_EQ(driver.state.exercise.breathScale, 0.0f);
    EXPECT_TRUE(driver.state.exercise.finished);
}

TEST(VuruvaExercise, NoProgrammeInExportEndsWithProgressOneHundred) {
    ExerciseDriver driver(0, true);
    ASSERT_EQ(driver.state.exercise.length, 0.0f);
    driver.Step(0);
    EXPECT_EQ(driver.state.exercise.progress, 100.0f); // changed: was 0 x 100 / 0
    EXPECT_EQ(ExerciseProgress(0.0f, 0.0f), 100.0f);
    EXPECT_EQ(ExerciseProgress(150.0f, 300.0f), 50.0f);
    EXPECT_EQ(ExerciseProgress(400.0f, 300.0f), 100.0f);
}

TEST(VuruvaExercise, PhaseBoundariesBelongToThePhaseThatStartsThere) {
    ExerciseDriver driver(0, false);
    ExerciseState& e = driver.state.exercise;
    driver.state.texts.inhalation = QStringLiteral("in");
    driver.state.texts.exhalation = QStringLiteral("out");
    driver.Step(0);
    driver.exercise.StartVuruvaCycle(1.0f, 1.0f, 1.0f, 1.0f); // from t = 0: 1, 2, 3, 4
    struct Case {
        std::int64_t atMs;
        bool ended;
        const char* label;
        float scale;
    };
    const Case cases[] = {
        {0, false, "in", 0.20f},     //
        {500, false, "in", 0.80f},   // r = 12.5: halfway between 0.79 and 0.81
        {1000, false, "", 0.80f},    // the inhale end is the hold, which keeps the scale
        {2000, false, "out", 1.00f}, // the hold end is the exhale
        {2999, false, "out", 0.21f}, // the last twenty-fifth holds the last point
        {3000, false, "", 0.21f},    // the exhale end is the pause
        {3999, false, "", 0.21f},    //
        {4000, true, "", 0.21f},     // the cycle end starts the next cycle
    };
    for (const Case& c : cases) {
        driver.clock.counter = c.atMs * kMillisecond;
        e.t = float(c.atMs) / 1000.0f;
        EXPECT_EQ(driver.exercise.UpdateVuruvaPhase(driver.renderer), c.ended) << c.atMs;
        EXPECT_EQ(e.phaseLabel, QString::fromLatin1(c.label)) << c.atMs;
        EXPECT_FLOAT_EQ(e.breathScale, c.scale) << c.atMs;
    }
}

TEST(VuruvaExercise, ALateFrameDelaysTheRestOfTheExercise) {
    ExerciseDriver driver(7, false);
    const ExerciseState& e = driver.state.exercise;
    driver.Step(0);
    const float firstEnd = e.cycleEnd; // 3.32 s
    // Frames every 10 ms up to just before the end, then one frame 2 s late
    // (a stall, or the settings page open).
    while (e.t + 0.01f < firstEnd)
        driver.Step(10 * kMillisecond);
    const std::int64_t late = 2000 * kMillisecond;
    driver.Step(late);
    EXPECT_EQ(e.cycleCounter, 2u);
    EXPECT_GT(e.cycleStart, firstEnd + 1.9f); // the cycle starts at the late clock, not at the end
    EXPECT_NEAR(e.cycleEnd - e.cycleStart, 3.63886f, 3e-5);
}

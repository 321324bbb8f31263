/*
 * Tests SoundPlayer with real tone files: opening and durations, refusal of bad input, playing to
 * the end, stopping and use from other threads. A player is opened first, then played, and
 * waitForEnd() blocks until the sound is over or its limit passes. Results from other threads are
 * kept in local flags and checked after the join.
 */
#include "platform/media/SoundPlayer.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <thread>

namespace {

// The tones are written beside the test program by the build; the test runs
// in that folder.
QString tone(const char* name) {
    // Relative names are resolved against the current folder, so the tests fail or skip when run
    // from elsewhere.
    return QFileInfo(QString::fromLatin1(name)).absoluteFilePath();
}

// A tone file and the length in milliseconds it was made with.
struct KnownSound {
    const char* file;
    qint64 durationMs;
};

class SoundPlayerOpen : public ::testing::TestWithParam<KnownSound> {};

TEST_P(SoundPlayerOpen, ReportsTheDurationOfTheFile) {
    const KnownSound sound = GetParam();
    if (!QFileInfo::exists(tone(sound.file)))
        GTEST_SKIP() << sound.file << " was not built (lame missing?)";
    platform::SoundPlayer player;
    ASSERT_TRUE(player.open(tone(sound.file)));
    EXPECT_TRUE(player.isOpen());
    // A tolerance of 50 ms either way: 1450 to 1550 pass for the 1500 ms tone.
    EXPECT_NEAR(player.durationMs(), sound.durationMs, 50);
}

INSTANTIATE_TEST_SUITE_P(WavAndMp3, SoundPlayerOpen,
                         ::testing::Values(KnownSound{"Tone1500.wav", 1500},
                                           KnownSound{"Tone2000.mp3", 2000}));

TEST(SoundPlayer, RefusesWhatItCannotDecode) {
    kvrtest::TempDir dir;
    // The name ends in .wav but the content is 4000 letters, so a check of the extension alone
    // would let it through.
    const QString garbage = QString::fromStdString(dir.write("noise.wav", std::string(4000, 'x')));
    const QString missing = QString::fromStdString(dir.file("missing.wav"));
    // The last path is an existing directory, which passes a bare test for existence. After each
    // refusal the other calls, stop() included, must still be harmless.
    for (const QString& path : {QString(), missing, garbage, QString::fromStdString(dir.path().string())}) {
        platform::SoundPlayer player;
        EXPECT_FALSE(player.open(path)) << path.toStdString();
        EXPECT_FALSE(player.isOpen());
        EXPECT_EQ(player.durationMs(), 0);
        EXPECT_FALSE(player.play());
        EXPECT_FALSE(player.isPlaying());
        player.stop();
    }
}

TEST(SoundPlayer, OpeningAgainReplacesTheSoundAndAFailureLeavesItClosed) {
    platform::SoundPlayer player;
    ASSERT_TRUE(player.open(tone("Tone1500.wav")));
    ASSERT_TRUE(player.open(tone("Tone2000.wav")));
    EXPECT_NEAR(player.durationMs(), 2000, 50);
    // The failed open also drops the sound that was loaded before: the duration becomes 0 and does
    // not stay at 2000.
    EXPECT_FALSE(player.open(tone("NoSuchTone.wav")));
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(player.durationMs(), 0);
}

TEST(SoundPlayer, PlaysToTheEndWithoutAnEventLoopOnTheCallingThread) {
    platform::SoundPlayer player;
    ASSERT_TRUE(player.open(tone("Tone1500.wav")));
    ASSERT_TRUE(player.play());
    EXPECT_TRUE(player.isPlaying());
    // The sound ends by itself (or fails at once without an audio device).
    EXPECT_TRUE(player.waitForEnd(60000));
    EXPECT_FALSE(player.isPlaying());
    // It can be played again after its end.
    EXPECT_TRUE(player.play());
    player.stop();
    EXPECT_FALSE(player.isPlaying());
}

TEST(SoundPlayer, StopFromAnotherThreadEndsAWait) {
    platform::SoundPlayer player;
    ASSERT_TRUE(player.open(tone("Tone20000.wav")));
    ASSERT_TRUE(player.play());
    bool ended = false;
    // The tone lasts 20 seconds and the limit is ten minutes, so a stop() that did not wake the
    // waiter would show as a long delay. Nothing orders the two threads: stop() may come before or
    // during the wait, and both must give true.
    std::thread waiter([&] { ended = player.waitForEnd(600000); });
    player.stop();
    waiter.join();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(player.isPlaying());
}

TEST(SoundPlayer, WorksFromAWorkerThread) {
    bool opened = false;
    bool ended = false;
    // The player is created, used and destroyed on the worker, so no step depends on the main
    // thread.
    std::thread worker([&] {
        platform::SoundPlayer player;
        opened = player.open(tone("Tone1500.wav"));
        player.play();
        ended = player.waitForEnd(60000);
    });
    worker.join();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(ended);
}

} // namespace

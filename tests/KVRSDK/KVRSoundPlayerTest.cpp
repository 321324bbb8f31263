#include "KVRSDK/KVRSoundPlayer.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <chrono>
#include <cstdlib>
#include <future>

namespace {

using namespace std::chrono_literals;

// The program folder's sounds are synthesised by the build into the Sound
// folder of the program folder.
QString stageSound(const char* name) {
    const char* stage = std::getenv("KVR_STAGE_DIR");
    return QString::fromLocal8Bit(stage ? stage : "") + "/Sound/" + QString::fromLatin1(name);
}

class KVRSoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"BtnPress.wav", "Muladhara.mp3"})
            if (!QFileInfo::exists(stageSound(name)))
                GTEST_SKIP() << "program folder sound " << name << " not built (build the kvr_stage target)";
    }

    // Runs PlayAndWait on another thread while `meanwhile` runs here; true
    // when the call has returned within the guard (the tone lasts 30 s, so a
    // wait that nothing ends runs past it).
    static bool playAndWaitEnds(CKVRSoundPlayer& player, const std::function<void()>& meanwhile = {}) {
        auto done = std::async(std::launch::async, [&] { player.PlayAndWait(); });
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (done.wait_for(10ms) != std::future_status::ready) {
            if (std::chrono::steady_clock::now() > deadline) {
                player.Close(); // let the call return before the test ends
                return false;
            }
            if (meanwhile)
                meanwhile();
        }
        return true;
    }
};

TEST_F(KVRSoundPlayerTest, OpensTheProgramSoundsWithTheirDurations) {
    const struct {
        const char* name;
        int durationMs;
    } sounds[] = {{"BtnPress.wav", 30}, {"HeartBeat.wav", 420}, {"Muladhara.mp3", 30000}};
    for (const auto& sound : sounds) {
        CKVRSoundPlayer player;
        EXPECT_TRUE(player.Open(stageSound(sound.name))) << sound.name;
        EXPECT_NEAR(player.GetDuration(), sound.durationMs, 50) << sound.name;
    }
}

TEST_F(KVRSoundPlayerTest, AFailedOpenLeavesASilentHarmlessPlayer) {
    CKVRSoundPlayer player(stageSound("BtnPress.wav"));
    ASSERT_GT(player.GetDuration(), 0);
    EXPECT_FALSE(player.Open(stageSound("NoSuchSound.wav")));
    EXPECT_EQ(player.GetDuration(), 0);
    player.Play().Play();
    player.PlayAndWait(); // waits at most the duration: 0
    player.Stop();
    EXPECT_FALSE(player.Open(QString()));
    player.Play();
}

TEST_F(KVRSoundPlayerTest, StopEndsAPlayAndWaitOnAnotherThread) {
    CKVRSoundPlayer player;
    ASSERT_TRUE(player.Open(stageSound("Muladhara.mp3")));
    EXPECT_TRUE(playAndWaitEnds(player, [&] { player.Stop(); }));
}

TEST_F(KVRSoundPlayerTest, AMutedPlayerNeitherPlaysNorStops) {
    CKVRSoundPlayer player;
    ASSERT_TRUE(player.Open(stageSound("Muladhara.mp3")));
    player.SetMute(TRUE);
    EXPECT_TRUE(player.IsMuted());
    EXPECT_TRUE(playAndWaitEnds(player)); // skipped, so it returns at once
    player.Play().Stop();
    player.SetMute(FALSE);
    EXPECT_FALSE(player.IsMuted());
}

} // namespace

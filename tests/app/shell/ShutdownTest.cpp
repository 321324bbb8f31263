// Shutdown and the cloud thread: no thread (nothing to wait for), a thread
// that ignores the stop flag for two seconds (joined within the second
// wait), one that never ends (logged, the process ends at once), the short
// stop, and a start without a usable key.
#include "ShellFixture.h"

#include "app/shell/CloudExchange.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using kvrtest::TestApp;

TEST(Shutdown, WithoutCloudThreadNothingIsWaitedFor) {
    TestApp app;
    EXPECT_FALSE(app.m_cloud.Exists());
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_TRUE(app.m_cloud.StopFlag());
}

TEST(Shutdown, AThreadThatIgnoresTheFlagForTwoSecondsIsJoined) {
    TestApp app;
    std::atomic<bool> finished{false};
    ASSERT_TRUE(app.m_cloud.Start([&](const std::atomic<bool>&) {
        std::this_thread::sleep_for(2s); // a transfer the flag does not interrupt
        finished = true;
        return DWORD(0);
    }));
    EXPECT_FALSE(app.m_cloud.Start([](const std::atomic<bool>&) { return DWORD(0); })); // only one
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(app.m_cloud.Exists());
}

class ShortWaitApp : public TestApp {
public:
    ShortWaitApp() {
        m_cloudFirstWait = 20ms;
        m_cloudSecondWait = 20ms;
    }
};

TEST(ShutdownDeathTest, AThreadThatNeverEndsEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ShortWaitApp app;
            app.m_cloud.Start([](const std::atomic<bool>&) {
                for (;;)
                    std::this_thread::sleep_for(1h);
                return DWORD(0);
            });
            app.ExitInstance();
            std::exit(3); // not reached
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(CloudThread, ShortStopAndRestart) {
    CCloudThread cloud;
    std::atomic<bool> release{false};
    ASSERT_TRUE(cloud.Start([&](const std::atomic<bool>& stop) {
        while (!stop || !release)
            std::this_thread::sleep_for(5ms);
        return DWORD(0);
    }));
    EXPECT_FALSE(cloud.Stop(20ms)); // still busy: the caller waits on
    EXPECT_TRUE(cloud.Exists());
    release = true;
    EXPECT_TRUE(cloud.Stop(kCloudStopWait));
    EXPECT_FALSE(cloud.Exists());
    // A restart clears the flag.
    ASSERT_TRUE(cloud.Start([](const std::atomic<bool>& stop) {
        while (!stop)
            std::this_thread::sleep_for(5ms);
        return DWORD(0);
    }));
    EXPECT_FALSE(cloud.StopFlag());
    EXPECT_TRUE(cloud.Stop(kCloudStopWait));
}

TEST(CloudThread, NoUsableKeyStartsNothing) {
    StartCloudExchange(QString());
    EXPECT_FALSE(theApp.m_cloud.Exists());
    StartCloudExchange(QStringLiteral("some-key")); // the key test fails
    EXPECT_FALSE(theApp.m_cloud.Exists());
    EXPECT_TRUE(StopCloudExchange());
}

} // namespace

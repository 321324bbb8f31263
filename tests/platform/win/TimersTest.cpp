/*
 * Checks which timer ids reach a window as WM_TIMER, when they do, and that none arrive after a
 * timer is killed, restarted or loses its window. The fixture puts a manual clock in place, so
 * time moves with TimerService::advance, which delivers the ticks that fall due before it returns.
 * RecordingWnd logs the messages, and firedIds or its own count reads them back. The last test
 * runs without the manual clock and waits on the real event loop.
 */
#include "RecordingWnd.h"
#include "platform/win/TimerService.h"

#include <QCoreApplication>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using kvrtest::RecordingWnd;
using platform::TimerService;

// The timer ids a window received, in order.
std::vector<WPARAM> firedIds(const RecordingWnd& w) {
    std::vector<WPARAM> ids;
    for (const auto& m : w.of(WM_TIMER))
        ids.push_back(m.wParam);
    return ids;
}

class Timers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.CreateEx(0, QString(), "Timers", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    // Starts at 5000, so advancing by 100 makes GetTickCount answer 5100. Declared before the
    // window, the clock is destroyed after it.
    platform::ManualClockScope clock{5000};
    RecordingWnd window;
};

TEST_F(Timers, FireByIdAtTheirIntervals) {
    window.SetTimer(1, 30);
    window.SetTimer(2, 50);
    TimerService::advance(100);
    // 30, 50, 60, 90, 100
    EXPECT_EQ(firedIds(window), (std::vector<WPARAM>{1, 2, 1, 1, 2}));
    EXPECT_EQ(GetTickCount(), 5100u);
}

TEST_F(Timers, ShortIntervalsRunAtTenMilliseconds) {
    // An interval of 1 is raised to 10: nothing by 9 ms, then ticks at 10, 20 and so on to 100,
    // ten in all.
    window.SetTimer(7, 1);
    TimerService::advance(9);
    EXPECT_EQ(window.count(WM_TIMER), 0u);
    TimerService::advance(91);
    EXPECT_EQ(window.count(WM_TIMER), 10u);
}

TEST_F(Timers, AKilledTimerIsNeverDeliveredAgain) {
    // Both fall due at the same time; the first one's handler kills the second.
    window.SetTimer(1, 20);
    window.SetTimer(2, 20);
    // The kill has to remove a tick that is already due in the same step, not just later ones.
    window.answers[WM_TIMER] = [this](WPARAM id, LPARAM) {
        if (id == 1)
            window.KillTimer(2);
        return LRESULT(0);
    };
    TimerService::advance(100);
    // Five ones, for 20, 40, 60, 80 and 100 ms. The parentheses matter, as braces would make a
    // list of 5 and 1.
    EXPECT_EQ(firedIds(window), (std::vector<WPARAM>(5, 1)));
    // KillTimer answers whether there was a timer to kill.
    EXPECT_FALSE(window.KillTimer(2));
    EXPECT_TRUE(window.KillTimer(1));
    TimerService::advance(100);
    EXPECT_EQ(window.count(WM_TIMER), 5u);
}

TEST_F(Timers, SettingAnIdAgainRestartsIt) {
    window.SetTimer(3, 50);
    TimerService::advance(40);
    // Restarting at 40 ms moves the due time from 50 to 90. Nothing has fired at 80, and the first
    // tick comes at 90.
    window.SetTimer(3, 50);
    TimerService::advance(40);
    EXPECT_EQ(window.count(WM_TIMER), 0u);
    TimerService::advance(10);
    EXPECT_EQ(window.count(WM_TIMER), 1u);
}

TEST_F(Timers, AHandlerThatKillsAndRearmsRunsOncePerTick) {
    // The render-loop pattern: kill, work, start again with 1 ms.
    window.answers[WM_TIMER] = [this](WPARAM id, LPARAM) {
        window.KillTimer(id);
        window.SetTimer(id, 1);
        return LRESULT(0);
    };
    // Each new start counts 10 ms from the tick it happens in, so 100 ms hold ten runs.
    window.SetTimer(2, 1);
    TimerService::advance(100);
    EXPECT_EQ(window.count(WM_TIMER), 10u);
}

TEST_F(Timers, DestroyingTheWindowStopsItsTimers) {
    window.SetTimer(1, 10);
    window.DestroyWindow();
    TimerService::advance(100);
    EXPECT_EQ(window.count(WM_TIMER), 0u);
    EXPECT_FALSE(TimerService::isActive(&window, 1));
    // Without a window no timer can be set, and the answer is 0.
    EXPECT_EQ(window.SetTimer(1, 10), 0u);
}

TEST_F(Timers, WorkerThreadsMaySetAndKillTimers) {
    // The join ends the thread before the clock moves, so setting and killing are complete by
    // then. The ticks must still arrive on the application's thread.
    std::thread([this] {
        window.SetTimer(3, 100);
        window.SetTimer(4, 100);
        window.KillTimer(4);
    }).join();
    TimerService::advance(100);
    EXPECT_EQ(firedIds(window), (std::vector<WPARAM>{3}));
    for (const auto& m : window.of(WM_TIMER))
        EXPECT_EQ(m.thread, QCoreApplication::instance()->thread());
}

TEST(RealClockTimers, FireFromTheEventLoop) {
    RecordingWnd window;
    ASSERT_TRUE(window.CreateEx(0, QString(), "Real", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    const DWORD start = GetTickCount();
    window.SetTimer(9, 15);
    ASSERT_TRUE(kvrtest::processUntil([&] { return window.count(WM_TIMER) >= 2; }, 20000));
    // Two ticks of 15 ms take about 30 ms. The lower bound of 20 leaves room for a coarse clock.
    EXPECT_GE(GetTickCount() - start, 20u);
    window.KillTimer(9);
}

} // namespace

// The animated value and colour, and an animation run on a window timer
// by the test clock.
#include "KVRSDK/Charts/KVRAnimColor.h"
#include "KVRSDK/Charts/KVRAnimValue.h"
#include "platform/win/TimerService.h"
#include "platform/win/Wnd.h"

#include <gtest/gtest.h>

using Gdiplus::Color;

TEST(AnimValue, StepsApproachTheTargetByElapsedTime) {
    CKVRAnimValue v;
    EXPECT_EQ(v.GetTarget(), 0.0f);
    EXPECT_EQ(v.GetCurrent(), 0.0f);
    v.Set(100, 0);
    EXPECT_NEAR(v.Step(1.0f / 30, 0.7f), 30.0f, 1e-4f);
    EXPECT_NEAR(v.Step(1.0f / 30, 0.7f), 51.0f, 1e-4f);

    // Two steps of 1/60 s travel as far as one of 1/30 s.
    CKVRAnimValue halves;
    halves.Set(100, 0);
    halves.Step(1.0f / 60, 0.7f);
    EXPECT_NEAR(halves.Step(1.0f / 60, 0.7f), 30.0f, 1e-3f);

    const struct {
        float rate;
        float after;
    } rates[] = {{0.0f, 100.0f}, {1.0f, 0.0f}};
    for (const auto& test : rates) {
        CKVRAnimValue r;
        r.Set(100, 0);
        EXPECT_EQ(r.Step(0.5f, test.rate), test.after) << test.rate;
    }
}

TEST(AnimValue, StepSnapReportsWhetherItMovedAndSnapsWhenClose) {
    CKVRAnimValue done;
    done.Set(5, 5);
    EXPECT_FALSE(done.StepSnap(1, 0.5f, 0.1f));
    EXPECT_EQ(done.GetCurrent(), 5.0f);

    CKVRAnimValue close;
    close.Set(100, 99); // one step at rate 0.4 leaves 0.4
    EXPECT_TRUE(close.StepSnap(1.0f / 30, 0.4f, 0.5f));
    EXPECT_EQ(close.GetCurrent(), 100.0f);
    EXPECT_FALSE(close.StepSnap(1.0f / 30, 0.4f, 0.5f));

    CKVRAnimValue exact;
    exact.Set(100, 99); // distance 0.5 is not below eps 0.5
    EXPECT_TRUE(exact.StepSnap(1.0f / 30, 0.5f, 0.5f));
    EXPECT_NEAR(exact.GetCurrent(), 99.5f, 1e-4f);
}

TEST(AnimColor, ChannelsReachTheTargetThenStepSnapStops) {
    CKVRAnimColor c;
    c.Set(Color(255, 0, 0, 0), Color(255, 255, 255, 255));
    EXPECT_EQ(c.GetTarget().GetValue(), 0xFFFFFFFFu);
    int steps = 0;
    while (c.StepSnap(1.0f / 30, 0.7f, 0.5f)) {
        ASSERT_LT(++steps, 100);
        EXPECT_EQ(c.GetCurrent().GetA(), 255);
    }
    EXPECT_GT(steps, 5);
    EXPECT_EQ(c.GetCurrent().GetValue(), 0xFFFFFFFFu);
    EXPECT_FALSE(c.StepSnap(1.0f / 30, 0.7f, 0.5f));
}

TEST(AnimColor, CurrentChannelsAreTruncated) {
    CKVRAnimColor c;
    c.Set(Color(0, 0, 0, 0), Color(255, 255, 255, 255));
    // One step at this rate leaves 0.1 of 255: every channel at 254.9.
    c.StepSnap(1.0f / 30, 0.1f / 255.0f, 0.0f);
    EXPECT_EQ(c.GetCurrent().GetValue(), 0xFEFEFEFEu);
    c.SetCurrent(Color(1, 2, 3, 4));
    EXPECT_EQ(c.GetCurrent().GetValue(), Color(1, 2, 3, 4).GetValue());
}

namespace {

// A window that animates a value on a 1 ms timer, stepping by the ticks
// that really passed, and stops its timer when the value has arrived.
class AnimatedWnd : public CWnd {
public:
    CKVRAnimValue value;
    int ticks = 0;
    DWORD last = 0;

    void Start(float target) {
        value.SetTarget(target);
        last = GetTickCount();
        SetTimer(1, 1);
    }

protected:
    void OnTimer(UINT_PTR id) override {
        if (id != 1)
            return;
        ++ticks;
        const DWORD now = GetTickCount();
        if (!value.StepSnap((now - last) / 1000.0f, 0.7f, 0.01f))
            KillTimer(1);
        last = now;
    }
};

} // namespace

TEST(AnimValue, RunsOnAWindowTimerDrivenByTheTestClock) {
    platform::ManualClockScope clock;
    AnimatedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, QString(), "Anim", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    wnd.Start(100);
    platform::TimerService::advance(100);
    // A 1 ms timer runs every 10 ms.
    EXPECT_EQ(wnd.ticks, 10);
    EXPECT_GT(wnd.value.GetCurrent(), 50.0f);
    EXPECT_LT(wnd.value.GetCurrent(), 100.0f);
    platform::TimerService::advance(5000);
    EXPECT_EQ(wnd.value.GetCurrent(), 100.0f);
    EXPECT_FALSE(platform::TimerService::isActive(&wnd, 1));
}

// The toggle's state machine: clicks and the flip, notifications and their
// order, indicators, disabled toggles, press-drag-release, hover polling and
// the setters whose stored values matter.
#include "ControlTestSupport.h"

#include "KVRSDK/Controls/KVRToggle.h"

#include "platform/win/TimerService.h"

#include <QCursor>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using kvrtest::Click;
using kvrtest::RightClick;
using kvrtest::SendMouse;

constexpr UINT kToggleId = 501;

// Members are destroyed in reverse order, so the toggle goes before the parent it notifies, and
// the manual clock outlives both. Tests step the hover poll by calling TimerService::advance.
class ToggleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kvrtest::CreateTopLevel(parent, 300, 200));
        ASSERT_TRUE(toggle.Create(QString(), QStringLiteral("KVRToggle"), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                  CRect(0, 0, 0, 0), &parent, kToggleId));
        // The toggle now covers (20, 30) to (120, 70) of the 300 x 200 parent. The drag test
        // relies on this: its press at parent point (30, 40) is toggle point (10, 10), and its
        // release at (250, 180) falls outside.
        toggle.MoveWindow(20, 30, 100, 40);
        // Asked while a notification is being handled, this tells whether the flip came first: an
        // answer of 0 after a click on an unchecked toggle would mean the parent heard of it too
        // early.
        parent.probe = [this] { return toggle.GetCheck(); };
    }

    platform::ManualClockScope clock;
    kvrtest::NotifyParentWnd parent;
    CKVRToggle toggle;
};

TEST_F(ToggleTest, ClickFlipsBeforeItNotifiesTheParent) {
    Click(toggle, CPoint(10, 10));
    ASSERT_EQ(parent.seen.size(), 1u);
    const kvrtest::SeenNotify& click = parent.seen[0];
    EXPECT_EQ(click.code, NM_CLICK);
    EXPECT_EQ(click.idFrom, kToggleId);
    EXPECT_EQ(click.hwndFrom, toggle.GetSafeHwnd());
    EXPECT_EQ(click.checkInHandler, 1); // the new state is visible inside the handler
    EXPECT_EQ(toggle.GetCheck(), 1);
    EXPECT_FALSE(toggle.IsPressed());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(ToggleTest, CheckedValuesAfterAClick) {
    struct Case {
        int before;
        int after;
    };
    // Only 0 becomes 1; every other value, 2 included, becomes 0.
    for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{2, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.before);
        toggle.SetCheck(c.before);
        EXPECT_EQ(toggle.GetCheck(), c.before); // stored as given
        Click(toggle, CPoint(5, 5));
        EXPECT_EQ(toggle.GetCheck(), c.after);
    }
    // The log is not cleared between cases, so four entries mean one notification per click and
    // none from SetCheck.
    EXPECT_EQ(parent.seen.size(), 4u);
}

// Styles 8, 10 and 11 ignore hover, press and the left click but still report the right click.
// Numbers outside 0 to 13, such as 14 and -3, behave like the clicking styles.
TEST_F(ToggleTest, WhichStylesClickAndWhichOnlyReportRightClicks) {
    struct Case {
        int style;
        bool clicks;
    };
    const Case cases[] = {{0, true},  {1, true},  {2, true},  {3, true}, {4, true},   {5, true},
                          {6, true},  {7, true},  {8, false}, {9, true}, {10, false}, {11, false},
                          {12, true}, {13, true}, {14, true}, {-3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        toggle.SetStyle(c.style, FALSE);
        // Starting from 0 with an empty log makes the result readable: one flip gives 1, and the
        // codes seen belong to this style alone.
        toggle.SetCheck(0);
        parent.seen.clear();
        SendMouse(toggle, WM_MOUSEMOVE, CPoint(5, 5));
        EXPECT_EQ(toggle.IsHovered(), c.clicks ? TRUE : FALSE);
        SendMouse(toggle, WM_LBUTTONDOWN, CPoint(5, 5), MK_LBUTTON);
        EXPECT_EQ(toggle.IsPressed(), c.clicks ? TRUE : FALSE);
        SendMouse(toggle, WM_LBUTTONUP, CPoint(5, 5));
        RightClick(toggle, CPoint(5, 5));
        EXPECT_EQ(toggle.GetCheck(), c.clicks ? 1 : 0);
        const std::vector<UINT> expected =
            c.clicks ? std::vector<UINT>{NM_CLICK, NM_RCLICK} : std::vector<UINT>{NM_RCLICK};
        EXPECT_EQ(parent.codes(), expected);
        // Let the hover end before the next style.
        QCursor::setPos(QPoint(-500, -500));
        // The clock is manual, so the poll that notices the distant cursor runs only when time is
        // advanced. A hover left over from style 7 would break the expectation that style 8 is not
        // hovered.
        platform::TimerService::advance(20);
    }
}

TEST_F(ToggleTest, RightClickChangesNothingElse) {
    toggle.SetCheck(1);
    RightClick(toggle, CPoint(5, 5));
    EXPECT_EQ(toggle.GetCheck(), 1);
    EXPECT_EQ(parent.codes(), std::vector<UINT>{NM_RCLICK});
}

TEST_F(ToggleTest, ADisabledToggleNeitherHoversNorFlips) {
    toggle.EnableWindow(FALSE);
    SendMouse(toggle, WM_MOUSEMOVE, CPoint(5, 5));
    Click(toggle, CPoint(5, 5));
    EXPECT_FALSE(toggle.IsHovered());
    EXPECT_EQ(toggle.GetCheck(), 0);
    EXPECT_TRUE(parent.seen.empty());
    toggle.EnableWindow(TRUE);
    Click(toggle, CPoint(5, 5));
    EXPECT_EQ(toggle.GetCheck(), 1);
}

// A release without a press normally flips the toggle, as a later test shows. Here it must not, so
// it is the disabled state, and not merely the lost press, that stops the click.
TEST_F(ToggleTest, DisablingWhilePressedLetsTheMouseGo) {
    SendMouse(toggle, WM_LBUTTONDOWN, CPoint(5, 5), MK_LBUTTON);
    ASSERT_EQ(CWnd::GetCapture(), &toggle);
    toggle.EnableWindow(FALSE);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_FALSE(toggle.IsPressed());
    SendMouse(toggle, WM_LBUTTONUP, CPoint(5, 5));
    EXPECT_EQ(toggle.GetCheck(), 0);
    EXPECT_TRUE(parent.seen.empty());
}

TEST_F(ToggleTest, PressDragOutsideAndReleaseStillClicks) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    QWindow* window = parent.windowHandle();
    ASSERT_NE(window, nullptr);
    // These events go to the top-level window and not straight to the toggle. The release at (250,
    // 180) lies outside the toggle and reaches it through the capture taken on the press.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_TRUE(toggle.IsPressed());
    EXPECT_EQ(CWnd::GetCapture(), &toggle);
    QTest::mouseMove(window, QPoint(250, 180));
    EXPECT_TRUE(toggle.IsPressed()); // still held while outside
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(250, 180));
    EXPECT_FALSE(toggle.IsPressed());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(toggle.GetCheck(), 1);
    ASSERT_EQ(parent.codes(), std::vector<UINT>{NM_CLICK});
}

// The flip hangs on the button-up message alone; no earlier press is asked for.
TEST_F(ToggleTest, AReleaseAfterAPressElsewhereCountsToo) {
    SendMouse(toggle, WM_LBUTTONUP, CPoint(5, 5));
    EXPECT_EQ(toggle.GetCheck(), 1);
    EXPECT_EQ(parent.codes(), std::vector<UINT>{NM_CLICK});
}

TEST_F(ToggleTest, HoverEndsWithinOneTimerTickAfterTheCursorLeaves) {
    CRect onScreen;
    toggle.GetWindowRect(&onScreen);
    // The poll looks at the real cursor, not at the point in the mouse message, so the cursor must
    // be over the toggle before time advances or the hover would end at once.
    QCursor::setPos(onScreen.CenterPoint().toQPoint());
    SendMouse(toggle, WM_MOUSEMOVE, CPoint(50, 20));
    ASSERT_TRUE(toggle.IsHovered());
    EXPECT_TRUE(platform::TimerService::isActive(&toggle, CKVRToggle::kHoverTimer));
    platform::TimerService::advance(100); // the cursor stays: polling goes on
    EXPECT_TRUE(toggle.IsHovered());
    EXPECT_TRUE(platform::TimerService::isActive(&toggle, CKVRToggle::kHoverTimer));

    // No mouse message accompanies this move, so the timer alone has to notice that the cursor has
    // left, and it must then stop itself.
    QCursor::setPos(QPoint(onScreen.right + 5, onScreen.top));
    platform::TimerService::advance(platform::kMinTimerIntervalMs);
    EXPECT_FALSE(toggle.IsHovered());
    EXPECT_FALSE(platform::TimerService::isActive(&toggle, CKVRToggle::kHoverTimer));
}

// The click turns 0 into 1 and the handler puts it back to 0. A final 0 shows that the toggle does
// not write its check state again once the handler has returned.
TEST_F(ToggleTest, ParentMayCallBackIntoTheToggleFromItsHandler) {
    parent.onNotify = [this](const NMHDR&) {
        toggle.SetCheck(0);
        toggle.SetText(QStringLiteral("changed"));
    };
    Click(toggle, CPoint(5, 5));
    EXPECT_EQ(toggle.GetCheck(), 0);
}

TEST_F(ToggleTest, WorkerThreadSettersRunBesidePainting) {
    toggle.SetImages(677, 715, FALSE);
    std::atomic<bool> done{false};
    // The worker changes state, style and text while the test thread keeps painting, so the
    // setters and the painting must share their data without a race. The styles run through 0 to
    // 13, and the last percent is 299.
    std::thread worker([&] {
        for (int i = 0; i < 300; ++i) {
            toggle.SetCheck(i % 2);
            toggle.SetPercent(i);
            toggle.SetStyle(i % 14);
            toggle.SetText(QString::number(i));
        }
        done = true;
    });
    while (!done)
        kvrtest::Snapshot(toggle);
    // Joining comes before the final read and before the fixture is torn down, since the worker
    // uses the toggle by reference.
    worker.join();
    EXPECT_EQ(toggle.GetPercent(), 299);
}

// The check state and percent belong to one life of the window: after DestroyWindow and a new
// Create on the same object they read 0 again, not 1 and 150.
TEST_F(ToggleTest, DestroyAndCreateAgainStartsFromTheDefaults) {
    toggle.SetStyle(5);
    toggle.SetCheck(1);
    toggle.SetPercent(150);
    toggle.SetImages(677, 677);
    EXPECT_EQ(toggle.GetPercent(), 150); // not clamped
    toggle.DestroyWindow();
    EXPECT_FALSE(platform::TimerService::isActive(&toggle, CKVRToggle::kHoverTimer));
    ASSERT_TRUE(toggle.Create(QString(), QStringLiteral("KVRToggle"), WS_CHILD | WS_VISIBLE,
                              CRect(0, 0, 10, 10), &parent, kToggleId));
    EXPECT_EQ(toggle.GetCheck(), 0);
    EXPECT_EQ(toggle.GetPercent(), 0);
}

// The setters have to store their values without a window to repaint.
TEST_F(ToggleTest, SetCheckBeforeTheWindowExistsIsHarmless) {
    CKVRToggle unborn;
    unborn.SetCheck(1);
    unborn.SetText(QStringLiteral("x"));
    EXPECT_EQ(unborn.GetCheck(), 1);
}

} // namespace

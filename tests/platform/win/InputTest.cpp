/*
 * Feeds synthetic Qt mouse, wheel, key, focus and leave input into a small window tree and checks
 * the Win32-style messages that come out. Most mouse tests send events to the top-level QWindow,
 * so the code under test has to pick the child and convert the coordinates. The windows record
 * what they receive, and the tests read those records with count() and of(), or through the
 * parent's lists of notifications and commands. Mouse capture is state shared by all windows, so
 * the fixture releases it after each test.
 */
#include "RecordingWnd.h"
#include "platform/win/Cursors.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using kvrtest::RecordingWnd;

// A child that behaves like the owner-drawn buttons: capture on press,
// release and notify the parent on release, NM_RCLICK on a right release.
class ButtonWnd : public RecordingWnd {
public:
    using RecordingWnd::RecordingWnd;
    // Must be cleared before the press. A release then goes to the window under the mouse instead
    // of to the one that was pressed.
    bool captureOnPress = true;

protected:
    void OnLButtonDown(UINT, CPoint) override {
        if (captureOnPress)
            SetCapture();
    }
    // Capture is dropped before the parent is told, so a parent handler already runs with the
    // mouse free. NM_CLICK does not depend on an earlier press here: a left release that reaches
    // this window is enough.
    void OnLButtonUp(UINT, CPoint) override {
        if (GetCapture() == this)
            ReleaseCapture();
        NotifyParent(NM_CLICK);
    }
    void OnRButtonUp(UINT, CPoint) override { NotifyParent(NM_RCLICK); }
};

class Input : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            top.CreateEx(0, QString(), "Top", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        // The corners (10, 20) and here below (200, 20) are what the tests subtract to get client
        // coordinates.
        ASSERT_TRUE(a.Create(QString(), "a", WS_CHILD | WS_VISIBLE, CRect(10, 20, 110, 70), &top, 601));
        ASSERT_TRUE(b.Create(QString(), "b", WS_CHILD | WS_VISIBLE, CRect(200, 20, 300, 70), &top, 602));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
        window = top.windowHandle();
        ASSERT_NE(window, nullptr);
    }
    // Runs even when a failed ASSERT ends a test between press and release, so a leftover capture
    // cannot redirect the next test's mouse input.
    void TearDown() override { ReleaseCapture(); }

    // Declared before its children so that it is destroyed after them. A Qt parent deletes the
    // children it still has, and these are members, not heap objects.
    RecordingWnd top{"top"};
    ButtonWnd a{"a"};
    ButtonWnd b{"b"};
    QWindow* window = nullptr;
};

TEST_F(Input, ButtonsArriveInClientCoordinatesWithKeyFlags) {
    QTest::mousePress(window, Qt::LeftButton, Qt::ShiftModifier, QPoint(15, 25));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::ShiftModifier, QPoint(15, 25));
    ASSERT_EQ(a.count(WM_LBUTTONDOWN), 1u);
    // (15, 25) in the top window less the child's corner (10, 20) gives (5, 5).
    EXPECT_EQ(a.of(WM_LBUTTONDOWN)[0].point(), CPoint(5, 5));
    EXPECT_EQ(a.of(WM_LBUTTONDOWN)[0].wParam, static_cast<WPARAM>(MK_LBUTTON | MK_SHIFT));
    ASSERT_EQ(a.count(WM_LBUTTONUP), 1u);
    EXPECT_EQ(a.of(WM_LBUTTONUP)[0].wParam, static_cast<WPARAM>(MK_SHIFT)); // the button is up
    EXPECT_EQ(top.count(WM_LBUTTONDOWN), 0u);
}

TEST_F(Input, TheCaptureGetsTheMouseOutsideItsWindow) {
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(20, 30));
    EXPECT_EQ(CWnd::GetCapture(), &a);
    QTest::mouseMove(window, QPoint(250, 40)); // over b
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(5, 200));
    const auto moves = a.of(WM_MOUSEMOVE);
    // Other moves may be recorded too, so one match is enough: (250, 40) less (10, 20) is (240,
    // 20), although the point lies over b.
    EXPECT_TRUE(
        std::any_of(moves.begin(), moves.end(), [](const auto& m) { return m.point() == CPoint(240, 20); }));
    ASSERT_EQ(a.count(WM_LBUTTONUP), 1u);
    // Coordinates left of the capturing window are negative: 5 - 10 = -5. They must survive
    // packing into the message as signed values.
    EXPECT_EQ(a.of(WM_LBUTTONUP)[0].point(), CPoint(-5, 180));
    EXPECT_EQ(b.count(WM_MOUSEMOVE), 0u);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // Comes from the ReleaseCapture call in the button's release handler.
    EXPECT_EQ(a.count(WM_CAPTURECHANGED), 1u);
    // The click reached the parent although it ended outside the button.
    ASSERT_EQ(top.notifications.size(), 1u);
    EXPECT_EQ(top.notifications[0].code, NM_CLICK);
}

TEST_F(Input, WithoutCaptureTheWindowUnderTheMouseGetsTheRelease) {
    a.captureOnPress = false;
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(20, 30));
    QTest::mouseMove(window, QPoint(210, 30));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(210, 30));
    EXPECT_EQ(a.count(WM_LBUTTONUP), 0u);
    ASSERT_EQ(b.count(WM_LBUTTONUP), 1u);
    EXPECT_EQ(b.of(WM_LBUTTONUP)[0].point(), CPoint(10, 10));
    EXPECT_GE(b.count(WM_MOUSEMOVE), 1u);
    ASSERT_EQ(top.notifications.size(), 1u);
    // The press was on a, but the id is b's, because the window that gets the release sends the
    // notification.
    EXPECT_EQ(top.notifications[0].idFrom, 602u);
}

TEST_F(Input, ADisabledWindowGetsNoMouseInput) {
    // With capture on, a would get the release over b and notify the parent, and the last check
    // would fail.
    a.captureOnPress = false;
    b.EnableWindow(FALSE);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(220, 30));
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(20, 30));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(220, 30)); // released over b
    EXPECT_EQ(b.count(WM_LBUTTONDOWN), 0u);
    EXPECT_EQ(b.count(WM_LBUTTONUP), 0u);
    EXPECT_EQ(a.count(WM_LBUTTONUP), 0u);
    EXPECT_TRUE(top.notifications.empty());
}

TEST_F(Input, NotificationsCarryTheSenderAndTheCode) {
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 30));
    QTest::mouseClick(window, Qt::RightButton, {}, QPoint(220, 30));
    ASSERT_EQ(top.notifications.size(), 2u);
    EXPECT_EQ(top.notifications[0].hwndFrom, a.GetSafeHwnd());
    EXPECT_EQ(top.notifications[0].idFrom, 601u);
    EXPECT_EQ(top.notifications[0].code, NM_CLICK);
    // Notification codes are unsigned values that wrap below zero, hence the cast back to int
    // before comparing.
    EXPECT_EQ(static_cast<int>(top.notifications[0].code), -2);
    EXPECT_EQ(top.notifications[1].idFrom, 602u);
    EXPECT_EQ(static_cast<int>(top.notifications[1].code), -5);
    const auto sent = top.of(WM_NOTIFY);
    ASSERT_EQ(sent.size(), 2u);
    // WM_NOTIFY carries the sender's control id in wParam as well as in the header.
    EXPECT_EQ(sent[0].wParam, 601u);
    EXPECT_EQ(static_cast<int>(NM_KEYDOWN), -15);

    EXPECT_EQ(b.NotifyParent(NM_KEYDOWN), 1); // the parent's answer comes back
    b.CommandToParent(EN_CHANGE);
    ASSERT_EQ(top.commands.size(), 1u);
    // The command packs the control id into the low word and the notification code into the high
    // word.
    EXPECT_EQ(LOWORD(top.commands[0]), 602);
    EXPECT_EQ(HIWORD(top.commands[0]), EN_CHANGE);
}

TEST_F(Input, DoubleClicksComeAfterTheFirstClick) {
    QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(20, 30));
    std::vector<UINT> buttons;
    // The three left-button messages have consecutive values, down, up, double-click, so this
    // range keeps them and drops moves and capture changes.
    for (const auto& m : a.messages)
        if (m.message >= WM_LBUTTONDOWN && m.message <= WM_LBUTTONDBLCLK)
            buttons.push_back(m.message);
    ASSERT_GE(buttons.size(), 3u);
    EXPECT_EQ(buttons[0], WM_LBUTTONDOWN);
    EXPECT_EQ(buttons[1], WM_LBUTTONUP);
    EXPECT_EQ(buttons[2], WM_LBUTTONDBLCLK);
}

TEST_F(Input, AnUnhandledWheelGoesToTheParent) {
    QWheelEvent wheel(QPointF(20, 20), QPointF(a.mapToGlobal(QPoint(20, 20))), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&a, &wheel);
    ASSERT_EQ(a.count(WM_MOUSEWHEEL), 1u);
    ASSERT_EQ(top.count(WM_MOUSEWHEEL), 1u);
    const WPARAM w = top.of(WM_MOUSEWHEEL)[0].wParam;
    // HIWORD is unsigned and yields 65416 for -120; the cast to short restores the sign.
    EXPECT_EQ(static_cast<short>(HIWORD(w)), -120);
    EXPECT_EQ(LOWORD(w), MK_CONTROL);
}

TEST_F(Input, KeysArriveAsVirtualKeysAndCharacters) {
    a.SetFocus();
    QTest::keyClick(&a, Qt::Key_A);
    QTest::keyClick(&a, Qt::Key_Tab);
    QTest::keyClick(&a, Qt::Key_Home);
    const auto downs = a.of(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 3u);
    EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>('A'));
    // Qt normally uses Tab to move the focus between widgets. Here it has to reach the window as
    // an ordinary key.
    EXPECT_EQ(downs[1].wParam, static_cast<WPARAM>(VK_TAB));
    EXPECT_EQ(downs[2].wParam, static_cast<WPARAM>(VK_HOME));
    const auto chars = a.of(WM_CHAR);
    ASSERT_GE(chars.size(), 1u);
    // The virtual key is the capital letter whatever the Shift state, while the character is lower
    // case because no modifier was sent.
    EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>('a'));
    EXPECT_EQ(a.count(WM_KEYUP), 3u);
}

TEST_F(Input, FocusMovesWithSetFocus) {
    // Qt gives keyboard focus only to a widget in the active window, so activation has to come
    // first.
    top.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
    a.SetFocus();
    ASSERT_TRUE(kvrtest::processUntil([&] { return CWnd::GetFocus() == &a; }));
    // SetFocus answers the previous holder of the focus, which is a itself here.
    EXPECT_EQ(a.SetFocus(), &a);
    b.SetFocus();
    ASSERT_TRUE(kvrtest::processUntil([&] { return CWnd::GetFocus() == &b; }));
    ASSERT_GE(a.count(WM_KILLFOCUS), 1u);
    // WM_KILLFOCUS names the window that gains the focus, WM_SETFOCUS the one that loses it.
    // back() picks the latest change.
    EXPECT_EQ(a.of(WM_KILLFOCUS).back().wParam, reinterpret_cast<WPARAM>(b.GetSafeHwnd()));
    ASSERT_GE(b.count(WM_SETFOCUS), 1u);
    EXPECT_EQ(b.of(WM_SETFOCUS).back().wParam, reinterpret_cast<WPARAM>(a.GetSafeHwnd()));
}

TEST_F(Input, MouseLeaveOnlyWhenTracked) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&a, &leave);
    EXPECT_EQ(a.count(WM_MOUSELEAVE), 0u);
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, a.GetSafeHwnd(), 0};
    ASSERT_TRUE(TrackMouseEvent(&track));
    // The first leave uses up the request, so the second one produces no message.
    QApplication::sendEvent(&a, &leave);
    QApplication::sendEvent(&a, &leave);
    EXPECT_EQ(a.count(WM_MOUSELEAVE), 1u); // one per request
}

// A window that shows the hand over its left half.
class HandWnd : public RecordingWnd {
protected:
    // The position comes from the global cursor, not from the message, so a test must place
    // QCursor before it sends the move. Returning TRUE ends the search for a cursor; the base call
    // goes on to the parent.
    BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message) override {
        CPoint p;
        GetCursorPos(&p);
        ScreenToClient(&p);
        if (hit == HTCLIENT && p.x < 50) {
            ::SetCursor(LoadCursor(nullptr, IDC_HAND));
            return TRUE;
        }
        return CWnd::OnSetCursor(wnd, hit, message);
    }
};

TEST_F(Input, SetCursorChangesTheCursorOfTheWindowUnderTheMouse) {
    HandWnd hand;
    ASSERT_TRUE(hand.Create(QString(), "hand", WS_CHILD | WS_VISIBLE, CRect(10, 100, 110, 150), &top, 7));
    // The real cursor and the synthetic move must name the same spot: (10, 10) in a child at (10,
    // 100) is (20, 110) in the top window. x = 10 is in the left half, x = 80 below is not.
    QCursor::setPos(hand.mapToGlobal(QPoint(10, 10)));
    QTest::mouseMove(window, QPoint(20, 110));
    EXPECT_EQ(hand.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(top.count(WM_SETCURSOR), 0u); // handled without the default
    QCursor::setPos(hand.mapToGlobal(QPoint(80, 10)));
    QTest::mouseMove(window, QPoint(90, 110));
    EXPECT_EQ(hand.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(top.count(WM_SETCURSOR), 1u); // the default asked the parent first
    {
        // The block bounds the object's life: its destructor takes the override cursor away again.
        CWaitCursor wait;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace

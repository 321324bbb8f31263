/*
 * Checks which input an edit keeps and which it hands to its parent: keys the parent may consume,
 * wheel turns and mouse moves passed on only after a switch is set, and the colours it paints.
 * Input goes in as Qt events on the inner text widget; results are read through the Windows-style
 * calls and the parent's logs. Make must run first in each test, since the edit is created there
 * with the style under test.
 */
#include "KVRSDK/Controls/KVREdit.h"

#include "NotifyLog.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using kvrcontroltest::NotifyLog;

// A parent that also logs the mouse messages its edit passes on.
class MouseLog : public NotifyLog {
public:
    std::vector<std::pair<UINT, LPARAM>> mouse;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The wheel's distance travels in wParam and a move's position in lParam, so the log keeps
        // whichever one the tests need. The message still goes on to the base class.
        if (message == WM_MOUSEMOVE || message == WM_MOUSEWHEEL)
            mouse.emplace_back(message, message == WM_MOUSEWHEEL ? static_cast<LPARAM>(wParam) : lParam);
        return NotifyLog::WindowProc(message, wParam, lParam);
    }
};

class KVREditTest : public ::testing::Test {
protected:
    void Make(DWORD style) {
        ASSERT_TRUE(parent.Create(300, 200));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 210, 70), &parent, 1001));
        edit.TextWidget()->setFocus();
    }
    // With an empty selection, start and end are equal and either one is the caret.
    int Caret() {
        int start = 0, end = 0;
        edit.GetSel(start, end);
        return end;
    }
    MouseLog parent;
    CKVREdit edit;
};

TEST_F(KVREditTest, AParentThatTakesUpAndDownKeepsTheCaretWhileTypingWorks) {
    Make(ES_MULTILINE | ES_WANTRETURN);
    // A nonzero answer to NM_KEYDOWN consumes the key; zero lets the edit act on it, as Left and X
    // show below.
    parent.answer = [](const NMHDR& h) {
        if (h.code != NM_KEYDOWN)
            return LRESULT{0};
        const UINT key = reinterpret_cast<const NMKEY&>(h).nVKey;
        return LRESULT{key == VK_UP || key == VK_DOWN};
    };
    edit.SetWindowText("one\ntwo\nthree");
    // Offset 5 lies between the t and the w of "two": three letters, the line feed, then the t.
    // Left moves to 4, so X lands before the t.
    edit.SetSel(5, 5);
    QTest::keyClick(edit.TextWidget(), Qt::Key_Up);
    QTest::keyClick(edit.TextWidget(), Qt::Key_Down);
    EXPECT_EQ(Caret(), 5);
    QTest::keyClick(edit.TextWidget(), Qt::Key_Left);
    EXPECT_EQ(Caret(), 4);
    QTest::keyClicks(edit.TextWidget(), "X");
    EXPECT_EQ(edit.GetWindowText(), "one\nXtwo\nthree");
    EXPECT_EQ(parent.Keys(), (std::vector<UINT>{VK_UP, VK_DOWN, VK_LEFT, 'X'}));
    EXPECT_EQ(parent.notes.front().idFrom, 1001u);
    EXPECT_EQ(parent.notes.front().from, edit.GetSafeHwnd());
}

TEST_F(KVREditTest, TheWheelNeverScrollsTheEditAndReachesTheParentOnlyWhenAsked) {
    Make(ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL);
    QString lines;
    // Forty lines overflow an edit 60 pixels high, so an unwanted scroll would show in the first
    // visible line.
    for (int i = 0; i < 40; ++i)
        lines += QStringLiteral("line %1\n").arg(i);
    edit.SetWindowText(lines);
    edit.SetSel(0, 0);
    QWidget* viewport = static_cast<QPlainTextEdit*>(edit.TextWidget())->viewport();
    auto turn = [&] {
        // An angle of -240 is two notches towards the user.
        QWheelEvent wheel(QPointF(20, 20), viewport->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -240),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    };
    turn();
    EXPECT_EQ(edit.GetFirstVisibleLine(), 0);
    EXPECT_TRUE(parent.mouse.empty());
    edit.SetWheelToParent(TRUE);
    turn();
    EXPECT_EQ(edit.GetFirstVisibleLine(), 0);
    ASSERT_EQ(parent.mouse.size(), 1u);
    EXPECT_EQ(parent.mouse[0].first, static_cast<UINT>(WM_MOUSEWHEEL));
    // The distance is the signed high word; without the cast to short, -240 would read as 65296.
    EXPECT_EQ(static_cast<short>(HIWORD(static_cast<WPARAM>(parent.mouse[0].second))), -240);
}

TEST_F(KVREditTest, MouseMovesReachTheParentInItsCoordinatesWhenAsked) {
    Make(0);
    QTest::mouseMove(edit.TextWidget(), QPoint(5, 5));
    EXPECT_TRUE(parent.mouse.empty());
    edit.SetMouseMoveToParent(TRUE);
    QCursor::setPos(edit.TextWidget()->mapToGlobal(QPoint(30, 8)));
    QTest::mouseMove(edit.TextWidget(), QPoint(30, 8));
    ASSERT_FALSE(parent.mouse.empty());
    const LPARAM at = parent.mouse.back().second;
    EXPECT_EQ(GET_X_LPARAM(at), 40); // the edit sits at (10, 10) in the parent
    EXPECT_EQ(GET_Y_LPARAM(at), 18);
}

TEST_F(KVREditTest, ColoursAreBlackOnWhiteUntilChanged) {
    Make(0);
    // The point (190, 30) lies near the right edge, clear of the short text set later, so it shows
    // the background alone.
    EXPECT_EQ(kvrcontroltest::Shot(edit).pixelColor(190, 30), QColor(255, 255, 255));
    edit.SetBkColor(RGB(252, 246, 228));
    edit.SetTextColor(RGB(128, 0, 0));
    EXPECT_EQ(edit.GetBkColor(), RGB(252, 246, 228));
    edit.SetWindowText("Name");
    const QImage shot = kvrcontroltest::Shot(edit, "edit.png");
    EXPECT_EQ(shot.pixelColor(190, 30), QColor(252, 246, 228));
    EXPECT_EQ(edit.TextWidget()->palette().color(QPalette::Text), QColor(128, 0, 0));
    EXPECT_EQ(edit.GetFont().pixelSize(), 11);
}

} // namespace

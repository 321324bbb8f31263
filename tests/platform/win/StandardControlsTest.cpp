// The edit, date picker and combo box stand-ins: text typed or set, the
// notifications they send and the hooks derived controls use.
#include "platform/win/ComboBox.h"
#include "platform/win/DateTimeCtrl.h"
#include "platform/win/Edit.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A parent that logs WM_COMMAND codes and WM_NOTIFY codes of its children.
class LogParent : public CWnd {
public:
    // Notification codes in the order they arrived. The sender's id is not kept, so a test that
    // needs exact counts clears the log just before the step it measures.
    std::vector<WORD> commands;
    std::vector<UINT> notifies;
    QDateTime lastDate;

protected:
    // A WM_COMMAND from a control carries the notification code in the high word of wParam and the
    // control's id in the low word. TRUE marks the command as handled.
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(HIWORD(wParam));
        return TRUE;
    }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
        // Each WM_NOTIFY structure begins with an NMHDR, so the code can be read before the full
        // type is known.
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        notifies.push_back(header->code);
        // The cast to the larger structure holds for this code only, as other notifications carry
        // other data behind the header.
        if (header->code == DTN_DATETIMECHANGE)
            lastDate = reinterpret_cast<const NMDATETIMECHANGE*>(lParam)->st;
        *result = 0;
        return TRUE;
    }
};

// googletest builds a new fixture for each test, so every test starts with its own parent and
// empty logs.
class StandardControls : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, QString(), "parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200),
                                    nullptr, 0));
    }
    LogParent parent;
};

TEST_F(StandardControls, EditsReportTypedTextAndSetTextAsWindowsDoes) {
    // A single-line edit answers SetWindowText with one command, a multi-line edit with none.
    // Typed keys are reported by both.
    struct Case {
        DWORD style;
        size_t changesForSetText;
    };
    for (const Case c : {Case{0, 1}, Case{ES_MULTILINE | ES_WANTRETURN, 0}}) {
        // The edit lives for one pass only, so the next pass can create its own under the same
        // parent and id.
        CEdit edit;
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | c.style, CRect(0, 0, 200, 60), &parent, 7));
        // Drops whatever creation sent, so that the count below belongs to SetWindowText alone.
        parent.commands.clear();
        edit.SetWindowText("set");
        EXPECT_EQ(parent.commands.size(), c.changesForSetText) << c.style;
        // The qualified call goes past any override in CEdit and reads the text as the base class
        // knows it.
        EXPECT_EQ(edit.CWnd::GetWindowText(), "set");
        // Leaves nothing selected and the caret behind "set". The typed letters are therefore
        // appended instead of replacing the text.
        edit.SetSel(-1, -1);
        parent.commands.clear();
        edit.TextWidget()->setFocus();
        QTest::keyClicks(edit.TextWidget(), "ab");
        EXPECT_EQ(edit.GetWindowText(), "setab");
        EXPECT_EQ(edit.CWnd::GetWindowText(), "setab"); // CWnd's text follows the field
        // One code for each key. The log was cleared before setFocus, so this also shows that
        // gaining the focus adds no command.
        EXPECT_EQ(parent.commands, (std::vector<WORD>{EN_CHANGE, EN_CHANGE}));
        int start = -1, end = -1;
        // The range takes in its start and leaves out its end: 1 to 3 of "setab" is "et".
        // ReplaceSel then puts "X" in its place, which gives "sXab".
        edit.SetSel(1, 3);
        edit.GetSel(start, end);
        EXPECT_EQ(start, 1);
        EXPECT_EQ(end, 3);
        edit.ReplaceSel("X");
        EXPECT_EQ(edit.GetWindowText(), "sXab");
    }
}

TEST_F(StandardControls, CueBannerShowsOnlyWhileTheEditHasNoFocus) {
    // Qt gives a widget the keyboard focus only in the active window, so without this wait the
    // SetFocus calls below might change nothing.
    parent.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    // The second edit is there to take the focus away from the first.
    CEdit edit, other;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 20), &parent, 7));
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 200, 50), &parent, 8));
    edit.SetCueBanner("hint");
    auto* field = qobject_cast<QLineEdit*>(edit.TextWidget());
    ASSERT_NE(field, nullptr);
    // The hint is already visible before the edit has ever had the focus, and stays out of the way
    // only while it has it.
    EXPECT_EQ(field->placeholderText(), "hint");
    edit.SetFocus();
    EXPECT_TRUE(field->placeholderText().isEmpty());
    other.SetFocus();
    EXPECT_EQ(field->placeholderText(), "hint");
}

// An edit in cream and red, as a derived edit answers its colours.
class ColouredEdit : public CEdit {
protected:
    // Fills in both colours and returns TRUE to have them used.
    BOOL CtlColor(COLORREF* text, COLORREF* back) override {
        *text = RGB(128, 0, 0);
        *back = RGB(252, 246, 228);
        return TRUE;
    }
};

TEST_F(StandardControls, AnEditPaintsInTheColoursItAnswers) {
    ColouredEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 24), &parent, 8));
    // The edit holds no text, so a pixel near its right end at mid height shows the plain
    // background. The text colour has no pixel to sample and is read from the palette instead.
    const QImage shot = edit.grab().toImage();
    EXPECT_EQ(shot.pixelColor(90, 12), QColor(252, 246, 228));
    EXPECT_EQ(edit.TextWidget()->palette().color(QPalette::Text), QColor(128, 0, 0));
}

// A multi-line edit that counts the presses its handler sees.
class PressCountingEdit : public CEdit {
public:
    int presses = 0;

protected:
    // Counts first and then passes the press on. The base call is what lets the test see the
    // handler and the default caret placement work together.
    void OnLButtonDown(UINT flags, CPoint point) override {
        ++presses;
        CEdit::OnLButtonDown(flags, point);
    }
};

TEST_F(StandardControls, MouseAndWheelOverAMultiLineTextAreaReachTheHandlersFirst) {
    PressCountingEdit edit;
    ASSERT_TRUE(
        edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_VSCROLL, CRect(0, 0, 200, 60), &parent, 11));
    // Forty lines are far more than fit into 60 pixels, so the wheel has something to scroll.
    QString lines;
    for (int i = 0; i < 40; ++i)
        lines += QStringLiteral("line %1\n").arg(i);
    edit.SetWindowText(lines);
    // A QPlainTextEdit gets its mouse and wheel events through its viewport, so the test sends
    // them there. The cast relies on ES_MULTILINE having chosen that widget class.
    QWidget* viewport = static_cast<QPlainTextEdit*>(edit.TextWidget())->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(30, 5));
    EXPECT_EQ(edit.presses, 1);
    int start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_LT(end, 8); // the default handling placed the caret on the first line
    // Qt counts 120 units for one wheel notch, and a negative y turns towards the user. This is
    // two notches down.
    QWheelEvent wheel(QPointF(20, 20), viewport->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    EXPECT_GT(edit.GetFirstVisibleLine(), 0); // the default handling scrolls
}

TEST_F(StandardControls, TheDatePickerReportsTypedDatesButNotSetOnes) {
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 160, 24), &parent, 9));
    ASSERT_TRUE(picker.SetFormat("dd.MM.yyyy"));
    ASSERT_TRUE(picker.SetTime(QDateTime(QDate(1980, 5, 17), QTime(0, 0))));
    // Creation, SetFormat and SetTime have all run by now, and none of them may notify the parent.
    EXPECT_TRUE(parent.notifies.empty());
    QDateTime time;
    ASSERT_TRUE(picker.GetTime(&time));
    EXPECT_EQ(time.date(), QDate(1980, 5, 17));

    picker.DateWidget()->setFocus();
    // With the year section selected, the digits replace the year and leave 17 May as it was.
    picker.DateWidget()->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(picker.DateWidget(), "1990");
    EXPECT_EQ(picker.DateWidget()->date(), QDate(1990, 5, 17));
    // The number of notifications for four digits is left open. Only the last one has to carry the
    // finished date.
    ASSERT_FALSE(parent.notifies.empty());
    EXPECT_EQ(parent.notifies.back(), DTN_DATETIMECHANGE);
    EXPECT_EQ(parent.lastDate.date(), QDate(1990, 5, 17));
    // An invalid date and time is refused.
    EXPECT_FALSE(picker.SetTime(QDateTime()));

    DATETIMEPICKERINFO info{};
    picker.GetDateTimePickerInfo(&info);
    // The picker is 160 wide, so a left edge beyond 80 puts the button in the right half.
    const CRect button(info.rcButton);
    EXPECT_GT(button.Width(), 0);
    EXPECT_LE(button.right, 160);
    EXPECT_GT(button.left, 80); // at the right end
}

class MoveCountingPicker : public CDateTimeCtrl {
public:
    std::vector<CPoint> moves;

protected:
    void OnMouseMove(UINT flags, CPoint point) override {
        moves.push_back(point);
        CDateTimeCtrl::OnMouseMove(flags, point);
    }
};

TEST_F(StandardControls, MouseMovesOverTheDatePickersTextReachItsHandler) {
    MoveCountingPicker picker;
    ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 170, 34), &parent, 9));
    // The mouse is over the line edit inside the date widget, not over the picker itself, so the
    // move has to be passed up from that inner field.
    auto* text = picker.DateWidget()->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    const QPoint at(8, 6);
    QTest::mouseMove(text, at);
    // Exactly one entry: the move must neither get lost in the inner field nor be handled twice.
    ASSERT_EQ(picker.moves.size(), 1u);
    // The handler expects the picker's own coordinates, so the field's offset inside the picker is
    // added to (8, 6). The picker's place in the parent, (10, 10), must not enter.
    EXPECT_EQ(picker.moves[0], CPoint(text->mapTo(&picker, at)));
}

TEST_F(StandardControls, TheComboBoxKeepsItsEntriesAndReportsAChoice) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 120, 24), &parent, 10));
    EXPECT_EQ(combo.AddString("one"), 0);
    EXPECT_EQ(combo.AddString("three"), 1);
    // Inserting at 1 pushes "three" from index 1 to 2, which is why SetCurSel(2) selects it below.
    EXPECT_EQ(combo.InsertString(1, "two"), 1);
    // Index 9 lies outside a list of three, so nothing is inserted.
    EXPECT_EQ(combo.InsertString(9, "x"), CB_ERR);
    EXPECT_EQ(combo.SetCurSel(2), 2);
    QString text;
    combo.GetLBText(1, text);
    EXPECT_EQ(text, "two");
    EXPECT_EQ(combo.GetWindowText(), "three");
    EXPECT_TRUE(parent.commands.empty()); // a choice by the program is not announced
    // The up key moves the choice from 2 to 1. As a user's action it is announced, once, and
    // taking the focus adds no command of its own.
    combo.ComboWidget()->setFocus();
    QTest::keyClick(combo.ComboWidget(), Qt::Key_Up);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(parent.commands, std::vector<WORD>{CBN_SELCHANGE});
    EXPECT_EQ(combo.DeleteString(5), CB_ERR);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
}

} // namespace

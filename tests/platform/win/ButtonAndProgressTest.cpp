// The push button and progress bar stand-ins: a click reaches the parent as
// BN_CLICKED, the caption follows the window text, and the progress position
// stays inside the 16-bit range as Windows keeps it.
#include "platform/win/Button.h"
#include "platform/win/ProgressCtrl.h"

#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Records the wParam of each command it receives; returning TRUE reports the command as handled.
class CommandParent : public CWnd {
public:
    std::vector<WPARAM> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(wParam);
        return TRUE;
    }
};

class ButtonAndProgress : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here keeps the test body from running, so the tests can rely on the
        // parent window being there.
        ASSERT_TRUE(parent.CreateEx(0, QString(), "parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 100),
                                    nullptr, 0));
    }
    CommandParent parent;
};

TEST_F(ButtonAndProgress, AClickedButtonTellsItsParentAndShowsItsCaption) {
    CButton button;
    ASSERT_TRUE(button.Create("Cancel", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 31), &parent, 409));
    ASSERT_NE(button.ButtonWidget(), nullptr);
    EXPECT_EQ(button.ButtonWidget()->text(), "Cancel");
    // CRect takes left, top, right and bottom, so the size is 110 - 10 = 100 by 31 - 10 = 21.
    EXPECT_EQ(button.ButtonWidget()->size(), QSize(100, 21));

    QTest::mouseClick(button.ButtonWidget(), Qt::LeftButton, {}, QPoint(50, 10));
    ASSERT_EQ(parent.commands.size(), 1u);
    // The low word carries the control's id and the high word the notification code.
    EXPECT_EQ(LOWORD(parent.commands[0]), 409);
    EXPECT_EQ(HIWORD(parent.commands[0]), BN_CLICKED);

    // A press that leaves the button before the release is no click.
    QTest::mousePress(button.ButtonWidget(), Qt::LeftButton, {}, QPoint(50, 10));
    // The point lies outside the 100 by 21 button, so the number of commands must stay at 1.
    QTest::mouseRelease(button.ButtonWidget(), Qt::LeftButton, {}, QPoint(300, 60));
    EXPECT_EQ(parent.commands.size(), 1u);

    button.SetWindowText("Stop");
    EXPECT_EQ(button.ButtonWidget()->text(), "Stop");
    QFont font = button.GetFont();
    font.setPixelSize(17);
    button.SetFont(font);
    EXPECT_EQ(button.ButtonWidget()->font().pixelSize(), 17);
}

TEST_F(ButtonAndProgress, TheProgressPositionStaysInsideTheRange) {
    struct Case {
        const char* name;
        WORD lower, upper;
        int position;
        int shown;      // GetPos
        int barMaximum; // what the Qt bar shows
        int barValue;
    };
    // A position outside the range moves to the nearer end: 15 in 0 to 10 becomes 10, and 2 in 5
    // to 10 becomes 5. QProgressBar shows a busy animation when minimum and maximum are both 0, so
    // for an empty range the bar gets a maximum of 1 and a value of 0.
    const Case cases[] = {
        {"inside", 0, 100, 40, 40, 100, 40},
        {"beyond the range: full", 0, 10, 15, 10, 10, 10},
        {"below the range: empty", 5, 10, 2, 5, 10, 5},
        {"the whole 16 bits", 0, 65535, 65535, 65535, 65535, 65535},
        {"an empty range: an empty bar, not a busy one", 0, 0, 7, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProgressCtrl progress;
        ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 180, 19), &parent, 410));
        // The range is set first so that the position is limited by it.
        progress.SetRange(c.lower, c.upper);
        progress.SetPos(c.position);
        EXPECT_EQ(progress.GetPos(), c.shown);
        EXPECT_EQ(progress.BarWidget()->maximum(), c.barMaximum);
        EXPECT_EQ(progress.BarWidget()->value(), c.barValue);
    }
}

TEST_F(ButtonAndProgress, ANarrowerRangeMovesThePositionIn) {
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 180, 19), &parent, 410));
    progress.SetRange(0, 100);
    // SetPos returns the previous position, which is 0 for a new bar.
    EXPECT_EQ(progress.SetPos(80), 0);
    // Position 80 no longer fits, so narrowing the range alone must pull it to 50 without another
    // SetPos.
    progress.SetRange(0, 50);
    EXPECT_EQ(progress.GetPos(), 50);
    // Starting from -1 makes it visible that GetRange fills in both ends.
    int lower = -1, upper = -1;
    progress.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 50);
}

} // namespace

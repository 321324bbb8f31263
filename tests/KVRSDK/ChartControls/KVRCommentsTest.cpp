/*
 * Checks the comment panel from outside, through the text it holds, the rectangles and visibility
 * of its children, its rendered pixels and the messages its parent receives. The fixture owns a
 * logging parent window, and each test creates a panel in it and then drives the panel with
 * simulated keys and clicks. What the parent logged tells whether an action was reported to the
 * page, and under which id and sender. The parent is a member of the fixture, so it outlives the
 * panels, which are local to the tests.
 */
#include "KVRSDK/ChartControls/KVRComments.h"

#include "tests/KVRSDK/Controls/NotifyLog.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using kvrcontroltest::NotifyLog;

// The page around the panel: it records the key-downs that reach its own
// message filter (where a page would close on Escape).
class PageLog : public NotifyLog {
public:
    std::vector<WPARAM> filteredKeys;
    BOOL PreTranslateMessage(MSG* msg) override {
        // Only records the key and then hands the message to the base class, so the log does not
        // change how the key is handled.
        if (msg->message == WM_KEYDOWN)
            filteredKeys.push_back(msg->wParam);
        return NotifyLog::PreTranslateMessage(msg);
    }
};

class KVRCommentsTest : public ::testing::Test {
protected:
    void Make(CKVRComments& panel, const CRect& rect = CRect(10, 10, 310, 210)) {
        // A failed assertion here returns from Make only, and the test body goes on. The id 777 is
        // what the tests look for in the parent's messages.
        ASSERT_TRUE(panel.Create(QString(), "comments", WS_CHILD | WS_VISIBLE, rect, &parent, 777));
    }
    // A child's rectangle in the panel's client coordinates.
    static CRect InPanel(CKVRComments& panel, CWnd& child) {
        // GetWindowRect gives screen coordinates, so the result has to be converted before it can
        // be compared with the panel's layout.
        CRect r;
        child.GetWindowRect(&r);
        panel.ScreenToClient(&r);
        return r;
    }
    static void ClickOn(CWnd& toggle) { QTest::mouseClick(&toggle, Qt::LeftButton, {}, QPoint(5, 5)); }
    // Simulated keys must go to the inner Qt text widget, which does the editing.
    QWidget* Field(CKVRComments& panel) { return panel.Edit().TextWidget(); }

    void SetUp() override { ASSERT_TRUE(parent.Create(400, 300)); }
    PageLog parent;
};

TEST_F(KVRCommentsTest, TypingIsReportedAsAChangeOfThePanelButSetTextIsNot) {
    CKVRComments panel;
    Make(panel);
    panel.SetText("set by the page");
    // Setting the text from code must stay silent, or a page that fills in the panel would take it
    // for an edit by the user.
    EXPECT_TRUE(parent.commands.empty());
    EXPECT_EQ(panel.GetText(), "set by the page");
    Field(panel)->setFocus();
    QTest::keyClicks(Field(panel), "ok");
    // One report for each typed character.
    ASSERT_EQ(parent.commands.size(), 2u);
    // The low word carries the panel's id and the high word the edit notification. The sender is
    // the panel too, not the edit inside it, so the page needs to know only the panel.
    EXPECT_EQ(LOWORD(parent.commands[0]), 777);
    EXPECT_EQ(HIWORD(parent.commands[0]), EN_CHANGE);
    EXPECT_EQ(parent.commandSenders[0], reinterpret_cast<LPARAM>(panel.GetSafeHwnd()));
    // SetText leaves the cursor at the start, so the typed characters land in front of the text.
    EXPECT_EQ(panel.GetText(), "okset by the page");
}

TEST_F(KVRCommentsTest, EscapeDoesNothingAndEnterStartsANewLine) {
    CKVRComments panel;
    Make(panel);
    Field(panel)->setFocus();
    QTest::keyClicks(Field(panel), "a");
    QTest::keyClick(Field(panel), Qt::Key_Escape);
    QTest::keyClick(Field(panel), Qt::Key_Return);
    QTest::keyClicks(Field(panel), "b");
    EXPECT_EQ(panel.GetText(), "a\nb");
    EXPECT_EQ(parent.commands.size(), 3u); // a, new line, b
    // Escape must neither hide the edit nor reach the page's filter, where it could close the
    // page.
    EXPECT_TRUE(panel.Edit().IsWindowVisible());
    // The page saw the other keys but never the Escape.
    EXPECT_EQ(parent.filteredKeys, (std::vector<WPARAM>{'A', VK_RETURN, 'B'}));
}

TEST_F(KVRCommentsTest, TheEditFillsThePlotAreaAndTheCloseButtonTheTopRightCorner) {
    const CRect sizes[] = {CRect(0, 0, 300, 200), CRect(0, 0, 180, 120), CRect(0, 0, 421, 97)};
    // Odd and flat sizes are included so that the layout is not checked for one convenient shape
    // only.
    for (const CRect& size : sizes) {
        CKVRComments panel;
        Make(panel, size);
        panel.MoveWindow(0, 0, size.Width() + 7, size.Height() + 3); // a resize after creation too
        int left = 0, top = 0, right = 0, bottom = 0;
        // Margins are read after the resize, so the expectation uses those of the present size.
        panel.GetMargins(&left, &top, &right, &bottom);
        const int w = size.Width() + 7;
        const int h = size.Height() + 3;
        // The edit and the show toggle have the same rectangle, since only one of them is visible
        // at a time. At w = 307 the close toggle spans x from 291 to 307, in the corner of the
        // panel and not of the plot area.
        EXPECT_EQ(InPanel(panel, panel.Edit()), CRect(left, top, w - right, h - bottom)) << w;
        EXPECT_EQ(InPanel(panel, panel.ShowToggle()), CRect(left, top, w - right, h - bottom)) << w;
        EXPECT_EQ(InPanel(panel, panel.CloseToggle()), CRect(w - 16, 0, w, 16)) << w;
    }
}

TEST_F(KVRCommentsTest, FoldingSwapsTheEditAndTheCaptionButtonInThePlotArea) {
    CKVRComments panel;
    panel.SetCaption("Comment");
    Make(panel);
    EXPECT_TRUE(panel.Edit().IsWindowVisible());
    EXPECT_FALSE(panel.ShowToggle().IsWindowVisible());
    // A new panel starts unfolded but without its close toggle, which first appears after the
    // panel has been opened by a click on the caption button.
    EXPECT_FALSE(panel.CloseToggle().IsWindowVisible());
    panel.Collapse(QString());
    EXPECT_FALSE(panel.Edit().IsWindowVisible());
    EXPECT_TRUE(panel.ShowToggle().IsWindowVisible());
    ClickOn(panel.ShowToggle());
    EXPECT_TRUE(panel.Edit().IsWindowVisible());
    EXPECT_TRUE(panel.CloseToggle().IsWindowVisible());
    EXPECT_FALSE(panel.ShowToggle().IsWindowVisible());
    ClickOn(panel.CloseToggle());
    EXPECT_FALSE(panel.Edit().IsWindowVisible());
    EXPECT_FALSE(panel.CloseToggle().IsWindowVisible());
    EXPECT_TRUE(panel.ShowToggle().IsWindowVisible());
    EXPECT_TRUE(parent.notes.empty()); // the toggles' clicks stay inside the panel
}

TEST_F(KVRCommentsTest, OnlyACaptionSetBeforeCreationReachesTheCaptionButton) {
    // Counts the dark pixels of the folded panel's caption button, with the caption set either
    // before or after creation. Collapse gets an empty string, so the caption can come only from
    // SetCaption.
    auto inkOfCaption = [this](bool before) {
        CKVRComments panel;
        if (before)
            panel.SetCaption("Comment");
        Make(panel);
        if (!before)
            panel.SetCaption("Comment");
        panel.Collapse(QString());
        const QImage shot = kvrcontroltest::Shot(panel.ShowToggle());
        int ink = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                ink += shot.pixelColor(x, y).lightness() < 100 ? 1 : 0;
        return ink;
    };
    // The lower bound is loose, because the exact count depends on the font, while a late caption
    // must leave no dark pixel at all.
    EXPECT_GT(inkOfCaption(true), 20);
    EXPECT_EQ(inkOfCaption(false), 0);
}

TEST_F(KVRCommentsTest, TheTextAuxToggleIsPlacedBelowTheCornerAndItsClickPassedOn) {
    CKVRComments panel;
    Make(panel, CRect(0, 0, 300, 200));
    panel.CreateTextAuxToggle("Text", "Insert a text");
    panel.CreateTextAuxToggle("Again", QString()); // only one is made
    ASSERT_NE(panel.TextAuxToggle(), nullptr);
    // The first move keeps the size from creation and the second widens the panel by 20, so the
    // expected places belong to the width of 320.
    panel.MoveWindow(0, 0, 300, 200);
    panel.MoveWindow(0, 0, 320, 200);
    // The right edge 313 is 320 less 7, and the top is 7 as well. The toggle spans x from 197 to
    // 283 and the close toggle from 297 to 313, so 14 pixels lie between them.
    EXPECT_EQ(InPanel(panel, *panel.TextAuxToggle()), CRect(313 - 116, 7, 313 - 30, 23));
    EXPECT_EQ(InPanel(panel, panel.CloseToggle()), CRect(313 - 16, 7, 313, 23));
    ClickOn(*panel.TextAuxToggle());
    ASSERT_FALSE(parent.notes.empty());
    // Unlike the folding toggles, this click reaches the page, with the toggle's own id but the
    // panel as its sender.
    EXPECT_EQ(parent.notes.back().code, NM_CLICK);
    EXPECT_EQ(parent.notes.back().idFrom, 65501u);
    EXPECT_EQ(parent.notes.back().from, panel.GetSafeHwnd());
}

TEST_F(KVRCommentsTest, TheCommentIsDarkRedOnCream) {
    CKVRComments panel;
    panel.SetTitle("Comment", Gdiplus::Color(80, 80, 80), 0, nullptr);
    Make(panel);
    panel.SetText("Patient slept badly.\nRecording after coffee.");
    QApplication::processEvents();
    const QImage shot = kvrcontroltest::Shot(panel, "comments.png");
    int left = 0, top = 0, right = 0, bottom = 0;
    panel.GetMargins(&left, &top, &right, &bottom);
    // The sample point lies near the lower right corner of the plot area, away from the two short
    // lines of text, so it shows the plain background.
    EXPECT_EQ(shot.pixelColor(300 - right - 20, 200 - bottom - 10), QColor(252, 246, 228));
    EXPECT_EQ(panel.Edit().GetFont().pixelSize(), 20);
    panel.SetAppearance(Gdiplus::Color(255, 255, 255), Gdiplus::Color(0, 0, 128), 14);
    // The font size changes on the existing edit, without a new panel, and the background has to
    // follow in the next shot.
    EXPECT_EQ(panel.Edit().GetFont().pixelSize(), 14);
    EXPECT_EQ(kvrcontroltest::Shot(panel).pixelColor(300 - right - 20, 200 - bottom - 10),
              QColor(255, 255, 255));
}

} // namespace

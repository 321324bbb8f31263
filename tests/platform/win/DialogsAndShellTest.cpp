/*
 * Exercises message boxes, tool tips, dropped files and screen metrics without a user at the
 * screen. A script answers the message boxes, tool tip and drop events are handed straight to the
 * windows, and a scope object replaces the screen size. Script, default caption and screen size
 * are set outside the test's own windows, so each is put back before its test ends.
 */
#include "RecordingWnd.h"
#include "platform/win/DropFiles.h"
#include "platform/win/MessageBox.h"
#include "platform/win/SystemMetrics.h"
#include "platform/win/ToolTipCtrl.h"

#include <QApplication>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QTest>
#include <QToolTip>
#include <QUrl>
#include <gtest/gtest.h>
#include <thread>

namespace {

using kvrtest::RecordingWnd;

// Answers each message box with one fixed value and keeps the requests in order. The installed
// script holds a pointer to this object, so the object must stay in place until its destructor
// removes the script.
class ScriptedMessageBox {
public:
    explicit ScriptedMessageBox(int answer) {
        platform::setMessageBoxScript([this, answer](const platform::MessageBoxRequest& r) {
            shown.push_back(r);
            return answer;
        });
    }
    ~ScriptedMessageBox() { platform::setMessageBoxScript({}); }
    std::vector<platform::MessageBoxRequest> shown;
};

TEST(MessageBoxes, TheScriptAnswersAndSeesWhatWouldBeShown) {
    ScriptedMessageBox script(IDYES);
    platform::setMessageBoxDefaultCaption("Quorvane");
    RecordingWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, QString(), "o", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(MessageBox(&owner, "Restart now?", "Caption", MB_YESNO | MB_ICONQUESTION), IDYES);
    // The answer is IDYES even for a box that has only an OK button, as the script replaces the
    // choice altogether.
    EXPECT_EQ(AfxMessageBox("No printer", MB_OK | MB_ICONERROR), IDYES);
    int fromWorker = 0;
    // The main thread is blocked in join while the worker asks, so the call must be answered
    // without help from the main thread's event loop. The join also makes it correct to read
    // fromWorker and the recorded requests afterwards.
    std::thread([&] { fromWorker = AfxMessageBox("From a worker"); }).join();
    EXPECT_EQ(fromWorker, IDYES);
    ASSERT_EQ(script.shown.size(), 3u);
    EXPECT_EQ(script.shown[0].owner, &owner);
    EXPECT_EQ(script.shown[0].text, "Restart now?");
    EXPECT_EQ(script.shown[0].caption, "Caption");
    // The type combines buttons and icon in one number; the masks pick out one group at a time.
    EXPECT_EQ(script.shown[0].type & MB_TYPEMASK, MB_YESNO);
    EXPECT_EQ(script.shown[1].caption, "Quorvane"); // no caption: the application title
    EXPECT_EQ(script.shown[1].type & MB_ICONMASK, MB_ICONERROR);
    platform::setMessageBoxDefaultCaption(QString());
}

TEST(ToolTips, ToolsShowTheirTextWhileActive) {
    RecordingWnd parent, tool;
    ASSERT_TRUE(parent.CreateEx(0, QString(), "p", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    ASSERT_TRUE(
        tool.Create(QString(), "KVRToggle", WS_CHILD | WS_VISIBLE, CRect(0, 0, 24, 24), &parent, 65501));
    CToolTipCtrl tips;
    EXPECT_FALSE(tips.AddTool(&tool, "Print")); // not created yet
    ASSERT_TRUE(tips.Create(&parent, TTS_ALWAYSTIP));
    ASSERT_TRUE(tips.AddTool(&tool, "Print"));
    EXPECT_EQ(tool.toolTip(), "Print");
    tips.UpdateTipText("Print the page", &tool);
    EXPECT_EQ(tool.toolTip(), "Print the page");
    // Switching off clears the tip on the window, but the control keeps the text, so GetText still
    // returns it and it can be shown again later.
    tips.Activate(FALSE);
    EXPECT_TRUE(tool.toolTip().isEmpty());
    EXPECT_EQ(tips.GetText(&tool), "Print the page");
    // Switched on again first, so that the empty tip below is the result of DestroyWindow and not
    // of the earlier Activate(FALSE).
    tips.Activate(TRUE);
    tips.DestroyWindow();
    EXPECT_TRUE(tool.toolTip().isEmpty());
}

TEST(ToolTips, RectangleToolsShowWhereTheMouseRests) {
    RecordingWnd pane;
    ASSERT_TRUE(
        pane.CreateEx(0, QString(), "pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&pane, TTS_ALWAYSTIP));
    const CRect open(4, 60, 40, 96), remove(160, 4, 196, 40);
    // Both tools belong to the same window, so the id is what tells them apart in the later calls.
    ASSERT_TRUE(tips.AddTool(&pane, "Open", &open, 702));
    ASSERT_TRUE(tips.AddTool(&pane, "Delete", &remove, 704));
    tips.UpdateTipText("Remove", &pane, 704);
    EXPECT_EQ(tips.GetText(&pane, 704), "Remove");
    // The tip shown for a rest of the mouse at a point, empty for none.
    const auto tipAt = [&pane](QPoint client) {
        QToolTip::hideText(); // goes after a short delay
        // Without this wait the tip from the previous point could still be visible and be taken
        // for the answer at this one.
        EXPECT_TRUE(kvrtest::processUntil([] { return !QToolTip::isVisible(); }));
        // Sent directly, the event stands in for the mouse resting there, so no real pointer or
        // hover delay is involved.
        QHelpEvent help(QEvent::ToolTip, client, pane.mapToGlobal(client));
        QApplication::sendEvent(&pane, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    struct Case {
        QPoint at;
        QString tip;
    };
    // Point (10, 70) lies in the "Open" rectangle, 4 to 40 across and 60 to 96 down. Point (170,
    // 10) lies in the other one, and (100, 50) is in neither.
    for (const Case& c : {Case{{10, 70}, "Open"}, Case{{170, 10}, "Remove"}, Case{{100, 50}, QString()}})
        EXPECT_EQ(tipAt(c.at), c.tip) << c.at.x();

    // Removed and added again with a new place, as a layout does.
    tips.DelTool(&pane, 702);
    EXPECT_EQ(tipAt({10, 70}), QString());
    const CRect moved(50, 60, 90, 96);
    ASSERT_TRUE(tips.AddTool(&pane, "Open", &moved, 702));
    EXPECT_EQ(tipAt({60, 70}), "Open");

    // Moved in place, as a paint does; an unknown tool is not created.
    const CRect again(100, 60, 140, 96);
    tips.SetToolRect(&pane, 702, &again);
    // The old point must go quiet when the tool moves: x = 60 is outside 100 to 140, while x = 110
    // is inside.
    EXPECT_EQ(tipAt({60, 70}), QString());
    EXPECT_EQ(tipAt({110, 70}), "Open");
    CRect stored;
    ASSERT_TRUE(tips.GetToolRect(&pane, 702, &stored));
    EXPECT_EQ(stored, again);
    tips.SetToolRect(&pane, 703, &again);
    EXPECT_FALSE(tips.GetToolRect(&pane, 703, &stored));
    EXPECT_EQ(tips.GetText(&pane, 703), QString());
    tips.Activate(FALSE);
    EXPECT_EQ(tipAt({110, 70}), QString());
    // As above, tips are switched on again so that the final check depends on DestroyWindow alone.
    tips.Activate(TRUE);
    tips.DestroyWindow();
    EXPECT_EQ(tipAt({110, 70}), QString());
}

class DropTarget : public RecordingWnd {
public:
    QStringList received;
    CPoint at;
    // Qt delivers drops only from a real drag; the test hands the event over.
    void receive(QEvent* e) { event(e); }

protected:
    void OnDropFiles(HDROP drop) override {
        // With this special index the call returns the number of files instead of a name.
        const UINT count = DragQueryFile(drop, kDragQueryCount, nullptr);
        for (UINT i = 0; i < count; ++i) {
            QString name;
            const UINT length = DragQueryFile(drop, i, &name);
            EXPECT_EQ(length, static_cast<UINT>(name.size()));
            received << name;
        }
        // Valid indexes run from 0 to count - 1, so count itself is one past the end and yields 0.
        EXPECT_EQ(DragQueryFile(drop, count, nullptr), 0u);
        // The point has to be read before DragFinish, which ends the use of the handle.
        DragQueryPoint(drop, &at);
        DragFinish(drop);
    }
};

TEST(DroppedFiles, ArriveAsLocalPathsWithTheClientPoint) {
    DropTarget view;
    ASSERT_TRUE(
        view.CreateEx(0, QString(), "view", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0));
    view.DragAcceptFiles(TRUE);
    EXPECT_TRUE(view.acceptDrops());
    QMimeData data;
    // The web address in the middle must be left out without leaving a gap, so the handler sees
    // two files with indexes 0 and 1.
    data.setUrls({QUrl::fromLocalFile("/tmp/a record.kvr"), QUrl("https://example.invalid/x"),
                  QUrl::fromLocalFile("/tmp/b.lz")});
    QDropEvent drop(QPointF(30, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    view.receive(&drop);
    EXPECT_EQ(view.received, (QStringList{"/tmp/a record.kvr", "/tmp/b.lz"})); // only local files
    EXPECT_EQ(view.at, CPoint(30, 40));
}

TEST(SystemMetrics, ScreenAndWorkArea) {
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), kCaptionHeight);
    CRect work;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_FALSE(work.IsRectEmpty());
    EXPECT_LE(work.Width(), GetSystemMetrics(SM_CXSCREEN));
    // With no rectangle to fill, the call reports failure.
    EXPECT_FALSE(SystemParametersInfo(SPI_GETWORKAREA, 0, nullptr, 0));
}

TEST(SystemMetrics, ATestScopeReportsItsScreenUntilItEnds) {
    // Read before any scope exists, to compare with at the end.
    const int realWidth = GetSystemMetrics(SM_CXSCREEN);
    {
        platform::ScreenMetricsScope screen(1366, 768, CRect(0, 0, 1366, 728));
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1366);
        EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
        CRect work;
        ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
        EXPECT_EQ(work, CRect(0, 0, 1366, 728));
    }
    {
        // Without a work area argument the whole screen, 800 by 600, counts as the work area.
        platform::ScreenMetricsScope screen(800, 600);
        CRect work;
        ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
        EXPECT_EQ(work, CRect(0, 0, 800, 600));
    }
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), realWidth);
}

} // namespace

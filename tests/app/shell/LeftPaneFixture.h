// The left pane in a top-level parent on the test clock, with its seams
// counted and its language switch and recording state as a test sets them.
#pragma once

#include "ShellFixture.h"

#include "app/shell/CardMetrics.h"
#include "app/shell/LeftWnd.h"

#include "KVRSDK/StartupGlobals.h"

#include "platform/win/PaintDC.h"
#include "platform/win/TimerService.h"

#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace kvrtest {

// On the card, above the photo whatever the card's height.
constexpr CPoint kOnCard(125, 2);

class TestPane : public CLeftWnd {
public:
    BOOL hideUserList = FALSE;
    BOOL recording = FALSE;
    int historyShown = 0;
    int reloads = 0;
    void ReloadList() override { ++reloads; }
    void ShowHistoryList() override { ++historyShown; }
    using CLeftWnd::OnLButtonDown;
    using CLeftWnd::OnMouseMove;

protected:
    BOOL HideUserList() const override { return hideUserList; }
    BOOL IsRecording() const override { return recording; }
};

class LeftPaneTest : public ShellTest {
protected:
    void SetUp() override {
        g_fCardHeightExpanded = 330.0f; // as start-up sets it
        g_cardHeight = g_fCardHeightClosed;
        parent.Create(QString(), QString(), WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 1000), nullptr, 0);
        ASSERT_TRUE(pane.Create(QString(), QStringLiteral("LeftWnd"), WS_CHILD | WS_VISIBLE,
                                CRect(0, 0, 250, 900), &parent, CLeftWnd::kControlId));
        parent.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    }
    void TearDown() override {
        pane.DestroyWindow();
        parent.DestroyWindow();
        g_fCardHeightExpanded = 330.0f;
        g_cardHeight = g_fCardHeightClosed;
    }
    void Resize(int w, int h) { pane.MoveWindow(0, 0, w, h); }
    CRect Child(const CWnd& child) const {
        CRect r;
        child.GetWindowRect(&r);
        pane.ScreenToClient(&r);
        return r;
    }
    // Clicks the card and runs the clock until the card stops.
    int OpenCard() {
        ClickAt(kOnCard);
        return RunCard();
    }
    int RunCard(int limitMs = 3000) {
        int ms = 0;
        while (platform::TimerService::isActive(&pane, CLeftWnd::kAnimationTimer) && ms < limitMs) {
            platform::TimerService::advance(10);
            ms += 10;
        }
        return ms;
    }
    void MoveCursor(CPoint p) {
        QCursor::setPos(pane.mapToGlobal(p.toQPoint()));
        pane.OnMouseMove(0, p);
    }
    void ClickAt(CPoint p) {
        QCursor::setPos(pane.mapToGlobal(p.toQPoint()));
        pane.OnLButtonDown(0, p);
    }
    // Puts the card at height c, moving towards the open card when between.
    void SetCard(float c) {
        g_cardHeight = c;
        pane.m_cardHeight.Set(c == g_fCardHeightClosed ? c : g_fCardHeightExpanded, c);
        pane.LayoutControls();
    }
    QImage Paint() {
        CRect client;
        pane.GetClientRect(&client);
        QImage image(client.Width(), client.Height(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        CDC dc(&painter);
        pane.PaintPane(&dc);
        painter.end();
        return image;
    }

    platform::ManualClockScope clock;
    CWnd parent;
    TestPane pane;
};

} // namespace kvrtest

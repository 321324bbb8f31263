// The view's layout for two widths, the splitter drag with its limits and
// cursor, pixel samples of the margins, grip and edge, the cloud start two
// seconds after creation, and a picture of the frame with the view.
#include "ViewFixture.h"

#include "app/shell/CardMetrics.h"
#include "app/shell/ViewLayout.h"

#include "KVRSDK/KVRRegistry.h"

#include <QTest>

namespace {

using kvrtest::ViewTest;

CRect WindowOf(CWnd& child, CWnd& parent) {
    CRect r;
    child.GetWindowRect(&r);
    parent.ScreenToClient(&r);
    return r;
}

LPARAM At(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

class TamberViewTest : public ViewTest {
protected:
    // Presses on the splitter and moves by dx in steps of `step` pixels.
    void Drag(int dx, int step) {
        const int y = view.SplitterRect().CenterPoint().y;
        int x = view.SplitterRect().left + 1;
        view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
        const int sign = dx > 0 ? 1 : -1;
        for (int moved = 0; moved < dx * sign; moved += step) {
            x += sign * step;
            view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(x, y));
        }
    }
};

TEST_F(TamberViewTest, LayoutPlacesPanesAndSplitterForBothWidths) {
    struct Case {
        int width, height;
        CRect splitter, left, sheet;
    };
    for (const Case& c : {Case{1024, 696, {204, 0, 208, 696}, {4, 4, 204, 692}, {208, 4, 1020, 692}},
                          Case{1920, 1000, {204, 0, 208, 1000}, {4, 4, 204, 996}, {208, 4, 1916, 996}}}) {
        SizeClient(c.width, c.height);
        CRect client;
        view.GetClientRect(&client);
        ASSERT_EQ(client, CRect(0, 0, c.width, c.height));
        EXPECT_EQ(view.SplitterRect(), c.splitter);
        EXPECT_EQ(WindowOf(*view.LeftPane(), view), c.left);
        EXPECT_EQ(WindowOf(*view.Sheet(), view), c.sheet);
        EXPECT_EQ(view.LeftPane()->GetDlgCtrlID(), 420);
        EXPECT_EQ(view.LeftPane()->GetWindowText(), QStringLiteral("LeftWnd"));
    }
    // A fractional width is truncated everywhere.
    const ViewLayout layout = ComputeViewLayout(1000, 600, 4.0f, 250.7f);
    EXPECT_EQ(layout.splitter, CRect(254, 0, 258, 600));
    EXPECT_EQ(layout.leftPane, CRect(4, 4, 254, 596));
    EXPECT_EQ(layout.sheet, CRect(258, 4, 995, 596));
}

TEST_F(TamberViewTest, SplitterDragStopsAtBothLimitsAndReleasesTheCapture) {
    struct Case {
        int width;
        float start;
        int dx;
        int limit;
    };
    // At 1920 the start width lies below 15 %: the first step clamps it.
    for (const Case& c : {Case{1024, 200, 300, 327}, Case{1024, 200, -100, 153}, Case{1920, 400, 600, 614},
                          Case{1920, 200, 30, 288}, Case{1920, 400, -300, 288}}) {
        SCOPED_TRACE(c.width);
        g_fLeftPaneWidth = c.start;
        SizeClient(c.width, 700);
        Drag(c.dx, 7);
        EXPECT_EQ(g_fLeftPaneWidth, static_cast<float>(c.limit));
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        EXPECT_EQ(WindowOf(*view.LeftPane(), view).Width(), c.limit);
        EXPECT_EQ(view.SplitterRect().left, 4 + c.limit);
        view.SendMessage(WM_LBUTTONUP, 0, At(0, 0));
    }
}

TEST_F(TamberViewTest, SplitterDragInsideTheLimitsFollowsTheMouseUntilRelease) {
    Drag(40, 4);
    EXPECT_EQ(CWnd::GetCapture(), &view);
    EXPECT_EQ(g_fLeftPaneWidth, 240.0f);
    view.SendMessage(WM_LBUTTONUP, 0, At(250, 300));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // Moves without a press drag nothing; a press outside the strip neither.
    view.SendMessage(WM_MOUSEMOVE, 0, At(300, 300));
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(100, 300));
    view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(150, 300));
    EXPECT_EQ(g_fLeftPaneWidth, 240.0f);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(TamberViewTest, SizingCursorOnlyOverTheStrip) {
    parent.ShowWindow(SW_SHOWNORMAL);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    struct Case {
        int x;
        Qt::CursorShape shape;
    };
    for (const Case& c : {Case{205, Qt::SizeHorCursor}, Case{204, Qt::SizeHorCursor},
                          Case{203, Qt::ArrowCursor}, Case{208, Qt::ArrowCursor}}) {
        // Client point (x, 300) of the view, in the parent's widget; the
        // cursor is the one of the window under it (a pane outside the gap).
        const QPoint inParent = view.mapTo(&parent, QPoint(c.x + 2, 300));
        QCursor::setPos(parent.mapToGlobal(inParent));
        QTest::mouseMove(&parent, inParent);
        QWidget* under = parent.childAt(inParent);
        ASSERT_NE(under, nullptr);
        EXPECT_EQ(under->cursor().shape(), c.shape) << c.x;
    }
}

TEST_F(TamberViewTest, PaintsMarginsGripAndEdge) {
    parent.ShowWindow(SW_SHOWNORMAL);
    const QImage shot = view.grab().toImage();
    shot.save("view-client.png");
    const int w = shot.width(), h = shot.height();
    ASSERT_EQ(w, 1028);
    const QColor green(190, 255, 140);
    // Client point (x, y) is at (x + 2, y + 2) of the window.
    const auto at = [&](int x, int y) { return shot.pixelColor(x + 2, y + 2); };
    EXPECT_EQ(at(1, 1), green);
    EXPECT_EQ(at(500, 1), green);
    EXPECT_EQ(at(206, 100), green);
    const int y = 696 / 2 - 5;
    for (int dot = 0; dot < 3; ++dot) {
        SCOPED_TRACE(dot);
        const int top = y + 5 * dot;
        EXPECT_EQ(at(205, top), QColor(Qt::white));
        EXPECT_EQ(at(205, top + 1), QColor(Qt::white));
        // Half-transparent black over the green, the shade right and below;
        // over the white at the top right corner.
        EXPECT_EQ(at(206, top), QColor(127, 127, 127));
        for (const QPoint& p : {QPoint(206, top + 1), QPoint(206, top + 2), QPoint(205, top + 2)})
            EXPECT_EQ(at(p.x(), p.y()), QColor(95, 127, 70)) << p.x() << "," << p.y();
        EXPECT_EQ(at(204, top), green);
        EXPECT_EQ(at(207, top + 1), green);
        EXPECT_EQ(at(205, top + 3), green);
    }
    const int mx = w / 2, my = h / 2;
    struct Line {
        int x, y;
        QColor colour;
    };
    for (const Line& l :
         {Line{mx, 0, {96, 192, 0}}, Line{mx, 1, {40, 79, 0}}, Line{0, my, {96, 192, 0}},
          Line{1, my, {60, 120, 0}}, Line{w - 1, my, {96, 192, 0}}, Line{w - 2, my, {60, 120, 0}},
          Line{mx, h - 2, {196, 207, 185}}, Line{mx, h - 1, {233, 246, 220}}})
        EXPECT_EQ(shot.pixelColor(l.x, l.y), l.colour) << l.x << "," << l.y;
}

TEST_F(TamberViewTest, CloudStartsOnceTwoSecondsAfterCreationWithTheStoredKey) {
    // The fixture's view was created before the key was stored; a second
    // view reads the key its timer finds.
    SetProductValue("CloudKey", QStringLiteral("K-123"));
    Advance(CTamberView::kCloudDelayMs - 1);
    EXPECT_TRUE(view.cloudKeys.empty());
    Advance(1);
    EXPECT_EQ(view.cloudKeys, std::vector<QString>{QStringLiteral("K-123")});
    Advance(CTamberView::kCloudDelayMs * 5);
    EXPECT_EQ(view.cloudKeys.size(), 1u);

    SetProductValue("CloudKey", QString());
    kvrtest::FakeView second;
    ASSERT_TRUE(second.CreateView(&parent));
    Advance(CTamberView::kCloudDelayMs);
    EXPECT_EQ(second.cloudKeys, std::vector<QString>{QString()});
}

TEST_F(TamberViewTest, FramePictureWithTheViewAndItsTwoEmptyPanes) {
    kvrtest::TestFrame frame(nullptr);
    ASSERT_TRUE(frame.CreateFrame(QStringLiteral("Quorvane")));
    frame.ShowWindow(SW_SHOWNORMAL);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    const QImage shot = frame.grab().toImage();
    shot.save("main-view.png");
    CRect view;
    frame.View()->GetWindowRect(&view);
    frame.ScreenToClient(&view);
    EXPECT_EQ(view.Width(), 1024 - 8);
    const QPoint origin = frame.View()->mapTo(&frame, QPoint(0, 0));
    EXPECT_EQ(shot.pixelColor(origin + QPoint(2 + 1, 2 + 1)), QColor(190, 255, 140));
    EXPECT_EQ(shot.pixelColor(origin + QPoint(2 + 100, 2 + 100)), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(origin + QPoint(2 + 500, 2 + 400)), QColor(Qt::white));
}

} // namespace

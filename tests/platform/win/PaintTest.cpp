/*
 * Checks painting on real, exposed windows: update rectangles, erasing, locking, frames drawn by
 * the window itself, and layered windows. Invalidating a window records a pending rectangle, the
 * event loop or UpdateWindow turns it into WM_PAINT, and the paint clears it. The tests look at
 * each stage through recorded messages, stored update rectangles and pixels of a grabbed image.
 * The frame tests rest on one conversion: client coordinates start inside the border and caption,
 * while Qt's widget coordinates start at the outer corner.
 */
#include "RecordingWnd.h"
#include "platform/win/PaintDC.h"

#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using kvrtest::processUntil;
using kvrtest::RecordingWnd;

// Paints its client area in one colour and remembers the update rectangles.
class PaintedWnd : public RecordingWnd {
public:
    QColor colour = Qt::blue;
    std::vector<CRect> updates;

protected:
    void OnPaint() override {
        CPaintDC dc(this);
        // Read from the paint structure while the DC is alive. The fill below covers the whole
        // client area, however small this rectangle is.
        updates.push_back(CRect(dc.m_ps.rcPaint));
        CRect client;
        GetClientRect(&client);
        dc.painter()->fillRect(client.toQRect(), colour);
    }
};

class Painting : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            top.CreateEx(0, QString(), "Top", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
        ASSERT_TRUE(child.Create(QString(), "c", WS_CHILD | WS_VISIBLE, CRect(20, 10, 120, 60), &top, 1));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
        // Lets paints left over from showing the windows arrive before the child's records are
        // cleared, so its counts start at zero. The parent's records are not cleared here.
        processUntil([] { return false; }, 5);
        child.updates.clear();
        child.messages.clear();
    }
    PaintedWnd top;
    PaintedWnd child;
};

TEST_F(Painting, OnPaintDrawsTheClientAreaAtTheChildsPlace) {
    top.colour = Qt::white;
    child.colour = QColor(255, 0, 0);
    const QImage shot = top.grab().toImage();
    EXPECT_EQ(shot.pixelColor(25, 15), QColor(255, 0, 0));
    // The child covers x 20 to 119 and y 10 to 59 of the parent, so this is its last pixel and
    // (120, 60) already belongs to the parent.
    EXPECT_EQ(shot.pixelColor(119, 59), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(120, 60), QColor(Qt::white)); // right and bottom are outside
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::white));
}

TEST_F(Painting, InvalidateRectLimitsThePaintAndEraseIsAskedFor) {
    const CRect part(10, 10, 30, 20);
    child.InvalidateRect(&part, FALSE);
    CRect pending;
    EXPECT_TRUE(child.GetUpdateRect(&pending));
    EXPECT_EQ(pending, part);
    ASSERT_TRUE(processUntil([&] { return !child.updates.empty(); }));
    CRect covering;
    // The paint may be larger than the part asked for. A union equal to the painted rectangle
    // proves that the part lies inside it.
    covering.UnionRect(part, child.updates.back());
    EXPECT_EQ(covering, child.updates.back()); // the paint covers the part asked for
    // Right and bottom are exclusive, so one is taken off each to test the last painted pixel
    // against the 100 by 50 client area.
    EXPECT_TRUE(CRect(0, 0, 100, 50).PtInRect(child.updates.back().BottomRight() - CSize(1, 1)));
    EXPECT_EQ(child.count(WM_ERASEBKGND), 0u);
    EXPECT_FALSE(child.GetUpdateRect(nullptr));

    child.Invalidate(TRUE);
    // The records still hold the paint from the first half, so the second WM_PAINT is the one that
    // may erase.
    ASSERT_TRUE(processUntil([&] { return child.count(WM_PAINT) >= 2; }));
    EXPECT_EQ(child.count(WM_ERASEBKGND), 1u);
}

TEST_F(Painting, AChildsPaintLeavesTheParentAlone) {
    top.messages.clear();
    child.Invalidate(FALSE);
    ASSERT_TRUE(processUntil([&] { return child.count(WM_PAINT) >= 1; }));
    EXPECT_EQ(top.count(WM_PAINT), 0u);
}

TEST_F(Painting, WorkerThreadsMayInvalidate) {
    // The thread is joined while this one processes no events, so Invalidate has to return without
    // waiting for the window's thread.
    std::thread([this] { child.Invalidate(FALSE); }).join();
    ASSERT_TRUE(processUntil([&] { return child.count(WM_PAINT) >= 1; }));
    for (const auto& m : child.of(WM_PAINT))
        EXPECT_EQ(m.thread, QCoreApplication::instance()->thread());
}

TEST_F(Painting, AWorkersInvalidateCoversTheClientAreaWhenItArrives) {
    child.LockWindowUpdate(); // keeps the request pending for the look below
    std::thread([this] { child.Invalidate(FALSE); }).join();
    child.MoveWindow(20, 10, 150, 80, FALSE); // grows before the request is handled
    // Delivers the worker's request after the window has grown from 100 by 50 to 150 by 80. The
    // area is worked out on arrival, so the pending rectangle has the new size.
    QCoreApplication::sendPostedEvents(&child, 0);
    CRect pending;
    EXPECT_TRUE(child.GetUpdateRect(&pending));
    EXPECT_EQ(pending, CRect(0, 0, 150, 80));
    child.UnlockWindowUpdate();
}

TEST_F(Painting, UpdateWindowPaintsAtOnce) {
    child.Invalidate(FALSE);
    child.UpdateWindow();
    // Counted with no event processing in between, so the paint happened inside UpdateWindow.
    EXPECT_EQ(child.count(WM_PAINT), 1u);
}

TEST_F(Painting, ALockedWindowPaintsOnlyAfterUnlocking) {
    ASSERT_TRUE(top.LockWindowUpdate());
    child.MoveWindow(30, 10, 80, 40);
    child.Invalidate(FALSE);
    // Twenty rounds in which a paint could arrive. The lock is on the parent, yet it holds back
    // the child as well.
    kvrtest::processUntil([] { return false; }, 20);
    EXPECT_EQ(child.count(WM_PAINT), 0u);
    top.UnlockWindowUpdate();
    ASSERT_TRUE(processUntil([&] { return child.count(WM_PAINT) >= 1; }));
}

TEST_F(Painting, APaintSentByHandDrawsNowhere) {
    child.SendMessage(WM_PAINT);
    EXPECT_EQ(child.updates.size(), 1u);
    // With no paint event behind the message, OnPaint still runs and is given the whole client
    // area.
    EXPECT_EQ(child.updates[0], CRect(0, 0, 100, 50));
}

// A top-level window that draws its own frame: green border and caption,
// white client area.
class FrameWnd : public PaintedWnd {
public:
    // Hit code and screen point of each left press in the frame, as handed to OnNcLButtonDown.
    std::vector<std::pair<UINT, CPoint>> nc;

protected:
    void OnNcPaint(CDC* dc) override {
        dc->painter()->fillRect(rect(), QColor(96, 192, 0));
        dc->painter()->fillRect(QRect(width() - 30, 7, 20, 18), QColor(48, 96, 0)); // a caption button
    }
    void OnGetMinMaxInfo(MINMAXINFO* info) override {
        info->ptMinTrackSize.x = 300;
        info->ptMinTrackSize.y = 200;
    }
    void OnNcLButtonDown(UINT hit, CPoint point) override { nc.emplace_back(hit, point); }
};

TEST(OwnFrame, ClientAreaSitsInsideTheDrawnFrame) {
    FrameWnd frame;
    frame.colour = Qt::white;
    // A border of 4 on each side and a caption of 23 leave 400 - 8 = 392 by 300 - 8 - 23 = 269,
    // with the client origin at (4, 27).
    frame.SetOwnFrame(4, 23);
    ASSERT_TRUE(frame.CreateEx(0, QString(), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300),
                               nullptr, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    CRect client;
    frame.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 392, 269));
    EXPECT_EQ(frame.minimumSize(), QSize(300, 200));

    const QImage shot = frame.grab().toImage();
    shot.save("own-frame.png");
    EXPECT_EQ(shot.pixelColor(1, 1), QColor(96, 192, 0));
    EXPECT_EQ(shot.pixelColor(3, 150), QColor(96, 192, 0));
    EXPECT_EQ(shot.pixelColor(4, 27), QColor(Qt::white));
    // The last client pixel: 4 + 392 - 1 = 395 and 27 + 269 - 1 = 295.
    EXPECT_EQ(shot.pixelColor(395, 295), QColor(Qt::white));

    CPoint origin(0, 0);
    frame.ClientToScreen(&origin);
    EXPECT_EQ(origin, CPoint(frame.mapToGlobal(QPoint(4, 27))));

    struct HitCase {
        QPoint at;
        LRESULT hit;
    };
    // Points are given in widget coordinates and mapped to the screen, because WM_NCHITTEST
    // carries screen coordinates in the two halves of lParam. The border wins over the caption at
    // (200, 1), and a point in both the right and bottom borders counts as the corner.
    for (const HitCase& c :
         {HitCase{{200, 10}, HTCAPTION}, HitCase{{1, 150}, HTLEFT}, HitCase{{398, 298}, HTBOTTOMRIGHT},
          HitCase{{200, 1}, HTTOP}, HitCase{{200, 150}, HTCLIENT}})
        EXPECT_EQ(frame.SendMessage(WM_NCHITTEST, 0,
                                    MAKELPARAM(static_cast<WORD>(frame.mapToGlobal(c.at).x()),
                                               static_cast<WORD>(frame.mapToGlobal(c.at).y()))),
                  c.hit)
            << c.at.x() << "," << c.at.y();

    // The point lies on the painted caption button, which spans x 370 to 389, but the hit test
    // still reports HTCAPTION there. A press in the frame gives non-client messages and no
    // WM_LBUTTONDOWN.
    QTest::mousePress(frame.windowHandle(), Qt::LeftButton, {}, QPoint(375, 15));
    QTest::mouseRelease(frame.windowHandle(), Qt::LeftButton, {}, QPoint(375, 15));
    ASSERT_EQ(frame.nc.size(), 1u);
    EXPECT_EQ(frame.nc[0].first, static_cast<UINT>(HTCAPTION));
    EXPECT_EQ(frame.nc[0].second, CPoint(frame.mapToGlobal(QPoint(375, 15))));
    EXPECT_EQ(frame.count(WM_NCLBUTTONUP), 1u);
    EXPECT_EQ(frame.count(WM_LBUTTONDOWN), 0u);

    QTest::mouseClick(frame.windowHandle(), Qt::LeftButton, {}, QPoint(204, 127));
    ASSERT_EQ(frame.count(WM_LBUTTONDOWN), 1u);
    // Client coordinates: 204 - 4 = 200 and 127 - 27 = 100.
    EXPECT_EQ(frame.of(WM_LBUTTONDOWN)[0].point(), CPoint(200, 100));
}

// A child window with an edge of its own: its client area, its children and
// the points it is given lie inside the edge, and the edge is painted.
class EdgedChild : public PaintedWnd {
protected:
    void OnNcPaint(CDC* dc) override { dc->painter()->fillRect(rect(), QColor(96, 192, 0)); }
};

TEST(OwnFrame, AChildWindowKeepsItsEdgeOutsideItsClientArea) {
    RecordingWnd top;
    ASSERT_TRUE(top.CreateEx(0, QString(), "Top", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    EdgedChild view;
    view.colour = Qt::white;
    // An edge of 2 and no caption shrink the 200 by 100 window to a client area of 196 by 96.
    view.SetOwnFrame(2, 0);
    ASSERT_TRUE(view.Create(QString(), "view", WS_CHILD | WS_VISIBLE, CRect(10, 20, 210, 120), &top, 5));
    PaintedWnd inner;
    ASSERT_TRUE(inner.Create(QString(), "inner", WS_CHILD | WS_VISIBLE, CRect(0, 0, 30, 30), &view, 6));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));

    CRect client, window, innerRect;
    view.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 196, 96));
    view.GetWindowRect(&window);
    view.ScreenToClient(&window);
    // Seen from the client origin, the window begins 2 pixels up and to the left and still
    // measures 200 by 100.
    EXPECT_EQ(window, CRect(-2, -2, 198, 98));
    inner.GetWindowRect(&innerRect);
    view.ScreenToClient(&innerRect);
    EXPECT_EQ(innerRect, CRect(0, 0, 30, 30));
    // Qt counts from the widget's outer corner, so the inner child placed at client (0, 0) sits at
    // (2, 2).
    EXPECT_EQ(inner.pos(), QPoint(2, 2));

    const QImage shot = view.grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 50), QColor(96, 192, 0));
    EXPECT_EQ(shot.pixelColor(199, 99), QColor(96, 192, 0));
    EXPECT_EQ(shot.pixelColor(1, 1), QColor(96, 192, 0));
    // Blue is the default colour of PaintedWnd, which the inner child keeps.
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::blue)); // the inner child
    EXPECT_EQ(shot.pixelColor(100, 50), QColor(Qt::white));

    view.messages.clear();
    // The edge width is added to aim at client point (50, 40), the position the message must
    // carry.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(2 + 50, 2 + 40));
    ASSERT_FALSE(view.of(WM_LBUTTONDOWN).empty());
    EXPECT_EQ(view.of(WM_LBUTTONDOWN).front().lParam, MAKELPARAM(50, 40));
}

TEST(OwnFrame, MinimiseAndRestoreReportTheirSizes) {
    RecordingWnd frame;
    frame.SetOwnFrame(4, 23);
    ASSERT_TRUE(frame.CreateEx(0, QString(), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300),
                               nullptr, 0));
    frame.ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(processUntil([&] { return frame.IsIconic() != FALSE; }));
    ASSERT_TRUE(processUntil([&] { return frame.of(WM_SIZE).back().wParam == SIZE_MINIMIZED; }));
    // A minimised window reports a size of zero; restoring brings back the client size 392 by 269,
    // width in the low word.
    EXPECT_EQ(frame.of(WM_SIZE).back().lParam, 0);
    frame.ShowWindow(SW_RESTORE);
    ASSERT_TRUE(processUntil([&] { return frame.of(WM_SIZE).back().wParam == SIZE_RESTORED; }));
    EXPECT_EQ(LOWORD(frame.of(WM_SIZE).back().lParam), 392);
    EXPECT_EQ(HIWORD(frame.of(WM_SIZE).back().lParam), 269);
}

TEST(LayeredWindow, ShowsThePictureFadedByTheConstantAlpha) {
    RecordingWnd splash;
    ASSERT_TRUE(splash.CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED, QString(), QString(),
                                WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    QImage picture(80, 40, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(200, 0, 0));
    picture.setPixelColor(0, 0, QColor(0, 0, 0, 0));
    ASSERT_TRUE(splash.UpdateLayeredWindow(picture, 128));
    splash.ShowWindow(SW_SHOWNORMAL);
    // The window was created 10 by 10 and takes its size from the picture.
    EXPECT_EQ(splash.size(), QSize(80, 40));
    const QImage half = splash.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    half.save("layered-window.png");
    EXPECT_NEAR(half.pixelColor(40, 20).alpha(), 128, 2);
    // The conversion to plain ARGB undoes the premultiplied alpha, so red returns to about 200
    // while alpha stays near 128. The tolerances allow for rounding.
    EXPECT_NEAR(half.pixelColor(40, 20).red(), 200, 3);
    EXPECT_EQ(half.pixelColor(0, 0).alpha(), 0);
    ASSERT_TRUE(splash.UpdateLayeredWindow(picture, 255));
    EXPECT_EQ(splash.grab().toImage().pixelColor(40, 20), QColor(200, 0, 0));
    EXPECT_EQ(splash.LayeredAlpha(), 255);
}

} // namespace

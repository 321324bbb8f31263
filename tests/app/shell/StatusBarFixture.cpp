/*
 * Sets up a status bar for tests that click and paint it, and judges its pictures by counting
 * pixels. SetUp makes the parent and the owner but not the bar, so a test can seed settings or use
 * the bar before it calls CreateBar. The recorder name and status text are globals, cleared before
 * and after each test.
 */
#include "StatusBarFixture.h"

#include "KVRSDK/StartupGlobals.h"

#include <QCoreApplication>

namespace kvrtest {

void StatusBarTest::SetUp() {
    g_languageTable.RegisterStringNames(); // every text is its id's name
    g_recorderName.clear();
    g_statusText.clear();
    ASSERT_TRUE(parent.CreateEx(0, QString(), QStringLiteral("frame"), WS_POPUP | WS_VISIBLE,
                                CRect(0, 0, kWidth, 100), nullptr, 0));
    ASSERT_TRUE(
        owner.CreateEx(0, QString(), QStringLiteral("owner"), WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
}

void StatusBarTest::TearDown() {
    g_recorderName.clear();
    g_statusText.clear();
}

void StatusBarTest::CreateBar() {
    ASSERT_TRUE(bar.CreateBar(&parent));
    bar.MoveWindow(0, 0, kWidth, kH);
}

QImage StatusBarTest::Picture() {
    return bar.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

void StatusBarTest::ClickChild(UINT id) {
    CWnd* child = Child(id);
    ASSERT_NE(child, nullptr);
    CRect rect;
    child->GetClientRect(&rect);
    const LPARAM point = MAKELPARAM(rect.Width() / 2, rect.Height() / 2);
    child->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
    child->SendMessage(WM_LBUTTONUP, 0, point);
}

int CountPixels(const QImage& picture, const QRect& area, bool (*test)(QRgb)) {
    int count = 0;
    // Clipped to the picture, because QImage::pixel must not be asked for points outside it.
    // QRect's bottom and right are inclusive, hence the <= below; an empty overlap counts 0.
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += test(picture.pixel(x, y)) ? 1 : 0;
    return count;
}

// Needs red above 90 while IsDark needs it below 80, so no pixel counts as both.
bool IsDarkRed(QRgb pixel) {
    return qRed(pixel) > 90 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool IsDark(QRgb pixel) {
    return qRed(pixel) < 80 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

// The bound is a number of rounds, not a time. The last call of done sees the effect of the final
// round.
bool ProcessUntil(const std::function<bool()>& done) {
    for (int round = 0; round < 10000; ++round) {
        if (done())
            return true;
        QCoreApplication::processEvents();
    }
    return done();
}

} // namespace kvrtest

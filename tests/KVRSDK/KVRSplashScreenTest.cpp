// The splash and notice window on the test clock: fades and their alpha,
// closing rules, clicks and the right-button hold, the auto-close timer, the
// click notification, fades of no length, premultiplication, placement in
// the work area, and pictures of the splash and of a notice for people to
// look at.
#include "KVRSDK/KVRSplashScreen.h"
#include "KVRSDK/NoticePicture.h"
#include "KVRSDK/PremultiplyAlpha.h"

#include "platform/win/SystemMetrics.h"
#include "platform/win/TimerService.h"

#include <QCoreApplication>
#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr UINT kSplashPicture = 917;
constexpr UINT kNoPicture = 920;
// The area is 1280 × 960 and does not begin at (0, 0), so a placement that left out its left and
// top edges would miss the expected coordinates.
const RECT kWorkArea{100, 50, 1380, 1010};

// A window that records the click notifications it is posted.
class ClickTargetWnd : public CWnd {
public:
    std::vector<WPARAM> clicks;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The message is recorded by its wParam alone and still goes on to CWnd, so the window
        // otherwise behaves as a plain one.
        if (message == CKVRSplashScreen::kClickMessage)
            clicks.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Packs x into the low word and y into the high word, as mouse messages carry them, so a
// coordinate must fit in 16 bits.
LPARAM PointParam(CPoint point) {
    return MAKELPARAM(point.x, point.y);
}

// Lays the picture over 8-pixel squares of two greys, so that transparent and half-transparent
// parts can be told from black or white ones in the saved file.
QImage OverCheckerboard(const QImage& premultiplied) {
    QImage result(premultiplied.size(), QImage::Format_ARGB32_Premultiplied);
    {
        // The inner scope ends the painter before the image is returned; an image should not leave
        // the function while a painter is still active on it.
        QPainter painter(&result);
        for (int y = 0; y < result.height(); y += 8)
            for (int x = 0; x < result.width(); x += 8)
                painter.fillRect(x, y, 8, 8,
                                 ((x + y) / 8) % 2 ? QColor(200, 200, 200) : QColor(120, 120, 120));
        painter.drawImage(0, 0, premultiplied);
    }
    return result;
}

// The colour value has the 0xAARRGGBB layout of a QRgb, and fromRgba keeps its alpha, which the
// plain QRgb constructor of QColor would drop. The pixels hold straight colours; multiplying by
// alpha is left to the code under test.
std::unique_ptr<Gdiplus::Bitmap> FilledBitmap(int width, int height, const Gdiplus::Color& color) {
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
    bitmap->qimage().fill(QColor::fromRgba(color.GetValue()));
    return bitmap;
}

class SplashTest : public ::testing::Test {
protected:
    // Delivers what was posted (WM_CLOSE, click notifications).
    static void Pump() { QCoreApplication::sendPostedEvents(); }
    // Posted messages are delivered before the clock moves, so that a pending WM_CLOSE starts its
    // fade at the current time and not after the advance. The second delivery brings in what the
    // timers posted on the way.
    static void Advance(std::uint64_t ms) {
        Pump();
        platform::TimerService::advance(ms);
        Pump();
    }

    BYTE Alpha() { return splash.Window().LayeredAlpha(); }
    bool TimerActive(UINT_PTR id) { return platform::TimerService::isActive(&splash.Window(), id); }
    void Mouse(UINT message, CPoint point) { splash.Window().SendMessage(message, 0, PointParam(point)); }

    // Shows the splash and runs it to the start of its fade-in.
    void ShowAndStartFade(UINT fadeInMs, UINT fadeOutMs) {
        // A failed ASSERT in a helper leaves only the helper, not the test that called it; the
        // test then runs on and fails at its own checks.
        ASSERT_TRUE(splash.Show(fadeInMs, fadeOutMs, kSplashPicture, QStringLiteral("ver. 1"), QString()));
        Advance(10); // timer 0 asked for 1 ms and runs at 10
    }
    // The extra 10 ms are needed: at 500 ms the alpha is already 255 but the step timer still
    // runs, and the next tick stops it. Tests that start here therefore have no fade under way.
    void ShowOpaque() {
        ShowAndStartFade(500, 500);
        Advance(510);
        ASSERT_EQ(Alpha(), 255);
        ASSERT_FALSE(TimerActive(CKVRSplashScreen::kTimerFadeInStep));
    }

    // Members are built in this order and destroyed in reverse, so the test clock and the screen
    // metrics are in place before the splash exists and outlast it, including any timers its
    // window still has.
    platform::ManualClockScope clock;
    platform::ScreenMetricsScope screen{1480, 1050, kWorkArea};
    CKVRSplashScreen splash;
};

TEST_F(SplashTest, FadeInReachesFullOpacityOnTime) {
    ASSERT_TRUE(splash.Show(500, 500, kSplashPicture, QStringLiteral("ver. 1"), QStringLiteral("a\nb")));
    ASSERT_TRUE(splash.WindowExists());
    EXPECT_EQ(Alpha(), 0); // present but transparent
    EXPECT_TRUE(splash.Window().IsWindowVisible());
    EXPECT_TRUE(TimerActive(CKVRSplashScreen::kTimerFadeInStart));
    Advance(10);
    EXPECT_FALSE(TimerActive(CKVRSplashScreen::kTimerFadeInStart));
    struct Step {
        std::uint64_t advanceMs;
        int alpha;      // 255 × elapsed / 500, truncated
        bool stepsLeft; // the fade-in timer still runs
    };
    // The advances add up: 0, 250, 500 and 510 ms after the fade began. At 250 ms the value is
    // 127.5, cut to 127. The last two rows differ only in the timer, which stops one tick after
    // full opacity was reached.
    const Step steps[] = {{0, 0, true}, {250, 127, true}, {250, 255, true}, {10, 255, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.advanceMs);
        Advance(step.advanceMs);
        EXPECT_EQ(Alpha(), step.alpha);
        EXPECT_EQ(TimerActive(CKVRSplashScreen::kTimerFadeInStep), step.stepsLeft);
    }
}

// After 100 of 500 ms the alpha is 255 × 100 / 500 = 51. The close drops the fade-in timer and
// starts a fade-out that counts down from 255, so the window jumps up in opacity first instead of
// continuing from 51.
TEST_F(SplashTest, CloseDuringTheFadeInFadesOutFromFullOpacity) {
    ShowAndStartFade(500, 1000);
    Advance(100);
    EXPECT_EQ(Alpha(), 51);
    splash.Close();
    Pump();
    EXPECT_FALSE(TimerActive(CKVRSplashScreen::kTimerFadeInStep));
    EXPECT_TRUE(TimerActive(CKVRSplashScreen::kTimerFadeOutStep));
    Advance(10);
    // The cut comes after the subtraction: 255 − 2.55 = 252.45 gives 252, whereas cutting 2.55 to
    // 2 first would give 253.
    EXPECT_EQ(Alpha(), 252); // 255 − 10 × 255 / 1000: back near the top
    Advance(490);
    EXPECT_EQ(Alpha(), 127);
    Advance(500);
    // Reaching zero and destroying the window are two separate ticks: at 1000 ms it is invisible
    // but still there, and the tick at 1010 ms removes it together with its surface.
    EXPECT_EQ(Alpha(), 0);
    EXPECT_TRUE(splash.WindowExists());
    Advance(10);
    EXPECT_FALSE(splash.WindowExists());
    EXPECT_EQ(splash.Surface(), nullptr); // freed with the window
}

TEST_F(SplashTest, CloseBeforeTheFadeInStartsOnlyFadesOut) {
    ASSERT_TRUE(splash.Show(500, 500, kSplashPicture, QString(), QString()));
    splash.Close();
    Pump();
    EXPECT_FALSE(TimerActive(CKVRSplashScreen::kTimerFadeInStart));
    // Starts above the largest BYTE, so the first comparison holds for whatever alpha the fade-out
    // begins with.
    int previous = 256;
    // Sixty steps of 10 ms cover the 500 ms fade and the closing tick; the bound also ends the
    // loop if the window stays. The alpha is read after the advance, so the last pass asks for it
    // when the window has already gone.
    for (int step = 0; step < 60 && splash.WindowExists(); ++step) {
        Advance(10);
        EXPECT_LE(Alpha(), previous);
        previous = Alpha();
    }
    EXPECT_FALSE(splash.WindowExists());
}

// While a window is up, Show, ShowImage and ShowTextNotice all refuse and ask the present window
// to close. The request is posted, so the fade-out timer is seen only after Pump. The 520 ms then
// cover the 500 ms fade, the closing tick and one tick to spare.
TEST_F(SplashTest, ASecondShowClosesTheFirstAndReturnsFalse) {
    ShowOpaque();
    auto notice = FilledBitmap(40, 20, Gdiplus::Color(255, 10, 20, 30));
    EXPECT_FALSE(splash.Show(500, 500, kSplashPicture, QString(), QString()));
    EXPECT_FALSE(splash.ShowImage(500, 500, notice.get(), 0));
    EXPECT_FALSE(splash.ShowTextNotice(QStringLiteral("x")));
    Pump();
    EXPECT_TRUE(TimerActive(CKVRSplashScreen::kTimerFadeOutStep));
    Advance(520);
    EXPECT_FALSE(splash.WindowExists());
    // Once it is gone, a new show works again.
    EXPECT_TRUE(splash.ShowImage(500, 500, notice.get(), 0));
}

TEST_F(SplashTest, MouseButtonsOnTheWindow) {
    struct Case {
        const char* name;
        std::vector<UINT> presses; // messages sent in turn, between them the hold time
        std::uint64_t holdMs;      // clock advance after the first message
        bool existsAfter;          // window still there right after the last message
        bool fadingOut;            // fade-out timer running
        bool artwork;              // artwork shown
    };
    // The two long holds stand one 10 ms tick apart, on either side of the 15 s limit: at 14990 ms
    // the release still destroys the window, at 15000 ms the hold has already changed what the
    // release does.
    const Case cases[] = {
        {"left click fades out", {WM_LBUTTONDOWN}, 0, true, true, false},
        {"quick right click destroys at once", {WM_RBUTTONDOWN, WM_RBUTTONUP}, 100, false, false, false},
        {"right release at 14.99 s still destroys",
         {WM_RBUTTONDOWN, WM_RBUTTONUP},
         14990,
         false,
         false,
         false},
        {"15-s hold shows the artwork and keeps it",
         {WM_RBUTTONDOWN, WM_RBUTTONUP},
         15000,
         true,
         false,
         true},
    };
    // All cases share one splash object, so a case must end without a window; otherwise Show in
    // the next ShowOpaque would return false.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowOpaque();
        Mouse(c.presses[0], CPoint(20, 20));
        // The right press captures the mouse, so the release reaches this window even if the
        // pointer has left it.
        if (c.presses[0] == WM_RBUTTONDOWN) {
            EXPECT_EQ(CWnd::GetCapture(), &splash.Window());
        }
        Advance(c.holdMs);
        // At 15 s the artwork appears while the button is still down, at full opacity, and the
        // capture is given up then rather than at the release.
        if (c.artwork) {
            EXPECT_EQ(Alpha(), 255);
            EXPECT_EQ(CWnd::GetCapture(), nullptr);
        }
        // Sends the release, if the case has one. After the long hold it must change nothing,
        // which the checks below see as a window still present, without a fade-out and with the
        // artwork shown.
        for (std::size_t i = 1; i < c.presses.size(); ++i)
            Mouse(c.presses[i], CPoint(20, 20));
        Pump();
        EXPECT_EQ(splash.WindowExists(), c.existsAfter);
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        if (c.existsAfter) {
            EXPECT_EQ(TimerActive(CKVRSplashScreen::kTimerFadeOutStep), c.fadingOut);
            EXPECT_EQ(splash.ArtworkShown(), c.artwork);
            if (c.artwork) {
                EXPECT_EQ(Alpha(), 255);
            }
            // A left click (or the fade under way) ends it.
            Mouse(WM_LBUTTONDOWN, CPoint(1, 1));
            // In the left-click case the fade is already under way and this second click must not
            // prolong it beyond the 520 ms; in the artwork case the click is what starts it.
            Advance(520);
            EXPECT_FALSE(splash.WindowExists());
        }
    }
}

TEST_F(SplashTest, TimedNoticeClosesItselfAfterItsTime) {
    ASSERT_TRUE(splash.ShowTimedNotice(QStringLiteral("Saved"), 3000));
    // The 3000 ms run from the show, not from the end of the fade-in. At 2990 ms the notice is
    // opaque and not closing; the tick at 3000 ms ends the auto-close timer and starts the
    // fade-out.
    Advance(2990);
    EXPECT_EQ(Alpha(), 255);
    EXPECT_FALSE(TimerActive(CKVRSplashScreen::kTimerFadeOutStep));
    Advance(10);
    EXPECT_FALSE(TimerActive(CKVRSplashScreen::kTimerAutoClose));
    EXPECT_TRUE(TimerActive(CKVRSplashScreen::kTimerFadeOutStep));
    Advance(520);
    EXPECT_FALSE(splash.WindowExists());
    // The next show is not timed.
    ShowOpaque();
    EXPECT_FALSE(TimerActive(CKVRSplashScreen::kTimerAutoClose));
}

TEST_F(SplashTest, ClickNotifiesTheTargetOnlyInsideTheClickArea) {
    ClickTargetWnd target;
    ASSERT_TRUE(
        target.CreateEx(0, QString(), QStringLiteral("Target"), WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // The area is set once and holds for all the shows in the loop; 77 comes back as the wParam of
    // the notification.
    splash.SetClickArea(CRect(10, 10, 50, 30), target.GetSafeHwnd(), 77);
    struct Case {
        CPoint point;
        bool notified;
    };
    // Left and top edges belong to the area, right and bottom edges do not: (49, 29) is the last
    // point inside, while x = 50 and y = 30 are outside.
    const Case cases[] = {
        {{10, 10}, true}, {{49, 29}, true}, {{50, 20}, false}, {{20, 30}, false}, {{5, 5}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        // The same target serves all cases, so notifications of the previous click must go before
        // the lists are compared.
        target.clicks.clear();
        ShowOpaque();
        Mouse(WM_LBUTTONDOWN, c.point);
        Pump();
        EXPECT_EQ(target.clicks, c.notified ? std::vector<WPARAM>{77} : std::vector<WPARAM>{});
        EXPECT_TRUE(TimerActive(CKVRSplashScreen::kTimerFadeOutStep)); // closes in every case
        Advance(520);
        EXPECT_FALSE(splash.WindowExists());
    }
}

// A length of 0 cannot be used as the divisor of elapsed time, so such fades need a path of their
// own. One tick sets 255 and stops the timer, without the further tick a 500 ms fade takes, and
// after Close one tick destroys the window.
TEST_F(SplashTest, FadesOfNoLengthCompleteAtOnce) {
    ShowAndStartFade(0, 0);
    Advance(10);
    EXPECT_EQ(Alpha(), 255);
    EXPECT_FALSE(TimerActive(CKVRSplashScreen::kTimerFadeInStep));
    splash.Close();
    Pump();
    Advance(10);
    EXPECT_FALSE(splash.WindowExists());
}

// A missing resource, a null bitmap and an absent file all give false. Since false is also the
// answer while a window is up, the check after each call shows that the failed one left no window
// to block the next.
TEST_F(SplashTest, PicturesThatCannotShow) {
    EXPECT_FALSE(splash.Show(500, 500, kNoPicture, QStringLiteral("ver. 1"), QString()));
    EXPECT_FALSE(splash.WindowExists());
    EXPECT_FALSE(splash.ShowImage(500, 500, nullptr, 0));
    EXPECT_FALSE(splash.WindowExists());
    EXPECT_FALSE(splash.ShowFile(500, 500, QStringLiteral("/nonexistent/picture.png")));
    EXPECT_FALSE(splash.WindowExists());
}

TEST(PremultiplyAlpha, IntegerDivisionRoundingDown) {
    struct Case {
        QRgb straight;
        QRgb premultiplied;
    };
    // Each channel becomes channel × alpha / 255, cut to an integer: 1 × 128 / 255 = 0.5 gives 0,
    // 200 × 128 / 255 = 100.4 gives 100, and 128 × 254 / 255 = 127.5 gives 127.
    const Case cases[] = {
        {qRgba(200, 100, 50, 255), qRgba(200, 100, 50, 255)}, // opaque: unchanged
        {qRgba(255, 255, 255, 0), qRgba(0, 0, 0, 0)},         // transparent: black
        {qRgba(255, 1, 200, 128), qRgba(128, 0, 100, 128)},   {qRgba(255, 255, 255, 1), qRgba(1, 1, 1, 1)},
        {qRgba(255, 128, 3, 254), qRgba(254, 127, 2, 254)}, // 2.99 stays 2 (Qt would round to 3)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.straight);
        EXPECT_EQ(PremultiplyPixel(c.straight), c.premultiplied);
        QImage one(1, 1, QImage::Format_ARGB32);
        one.setPixel(0, 0, c.straight);
        const QImage copy = PremultipliedCopy(one);
        EXPECT_EQ(copy.format(), QImage::Format_ARGB32_Premultiplied);
        // Read from the scan line because QImage::pixel would convert the premultiplied value back
        // to a straight colour.
        EXPECT_EQ(reinterpret_cast<const QRgb*>(copy.constScanLine(0))[0], c.premultiplied);
    }
}

TEST_F(SplashTest, ShowImageShowsAPremultipliedCopy) {
    // Gdiplus takes alpha first: alpha 254, red 255, green 128, blue 3, the pixel of the rounding
    // test above. Its blue of 2 in the surface shows that the same cutting division is used here.
    auto picture = FilledBitmap(60, 30, Gdiplus::Color(254, 255, 128, 3));
    ASSERT_TRUE(splash.ShowImage(500, 500, picture.get(), 0));
    picture->qimage().fill(Qt::red); // the caller's picture changes afterwards
    ASSERT_NE(splash.Surface(), nullptr);
    const QImage& surface = splash.Surface()->qimage();
    EXPECT_EQ(surface.size(), QSize(60, 30));
    EXPECT_EQ(reinterpret_cast<const QRgb*>(surface.constScanLine(7))[9], qRgba(254, 127, 2, 254));
    Advance(520);
    const QImage shown = splash.Window().grab().toImage();
    EXPECT_EQ(shown.size(), QSize(60, 30));
    EXPECT_LT(QColor(shown.pixel(9, 7)).green(), 140); // not the caller's red
}

TEST_F(SplashTest, PlacementInTheWorkArea) {
    struct Case {
        const char* name;
        int x, y;         // SetPosition
        BYTE bottomRight; // ShowImage's flag
        CPoint expected;
    };
    const int w = 200, h = 100;
    // For the 200 × 100 picture, centring gives (640, 480) and the bottom right corner (1180,
    // 910). A single negative coordinate discards both, while two values from 0 up win over the
    // flag and are taken as screen coordinates, even outside the work area.
    const Case cases[] = {
        {"centred", -1, -1, 0, {(100 + 1380 - w) / 2, (50 + 1010 - h) / 2}},
        {"bottom right", -1, -1, 1, {1380 - w, 1010 - h}},
        {"one value negative", -1, 40, 0, {(100 + 1380 - w) / 2, (50 + 1010 - h) / 2}},
        {"explicit", 30, 40, 1, {30, 40}},
        {"explicit at zero", 0, 0, 0, {0, 0}},
    };
    auto picture = FilledBitmap(w, h, Gdiplus::Color(255, 0, 128, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        splash.SetPosition(c.x, c.y);
        ASSERT_TRUE(splash.ShowImage(500, 500, picture.get(), c.bottomRight));
        CRect rect;
        splash.Window().GetWindowRect(&rect);
        EXPECT_EQ(rect, CRect(c.expected.x, c.expected.y, c.expected.x + w, c.expected.y + h));
        // Destroys the window directly, without a fade, so that the next case can show at once.
        splash.Window().DestroyWindow();
    }
}

TEST_F(SplashTest, SplashTextsAndPicturesToLookAt) {
    ASSERT_TRUE(splash.Show(500, 500, kSplashPicture, QString(), QString()));
    // The picture without texts is the base for the comparisons below. It is copied because the
    // surface is freed with the window.
    const QImage bare = splash.Surface()->qimage().copy();
    splash.Window().DestroyWindow();
    ASSERT_TRUE(
        splash.Show(500, 500, kSplashPicture, QStringLiteral("ver. 2.4.1"),
                    QStringLiteral("Not for diagnosis.\nFor the wellbeing of practitioners' clients.")));
    const QImage texts = splash.Surface()->qimage();
    ASSERT_EQ(texts.size(), QSize(415, 273));
    // The corners stay transparent.
    EXPECT_EQ(qAlpha(texts.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(texts.pixel(414, 272)), 0);
    // Text 1 lies at the bottom right, text 2 at the bottom left.
    EXPECT_NE(texts.copy(300, 240, 90, 28), bare.copy(300, 240, 90, 28));
    EXPECT_NE(texts.copy(40, 235, 200, 30), bare.copy(40, 235, 200, 30));
    // The band between the top part and the texts must be identical, so drawing the texts has not
    // touched the rest of the picture.
    EXPECT_EQ(texts.copy(0, 100, 415, 100), bare.copy(0, 100, 415, 100));
    // The pictures land in the working directory; whether saving worked is not checked.
    OverCheckerboard(texts).save(QStringLiteral("splash.png"));
    splash.Window().DestroyWindow();

    const NoticeLook look{Gdiplus::Color(51, 181, 162), Gdiplus::Color(255, 255, 255),
                          Gdiplus::Color(0, 0, 0), 1};
    auto notice = DrawNoticePicture(QStringLiteral("The report has been sent."), look, 300, 100);
    ASSERT_TRUE(splash.ShowImage(500, 500, notice.get(), 0));
    const QImage shown = splash.Surface()->qimage();
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);      // outside the rounded corner
    EXPECT_EQ(qAlpha(shown.pixel(150, 10)), 255); // the white fill
    EXPECT_EQ(qAlpha(shown.pixel(299, 99)), 0);   // outside the opposite corner
    OverCheckerboard(shown).save(QStringLiteral("splash-notice.png"));
}

} // namespace

// The main frame: its minimum size, the caption buttons through the
// non-client messages, the rectangle stored at every close (also while an
// import makes the close wait), pixel samples of the drawn caption and
// pictures of the frame and of notices for people to look at.
#include "ShellFixture.h"

#include "app/shell/CaptionPainter.h"

#include "KVRSDK/ImageHelpers.h"
#include "KVRSDK/KVRRegistry.h"
#include "KVRSDK/NoticePicture.h"

#include <QCoreApplication>
#include <QTest>

namespace {

using kvrtest::ShellTest;
using kvrtest::TestFrame;

class MainFrameTest : public ShellTest {
protected:
    void SetUp() override {
        g_bCloseRequested = FALSE;
        ASSERT_TRUE(frame.CreateFrame(QStringLiteral("Quorvane")));
        frame.ShowWindow(SW_SHOWNORMAL);
    }

    // A non-client message at a point relative to the window's corner.
    void Nc(UINT message, CPoint windowPoint) {
        CRect rect;
        frame.GetWindowRect(&rect);
        frame.SendMessage(message, HTCAPTION,
                          MAKELPARAM(static_cast<WORD>(rect.left + windowPoint.x),
                                     static_cast<WORD>(rect.top + windowPoint.y)));
    }
    void ClickButton(int button) {
        CRect rect;
        frame.GetWindowRect(&rect);
        const CRect b = CCaptionButtons::ButtonRect(rect.Width(), button);
        Nc(WM_NCLBUTTONDOWN, CPoint(b.left + 5, b.top + 5));
        Nc(WM_NCLBUTTONUP, CPoint(b.left + 5, b.top + 5));
    }
    CRect StoredRect() const {
        const QString section = QString::fromLatin1(kProductSection);
        const auto value = [&](const char* name) {
            return static_cast<int>(RegReadDword(QString::fromLatin1(name), section));
        };
        return CRect(value("MainWindowX"), value("MainWindowY"), value("MainWindowX") + value("MainWindowCX"),
                     value("MainWindowY") + value("MainWindowCY"));
    }

    TestFrame frame{nullptr};
};

TEST_F(MainFrameTest, KeepsItsMinimumSizeAndLaysOutBarAndView) {
    EXPECT_EQ(frame.minimumSize(), QSize(1024, 768));
    CRect client, bar, view;
    frame.GetClientRect(&client);
    frame.StatusBar().GetWindowRect(&bar);
    frame.View()->GetWindowRect(&view);
    EXPECT_EQ(client, CRect(0, 0, 1024 - 8, 768 - 31));
    EXPECT_EQ(bar.Height(), CTamberStatusBar::kHeight);
    EXPECT_EQ(view.Height() + bar.Height(), client.Height());
    EXPECT_EQ(view.bottom, bar.top);
}

TEST_F(MainFrameTest, ButtonZeroSizesAndCentresEvenWhenMaximised) {
    frame.SetWindowPos(nullptr, 10, 10, 1300, 900, SWP_NOZORDER);
    ClickButton(CCaptionButtons::kSizeAndCentre);
    CRect rect;
    frame.GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 1024);
    EXPECT_EQ(rect.Height(), 768);

    frame.ShowWindow(SW_SHOWMAXIMIZED);
    EXPECT_TRUE(frame.IsZoomed());
    ClickButton(CCaptionButtons::kSizeAndCentre);
    EXPECT_FALSE(frame.IsZoomed());
    frame.GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 1024);
    EXPECT_EQ(rect.Height(), 768);
}

TEST_F(MainFrameTest, MaximiseButtonTogglesAndCloseButtonCloses) {
    ClickButton(CCaptionButtons::kMaximise);
    EXPECT_TRUE(frame.IsZoomed());
    ClickButton(CCaptionButtons::kMaximise);
    EXPECT_FALSE(frame.IsZoomed());
    ClickButton(CCaptionButtons::kClose);
    EXPECT_TRUE(frame.GetSafeHwnd()); // posted
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(frame.GetSafeHwnd());
}

TEST_F(MainFrameTest, EveryCloseStoresTheRectangleAndARunningImportMakesItWait) {
    frame.SetWindowPos(nullptr, 30, 20, 1100, 800, SWP_NOZORDER);
    frame.FakeView()->running = true;
    frame.SendMessage(WM_CLOSE);
    EXPECT_EQ(StoredRect(), CRect(30, 20, 1130, 820));
    EXPECT_TRUE(frame.GetSafeHwnd());
    EXPECT_TRUE(g_bCloseRequested);
    EXPECT_EQ(frame.FakeView()->cancels, 1);

    // The worker ends; the view closes the frame again, which now closes.
    frame.SetWindowPos(nullptr, 40, 25, 1100, 800, SWP_NOZORDER);
    frame.FakeView()->running = false;
    frame.SendMessage(WM_CLOSE);
    EXPECT_EQ(StoredRect(), CRect(40, 25, 1140, 825));
    EXPECT_FALSE(frame.GetSafeHwnd());
}

TEST_F(MainFrameTest, SystemButtonCodesBecomeTheCaption) {
    CRect rect;
    frame.GetWindowRect(&rect);
    const LRESULT hit = frame.SendMessage(
        WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(rect.right - 20), static_cast<WORD>(rect.top + 10)));
    EXPECT_EQ(hit, HTCAPTION);
}

// The caption painted for a 1024 × 768 window with the real frame metrics.
class CaptionPixels : public ::testing::Test {
protected:
    QImage Paint(const CCaptionButtons& buttons, bool maximised = false) {
        CaptionLayout layout{1024, 768, 4, 4, 23, maximised};
        std::unique_ptr<Gdiplus::Bitmap> icon(LoadPngResource(320));
        return PaintCaption(layout, buttons, icon.get(), QStringLiteral("Quorvane"));
    }
    static QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }
    static bool Near(QColor a, QColor b, int tolerance = 6) {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
               std::abs(a.blue() - b.blue()) <= tolerance;
    }

    CCaptionButtons buttons;
    void SetUp() override { buttons.Layout(1024); }
};

TEST_F(CaptionPixels, BandBordersOutlinesAndClientArea) {
    const QImage image = Paint(buttons);
    EXPECT_EQ(At(image, 2, 400), QColor(96, 192, 0));              // left border
    EXPECT_EQ(At(image, 1021, 400), QColor(96, 192, 0));           // right border
    EXPECT_EQ(At(image, 500, 765), QColor(96, 192, 0));            // bottom border
    EXPECT_EQ(image.pixelColor(500, 400).alpha(), 0);              // the client area stays transparent
    EXPECT_TRUE(Near(At(image, 500, 26), QColor(96, 192, 0), 12)); // the band's foot is the base
    // The gloss lightens the upper half of the band above its gradient.
    EXPECT_GT(At(image, 500, 8).green(), At(image, 500, 20).green());
    EXPECT_GT(At(image, 500, 8).red(), 190);
    // The outer edge darkens the outermost pixels, the inner edge the next.
    EXPECT_LT(At(image, 0, 400).green(), 150);
    EXPECT_LT(At(image, 1, 400).green(), 192);
    // The highlight line along the top.
    EXPECT_GT(At(image, 500, 1).red(), 140);
    // The icon's red trace left of the title, the title in dark green.
    bool dark = false;
    for (int x = 40; x < 200 && !dark; ++x)
        for (int y = 6; y < 22 && !dark; ++y)
            dark = At(image, x, y).green() < 130 && At(image, x, y).red() < 90;
    EXPECT_TRUE(dark);
    image.save("caption-1024.png");
}

TEST_F(CaptionPixels, ButtonStatesAndGlyphs) {
    struct Case {
        int state;
        int topOverBottom; // sign of the fill's green near the top minus near the foot
    };
    for (const Case& c : {Case{CCaptionButtons::kNormal, 1}, Case{CCaptionButtons::kHover, -1},
                          Case{CCaptionButtons::kPressed, 0}}) {
        SCOPED_TRACE(c.state);
        CCaptionButtons b;
        b.Layout(1024);
        const CRect r = b.RectOf(CCaptionButtons::kSizeAndCentre);
        const CPoint inside(r.left + 5, r.top + 5);
        if (c.state == CCaptionButtons::kHover)
            b.Move(inside);
        else if (c.state == CCaptionButtons::kPressed)
            b.Press(inside);
        EXPECT_EQ(b.StateOf(CCaptionButtons::kSizeAndCentre), c.state);
        const QImage image = Paint(b);
        // The fill left of the ring glyph, near the top and near the foot.
        const QColor top = At(image, r.left + 3, r.top + 4);
        const QColor foot = At(image, r.left + 3, r.top + 14);
        const int difference = top.green() - foot.green();
        EXPECT_EQ((difference > 8) - (difference < -8), c.topOverBottom)
            << top.name().toStdString() << " " << foot.name().toStdString();
        if (c.state == CCaptionButtons::kPressed) {
            EXPECT_TRUE(Near(top, QColor(221, 241, 200), 8)) << top.name().toStdString();
            // The inner bottom-right line turns white when pressed.
            EXPECT_GT(At(image, r.right - 2, r.top + 8).blue(), 200);
        } else {
            EXPECT_LT(At(image, r.right - 2, r.top + 8).blue(), 120);
        }
    }
    // Glyphs in the title colour: the minimise bar, the maximise bar, the
    // close cross's centre, the ring's edge.
    const QImage image = Paint(buttons);
    const auto glyphAt = [&](int button, int dx, int dy) {
        const CRect r = buttons.RectOf(button);
        return At(image, r.left + 2 + dx, r.top + 2 + dy);
    };
    EXPECT_TRUE(Near(glyphAt(CCaptionButtons::kMinimise, 7, 11), QColor(48, 96, 0), 10));
    EXPECT_TRUE(Near(glyphAt(CCaptionButtons::kMaximise, 7, 3), QColor(48, 96, 0), 10));
    EXPECT_LT(glyphAt(CCaptionButtons::kClose, 7, 7).green(), 140);
    EXPECT_LT(glyphAt(CCaptionButtons::kSizeAndCentre, 3, 7).green(), 170);
}

TEST_F(MainFrameTest, PicturesToLookAt) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.grab().save("frame-1024x768.png");
    frame.ShowWindow(SW_SHOWMAXIMIZED);
    QCoreApplication::processEvents();
    frame.grab().save("frame-maximised.png");
    for (int alignment = 0; alignment <= 2; ++alignment) {
        auto notice =
            DrawNoticePicture(QStringLiteral("The report could not be sent."),
                              NoticeLook{Gdiplus::Color(173, 50, 100), Gdiplus::Color(255, 255, 255),
                                         Gdiplus::Color(0, 0, 0), alignment},
                              300, 100);
        ASSERT_NE(notice, nullptr);
        notice->qimage().save(QStringLiteral("notice-alignment-%1.png").arg(alignment));
    }
}

} // namespace

// The toggle's looks, checked by sampled pixels of the painted window.
#include "ControlTestSupport.h"

#include "KVRSDK/Controls/KVRToggle.h"
#include "KVRSDK/Controls/ToggleDrawing.h"

#include "platform/gfx/Graphics.h"
#include "platform/win/TimerService.h"

#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using kvrtest::Near;
using kvrtest::SendMouse;
using kvrtest::Snapshot;

constexpr UINT kRecordIcon = 677;   // 48 x 48, red dot near its top-right corner
constexpr UINT kOverviewIcon = 715; // 48 x 48, blue bars
constexpr UINT kBigIcon = 864;      // 128 x 128, dark square
constexpr UINT kNoPicture = 9999;

const QColor kRed(255, 0, 0);

// Tests that loop reuse the one toggle: make() creates its window, and DestroyWindow at the end of
// the turn puts its state back to the defaults. The manual clock keeps the hover poll from ending
// a faked hover before the snapshot.
class ToggleLooks : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(kvrtest::CreateTopLevel(parent, 400, 200)); }

    // A toggle of the style and size at the top-left corner of the parent.
    CKVRToggle& make(int style, int width, int height) {
        // An ASSERT cannot be used in a function that returns a value, so a failed creation is
        // reported and the test runs on.
        EXPECT_TRUE(toggle.Create(QString(), QStringLiteral("KVRToggle"), WS_CHILD | WS_VISIBLE,
                                  CRect(0, 0, width, height), &parent, 1));
        toggle.SetStyle(style, FALSE);
        return toggle;
    }
    void hover() { SendMouse(toggle, WM_MOUSEMOVE, CPoint(1, 1)); }
    void press() { SendMouse(toggle, WM_LBUTTONDOWN, CPoint(1, 1), MK_LBUTTON); }
    void release() { SendMouse(toggle, WM_LBUTTONUP, CPoint(1, 1)); }

    platform::ManualClockScope clock;
    CWnd parent;
    CKVRToggle toggle;
};

bool AllPixels(const QImage& image, QColor color, int tolerance = 0) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!Near(image.pixelColor(x, y), color, tolerance))
                return false;
    return true;
}

// The leftmost column that holds a pixel far from `background`, -1 when none.
int FirstColumnNotLike(const QImage& image, QColor background, int fromX = 0) {
    // Goes column by column, so the first hit is the leftmost one whatever its row.
    for (int x = fromX; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (!Near(image.pixelColor(x, y), background, 40))
                return x;
    return -1;
}

// Bounds of the strongly red pixels (the caption in red).
QRect RedBounds(const QImage& image, int fromX = 0) {
    // Uniting with an empty rectangle gives the other one, so the first red pixel sets the bounds.
    // Without such a pixel the result stays empty, which callers check before using its position.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = fromX; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Red ink blended over white keeps red at 255 while green and blue fall with coverage,
            // so a pixel counts from about 57 percent coverage on. Faint glyph edges are left out.
            if (c.red() > 150 && c.green() < 110 && c.blue() < 110)
                bounds = bounds.united(QRect(x, y, 1, 1));
        }
    return bounds;
}

// Styles 14 and -1 lie outside the range 0 to 13 and must still paint the background over the
// whole window.
TEST_F(ToggleLooks, OneBackgroundColourClearsTheWindow) {
    for (int style : {0, 14, -1}) {
        SCOPED_TRACE(style);
        make(style, 60, 30).SetColor(Gdiplus::Color(255, 10, 120, 200));
        EXPECT_TRUE(AllPixels(Snapshot(toggle), QColor(10, 120, 200)));
        toggle.DestroyWindow();
    }
}

TEST_F(ToggleLooks, GradientMiddleIsHalfwayBetweenTopAndBottom) {
    make(0, 40, 100).SetGradient2(Gdiplus::Color(0, 0, 0), Gdiplus::Color(200, 101, 51), FALSE);
    const QImage shot = Snapshot(toggle);
    // The samples sit just inside the edges, so the tolerances allow for the gradient's first
    // steps: row 1 is about 1.5 percent down, which gives a red of about 3, and row 98 gives about
    // 197 instead of 200.
    EXPECT_TRUE(Near(shot.pixelColor(20, 1), QColor(0, 0, 0), 4));
    EXPECT_TRUE(Near(shot.pixelColor(20, 50), QColor(100, 50, 25), 4));
    EXPECT_TRUE(Near(shot.pixelColor(20, 98), QColor(200, 101, 51), 6));
}

TEST_F(ToggleLooks, DefaultLookShowsHoverAndPressedStopsOnlyWhenEnabled) {
    // The lower half runs from stop 3 to stop 4: its middle tells hover
    // (about 178, 223, 249) from pressed (about 128, 194, 229).
    struct Case {
        bool hovered, pressed, enabled;
        QColor lowerMiddle;
    };
    const Case cases[] = {
        {false, false, true, QColor(255, 255, 255)},
        {true, false, true, QColor(178, 223, 249)},
        {true, true, true, QColor(128, 194, 229)},
        {true, false, false, QColor(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hovered << c.pressed << c.enabled);
        make(0, 60, 40);
        if (c.hovered)
            hover();
        if (c.pressed)
            press();
        // Disabling comes after the mouse messages, because a disabled toggle would ignore them
        // and the last case needs a toggle that is hovered and disabled at once.
        toggle.EnableWindow(c.enabled ? TRUE : FALSE);
        EXPECT_EQ(toggle.IsHovered(), c.hovered ? TRUE : FALSE); // disabling keeps the hover flag
        const QImage shot = Snapshot(toggle);
        EXPECT_TRUE(Near(shot.pixelColor(30, 30), c.lowerMiddle, 12))
            << shot.pixelColor(30, 30).name().toStdString();
        // The frame at the left edge belongs to the hover look, so it has to vanish with the other
        // hover colours when the toggle is disabled.
        const bool frame = c.hovered && c.enabled;
        EXPECT_EQ(Near(shot.pixelColor(0, 20), QColor(60, 127, 177), 10), frame);
        // Sent in every case to let go of the capture. Where nothing was pressed it may flip the
        // check state, which DestroyWindow then resets.
        release();
        toggle.DestroyWindow();
    }
}

// The 128 x 128 picture fits the 60 x 30 window as 30 x 30, covering x = 15 to 45, so x = 5 shows
// white and x = 30 the picture. Disabled, the picture is stretched over the full 60 pixels and x =
// 5 is dark grey.
TEST_F(ToggleLooks, DefaultLookShrinksALargeImageButSqueezesItGreyWhenDisabled) {
    make(0, 60, 30).SetImages(kBigIcon, kBigIcon, FALSE);
    QImage shot = Snapshot(toggle);
    EXPECT_TRUE(Near(shot.pixelColor(5, 15), QColor(255, 255, 255), 0)); // fitted 30 x 30 in the middle
    EXPECT_FALSE(Near(shot.pixelColor(30, 15), QColor(255, 255, 255), 40));
    toggle.EnableWindow(FALSE);
    shot = Snapshot(toggle);
    const QColor squeezed = shot.pixelColor(5, 15); // the whole window now
    EXPECT_TRUE(kvrtest::IsGrey(squeezed));
    EXPECT_LT(squeezed.red(), 60);
}

TEST_F(ToggleLooks, PressedStyle1MovesItsImageDownOnePixel) {
    make(1, 48, 48).SetImages(kRecordIcon, kRecordIcon, FALSE);
    const QImage normal = Snapshot(toggle);
    press();
    const QImage pressed = Snapshot(toggle);
    release();
    int differing = 0;
    // Row y of the normal picture must equal row y + 1 of the pressed one. The loop stops at y =
    // 45, which compares pressed rows 1 to 46 and leaves out the top and bottom rows.
    for (int y = 0; y < 46; ++y)
        for (int x = 0; x < 48; ++x)
            differing += normal.pixel(x, y) != pressed.pixel(x, y + 1);
    EXPECT_EQ(differing, 0);
    // Guards the check above: two blank pictures would also show no differences.
    EXPECT_NE(normal, pressed);
}

TEST_F(ToggleLooks, DisabledButtonCaptionIsTheGreyOfTheNormalTextColour) {
    // Styles 1, 2 and 7 light their caption in text colour 2 while hovered;
    // once disabled, a hovered toggle shows the grey of the normal text
    // colour (black here), not of text colour 2 (white on white).
    for (int style : {1, 2, 7}) {
        SCOPED_TRACE(style);
        make(style, 120, 30).SetTextColor(Gdiplus::Color(255, 0, 0, 0), FALSE);
        toggle.SetTextColor2(Gdiplus::Color(255, 255, 255, 255), FALSE);
        toggle.SetFontSize(20.0f, 0);
        toggle.SetText(QStringLiteral("MMMM"), FALSE);
        hover();
        // The hover must come first, because a disabled toggle does not take one.
        toggle.EnableWindow(FALSE);
        ASSERT_TRUE(toggle.IsHovered());
        const QImage shot = Snapshot(toggle);
        // The value of a colour is its largest channel, so a low minimum means that some pixel is
        // dark in red, green and blue alike. White text on white would leave it near 255.
        int darkest = 255;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                darkest = std::min(darkest, shot.pixelColor(x, y).value());
        EXPECT_LT(darkest, 80);
        // The next style needs an enabled toggle, or its hover would be ignored.
        toggle.EnableWindow(TRUE);
        toggle.DestroyWindow();
    }
}

TEST_F(ToggleLooks, Style4PutsTheImageLeftOrCentredAndTheCaptionBesideIt) {
    struct Case {
        int centred;
        int imageLeft; // the picture's own drawing starts 2 pixels in
        int textCentre;
    };
    // Window 260 x 60, picture 48 x 48: the caption box starts at 48, or at
    // 60 when the picture is centred in the 60-pixel square.
    for (const Case& c : {Case{0, 2, (48 + 260) / 2}, Case{1, 8, (60 + 260) / 2}}) {
        // The centred picture starts at (60 - 48) / 2 = 6, so its drawing begins at 8. The caption
        // centres are (48 + 260) / 2 = 154 and (60 + 260) / 2 = 160.
        SCOPED_TRACE(c.centred);
        make(4, 260, 60).SetImages(kOverviewIcon, kOverviewIcon, FALSE);
        toggle.SetImageCentred(c.centred);
        toggle.SetTextColor(Gdiplus::Color(255, 255, 0, 0), FALSE);
        toggle.SetFontSize(20.0f, 0);
        toggle.SetText(QStringLiteral("MMMM"), FALSE);
        const QImage shot = Snapshot(toggle);
        EXPECT_NEAR(FirstColumnNotLike(shot, Qt::white), c.imageLeft, 1);
        // The picture ends at x = 48 or 54, so a search from 60 sees the caption alone.
        const QRect text = RedBounds(shot, 60);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_NEAR(text.center().x(), c.textCentre, 4);
        toggle.DestroyWindow();
    }
}

TEST_F(ToggleLooks, Style5ShowsTheCheckedStateAsPressed) {
    // Near the bottom the four-colour brush shows its fourth colour.
    const QColor pressedLast(104, 179, 219), hoverLast(167, 217, 245), plain(255, 255, 255);
    struct Case {
        int checked;
        bool hovered, pressed;
        QColor bottom;
    };
    // An unchecked toggle stays plain under the mouse and changes only while pressed. A checked
    // one looks pressed until hovered, when it takes the lighter hover colour.
    const Case cases[] = {{0, false, false, plain},
                          {1, false, false, pressedLast},
                          {1, true, false, hoverLast},
                          {0, true, false, plain},
                          {0, true, true, pressedLast}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.checked << c.hovered << c.pressed);
        make(5, 60, 40).SetCheck(c.checked);
        if (c.hovered)
            hover();
        if (c.pressed)
            press();
        const QImage shot = Snapshot(toggle);
        EXPECT_TRUE(Near(shot.pixelColor(30, 37), c.bottom, 10))
            << shot.pixelColor(30, 37).name().toStdString();
        release();
        toggle.DestroyWindow();
    }
}

TEST_F(ToggleLooks, Style9BoxAndCaptionFollowTheWindowHeight) {
    // Height 27 and no font size: box side 20 at (5, 5), caption from x = 26.
    make(9, 200, 27).SetTextColor(Gdiplus::Color(255, 255, 0, 0), FALSE);
    toggle.SetText(QStringLiteral("MMM"), FALSE);
    const QImage shot = Snapshot(toggle);
    // A frame line may fall on either of two neighbouring pixels, so the checks for the box edges
    // accept both. The box runs from 5 to 25 in both directions.
    auto dark = [&](int x, int y) { return shot.pixelColor(x, y).value() < 140; };
    EXPECT_FALSE(dark(3, 15));
    EXPECT_TRUE(dark(5, 15) || dark(4, 15));
    EXPECT_TRUE(dark(25, 15) || dark(24, 15));
    EXPECT_FALSE(dark(27, 15) && dark(28, 15));
    EXPECT_TRUE(dark(15, 5) || dark(15, 4));
    const QRect caption = RedBounds(shot);
    ASSERT_FALSE(caption.isEmpty());
    // The layout box starts at 26; the text layer's leading padding and the
    // glyph's side bearing put the first ink a few pixels further in.
    EXPECT_GE(caption.left(), 26);
    EXPECT_LE(caption.left(), 33);
}

TEST_F(ToggleLooks, CheckedStyle9DrawsABlueTick) {
    make(9, 100, 27).SetCheck(1);
    const QImage shot = Snapshot(toggle);
    // This is the point (14, 21). High blue with low red rules out both the white background and
    // the black of the frame.
    const QColor tip = shot.pixelColor(5 + 10 - 1, 5 + 20 - 4); // near the tick's bottom point
    EXPECT_GT(tip.blue(), 150);
    EXPECT_LT(tip.red(), 120);
}

TEST_F(ToggleLooks, Style10FillsByPercentAndIsClippedAtTheEdge) {
    const QColor bar(163, 255, 175);
    struct Case {
        int percent;
        bool lastColumnFilled;
    };
    // The bar is 120 / 100 * percent wide: 50 gives 60 pixels, 100 reaches the last column, and
    // 150 would give 180 but is cut at 120. Zero and -20 draw no bar, so column 2 stays unfilled
    // too.
    for (const Case& c :
         {Case{0, false}, Case{50, false}, Case{100, true}, Case{150, true}, Case{-20, false}}) {
        SCOPED_TRACE(c.percent);
        make(10, 120, 30).SetPercent(c.percent, FALSE);
        const QImage shot = Snapshot(toggle);
        EXPECT_EQ(Near(shot.pixelColor(119, 2), bar, 3), c.lastColumnFilled);
        EXPECT_EQ(Near(shot.pixelColor(2, 2), bar, 3), c.percent > 0);
        toggle.DestroyWindow();
    }
}

// The comparison is exact to the pixel, so a change to the font, rendering hints, colours or
// layout of style 10 has to be repeated in the drawing below.
TEST_F(ToggleLooks, Style10CaptionIsFollowedByThePercent) {
    make(10, 120, 30).SetText(QStringLiteral("A"), FALSE);
    toggle.SetPercent(7, FALSE);
    const QImage shot = Snapshot(toggle);

    // The same strip drawn by hand with the text "A7%".
    QImage expected(120, 30, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        Gdiplus::Graphics g(&painter);
        g.SetPageUnit(Gdiplus::UnitPixel);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        g.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
        Gdiplus::SolidBrush fill(Gdiplus::Color(163, 255, 175));
        // Seven percent gives a bar 8.4 pixels wide, so its last column is only partly covered and
        // smoothing has to match as well.
        g.FillRectangle(&fill, Gdiplus::RectF(0.0f, 0.0f, 120.0f / 100.0f * 7.0f, 30.0f));
        Gdiplus::Font font(QStringLiteral("Arial"), 30.0f / 1.5f, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
        Gdiplus::StringFormat format;
        format.SetAlignment(Gdiplus::StringAlignmentCenter);
        format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
        format.SetFormatFlags(Gdiplus::StringFormatFlagsLineLimit);
        format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
        Gdiplus::SolidBrush text(Gdiplus::Color(168, 0, 0, 0));
        g.DrawString(QStringLiteral("A7%"), -1, &font, Gdiplus::RectF(0.0f, 0.0f, 120.0f, 30.0f), &format,
                     &text);
    }
    // Images of different formats never compare equal, so the premultiplied drawing is converted
    // first.
    EXPECT_EQ(shot, expected.convertToFormat(QImage::Format_ARGB32));
}

// One alternative text alone does not switch the look. The alternative picture has blue bars and
// no red dot, so red at (38, 14) proves that the ordinary image was drawn.
TEST_F(ToggleLooks, Style8FallsBackToImageAndCaptionWithoutBothAltTexts) {
    make(8, 200, 48).SetImages(kRecordIcon, kRecordIcon, FALSE);
    toggle.SetAltImages(kOverviewIcon, kOverviewIcon, FALSE);
    toggle.SetAltTexts(QStringLiteral("one"), QString(), FALSE);
    toggle.SetText(QStringLiteral("caption"), FALSE);
    const QImage shot = Snapshot(toggle);
    // Image 1 at (0, 0): its red dot near (38, 14).
    EXPECT_TRUE(Near(shot.pixelColor(38, 14), QColor(224, 40, 30), 30));
}

TEST_F(ToggleLooks, Style3TintsTheHoveredImageWithTheOverrideColour) {
    make(3, 48, 48).SetImages(kOverviewIcon, kOverviewIcon, FALSE);
    const Gdiplus::Color green(255, 0, 200, 0), blue(255, 0, 0, 255);
    hover();
    const QColor plain = Snapshot(toggle).pixelColor(25, 30); // a blue bar of the picture
    toggle.SetColorOverride(&green);
    // Setting a second colour without clearing the first must leave blue in force, not green or a
    // mix.
    toggle.SetColorOverride(&blue); // replaces the first copy
    EXPECT_TRUE(Near(Snapshot(toggle).pixelColor(25, 30), QColor(0, 0, 255), 2));
    toggle.SetColorOverride(nullptr);
    // Passing null removes the tint, and the pixel must return to exactly its earlier colour.
    EXPECT_EQ(Snapshot(toggle).pixelColor(25, 30), plain);
    // Without the tint the bar is not pure blue already; otherwise the tint check would prove
    // nothing.
    EXPECT_FALSE(Near(plain, QColor(0, 0, 255), 2));
}

TEST_F(ToggleLooks, MissingPicturesLeaveOnlyTheBackground) {
    // Style 9 draws its box in any case, and styles 12 and 13 do not paint the background, so none
    // of them could give a plain red window here.
    for (int style : {0, 1, 2, 3, 4, 5, 6, 7, 8, 11}) {
        SCOPED_TRACE(style);
        make(style, 60, 30).SetImages(kNoPicture, kNoPicture, FALSE);
        toggle.SetExtraImage(kNoPicture, FALSE);
        toggle.SetColor(Gdiplus::Color(255, 255, 0, 0), FALSE);
        const QImage shot = Snapshot(toggle);
        // Style 8 keeps its sunken frame; look inside it.
        EXPECT_TRUE(AllPixels(shot.copy(3, 3, 54, 24), kRed)) << style;
        toggle.DestroyWindow();
    }
}

// The toggle painted over a picture of one colour, without any background
// of the window system: what the look leaves alone keeps that colour.
QImage PaintOver(QWidget& widget, QColor under) {
    QImage target(widget.size(), QImage::Format_ARGB32);
    target.fill(under);
    QPainter painter(&target);
    widget.render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
    return target;
}

TEST_F(ToggleLooks, Styles12And13LeaveThePixelsAroundThemAlone) {
    const QColor under(0, 200, 0);
    struct Case {
        int style;
        UINT picture;
        bool middleDrawn; // the fitted picture covers the middle of the window
    };
    const Case cases[] = {{12, kOverviewIcon, true}, {12, kNoPicture, false}, {13, kOverviewIcon, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " " << c.picture);
        make(c.style, 90, 30).SetImages(c.picture, c.picture, FALSE);
        // Red would show up at the sampled points if these styles painted their background; the
        // green underneath must survive instead.
        toggle.SetColor(Gdiplus::Color(255, 255, 0, 0), FALSE);
        const QImage shot = PaintOver(toggle, under);
        EXPECT_EQ(shot.pixelColor(5, 15), under); // outside the fitted 30 x 30 picture
        EXPECT_EQ(shot.pixelColor(85, 15), under);
        // The fitted picture covers x = 30 to 60, so (45, 25) lies within it. Style 12 draws there
        // when it has a picture, while style 13 leaves the point untouched even with one.
        EXPECT_EQ(shot.pixelColor(45, 25) != under, c.middleDrawn);
        toggle.DestroyWindow();
    }
}

TEST(ToggleDrawing, GreyOfAColourKeepsAlphaAndDropsTheFraction) {
    struct Case {
        Gdiplus::Color in;
        BYTE grey;
    };
    // The results fit the usual weights 0.299, 0.587 and 0.114 for red, green and blue. Full green
    // tells cutting from rounding: 0.587 * 255 = 149.685 must give 149, not 150. The alpha values
    // differ to show that alpha plays no part in the grey.
    const Case cases[] = {{Gdiplus::Color(255, 255, 0, 0), 76},
                          {Gdiplus::Color(128, 0, 255, 0), 149},
                          {Gdiplus::Color(10, 0, 0, 255), 29},
                          {Gdiplus::Color(255, 0, 0, 0), 0},
                          {Gdiplus::Color(200, 100, 100, 100), 100}};
    for (const Case& c : cases) {
        const Gdiplus::Color grey = toggledraw::GreyOf(c.in);
        EXPECT_EQ(grey.GetA(), c.in.GetA());
        EXPECT_EQ(grey.GetR(), c.grey);
        EXPECT_EQ(grey.GetG(), c.grey);
        EXPECT_EQ(grey.GetB(), c.grey);
    }
}

} // namespace

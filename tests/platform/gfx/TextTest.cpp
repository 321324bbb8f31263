/*
 * Checks text layout and drawing at two levels. Some tests call detail::layoutText through
 * layout() and inspect the resulting lines, widths and bounds; others draw or measure through
 * Graphics. The drawing tests call finish() on their Canvas and then let inkBounds() find the dark
 * pixels, so they judge position and extent rather than exact glyph shapes.
 */
#include "PixelProbe.h"
#include "platform/gfx/TextLayout.h"

#include <QFontInfo>
#include <gtest/gtest.h>

using namespace Gdiplus;
using gfxtest::Canvas;
using gfxtest::isInk;

namespace {

// One character, not three dots, so removing it from a trimmed line leaves exactly the text that
// was kept.
const QString kEllipsis = QString(QChar(0x2026));

// The box around the dark pixels of a canvas.
QRect inkBounds(const Canvas& c) {
    // Starts as a null rectangle, and united() with a null rectangle returns the other one, so the
    // first ink pixel sets the box. Without ink the result stays empty.
    QRect r;
    for (int y = 0; y < static_cast<int>(c.bitmap.GetHeight()); ++y)
        for (int x = 0; x < static_cast<int>(c.bitmap.GetWidth()); ++x)
            if (isInk(c.at(x, y)))
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

// Lays out 20 pixel Arial in a box at the origin. A height of 0 sets no limit: the wrapping test
// expects more than two lines from it.
detail::TextBlock layout(const QString& text, double width, double height, const StringFormat& format) {
    const Font font(L"Arial", 20, FontStyleRegular, UnitPixel);
    return detail::layoutText(text, font.qtFont(20), QRectF(0, 0, width, height), format);
}

} // namespace

// QFontInfo reports the face that was really matched, not the family asked for, so this test needs
// the listed faces to be installed.
TEST(TextTest, WindowsFamiliesResolveToMetricCompatibleFaces) {
    struct Case {
        const wchar_t* family;
        const char* face;
    };
    const Case cases[] = {{L"Arial", "Liberation Sans"},
                          {L"MS Shell Dlg", "Liberation Sans"},
                          {L"Tahoma", "DejaVu Sans"},
                          {L"Times New Roman", "Liberation Serif"}};
    for (const Case& c : cases) {
        const Font font(c.family, 12, FontStyleRegular, UnitPixel);
        EXPECT_EQ(QFontInfo(font.qtFont(12)).family(), QString::fromLatin1(c.face));
    }
    const Font generic(FontFamily::GenericSansSerif(), 10, FontStyleBold, UnitPixel);
    EXPECT_EQ(QFontInfo(generic.qtFont(10)).family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(QFontInfo(generic.qtFont(10)).bold());
    // An unknown family does not throw; the failure is kept in the font's status.
    EXPECT_EQ(Font(L"", 10).GetLastStatus(), FontFamilyNotFound);
}

TEST(TextTest, TextBoxesForEachAlignment) {
    // The ink of "Hx" in a 200 x 100 box lands in the third of the box that
    // the alignments name.
    const StringAlignment aligns[] = {StringAlignmentNear, StringAlignmentCenter, StringAlignmentFar};
    const Font font(L"Arial", 20, FontStyleRegular, UnitPixel);
    SolidBrush black(Color(0, 0, 0));
    for (const StringAlignment h : aligns) {
        for (const StringAlignment v : aligns) {
            Canvas c(200, 100);
            StringFormat format;
            format.SetAlignment(h);
            format.SetLineAlignment(v);
            c.graphics->SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
            c.graphics->DrawString(L"Hx", -1, &font, RectF(0, 0, 200, 100), &format, &black);
            RectF measured;
            // Uses the same font, box and format as the drawing, so both results can be compared.
            // The check below allows one pixel of slack on each side.
            c.graphics->MeasureString(L"Hx", -1, &font, RectF(0, 0, 200, 100), &format, &measured);
            c.finish();
            const QRect ink = inkBounds(c);
            ASSERT_FALSE(ink.isEmpty());
            // Integer division turns the ink's centre into the index of a third: x from 0 to 66
            // gives 0, 67 to 133 gives 1 and 134 to 199 gives 2. That index can be compared with
            // the enum because GDI+ numbers near, center and far as 0, 1 and 2.
            const int column = ink.center().x() * 3 / 200;
            const int row = ink.center().y() * 3 / 100;
            EXPECT_EQ(column, static_cast<int>(h)) << h << "," << v;
            EXPECT_EQ(row, static_cast<int>(v)) << h << "," << v;
            // The measured box holds the ink.
            EXPECT_TRUE(QRectF(measured.X, measured.Y, measured.Width, measured.Height)
                            .adjusted(-1, -1, 1, 1)
                            .contains(QRectF(ink)))
                << h << "," << v;
        }
    }
}

TEST(TextTest, TrimmingOfTextThatDoesNotFit) {
    const QString text = QStringLiteral("The quick brown fox jumps");
    struct Case {
        StringTrimming trimming;
        bool ellipsis;
        bool atWord;
    };
    const Case cases[] = {{StringTrimmingCharacter, false, false},
                          {StringTrimmingWord, false, true},
                          {StringTrimmingEllipsisCharacter, true, false},
                          {StringTrimmingEllipsisWord, true, true}};
    for (const Case& c : cases) {
        // NoWrap keeps the text on one line, so a box 150 wide forces trimming instead of a second
        // line.
        StringFormat format(StringFormatFlagsNoWrap);
        format.SetTrimming(c.trimming);
        const detail::TextBlock block = layout(text, 150, 0, format);
        ASSERT_EQ(block.lines.size(), 1u);
        const QString shown = block.lines[0].text;
        EXPECT_EQ(shown.endsWith(kEllipsis), c.ellipsis) << c.trimming << " " << shown.toStdString();
        // A sixth of the 20 pixel em stays free at both ends: 150 - 6.67 leaves 143.33, and 0.01
        // absorbs rounding.
        EXPECT_LE(block.lines[0].width, 150.0 - 2 * 20.0 / 6.0 + 0.01) << c.trimming;
        QString kept = shown;
        kept.remove(kEllipsis);
        EXPECT_TRUE(text.startsWith(kept)) << c.trimming;
        // An empty string would pass the startsWith check above, so some text must really be left.
        EXPECT_GT(kept.size(), 3) << c.trimming;
        if (c.atWord) {
            // The first character dropped must be the space after a whole word. Keeping "The
            // quick" is 9 characters, and text.at(9) is a space; keeping the trailing space as
            // well would fail, since text.at(10) is 'b'.
            EXPECT_TRUE(text.at(kept.size()).isSpace()) << c.trimming << " " << kept.toStdString();
        }
    }

    StringFormat none(StringFormatFlagsNoWrap);
    // Without trimming the line keeps the full string, although it is wider than the box.
    none.SetTrimming(StringTrimmingNone);
    EXPECT_EQ(layout(text, 150, 0, none).lines[0].text, text);

    StringFormat path(StringFormatFlagsNoWrap);
    // Path trimming cuts from the middle, so both the drive and the file name have to survive.
    path.SetTrimming(StringTrimmingEllipsisPath);
    const QString file = QStringLiteral("C:\\Patients\\Records\\2024\\record.dat");
    const QString shown = layout(file, 250, 0, path).lines[0].text;
    EXPECT_TRUE(shown.endsWith(QStringLiteral("\\record.dat"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(kEllipsis));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("C:")));
}

TEST(TextTest, WrappingLineLimitAndOverflowEllipsis) {
    const QString text = QStringLiteral("one two three four five six seven eight nine ten");
    StringFormat wrap;
    const detail::TextBlock all = layout(text, 120, 0, wrap);
    EXPECT_GT(all.lines.size(), 2u);
    for (const detail::TextLine& line : all.lines)
        EXPECT_LE(line.width, 120.0);

    // Taken from the block itself, so the box of 2.5 lines below holds for whatever line spacing
    // the matched font has.
    const double lineHeight = all.bounds.height() / static_cast<double>(all.lines.size());
    StringFormat limited(StringFormatFlagsLineLimit);
    limited.SetTrimming(StringTrimmingEllipsisWord);
    // With LineLimit only whole lines count: 2.5 line heights give two lines, and the second
    // carries the ellipsis for the text left out.
    const detail::TextBlock two = layout(text, 120, lineHeight * 2.5, limited);
    ASSERT_EQ(two.lines.size(), 2u); // the half line is left out
    EXPECT_TRUE(two.lines[1].text.endsWith(kEllipsis)) << two.lines[1].text.toStdString();
    EXPECT_EQ(two.linesFilled, 2);
    EXPECT_LT(two.charsFitted, text.size());

    // Without LineLimit the third line is kept, because it starts at 2.0 line heights, still
    // inside the box.
    StringFormat partial;
    EXPECT_EQ(layout(text, 120, lineHeight * 2.5, partial).lines.size(), 3u); // shown clipped

    // Explicit line breaks; measuring from a point grows without bound.
    const detail::TextBlock breaks = layout(QStringLiteral("a\r\nb\nc"), 0, 0, StringFormat());
    // "\r\n" has to count as one break. Counted as two it would add an empty line, giving four
    // lines with "b" no longer at index 1.
    ASSERT_EQ(breaks.lines.size(), 3u);
    EXPECT_EQ(breaks.lines[1].text, QStringLiteral("b"));
    const detail::TextBlock nothing = layout(QString(), 100, 100, StringFormat());
    EXPECT_TRUE(nothing.lines.empty());
    EXPECT_EQ(nothing.bounds.width(), 0.0);
}

TEST(TextTest, FontSizesFollowThePageUnit) {
    Bitmap page(800, 400, PixelFormat32bppARGB);
    page.SetResolution(300, 300);
    Graphics g(&page);
    g.SetPageUnit(UnitMillimeter);
    const Font mm(L"Arial", 5, FontStyleRegular, UnitMillimeter);
    const Font pt(L"Arial", 72, FontStyleRegular, UnitPoint);
    // Line spacing of Arial is about 1.15 em.
    EXPECT_NEAR(mm.GetHeight(&g), 5 * 1.15, 0.1);
    // 72 points are one inch, or 25.4 millimetres, so the expected height is about 29.2 in page
    // units.
    EXPECT_NEAR(pt.GetHeight(&g), 25.4 * 1.15, 0.5);
    RectF box;
    g.MeasureString(L"Hello", -1, &mm, PointF(0, 0), &box);
    EXPECT_NEAR(box.Height, mm.GetHeight(&g), 0.2);
    // The bounds are 2 and 4 em at 5 millimetres each. A width left in pixels would fail, since 10
    // millimetres are already about 118 pixels at 300 dpi.
    EXPECT_GT(box.Width, 10.0f);
    EXPECT_LT(box.Width, 20.0f);
    // Given a resolution instead of a Graphics, the height comes back in pixels: 5 / 25.4 * 300 is
    // 59.1, times 1.15 is about 67.9.
    EXPECT_NEAR(mm.GetHeight(300.0f), 5 / 25.4 * 300 * 1.15, 1.5);
}

TEST(TextTest, CyrillicHebrewAndArabicRender) {
    const wchar_t* samples[] = {L"Привет, мир", L"שלום עולם", L"مرحبا بالعالم"};
    const Font font(L"Arial", 24, FontStyleRegular, UnitPixel);
    SolidBrush black(Color(0, 0, 0));
    for (const wchar_t* text : samples) {
        Canvas c(300, 60);
        c.graphics->DrawString(text, -1, &font, PointF(5, 5), &black);
        c.finish();
        const QRect ink = inkBounds(c);
        // The limits test only the extent of the ink, not the shapes or the order of the glyphs.
        EXPECT_GT(ink.width(), 80) << QString::fromWCharArray(text).toStdString();
        EXPECT_GT(ink.height(), 10);
    }
}

TEST(TextTest, RightToLeftFlagMirrorsTheAlignment) {
    const Font font(L"Arial", 20, FontStyleRegular, UnitPixel);
    SolidBrush black(Color(0, 0, 0));
    Canvas c(300, 40);
    // No alignment is set, so the flag alone has to move the text. All of its ink must lie right
    // of 150, the middle of the box.
    StringFormat rtl(StringFormatFlagsDirectionRightToLeft);
    c.graphics->DrawString(L"שלום", -1, &font, RectF(0, 0, 300, 40), &rtl, &black);
    c.finish();
    EXPECT_GT(inkBounds(c).left(), 150); // near is the right side
}

// The shared painters: block layout, label boxes with their oversize trace,
// signed rings, value markers, arc badges and the ring gauge.
#include "KVRSDK/Charts/KVRChart.h"
#include "KVRSDK/Charts/PainterGeometry.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace Gdiplus;

namespace {

// Draws the shared chart painters onto small white bitmaps and checks the result by pixel, or
// calls the geometry helpers directly and compares numbers and strings. Surface joins a bitmap
// with the Graphics that paints on it; the bitmap is declared first because members are built in
// declaration order and the Graphics takes its address. Single pixels are read for spot checks,
// while whole images are converted to one fixed format so that two drawings can be compared for
// equality. The last test saves a sheet of the painters for people to look at.
struct Surface {
    Surface(int w, int h) : bitmap(w, h, PixelFormat32bppARGB), g(&bitmap) { g.Clear(Color(255, 255, 255)); }
    QRgb at(int x, int y) const { return bitmap.qimage().pixel(x, y); }
    QImage image() const { return bitmap.qimage().convertToFormat(QImage::Format_ARGB32); }
    Bitmap bitmap;
    Graphics g;
};

} // namespace

// The picture starts one row height below the text rows, at (rows + 1) * rowHeight: 3 rows of 2
// give 8, and 0 rows of 5 still give 5. The text block is rows * rowHeight high. With square set,
// the picture shrinks to the smaller side and is centred: 32 high in a width of 50 leaves (50 -
// 32) / 2 = 9 on the left.
TEST(ChartPainters, LayoutLabelRowSplitsTextRowsFromThePicture) {
    const struct {
        int rows;
        float rowHeight;
        bool square;
        RectF lower, upper;
    } cases[] = {
        {1, 4, true, RectF(9, 8, 32, 32), RectF(0, 0, 55, 4)},
        {1, 4, false, RectF(0, 8, 50, 32), RectF(0, 0, 55, 4)},
        {3, 2, true, RectF(9, 8, 32, 32), RectF(0, 0, 55, 6)},
        {0, 5, false, RectF(0, 5, 50, 35), RectF(0, 0, 55, 0)},
    };
    for (const auto& test : cases) {
        RectF lower, upper;
        CKVRChart::LayoutLabelRow(0, 0, 50, 40, test.rows, test.rowHeight, &lower, &upper, test.square);
        EXPECT_TRUE(lower.Equals(test.lower))
            << test.rows << " " << lower.X << "," << lower.Y << "," << lower.Width;
        EXPECT_TRUE(upper.Equals(test.upper)) << test.rows << " " << upper.Height;
    }
}

// Just the direction of the sign argument counts, so 3 gives a single plus and 0 adds nothing.
// SplitMarkerText puts the sign with the number and cuts off a trailing percent sign as the unit;
// a lone "%" leaves the number empty.
TEST(ChartPainters, SignedAndMarkerTexts) {
    const struct {
        const char* value;
        int sign;
        const char* text;
        const char* number;
        const char* unit;
    } cases[] = {
        {"12", -1, "-12", "-12", ""}, {"12", 0, "12", "12", ""},      {"12", 3, "+12", "+12", ""},
        {"45%", 0, "45%", "45", "%"}, {"45%", 1, "+45%", "+45", "%"}, {"%", 0, "%", "", "%"},
    };
    for (const auto& test : cases) {
        const QString value = QString::fromUtf8(test.value);
        EXPECT_EQ(chartpaint::SignedText(value, test.sign), QString::fromUtf8(test.text));
        const chartpaint::MarkerText parts = chartpaint::SplitMarkerText(value, test.sign);
        EXPECT_EQ(parts.number, QString::fromUtf8(test.number)) << test.value;
        EXPECT_EQ(parts.unit, QString::fromUtf8(test.unit)) << test.value;
    }
}

TEST(ChartPainters, SignedRingClampsItsPercentage) {
    // Each call paints on a fresh surface, so images can be compared whole. The text is empty to
    // keep glyphs away from the centre pixels read below.
    auto ring = [](float percent) {
        Surface s(120, 120);
        CKVRChart::DrawSignedRing(&s.g, 10, 10, 100, Color(0, 128, 0), Color(255, 0, 0), Color(0, 0, 0),
                                  QString(), percent, 0);
        return s.image();
    };
    // Out-of-range values must give exactly the picture of the nearest limit, compared over the
    // entire image and not just at the probes.
    EXPECT_EQ(ring(150), ring(100));
    EXPECT_EQ(ring(-20), ring(0));
    // Full: the value pie fills the centre red on every side; empty: none.
    const QImage full = ring(100);
    const QImage empty = ring(0);
    // The ring's box runs from 10 to 110, so its centre is (60, 60); the four probes lie 20 pixels
    // above, right of, below and left of it.
    for (const QPoint p : {QPoint(60, 40), QPoint(80, 60), QPoint(60, 80), QPoint(40, 60)}) {
        EXPECT_EQ(full.pixel(p), 0xFFFF0000u) << p.x() << "," << p.y();
        EXPECT_EQ(empty.pixel(p), 0xFFFFFFFFu) << p.x() << "," << p.y();
    }
    const QImage half = ring(50);
    EXPECT_EQ(half.pixel(80, 60), 0xFFFF0000u); // clockwise from the top: the right half
    EXPECT_EQ(half.pixel(40, 60), 0xFFFFFFFFu);
}

TEST(ChartPainters, ValueMarkerDrawsTheUnitSmallerThanTheNumber) {
    // Ink heights of the glyphs from left to right (runs of inked columns).
    auto glyphHeights = [](const QString& text) {
        Surface s(200, 200);
        CKVRChart chart;
        chart.DrawValueMarker(&s.g, 0, 0, 200, Color(255, 255, 255), Color(200, 200, 200), Color(0, 0, 0),
                              text, 50, 0);
        std::vector<int> heights;
        bool inGlyph = false;
        // The scan stays away from the bitmap's edges, and the threshold of 80 lets just the black
        // text count: the marker's own colours have grey values of 200 and 255.
        for (int x = 20; x < 180; ++x) {
            int top = 200, bottom = -1;
            for (int y = 40; y < 160; ++y)
                if (qGray(s.at(x, y)) < 80) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            // A column without ink ends the current glyph, so the next inked column opens a new
            // entry. Glyphs that touch would merge into one run.
            if (bottom < 0) {
                inGlyph = false;
                continue;
            }
            if (!inGlyph)
                heights.push_back(0);
            // A glyph's height is the largest top-to-bottom span found in a single column, not the
            // height of its whole outline.
            heights.back() = std::max(heights.back(), bottom - top);
            inGlyph = true;
        }
        return heights;
    };
    const std::vector<int> withUnit = glyphHeights(QStringLiteral("45%"));
    // The percent sign may break into several runs, hence at least three entries and not exactly
    // three. The last run belongs to the unit and the first to the digit 4.
    ASSERT_GE(withUnit.size(), 3u);
    EXPECT_LT(withUnit.back(), withUnit.front() * 3 / 4);
    const std::vector<int> plain = glyphHeights(QStringLiteral("45"));
    ASSERT_EQ(plain.size(), 2u);
    // Digits differ in shape, so their column spans may differ by up to 3 pixels though the font
    // size is the same.
    EXPECT_NEAR(plain.back(), plain.front(), 3);
}

// The sweep is negative, which is counterclockwise in GDI+, so 360 + sweep is the gap left open at
// 100 %. Its length is measured on the pen's centre line, whose radius is (size - penWidth) / 2.
// If the pen were 10 wide at size 100, the radius would be 45 and the gap 10 / 45 radians, about
// 12.7 degrees.
TEST(ChartPainters, ArcBadgeLeavesAGapOfThePenWidthAtTheTop) {
    for (const float size : {40.0f, 100.0f, 250.0f}) {
        const chartpaint::ArcBadgeArc arc = chartpaint::ArcBadgeAngles(size, 100);
        const float radius = (size - arc.penWidth) / 2;
        const float gapDegrees = 360.0f + arc.sweep;
        EXPECT_NEAR(gapDegrees * std::numbers::pi_v<float> / 180.0f * radius, arc.penWidth, 1e-3f) << size;
        // 270 degrees is the top in GDI+, so starting half a gap before it centres the gap there.
        EXPECT_FLOAT_EQ(arc.start, 270.0f - gapDegrees / 2) << size;
    }
    EXPECT_FLOAT_EQ(chartpaint::ArcBadgeAngles(100, 0).sweep, 0.0f);
    // Not clamped: beyond 100 % the sweep passes the gap.
    EXPECT_LT(chartpaint::ArcBadgeAngles(100, 120).sweep, -360.0f);
}

// The share is (value - from) / (to - from), limited to 0..100 %. On the falling scale 100..0 a
// value of 25 gives -75 / -100 = 75 %, and 150 gives -50 %, which becomes 0. A scale of no length
// gives 0 instead of dividing by zero.
TEST(ChartPainters, RingGaugeShareOnRisingAndFallingScales) {
    const struct {
        float from, to, value, percent;
    } cases[] = {
        {0, 100, 50, 50}, {0, 100, -5, 0},  {0, 100, 150, 100}, {20, 40, 25, 25},
        {100, 0, 25, 75}, {100, 0, 150, 0}, {100, 0, -5, 100},  {5, 5, 5, 0},
    };
    for (const auto& test : cases)
        EXPECT_FLOAT_EQ(chartpaint::RingGaugePercent(test.from, test.to, test.value), test.percent)
            << test.from << ".." << test.to << " " << test.value;
}

TEST(ChartPainters, LabelTooWideForTheRightAlignedLayoutGrowsLeftAndIsTraced) {
    Surface s(300, 60);
    // With pixels as the page unit, the box coordinates are the same ones the ink scan below uses.
    s.g.SetPageUnit(UnitPixel);
    const RectF box(150, 20, 60, 6);
    // Capturing must begin before the drawing call and ends when the text is fetched, so each
    // drawing has its own capture.
    testing::internal::CaptureStderr();
    CKVRChart::DrawLabelText(&s.g, box, QStringLiteral("Heart rate variability"), QStringLiteral("12"),
                             false);
    const std::string trace = testing::internal::GetCapturedStderr();
    EXPECT_NE(trace.find("Oversize on"), std::string::npos) << trace;
    EXPECT_NE(trace.find("'Heart rate variability'"), std::string::npos) << trace;
    // Starting at the bitmap's width makes the check below fail if no ink is found at all.
    int leftmostInk = 300;
    for (int y = 15; y < 32; ++y)
        for (int x = 0; x < 300; ++x)
            if (qGray(s.at(x, y)) < 200)
                leftmostInk = std::min(leftmostInk, x);
    // The box begins at x 150, so ink left of it shows that the label grew leftwards.
    EXPECT_LT(leftmostInk, 150);

    // A label that fits leaves no trace.
    Surface fits(300, 60);
    fits.g.SetPageUnit(UnitPixel);
    testing::internal::CaptureStderr();
    CKVRChart::DrawLabelText(&fits.g, RectF(0, 20, 290, 6), QStringLiteral("HR"), QStringLiteral("12"),
                             false);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("Oversize"), std::string::npos);
}

TEST(ChartPainters, PaintersRestoreTheGraphicsModes) {
    Surface s(200, 200);
    // Both modes differ from the GDI+ defaults, so a painter that merely reset them to default
    // would be caught. One check after the last painter is enough as long as later painters put
    // back what they found, since an earlier change then survives to the end.
    s.g.SetSmoothingMode(SmoothingModeHighSpeed);
    s.g.SetTextRenderingHint(TextRenderingHintSingleBitPerPixel);
    CKVRChart::DrawSignedRing(&s.g, 0, 0, 100, Color(0, 0, 0), Color(255, 0, 0), Color(0, 0, 0),
                              QStringLiteral("1"), 40, 1);
    CKVRChart::DrawRingGauge(&s.g, RectF(0, 0, 100, 100), 0, 10, 4, Color(0, 0, 0), Color(255, 0, 0),
                             Color(0, 0, 0), QStringLiteral("%.1f"), QStringLiteral("Gauge"));
    CKVRChart::DrawSplitPanel(&s.g, 0, 0, 200, 60, 50, 30, 70, QStringLiteral("L"), QStringLiteral("R"),
                              QStringLiteral("T"), Color(0, 0, 0), nullptr, false);
    CKVRChart::DrawNoticeBox(&s.g, RectF(10, 10, 100, 40), QStringLiteral("Notice"));
    EXPECT_EQ(s.g.GetSmoothingMode(), SmoothingModeHighSpeed);
    EXPECT_EQ(s.g.GetTextRenderingHint(), TextRenderingHintSingleBitPerPixel);
}

TEST(ChartPainters, SplitPanelScaleRunsRedToVioletOrReversed) {
    auto barEnds = [](bool reversed) {
        Surface s(400, 80);
        CKVRChart::DrawSplitPanel(&s.g, 0, 0, 400, 80, 50, 30, 70, QStringLiteral("low"),
                                  QStringLiteral("high"), QStringLiteral("Balance"), Color(0, 0, 0), nullptr,
                                  reversed);
        // Both probes lie a few pixels inside the bar, clear of its edges.
        return std::pair<QRgb, QRgb>(s.at(62, 60), s.at(336, 60)); // bar spans x 60..339, y 43..76
    };
    const auto plain = barEnds(false);
    EXPECT_GT(qRed(plain.first), 240);
    EXPECT_LT(qBlue(plain.first), 30);
    EXPECT_GT(qBlue(plain.second), 240);
    // Blue alone would also fit a plain blue end; the red share is what makes it violet.
    EXPECT_GT(qRed(plain.second), 100);
    const auto reversed = barEnds(true);
    EXPECT_GT(qBlue(reversed.first), 240);
    EXPECT_GT(qRed(reversed.second), 240);
    EXPECT_LT(qBlue(reversed.second), 30);
}

TEST(ChartPainters, SheetOfAllPaintersForALook) {
    Surface s(760, 240);
    const Font font(QStringLiteral("Arial"), 12, FontStyleRegular, UnitPixel);
    // DrawValueMarker is called on a chart object; the other painters here are static.
    CKVRChart chart;
    CKVRChart::DrawSignedRing(&s.g, 10, 10, 100, Color(0, 150, 0), Color(255, 140, 0), Color(0, 0, 0),
                              QStringLiteral("12"), 65, -1);
    chart.DrawValueMarker(&s.g, 130, 10, 100, Color(240, 248, 255), Color(0, 120, 200), Color(0, 0, 0),
                          QStringLiteral("45%"), 45, 1);
    CKVRChart::DrawArcBadge(&s.g, 250, 10, 100, Color(200, 0, 80), QStringLiteral("100"), 100);
    CKVRChart::DrawArcBadgeHalo(&s.g, 370, 10, 100, Color(200, 0, 80), QStringLiteral("30"), 30);
    CKVRChart::DrawRingGauge(&s.g, RectF(500, 10, 100, 100), 0, 200, 150, Color(210, 210, 210),
                             Color(0, 90, 200), Color(0, 0, 0), QStringLiteral("%.0f"),
                             QStringLiteral("Gauge"));
    CKVRChart::DrawSplitPanel(&s.g, 10, 140, 360, 80, 55, 30, 70, QStringLiteral("low"),
                              QStringLiteral("high"), QStringLiteral("Balance"), Color(0, 0, 0), &font,
                              false);
    CKVRChart::DrawNoticeBox(&s.g, RectF(400, 150, 340, 60), QStringLiteral("No examination"));
    s.image().save(QStringLiteral("chart-painters.png"));
    // The point lies on the ring's vertical axis, 2 pixels below its top edge at y 10; green 150
    // is 0x96.
    EXPECT_EQ(s.at(60, 12), 0xFF009600u); // the ring's outer disc
}

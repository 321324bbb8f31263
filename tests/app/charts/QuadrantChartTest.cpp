// The index quadrant chart: loading records (summary values, the raise of
// small values, the zero spectrum), the quarters' fills and corner texts,
// the tiles and the rays-and-pies view, values above 100 and the report
// painter.
#include "app/charts/KVRChartABCD.h"
#include "app/charts/QuadrantDisc.h"

#include "tests/app/charts/IndexChartBench.h"
#include "tests/app/charts/RRChartFixture.h"
#include "tests/support/charts/ReportPage.h"

#include <algorithm>

using indexbench::RimPoint;
using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

void pageSetup(CKVRChartABCD& c, int frameStyle) {
    indexbench::IndexPageSetup(c, frameStyle, QStringLiteral("Indices"));
    c.SetValueFormats(QStringLiteral("A %.0f%%"), QStringLiteral("B %.0f%%"), QStringLiteral("C %.0f%%"),
                      QStringLiteral("D %.0f%%"));
    c.SetInfoTexts(QStringLiteral("The four indices of the rhythm"), QStringLiteral("A: the amplitude"),
                   QStringLiteral("B: the spread"), QStringLiteral("C: the area variability"),
                   QStringLiteral("D: the envelope"), QStringLiteral("Each quarter fills to its value"));
}

KVR_SUMMARY summaryOf(double a, double b, double c, double d, double health) {
    KVR_SUMMARY s;
    s.amplitudeScore = a;
    s.spreadScore = b;
    s.areaVariabilityScore = c;
    s.envelopeScore = d;
    s.totalScore = health;
    return s;
}

class QuadrantChart : public kvrtest::ChartFixture<CKVRChartABCD> {
protected:
    CKVRChartABCD& make(int width, int height, int frameStyle = 3) {
        CKVRChartABCD& c = makeChart(width, height, [&](CKVRChartABCD& ch) { pageSetup(ch, frameStyle); });
        c.CreateModeToggle(3, 276, 0, 0);
        return c;
    }
    static CRect plotOf(const CKVRChart& c) { return indexbench::PlotOf(c); }
    bool showsTiles(CKVRChart& c) { return indexbench::ShowsTiles(canvasImage(c), plotOf(c)); }
    // A point of the disc's top (or lowest) layer at rim point `index`.
    static QPoint topPoint(const CRect& plot, double scale, double index, double radiusShare,
                           bool lowest = false) {
        const int layers = static_cast<int>(15 * scale);
        const double r = std::min(plot.Width(), plot.Height()) / 2.0;
        const double cx = plot.left + plot.Width() / 2.0;
        const double cy = plot.top + plot.Height() / 2.0 + 15 * scale / 2 - (lowest ? 0 : layers - 1);
        return RimPoint(cx, cy, r, index, radiusShare);
    }

    kvrtest::FixtureRecords records;
};

} // namespace

TEST_F(QuadrantChart, SetRecordShowsTheSummaryOrTheTiles) {
    const std::vector<int> flat(300, 800); // no spectral power at all
    struct Case {
        const char* name;
        std::string path;
        bool disc;
        double a, b, c, d; // shown when disc
    };
    const Case cases[] = {
        {"values at least 1 pass unchanged",
         indexbench::RecordWithSummary(records, "10032026080000", summaryOf(25, 50, 75, 100, 60)), true, 25,
         50, 75, 100},
        {"A of 0.4 with spectral power is shown as 1",
         indexbench::RecordWithSummary(records, "10032026081000", summaryOf(0.4, 50, 75, 100, 60)), true, 1,
         50, 75, 100},
        {"a small health value goes through the spectrum too",
         indexbench::RecordWithSummary(records, "10032026082000", summaryOf(20, 0.5, 0, 30, 0.2)), true, 20,
         1, 0, 30},
        {"every band power below 1 gives zeros",
         indexbench::RecordWithSummary(records, "10032026083000", summaryOf(0.4, 50, 75, 100, 60), flat),
         true, 0, 0, 0, 0},
        {"the bench's normal record", records.normal(), true, -2, -2, -2, -2},
        {"unreadable side files", records.unreadable(), false, 0, 0, 0, 0},
        {"a missing record", records.missing(), false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKVRChartABCD& chart = make(600, 420);
        chart.SetRecord(QString::fromStdString(c.path), 0);
        EXPECT_EQ(showsTiles(chart), !c.disc);
        if (c.disc && c.a > -2) {
            EXPECT_DOUBLE_EQ(chart.valueA(), c.a);
            EXPECT_DOUBLE_EQ(chart.valueB(), c.b);
            EXPECT_DOUBLE_EQ(chart.valueC(), c.c);
            EXPECT_DOUBLE_EQ(chart.valueD(), c.d);
        } else if (c.disc) {
            EXPECT_GE(chart.valueA(), 0);
        }
    }
}

TEST_F(QuadrantChart, AnEmptyPathKeepsTheValuesButShowsTheTiles) {
    CKVRChartABCD& chart = make(600, 420);
    chart.Render();
    EXPECT_TRUE(showsTiles(chart));
    chart.SetValues(25, 50, 75, 100);
    ASSERT_FALSE(showsTiles(chart));
    chart.SetRecord(QString(), 0);
    EXPECT_TRUE(showsTiles(chart));
    EXPECT_DOUBLE_EQ(chart.valueA(), 25);
    EXPECT_DOUBLE_EQ(chart.valueD(), 100);
    // A record with values returns to the disc; the toggle flips the view.
    chart.SetRecord(QString::fromStdString(records.normal()), 0);
    EXPECT_FALSE(showsTiles(chart));
    kvrtest::ClickModeToggle(chart);
    EXPECT_TRUE(showsTiles(chart));
}

TEST_F(QuadrantChart, EachQuarterFillsClockwiseToItsShare) {
    struct Quarter {
        const char* name;
        int k;            // quarter order B, C, D, A
        double fill;      // the value
        bool pastVisible; // C's rest lies below its value's side wall
    };
    const Quarter quarters[] = {
        {"B 50", 0, 50, true}, {"C 75", 1, 75, false}, {"D 100", 2, 100, false}, {"A 25", 3, 25, true}};
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        kvrtest::UiScaleScope ui(scale);
        CKVRChartABCD& chart = make(640, 440);
        chart.SetValues(25, 50, 75, 100);
        const QImage image = canvasImage(chart);
        save(image, QStringLiteral("quadrant-disc-scale-%1").arg(scale));
        const CRect plot = plotOf(chart);
        for (const Quarter& q : quarters) {
            SCOPED_TRACE(q.name);
            const int m = static_cast<int>(91 * q.fill / 100);
            const QPoint inside = topPoint(plot, scale, 90 * q.k + m / 2.0, 0.6);
            EXPECT_TRUE(Near(RgbAt(image, inside.x(), inside.y()), RgbOf(kQuarterLight[q.k])))
                << RgbAt(image, inside.x(), inside.y());
            if (q.pastVisible) {
                // Past the value's end (and its side wall) the quarter
                // shows only its faint fill.
                const QPoint past = topPoint(plot, scale, 90 * q.k + m + 12, 0.6);
                const Rgb p = RgbAt(image, past.x(), past.y());
                EXPECT_FALSE(Near(p, RgbOf(kQuarterLight[q.k]), 40)) << p;
                EXPECT_GT(p.r + p.g + p.b, 600) << p;
            }
            // Outside the rim, beyond the arrows (on the top surface at the
            // back, on the bottom at the front), only the background.
            const QPoint outside = topPoint(plot, scale, 90 * q.k + m / 2.0, 1.25, q.k >= 2);
            const Rgb o = RgbAt(image, outside.x(), outside.y());
            EXPECT_GT(o.r + o.g + o.b, 650) << o;
        }
    }
}

TEST_F(QuadrantChart, CornerTextsUseTheFormatsAndTheQuarterColours) {
    CKVRChartABCD& chart = make(640, 440);
    chart.SetValues(25, 50, 75, 100);
    const QImage image = canvasImage(chart);
    const CRect plot = plotOf(chart);
    // The text boxes in the corners of the plot shrunk by 10 pixels.
    struct Corner {
        const char* name;
        QRect area;
        Rgb colour;
    };
    const int w = 90, h = 20;
    const Corner corners[] = {
        {"A", QRect(plot.left + 10, plot.bottom - 10 - h, w, h), {36, 126, 191}},
        {"B", QRect(plot.left + 10, plot.top + 10, w, h), {36, 150, 36}},
        {"C", QRect(plot.right - 10 - w, plot.top + 10, w, h), {191, 126, 36}},
        {"D", QRect(plot.right - 10 - w, plot.bottom - 10 - h, w, h), {191, 36, 191}},
    };
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.name);
        EXPECT_GT(indexbench::CountNear(image, c.area, c.colour, 10), 10);
    }
}

TEST_F(QuadrantChart, ValuesAbove100StayInsideTheRimAndKeepTheirTexts) {
    CKVRChartABCD& chart = make(640, 440);
    chart.SetValueFormats(QStringLiteral("%.0f"), QStringLiteral("%.0f"), QStringLiteral("%.0f"),
                          QStringLiteral("%.0f"));
    chart.SetValues(150, 150, 150, 150); // the sanitizer build catches a read past the rim points
    const QImage image = canvasImage(chart);
    save(image, QStringLiteral("quadrant-disc-150"));
    EXPECT_DOUBLE_EQ(chart.valueA(), 150);
    // Every quarter full, as at 100.
    const CRect plot = plotOf(chart);
    for (int k = 0; k < kQuarterCount; ++k) {
        const QPoint p = topPoint(plot, 1.0, 90 * k + 80, 0.6);
        EXPECT_TRUE(Near(RgbAt(image, p.x(), p.y()), RgbOf(kQuarterLight[k]))) << k;
    }
}

TEST_F(QuadrantChart, TilesFillTwoColumnsFromTheTopLeft) {
    struct Case {
        int frameStyle;
        bool framed;
    };
    for (const Case& c : {Case{3, true}, Case{1, false}}) {
        SCOPED_TRACE(c.frameStyle);
        CKVRChartABCD& chart = make(720, 480, c.frameStyle);
        chart.Render();
        const QImage image = canvasImage(chart);
        save(image, QStringLiteral("quadrant-tiles-style-%1").arg(c.frameStyle));
        const CRect plot = plotOf(chart);
        const float tileW = (plot.Width() - 30) / 2.0f;
        const float tileH = (plot.Height() - 40) / 3.0f;
        for (int i = 0; i < CKVRChartABCD::kTileCount; ++i) {
            const int x = static_cast<int>(plot.left + 10 + (i / 3) * (tileW + 10) + tileW - 6);
            const int y = static_cast<int>(plot.top + 10 + (i % 3) * (tileH + 10) + 4);
            EXPECT_EQ(Near(RgbAt(image, x, y), indexbench::kTileFill), c.framed) << i;
        }
    }
}

TEST_F(QuadrantChart, FrameStyleOneDrawsPiesOverRays) {
    CKVRChartABCD& chart = make(640, 440, 1);
    chart.SetValues(100, 50, 100, 50);
    const QImage image = canvasImage(chart);
    save(image, QStringLiteral("quadrant-rays-and-pies"));
    const CRect plot = plotOf(chart);
    const QPoint c(plot.CenterPoint().x, plot.CenterPoint().y);
    const int d = static_cast<int>(0.7 * std::min(plot.Width(), plot.Height()) / 2 * 0.5 / 1.4142);
    // A lower left (blue), B upper left half (green: 90 to 135 degrees),
    // C upper right (yellow), D lower right half (magenta: 0 to 45 degrees).
    const Rgb a = RgbAt(image, c.x() - d, c.y() + d);
    EXPECT_GT(a.b, a.r + 60) << a;
    const Rgb cc = RgbAt(image, c.x() + d, c.y() - d);
    EXPECT_GT(cc.r, cc.b + 60) << cc;
    EXPECT_GT(cc.g, cc.b + 60) << cc;
    // B covers 180 to 225 degrees only: its upper part (225 to 270) is empty.
    const Rgb bFilled = RgbAt(image, c.x() - d * 13 / 10, c.y() - d / 3);
    const Rgb bEmpty = RgbAt(image, c.x() - d / 3, c.y() - d * 13 / 10);
    EXPECT_GT(bFilled.g, bFilled.r + 40) << bFilled;
    EXPECT_LT(std::abs(bEmpty.g - bEmpty.r), 30) << bEmpty;
}

namespace {

bool anyInk(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qRed(image.pixel(x, y)) < 200 || qGreen(image.pixel(x, y)) < 200 ||
                qBlue(image.pixel(x, y)) < 200)
                return true;
    return false;
}

} // namespace

TEST(QuadrantReport, TheDiscSitsBelowFourLabelRows) {
    kvrtest::ReportPage page(160, 100, 2, 1);
    const Gdiplus::RectF b(10, 10, 60, 80);
    CKVRChartABCD::DrawReport(page.graphics(), b.X, b.Y, b.Width, b.Height, 25, 50, 75, 100,
                              QStringLiteral("Index A"), QStringLiteral("Index B"), QStringLiteral("Index C"),
                              QStringLiteral("Index D"), false);
    CKVRChartABCD::DrawReport(page.graphics(), 85, 10, 60, 80, 150, 0, 100, 10, QStringLiteral("A"),
                              QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), true);
    const QImage image = page.image();
    page.save(QStringLiteral("quadrant-report"));
    const auto px = [](float mm) { return kvrtest::ReportPage::toPixels(mm); };
    // The disc square is 60 x 60, 20 below the block's top: its middle
    // row holds the disc, nothing lies below it.
    EXPECT_TRUE(anyInk(image, QRect(px(b.X + 5), px(b.Y + 50), px(50), px(1))));
    EXPECT_FALSE(anyInk(image, QRect(px(b.X), px(b.Y + 79), px(60), px(0.8f))));
    // The four rows fill the 16 units above it, one value per row.
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(anyInk(image, QRect(px(b.X), px(b.Y + 4 * row + 1), px(60), px(2)))) << row;
    // D (full, lower right) in the report's light colour on the top layer.
    const QRgb d = page.pixelAt(b.X + 30 + 15, b.Y + 20 + 30 + 4);
    EXPECT_EQ(qRed(d), 255);
    EXPECT_EQ(qGreen(d), 64);
    EXPECT_EQ(qBlue(d), 255);
}

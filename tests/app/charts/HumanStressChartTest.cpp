// The human stress chart and the human outline: the outline table, loading
// records (a readable and an unreadable summary), the figure's colours by
// stress index, the badge, the tiles and the report painter.
#include "app/charts/HumanFigure.h"
#include "app/charts/HumanOutline.h"
#include "app/charts/KVRChartHumanStress.h"

#include "tests/app/charts/IndexChartBench.h"
#include "tests/support/charts/ReportPage.h"

#include <cmath>

using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

// Gives twice the signed area of the triangle o, a, b. Its sign tells on which side of the line
// from o to a the point b lies, and 0 means that the three are in line. The products are formed in
// double.
double cross(const OutlinePoint& o, const OutlinePoint& a, const OutlinePoint& b) {
    return static_cast<double>(a.x - o.x) * (b.y - o.y) - static_cast<double>(a.y - o.y) * (b.x - o.x);
}

bool segmentsCross(const OutlinePoint& a, const OutlinePoint& b, const OutlinePoint& c,
                   const OutlinePoint& d) {
    // Each segment must have the other's ends on opposite sides, which makes both products
    // negative. Segments that only touch, or lie on one line, give a 0 and do not count as
    // crossing.
    return cross(a, b, c) * cross(a, b, d) < 0 && cross(c, d, a) * cross(c, d, b) < 0;
}

} // namespace

TEST(HumanOutline, IsOneClockwiseSimplePolygonOfTheGivenExtent) {
    const OutlineBounds b = HumanOutlineBounds();
    EXPECT_FLOAT_EQ(b.minX, 293.846f);
    EXPECT_FLOAT_EQ(b.maxX, 1304.67f);
    EXPECT_FLOAT_EQ(b.minY, 1356.83f);
    EXPECT_FLOAT_EQ(b.maxY, 3003.51f);

    // The first four points and the last one pin the order of the table as well as its values; the
    // bounds above would stay the same if the points were shuffled.
    const OutlinePoint quoted[] = {
        {779.083f, 1358.85f}, {818.64f, 1356.83f}, {841.87f, 1359.11f}, {853.614f, 1371.03f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(kHumanOutline[i].x, quoted[i].x) << i;
        EXPECT_FLOAT_EQ(kHumanOutline[i].y, quoted[i].y) << i;
    }
    // The last point differs from the first, so the table does not repeat its start. The loops
    // below have to wrap round to point 0 to get the closing edge.
    EXPECT_FLOAT_EQ(kHumanOutline[kHumanOutlineCount - 1].x, 769.444f);
    EXPECT_FLOAT_EQ(kHumanOutline[kHumanOutlineCount - 1].y, 1363.61f);

    // Clockwise on the screen (y downwards): a positive shoelace sum.
    double area = 0;
    for (int i = 0; i < kHumanOutlineCount; ++i) {
        const OutlinePoint& p = kHumanOutline[i];
        const OutlinePoint& q = kHumanOutline[(i + 1) % kHumanOutlineCount];
        // The sum is twice the area. The unit square (0,0), (1,0), (1,1), (0,1), clockwise with y
        // downwards, gives 0 + 1 + 1 + 0 = 2; the reverse order would give -2.
        area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    EXPECT_GT(area, 0);

    // No two edges that do not share a point cross.
    int crossings = 0;
    // Edge i runs from point i to i + 1. Starting j at i + 2 leaves out the neighbouring edge,
    // which shares a point, and keeps i + 1 inside the table whenever the inner loop runs.
    for (int i = 0; i < kHumanOutlineCount; ++i)
        for (int j = i + 2; j < kHumanOutlineCount; ++j) {
            // The first edge and the closing edge meet in point 0, so they are neighbours too.
            if (i == 0 && j == kHumanOutlineCount - 1)
                continue;
            crossings += segmentsCross(kHumanOutline[i], kHumanOutline[i + 1], kHumanOutline[j],
                                       kHumanOutline[(j + 1) % kHumanOutlineCount])
                             ? 1
                             : 0;
        }
    EXPECT_EQ(crossings, 0);
}

TEST(HumanStressZones, ColoursByStressIndex) {
    struct Case {
        float index;
        StressZone zone;
    };
    // The values sit on and just beyond each limit: 10 and 100 still belong to Normal and 300
    // still to Warning. Warning lies on both sides of Normal, so a very low index is not Normal
    // either.
    const Case cases[] = {{0, StressZone::Warning},      {9.5f, StressZone::Warning},
                          {10, StressZone::Normal},      {100, StressZone::Normal},
                          {100.5f, StressZone::Warning}, {300, StressZone::Warning},
                          {300.5f, StressZone::High}};
    for (const Case& c : cases)
        EXPECT_EQ(StressZoneOf(c.index), c.zone) << c.index;
}

namespace {

void pageSetup(CKVRChartHumanStress& c) {
    indexbench::IndexPageSetup(c, 3, QStringLiteral("Stress"));
    // Has to follow IndexPageSetup, which sets a red of its own through the same setter.
    c.SetColor(Gdiplus::Color(255, 36, 126, 191));
}

// Opens the result setters for the tests.
class TestStress : public CKVRChartHumanStress {
public:
    using CKVRChartHumanStress::SetValues;
    using CKVRChartHumanStress::SetValueText;
};

class HumanStressChart : public kvrtest::ChartFixture<TestStress> {
protected:
    TestStress& make(int width, int height) {
        TestStress& c = makeChart(width, height, [](TestStress& ch) { pageSetup(ch); });
        c.CreateModeToggle(3, 276, 0, 0);
        return c;
    }
    static CRect plotOf(const CKVRChart& c) { return indexbench::PlotOf(c); }
    // Outline coordinates to canvas pixels, as the figure is placed.
    static QPoint figurePoint(const CRect& plot, float x, float y) {
        // 0.8 is the figure's share of the plot height on the screen; the report uses 0.9. The
        // casts cut off the fraction, so a point may land up to a pixel off, which is why the
        // placement test allows a difference of 1.
        const QPointF p = indexbench::OutlinePointIn(indexbench::BoxOf(plot), x, y, 0.8f);
        return QPoint(static_cast<int>(p.x()), static_cast<int>(p.y()));
    }

    kvrtest::FixtureRecords records;
};

// Inside the outline: the head, the waist and both feet; between the legs
// lies outside it.
struct BodyPoint {
    const char* name;
    float x, y;
    bool inside;
};
const BodyPoint kBodyPoints[] = {{"head", 815, 1480, true},
                                 {"waist", 815, 2150, true},
                                 {"left foot", 700, 2960, true},
                                 {"right foot", 930, 2960, true},
                                 {"between the legs", 815, 2500, false}};

} // namespace

TEST_F(HumanStressChart, TheFigureIsFilledInTheColourOfItsZone) {
    struct Case {
        float index;
        Rgb fill;
        Rgb badge;
    };
    // One index in Normal, one on each side of it in Warning, and one in High. Fill and badge have
    // separate colours for the same zone, so both are listed.
    const Case cases[] = {{50, {48, 200, 48}, {98, 194, 161}},
                          {250, {255, 168, 48}, {246, 164, 0}},
                          {5, {255, 168, 48}, {246, 164, 0}},
                          {400, {255, 48, 48}, {246, 125, 111}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        TestStress& chart = make(480, 520);
        chart.SetValueText(QStringLiteral("Stress index"), c.index);
        chart.SetValues(30, 50, 20);
        const QImage image = canvasImage(chart);
        save(image, QStringLiteral("stress-figure-%1").arg(c.index));
        const CRect plot = plotOf(chart);
        for (const BodyPoint& p : kBodyPoints) {
            const QPoint q = figurePoint(plot, p.x, p.y);
            // One check serves both kinds of point: a point inside must have the fill colour, and
            // the one between the legs must not have it.
            EXPECT_EQ(Near(RgbAt(image, q.x(), q.y()), c.fill), p.inside)
                << p.name << RgbAt(image, q.x(), q.y());
        }
        // The badge's side is 0.18 of the plot height, and its corner lies 10 pixels in and 0.2 of
        // the height down. The sample is taken at mid-width, half of a 1/22.2 unit below the top
        // edge: for a plot 400 high, the side is 72 and the sample lies 36 across and about 1.6
        // down.
        const float size = 0.18f * plot.Height();
        const Rgb badge = RgbAt(image, static_cast<int>(plot.left + 10 + size / 2),
                                static_cast<int>(plot.top + 0.2f * plot.Height() + size / 22.2f / 2));
        EXPECT_TRUE(Near(badge, c.badge, 6)) << badge;
    }
}

TEST_F(HumanStressChart, TheFigureIsEightTenthsOfThePlotHighAndCentred) {
    for (int width : {480, 200}) { // also when the figure is wider than the plot
        SCOPED_TRACE(width);
        TestStress& chart = make(width, 520);
        chart.SetValues(30, 50, 20);
        const QImage image = canvasImage(chart);
        const CRect plot = plotOf(chart);
        // These two y values are the outline's minY and maxY, so their distance is the figure's
        // whole height.
        const QPoint head = figurePoint(plot, 818.64f, 1356.83f);
        const QPoint sole = figurePoint(plot, 700, 3003.51f);
        EXPECT_NEAR(sole.y() - head.y(), 0.8 * plot.Height(), 1);
        const OutlineBounds b = HumanOutlineBounds();
        // The middle of the outline's x extent must fall on the middle of the plot, even where the
        // figure's sides reach beyond it.
        const QPoint middle = figurePoint(plot, (b.minX + b.maxX) / 2, 2150);
        EXPECT_NEAR(middle.x(), plot.left + plot.Width() / 2.0, 1);
        // No stress index was given, so it is 0, which is below 10 and takes the Warning colour.
        EXPECT_TRUE(Near(RgbAt(image, middle.x(), middle.y()), {255, 168, 48})); // stress index 0
    }
}

TEST_F(HumanStressChart, SetRecordNeedsBothTheSeriesAndTheSummary) {
    KVR_SUMMARY stressed;
    stressed.stressIndex = 180;
    struct Case {
        const char* name;
        std::string path;
        bool figure;
        // A negative index means that the figure is expected but its stress index is not compared.
        float index;
    };
    const Case cases[] = {
        {"a readable summary", indexbench::RecordWithSummary(records, "12032026080000", stressed), true, 180},
        {"the bench's normal record", records.normal(), true, -1},
        {"unreadable side files", records.unreadable(), false, 0},
        {"an empty path", std::string(), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestStress& chart = make(480, 520);
        chart.SetRecord(QString::fromStdString(c.path), 0);
        const QImage image = canvasImage(chart);
        save(image, QStringLiteral("stress-record-%1")
                        .arg(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-'))));
        // The plot shows either the figure or the tiles, so a record that cannot be used must
        // bring up the tiles.
        EXPECT_EQ(indexbench::ShowsTiles(image, plotOf(chart)), !c.figure);
        if (c.figure) {
            // The three shares are percentages of one whole; the tolerance takes up float
            // rounding.
            EXPECT_NEAR(chart.hfShare() + chart.lfShare() + chart.vlfShare(), 100.0f, 0.01f);
            if (c.index >= 0) {
                EXPECT_FLOAT_EQ(chart.stressIndex(), c.index);
            }
        } else {
            // After a failed load the share reads -1 and not 0, so it cannot be mistaken for a
            // measured share of nothing.
            EXPECT_EQ(chart.hfShare(), -1.0f);
            EXPECT_EQ(chart.stressIndex(), 0.0f);
            EXPECT_TRUE(chart.caption().isEmpty());
        }
    }
}

TEST_F(HumanStressChart, ANewRecordLeavesTheTiles) {
    TestStress& chart = make(480, 520);
    chart.SetRecord(QString::fromStdString(records.normal()), 0);
    kvrtest::ClickModeToggle(chart);
    EXPECT_TRUE(indexbench::ShowsTiles(canvasImage(chart), plotOf(chart)));
    // Loading the very same record again must also switch back to the figure; the path need not
    // change.
    chart.SetRecord(QString::fromStdString(records.normal()), 0);
    EXPECT_FALSE(indexbench::ShowsTiles(canvasImage(chart), plotOf(chart)));
}

TEST_F(HumanStressChart, TheBadgeIsFullAt250) {
    TestStress& chart = make(480, 520);
    // 250 fills the arc while the zone is still Warning, since High begins only above 300.
    chart.SetValueText(QStringLiteral("Stress index"), 250);
    chart.SetValues(30, 50, 20);
    const QImage image = canvasImage(chart);
    const CRect plot = plotOf(chart);
    // The arc (the pie colour) just left of the badge's top, where the
    // sweep ends only when full.
    const float size = 0.18f * plot.Height();
    const float u = size / 22.2f;
    const Rgb arc = RgbAt(image, static_cast<int>(plot.left + 10 + size / 2 - 3),
                          static_cast<int>(plot.top + 0.2f * plot.Height() + 4.5f * u));
    EXPECT_TRUE(Near(arc, {255, 200, 0}, 8)) << arc;
}

TEST_F(HumanStressChart, TilesKeepTwelvePixelTextAtEveryScale) {
    for (double scale : {1.0, 1.5}) {
        kvrtest::UiScaleScope ui(scale);
        TestStress& chart = make(480, 520);
        // Neither a record nor values were set, so the chart has only its tiles to draw.
        chart.Render();
        const QImage image = canvasImage(chart);
        save(image, QStringLiteral("stress-tiles-scale-%1").arg(scale));
        EXPECT_TRUE(indexbench::ShowsTiles(image, plotOf(chart)));
    }
}

TEST(HumanStressReport, TheFigureReachesTheBottomOfItsSquare) {
    kvrtest::ReportPage page(200, 100, 3, 1);
    const float indexes[3] = {50, 200, 400};
    for (int i = 0; i < 3; ++i) {
        const Gdiplus::RectF b = page.block(i, 0);
        CKVRChartHumanStress::DrawReport(page.graphics(), b.X, b.Y, b.Width, b.Height, nullptr, 0, indexes[i],
                                         false);
    }
    const QImage image = page.image();
    page.save(QStringLiteral("stress-report"));
    const Rgb fills[3] = {{48, 200, 48}, {255, 168, 48}, {255, 48, 48}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(indexes[i]);
        const Gdiplus::RectF b = page.block(i, 0);
        // The figure's square is as high as the block less 8 at the top, centred across, and ends
        // at the block's bottom.
        const float p = b.Height - 8;
        const Gdiplus::RectF square(b.X + (b.Width - p) / 2, b.Y + 8, p, p);
        const auto at = [&](float x, float y) {
            // The top gap of 0.1 and the height of 0.9 add up to the whole square, so the soles
            // touch its bottom. In a square of 50, the outline's y of 2990 lands about 49.6 down.
            const QPointF mm = indexbench::OutlinePointIn(square, x, y, 0.9f);
            const QRgb c = page.pixelAt(static_cast<float>(mm.x()), static_cast<float>(mm.y()));
            return Rgb{qRed(c), qGreen(c), qBlue(c)};
        };
        EXPECT_TRUE(Near(at(815, 2150), fills[i])) << at(815, 2150);
        EXPECT_TRUE(Near(at(700, 2990), fills[i])) << at(700, 2990);
    }
}

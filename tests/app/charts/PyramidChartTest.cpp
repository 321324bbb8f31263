// The pyramid chart: badge colours by thresholds, the free margin beside
// the pyramid, the visible range and the right-drag zoom, records and the
// info toggle, sampled pixels of the bevelled cells and the side sums, the
// tiled view and the report painter on a 300-dpi page.
#include "app/charts/KVRChartPyramid.h"

#include "tests/app/charts/IndexChartBench.h"
#include "tests/support/charts/ReportPage.h"

#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "KVRSDK/Numkit/WindowScores.h"
#include "platform/win/SystemMetrics.h"

#include <algorithm>
#include <array>

using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

using Levels = std::array<int, kPyramidLevels>;

// Columns rising to the middle: 2 .. 14 on the left, 14 .. 2 on the right.
Levels steppedLevels() {
    // Each step fills a column and its mirror: i = 0 sets columns 0 and 25 to 2, i = 12 sets 12
    // and 13 to 14. Both halves therefore sum to 104, which gives a ratio of 1 and a total of 208.
    Levels levels{};
    for (int i = 0; i < kPyramidHalf; ++i)
        levels[i] = levels[kPyramidLevels - 1 - i] = 2 + i;
    return levels;
}

// Gdiplus::Color has no equality operator, so the packed ARGB values are compared, alpha included.
bool sameColour(const PyramidBadgeColours& a, const PyramidBadgeColours& b) {
    return a.ring.GetValue() == b.ring.GetValue() && a.inner.GetValue() == b.inner.GetValue() &&
           a.text.GetValue() == b.text.GetValue();
}

const PyramidBadgeColours kRed{Gdiplus::Color(246, 125, 111), Gdiplus::Color(254, 199, 175),
                               Gdiplus::Color(236, 58, 62)};
const PyramidBadgeColours kOrange{Gdiplus::Color(246, 164, 0), Gdiplus::Color(255, 200, 0),
                                  Gdiplus::Color(200, 100, 0)};
const PyramidBadgeColours kGreen{Gdiplus::Color(98, 194, 161), Gdiplus::Color(169, 219, 199),
                                 Gdiplus::Color(0, 123, 68)};

void pageSetup(CKVRChartPyramid& c, int frameStyle) {
    c.SetInfoTexts(QStringLiteral("A very large pyramid"), QStringLiteral("A large pyramid"),
                   QStringLiteral("A middle pyramid"), QStringLiteral("A small pyramid"),
                   QStringLiteral("A very small pyramid"), QStringLiteral("A tiny pyramid"));
    c.SetLabels(QStringLiteral("Total"), QStringLiteral("Ratio"));
    c.SetAccentColor(Gdiplus::Color(96, 192, 0));
    c.SetColor(Gdiplus::Color(36, 150, 36));
    // The 9 pixels at either side leave 782 of an 800 pixel chart for the plot, the width the
    // right-drag test divides by. Changing them changes that expected range.
    c.SetMargins(9, 30, 9, 9);
    c.SetCaption(QStringLiteral("PYRAMID"), FALSE);
    c.SetLabelFont(QStringLiteral("Arial"), 10.0f, Gdiplus::FontStyleRegular);
    c.SetTitleShadow(1, 1, Gdiplus::Color(255, 255, 255));
    c.SetGridColors(Gdiplus::Color(246, 234, 196), Gdiplus::Color(250, 238, 199));
    c.SetFrameStyle(frameStyle);
}

// Fixture for the tests that need a chart window. It builds the chart with the page's settings and
// reads its state back through the plot rectangle, the X range and sampled canvas pixels.
class PyramidChart : public kvrtest::ChartFixture<CKVRChartPyramid> {
protected:
    // Frame style 3 gives the bevelled cells and 1 the flat tiles. With toggle false no info
    // toggle is created, and the chart then has no info panels to fall back on when it lacks data.
    CKVRChartPyramid& make(int width = 800, int height = 500, int frameStyle = 3, bool toggle = true) {
        CKVRChartPyramid& c =
            makeChart(width, height, [&](CKVRChartPyramid& ch) { pageSetup(ch, frameStyle); });
        if (toggle)
            c.CreateModeToggle(3, 276, 0, 0);
        return c;
    }
    static CRect plotOf(const CKVRChart& c) { return indexbench::PlotOf(c); }
    static std::pair<float, float> rangeOf(const CKVRChart& c) {
        float from = 0, to = 0;
        c.GetXRange(&from, &to);
        return {from, to};
    }
    // Whether the first panel's left edge shows its orange outline.
    bool showsPanels(const CKVRChart& c) {
        const CRect plot = plotOf(c);
        // Taking four gaps of 10 pixels from the height leaves three equal rows, and a sixth of
        // that is half a row. The probe thus lies halfway down the first row, 10 pixels in from
        // the plot's left.
        const Rgb p = RgbAt(canvasImage(c), plot.left + 10, plot.top + 10 + (plot.Height() - 40) / 6);
        // The bounds leave room for blending at the outline. A cream ground such as (246, 234,
        // 196) passes on red but fails on green and blue.
        return p.r > 240 && p.g > 120 && p.g < 175 && p.b < 80;
    }

    kvrtest::FixtureRecords records;
};

} // namespace

// --- thresholds and the free margin ---

TEST(PyramidColumnsTest, BadgeColoursFollowTheThresholds) {
    // The values sit on both sides of each limit: 0.67 is already orange, 0.85 already green and
    // 1.15 still green. Above that the colour goes straight to red, with no orange band.
    const struct {
        float ratio;
        const PyramidBadgeColours* colours;
    } ratios[] = {{0.0f, &kRed},    {0.669f, &kRed},  {0.67f, &kOrange}, {0.849f, &kOrange},
                  {0.85f, &kGreen}, {1.15f, &kGreen}, {1.1501f, &kRed}};
    for (const auto& c : ratios) {
        SCOPED_TRACE(c.ratio);
        EXPECT_TRUE(sameColour(PyramidRatioColours(c.ratio), *c.colours));
    }
    // The total has a single limit here, with 150 itself already green, and 600 shows that a high
    // total stays green.
    const struct {
        float total;
        const PyramidBadgeColours* colours;
    } totals[] = {{149, &kRed}, {150, &kGreen}, {600, &kGreen}};
    for (const auto& c : totals) {
        SCOPED_TRACE(c.total);
        EXPECT_TRUE(sameColour(PyramidTotalColours(c.total), *c.colours));
    }
}

TEST(PyramidColumnsTest, SumsAndRatioOfTheHalves) {
    Levels levels{};
    // Column 20 lies in the right half, which runs from 13 to 25. With the left half empty the
    // ratio must be exactly 0, while the total still counts the right half.
    levels[20] = 5; // left sum 0, right sum 5
    const PyramidSums sums = SumPyramidHalves(levels.data());
    EXPECT_EQ(sums.left, 0);
    EXPECT_EQ(sums.right, 5);
    EXPECT_EQ(sums.total(), 5);
    EXPECT_EQ(sums.ratio(), 0);
    EXPECT_FLOAT_EQ(SumPyramidHalves(steppedLevels().data()).ratio(), 1.0f);
}

// The expected margin is 7 plus the smaller count of empty outer columns of the two halves.
// Columns 13, 14 and 20 leave 13 empty on the left and 5 (21 to 25) on the right, so 5 + 7 = 12.
// With both halves empty it is 13 + 7 = 20.
TEST(PyramidColumnsTest, TheFreeMarginCountsEmptyOuterColumns) {
    const auto with = [](std::initializer_list<int> filled) {
        Levels levels{};
        for (const int i : filled)
            levels[i] = 3;
        return levels;
    };
    const struct {
        const char* name;
        Levels levels;
        int margin;
    } cases[] = {
        {"waves only in the middle", with({10, 11, 12, 13, 14, 15}), 17},
        {"one outer column filled on the left", with({0, 12, 13, 20}), 7},
        {"the left half empty", with({13, 14, 20}), 12},
        {"both halves empty", with({}), 20},
        {"every column", steppedLevels(), 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int m = PyramidFreeMargin(c.levels.data());
        EXPECT_EQ(m, c.margin);
        // The side-sum rectangles are m cells wide, never negative.
        EXPECT_GE(m, 7);
    }
}

// --- the visible range and the zoom ---

TEST_F(PyramidChart, SetVisibleRangeShiftsAndClampsWithinTheXCount) {
    CKVRChartPyramid& chart = make();
    ASSERT_EQ(rangeOf(chart), std::make_pair(0.0f, 40.0f)); // X count 41
    // Each request is made from 0..30. A range that ends too far right is moved back as a whole:
    // 6..42 moves by 2 to 4..40. 2..44 would become -2..40, so its start is cut to 0. 30..45.5
    // moves by 5 and is expected to end at 40.5. A reversed range is refused and changes nothing.
    const struct {
        const char* name;
        float first, last;
        BOOL result;
        float from, to;
    } cases[] = {
        {"a pure shift past the end", 15, 45, TRUE, 10, 40},
        {"a wider span past the end, clamped to 0..40", 2, 44, TRUE, 0, 40},
        {"a wider span past the end, shifted", 6, 42, TRUE, 4, 40},
        {"a narrower span past the end", 30, 45.5f, TRUE, 25, 40.5f},
        {"a narrower span inside", 5, 20, TRUE, 5, 20},
        {"first after last", 10, 5, FALSE, 0, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one chart, and whether a request is a shift, wider or narrower depends
        // on the span in force, so the range is put back first. If that fails, the test stops.
        ASSERT_TRUE(chart.SetVisibleRange(0, 30));
        ASSERT_EQ(rangeOf(chart), std::make_pair(0.0f, 30.0f));
        EXPECT_EQ(chart.SetVisibleRange(c.first, c.last), c.result);
        EXPECT_EQ(rangeOf(chart), std::make_pair(c.from, c.to));
    }
}

TEST_F(PyramidChart, RightDragZoomsLeftDragPansAndAResizeResets) {
    // A fixed screen size keeps the two-screen limit, on which the refused drag below depends,
    // independent of the machine running the test.
    platform::ScreenMetricsScope screen(1000, 800);
    CKVRChartPyramid& chart = make();
    chart.SetLevels(steppedLevels().data());
    // 100 pixels right: 40 - 100 x 41 / 782.
    kvrtest::RightDrag(chart, CPoint(300, 200), CSize(100, 0));
    EXPECT_FLOAT_EQ(rangeOf(chart).first, 0);
    // 100 x 41 / 782 is about 5.24, so the right end comes to about 34.76; 41 is the X count and
    // 782 the plot's width in pixels.
    EXPECT_NEAR(rangeOf(chart).second, 40 - 100 * 41 / 782.0f, 1e-3);
    CRect canvas;
    chart.GetCanvasRect(&canvas);
    // The zoom shows fewer units by widening the canvas beyond the 800 pixel client, and this is
    // what gives the later left drag something to pan.
    EXPECT_GT(canvas.Width(), 800);
    // 50 pixels left widens it again.
    const float narrowed = rangeOf(chart).second;
    kvrtest::RightDrag(chart, CPoint(300, 200), CSize(-50, 0));
    EXPECT_GT(rangeOf(chart).second, narrowed);
    // A drag that needs a canvas wider than the client and two screens is refused.
    const auto before = rangeOf(chart);
    // Starting at x = 10 keeps the end of the 700 pixel drag at 710, still inside the client, so
    // the refusal comes from the canvas limit.
    kvrtest::RightDrag(chart, CPoint(10, 200), CSize(700, 0));
    EXPECT_EQ(rangeOf(chart), before);
    // A left drag pans the zoomed canvas.
    chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 200));
    chart.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 200));
    chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(300, 200));
    // The range began at 0 after the right drags, so a start above 0 can come only from the pan of
    // 100 pixels to the left.
    EXPECT_GT(rangeOf(chart).first, 0);
    save(windowImage(chart), "pyramid_zoomed_panned");
    // A resize shows 0..40 again.
    chart.MoveWindow(0, 0, 700, 450);
    EXPECT_EQ(rangeOf(chart), std::make_pair(0.0f, 40.0f));
}

// --- records and views ---

TEST_F(PyramidChart, RecordsShowThePyramidOrThePanels) {
    const struct {
        const char* name;
        std::string path;
        bool pyramid;
    } cases[] = {
        {"the bench's normal record", records.normal(), true},
        {"an empty path", kvrtest::FixtureRecords::emptyPath(), false},
        {"a missing record", records.missing(), false},
        {"unreadable side files", records.unreadable(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new chart for each case keeps the sums and the view of the previous record from
        // deciding this one.
        CKVRChartPyramid& chart = make();
        chart.SetRecord(QString::fromStdString(c.path), 0);
        // The sums and the painted view are checked together: a record that cannot be used must
        // leave the total at 0 and also bring up the panels.
        EXPECT_EQ(chart.sums().total() > 0, c.pyramid);
        EXPECT_EQ(showsPanels(chart), !c.pyramid);
    }
}

TEST_F(PyramidChart, TheInfoToggleShowsThePanelsAndNewLevelsThePyramid) {
    CKVRChartPyramid& chart = make();
    chart.SetRecord(QString(), 0); // as the page does once the toggle exists
    EXPECT_TRUE(showsPanels(chart));
    save(canvasImage(chart), "pyramid_info_view");
    EXPECT_TRUE(chart.SetLevels(steppedLevels().data()));
    // This must hold before the click, or the panels seen after it would not prove that the toggle
    // switched the view.
    ASSERT_FALSE(showsPanels(chart));
    kvrtest::ClickModeToggle(chart);
    EXPECT_TRUE(showsPanels(chart));
    // These are the same levels as before, so it is the call itself that leaves the info view, not
    // a change in the data.
    EXPECT_TRUE(chart.SetLevels(steppedLevels().data()));
    EXPECT_FALSE(showsPanels(chart));
    // A null pointer is reported as FALSE and still empties the chart: the total falls from 208 to
    // 0.
    EXPECT_FALSE(chart.SetLevels(nullptr));
    EXPECT_EQ(chart.sums().total(), 0);
}

TEST_F(PyramidChart, WithoutAToggleAChartWithoutDataPaintsNothingInItsPlot) {
    CKVRChartPyramid& chart = make(800, 500, 3, false);
    chart.SetLevels(Levels{}.data());
    const QImage image = canvasImage(chart);
    const CRect plot = plotOf(chart);
    // The plot's cream ground and grid only: no orange, no blue, no red.
    const QRect area(plot.left + 1, plot.top + 1, plot.Width() - 2, plot.Height() - 2);
    // Orange is the colour of the panel outline, so a count of 0 means that the info panels did
    // not appear in place of the missing pyramid.
    EXPECT_EQ(indexbench::CountNear(image, area, Rgb{255, 128, 0}, 60), 0);
    // This blue lies about midway in the gradient of the left cells, from (0, 100, 200) to (0,
    // 200, 255).
    EXPECT_EQ(indexbench::CountNear(image, area, Rgb{0, 150, 230}, 60), 0);
}

TEST_F(PyramidChart, CellsAreBevelledGradientsAndSideSumsTakeTheirColours) {
    CKVRChartPyramid& chart = make();
    Levels levels = steppedLevels();
    levels[12] = 100; // higher than the plot: cut at its top
    chart.SetLevels(levels.data());
    const QImage image = canvasImage(chart);
    save(image, "pyramid");
    const CRect plot = plotOf(chart);
    // The plot is 40 cells wide: 7 free, 26 columns, 7 free. A 782 pixel plot gives cells of about
    // 19.5 pixels.
    const float c = (plot.Width() - 1) / 40.0f;
    struct Column {
        int index;
        Rgb top, bottom, light, dark;
    };
    // One column from each half, since the left is painted blue and the right red. Columns 5 and
    // 20 mirror each other and both have level 7.
    const Column columns[] = {
        {5, {0, 100, 200}, {0, 200, 255}, {200, 220, 255}, {0, 0, 64}},
        {20, {200, 0, 0}, {255, 0, 0}, {255, 200, 200}, {64, 0, 0}},
    };
    for (const Column& col : columns) {
        SCOPED_TRACE(col.index);
        // Cell 1 of the column.
        const float x = plot.left + 7 * c + col.index * c;
        // The columns stand one cell above the plot's bottom, so their lowest cell spans bottom -
        // 2c to bottom - c and y is its upper edge.
        const float y = plot.bottom - 2 * c;
        const int cx = static_cast<int>(x + c / 2);
        // Sampling 2 pixels below the upper edge avoids the bevel line but is already inside the
        // gradient. Green rises by 100 over about 19.5 pixels, so 2 pixels shift it by about 10
        // and the 3 pixels below by about 15, within the tolerance of 25.
        EXPECT_TRUE(Near(RgbAt(image, cx, static_cast<int>(y) + 2), col.top, 25)) << RgbAt(image, cx, y + 2);
        EXPECT_TRUE(Near(RgbAt(image, cx, static_cast<int>(y + c) - 3), col.bottom, 25))
            << RgbAt(image, cx, y + c - 3);
        EXPECT_TRUE(Near(RgbAt(image, static_cast<int>(x), static_cast<int>(y + c / 2)), col.light, 8))
            << RgbAt(image, x, y + c / 2);
        // The dark edge's line at x + c - 1 falls on one of the two pixels there.
        const int darkX = static_cast<int>(x + c - 1);
        const Rgb dark1 = RgbAt(image, darkX, static_cast<int>(y + c / 2));
        const Rgb dark2 = RgbAt(image, darkX + 1, static_cast<int>(y + c / 2));
        EXPECT_TRUE(Near(dark1, col.dark, 8) || Near(dark2, col.dark, 8)) << dark1 << dark2;
        // Above the column's top cell the plot's cream ground shows.
        const int height = levels[col.index];
        const Rgb above = RgbAt(image, cx, static_cast<int>(plot.bottom - c - height * c - c / 2));
        EXPECT_GT(above.r, 240) << above;
        // Red alone would not tell the ground from a red cell, whose blue is 0, so blue is checked
        // too.
        EXPECT_GT(above.b, 180) << above;
    }
    // The cut column reaches the plot's top.
    const int tallX = static_cast<int>(plot.left + 7 * c + 12 * c + c / 2);
    // At level 100 the column would be far taller than the plot. A low red value here means a blue
    // cell, as the cream ground has red above 240.
    const Rgb nearTop = RgbAt(image, tallX, static_cast<int>(plot.top + c - 2));
    EXPECT_LT(nearTop.r, 60) << nearTop;
    // The side sums in translucent blue and red, inside the free margin.
    const int width = static_cast<int>(c * 7);
    const QRect left(plot.left, plot.top + 50, width, plot.Height() - 50);
    const QRect right(plot.right - width, plot.top + 50, width, plot.Height() - 50);
    EXPECT_GT(indexbench::CountNear(image, left, Rgb{54, 54, 211}, 30), 10);
    EXPECT_GT(indexbench::CountNear(image, right, Rgb{211, 54, 54}, 30), 10);
}

TEST_F(PyramidChart, TheTiledViewDrawsFlatTiles) {
    CKVRChartPyramid& chart = make(800, 500, 1);
    chart.SetLevels(steppedLevels().data());
    const QImage image = canvasImage(chart);
    save(image, "pyramid_tiled");
    const CRect plot = plotOf(chart);
    // The tiled view has its own scale: 5 pixels are left free at either side and the rest is 36
    // cells wide.
    const float c = (plot.Width() - 10) / 36.0f;
    // Thirteen columns lie on each side of the plot's centre. A tile covers 0.95 of its cell, so
    // it starts 0.025 of a cell in; baseY is the upper edge of the lowest tile by the same rule.
    const float firstX = plot.left + plot.Width() / 2.0f - 13 * c + 0.025f * c;
    const float baseY = plot.bottom - 5 - 0.025f * c - 0.95f * c;
    const Rgb leftTile =
        RgbAt(image, static_cast<int>(firstX + 12 * c + 0.2f * c), static_cast<int>(baseY + 0.5f * c));
    // Columns 12 and 13 meet at the centre, so the two samples also check that the colour changes
    // exactly between the halves.
    const Rgb rightTile =
        RgbAt(image, static_cast<int>(firstX + 13 * c + 0.2f * c), static_cast<int>(baseY + 0.5f * c));
    EXPECT_TRUE(Near(leftTile, Rgb{150, 255, 76}, 8)) << leftTile;
    EXPECT_TRUE(Near(rightTile, Rgb{255, 141, 76}, 8)) << rightTile;
}

// --- the report painter ---

TEST(PyramidReportTest, DrawsTheCellsToTheSquareOfTheSection) {
    kvrtest::ReportPage page(210, 120, 2, 2);
    kvrtest::FixtureRecords records;
    std::vector<int> rr;
    ASSERT_TRUE(GetCleanRR(records.normal(), &rr));
    const int count = static_cast<int>(rr.size());
    Levels expected{};
    // The levels are computed here from the same intervals to find columns that have cells to
    // sample; their values are not themselves under test.
    ComputePyramidLevels(rr.data(), count, expected.data(), kPyramidLevels, 3);
    // The sampled columns: the fullest of each half.
    const int blue =
        static_cast<int>(std::max_element(expected.begin(), expected.begin() + 13) - expected.begin());
    // The index is counted from the start of the array, so it falls in 13..25 and can be used for
    // the position without adding 13.
    const int red =
        static_cast<int>(std::max_element(expected.begin() + 13, expected.end()) - expected.begin());
    // The samples below are taken in the lowest cell, which is painted only if the column has at
    // least level 1.
    ASSERT_GE(expected[blue], 1);
    ASSERT_GE(expected[red], 1);
    for (const int inlineLabels : {0, 1}) {
        SCOPED_TRACE(inlineLabels);
        Gdiplus::RectF block = page.block(inlineLabels, 0);
        block.Height = 40;
        CKVRChartPyramid::DrawReport(page.graphics(), block, rr.data(), count, QStringLiteral("Total"),
                                     QStringLiteral("Ratio"), inlineLabels, true);
        // A 40 mm section gives a 28 mm square and cells of 28 / 26 mm.
        const float side = 40 - 12;
        const float c = side / 26;
        EXPECT_NEAR(c, 1.08f, 0.01f);
        const float squareX = block.X + (block.Width - side) / 2;
        // The square starts 12 mm below the section's top and ends at its bottom, 12 + 28 = 40.
        // Unlike in the chart window, the lowest cell rests directly on that edge.
        const float bottom = block.Y + 12 + side;
        for (const int i : {blue, red}) {
            // At 300 dpi 0.15 mm is about 2 pixels and the 0.25 mm below about 3, so both samples
            // lie just inside the cell's upper and lower edges, near the ends of the gradient.
            const QRgb p = page.pixelAt(squareX + i * c + c / 2, bottom - c + 0.15f);
            const Rgb top = i < 13 ? Rgb{0, 100, 200} : Rgb{200, 0, 0};
            EXPECT_TRUE(Near(Rgb{qRed(p), qGreen(p), qBlue(p)}, top, 30)) << i;
            const QRgb q = page.pixelAt(squareX + i * c + c / 2, bottom - 0.25f);
            const Rgb low = i < 13 ? Rgb{0, 200, 255} : Rgb{255, 0, 0};
            EXPECT_TRUE(Near(Rgb{qRed(q), qGreen(q), qBlue(q)}, low, 30)) << i;
        }
    }
    // 57 intervals: no cells at all.
    Gdiplus::RectF block = page.block(0, 1);
    block.Height = 40;
    // The intervals are the same and just the count is smaller, so it is the count of 57 that
    // suppresses the cells.
    CKVRChartPyramid::DrawReport(page.graphics(), block, rr.data(), 57, QStringLiteral("Total"),
                                 QStringLiteral("Ratio"), 1, true);
    const QImage image = page.image();
    const float side = 28;
    const QRect square(kvrtest::ReportPage::toPixels(block.X + (block.Width - side) / 2),
                       kvrtest::ReportPage::toPixels(block.Y + 12), kvrtest::ReportPage::toPixels(side),
                       kvrtest::ReportPage::toPixels(side));
    // Both colours are taken from about the middle of the cell gradients, so the search covers the
    // whole square without depending on where a cell would stand.
    EXPECT_EQ(indexbench::CountNear(image, square, Rgb{0, 150, 230}, 60), 0);
    EXPECT_EQ(indexbench::CountNear(image, square, Rgb{230, 0, 0}, 40), 0);
    page.save("pyramid_report");
}

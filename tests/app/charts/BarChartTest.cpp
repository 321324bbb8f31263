// The bar chart: the explanatory grid, installing and adding bars, the bar
// tops and the cut at the plot's top, painting only the new bars' strip,
// the ring and caption, the two modes of the toggle, the right-drag of the
// view end with its canvas limit, and the scroll animation.
#include "app/charts/KVRChartBar.h"

#include "platform/win/SystemMetrics.h"
#include "tests/support/charts/ChartFixture.h"

#include <vector>

using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

// A plot of 400 × 300 pixels at (25, 30) with the detail mode's margins.
constexpr int kLeft = 25, kTop = 30, kRight = 9, kBottom = 20;
constexpr int kPlotW = 400, kPlotH = 300;
constexpr Rgb kCellFill{254, 250, 237};

// Records the region each render's content pass reports.
class RecordingBar : public CKVRChartBar {
public:
    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override {
        CKVRChartBar::DrawContent(g, plot, dirty);
        lastDirty = dirty ? *dirty : CRect();
    }
    CRect lastDirty;
};

Gdiplus::Color colourOf(int i) {
    const Gdiplus::Color palette[] = {Gdiplus::Color(70, 130, 200), Gdiplus::Color(230, 120, 40),
                                      Gdiplus::Color(90, 170, 90)};
    return palette[i % 3];
}

Rgb rgbOf(const Gdiplus::Color& c) {
    return {c.GetR(), c.GetG(), c.GetB()};
}

struct Range {
    float from, to;
};
Range xRange(const CKVRChart& c) {
    Range r{};
    c.GetXRange(&r.from, &r.to);
    return r;
}

class BarChart : public kvrtest::ChartFixture<RecordingBar> {
protected:
    // A chart in detail mode showing X 0 .. bars − 1 and Y 0 .. 150.
    RecordingBar& makeBars(int visibleBars) {
        RecordingBar& c = makeChart(kLeft + kPlotW + kRight, kTop + kPlotH + kBottom, [&](RecordingBar& b) {
            b.SetMargins(kLeft, kTop, kRight, kBottom);
            b.SetRange(0, static_cast<float>(visibleBars - 1), 0, 150);
        });
        return c;
    }
    // Heights 10, 20, 30, ... and colours from the palette.
    static void setBars(CKVRChartBar& c, UINT count) {
        std::vector<uint16_t> heights(count);
        std::vector<Gdiplus::Color> colours(count);
        for (UINT i = 0; i < count; ++i) {
            heights[i] = static_cast<uint16_t>(10 * (i + 1));
            colours[i] = colourOf(static_cast<int>(i));
        }
        ASSERT_EQ(c.SetBars(heights.data(), count, colours.data()), TRUE);
    }
    // The canvas row of a bar's top for a height on the plot of Y 0 .. 150.
    static int topOf(int height) { return kTop + kPlotH - height * (kPlotH - 1) / 150; }
    static int middleOf(int bar, int slotCount) { return kLeft + (2 * bar + 1) * kPlotW / (2 * slotCount); }
};

} // namespace

TEST(BarInfoGrid, SetInfoItemsKeepsAtLeastOneRowAndColumn) {
    struct Case {
        const char* name;
        int pictures, texts, columns, rows;
        int expectedColumns, expectedRows;
    };
    const Case cases[] = {
        {"6 pictures in 2 columns of 3", 6, 6, 2, 3, 2, 3},
        {"4 pictures with rows 3 in 2 columns", 4, 4, 2, 3, 2, 2},
        {"4 pictures in 5 columns of 3", 4, 4, 5, 3, 5, 1},
        {"no columns given", 3, 3, 0, 3, 1, 3},
        {"no rows given", 3, 3, 2, 0, 2, 3},
        {"no pictures", 0, 0, 2, 0, 2, 1},
        {"lists of different lengths are ignored", 3, 2, 4, 4, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKVRChartBar chart;
        chart.SetInfoItems(std::vector<UINT>(c.pictures, 551), std::vector<QString>(c.texts), c.columns,
                           c.rows);
        EXPECT_EQ(chart.infoColumns(), c.expectedColumns);
        EXPECT_EQ(chart.infoRows(), c.expectedRows);
    }
}

TEST_F(BarChart, SetBarsShowsEveryBarGivenAndAddBarGrowsTheCount) {
    RecordingBar& chart = makeBars(10);
    setBars(chart, 10);
    EXPECT_EQ(chart.barCount(), 10u);
    EXPECT_EQ(chart.xCount(), 10u);
    const QImage image = canvasImage(chart);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Inside the bar just below its top, and the plot just above it.
        const int x = middleOf(i, 10);
        EXPECT_EQ(RgbAt(image, x, topOf(10 * (i + 1)) + 3), rgbOf(colourOf(i)));
        EXPECT_FALSE(Near(RgbAt(image, x, topOf(10 * (i + 1)) - 3), rgbOf(colourOf(i)), 30));
    }

    // No room left: the X count and the view end grow by one bar.
    EXPECT_EQ(chart.AddBar(55, colourOf(0)), TRUE);
    EXPECT_EQ(chart.barCount(), 11u);
    EXPECT_EQ(chart.xCount(), 11u);
    EXPECT_EQ(xRange(chart).to, 10.0f);
    EXPECT_EQ(RgbAt(canvasImage(chart), middleOf(10, 11), topOf(55) + 3), rgbOf(colourOf(0)));
    EXPECT_EQ(chart.AddBar(60, colourOf(1)), TRUE);
    EXPECT_EQ(chart.xCount(), 12u);
    EXPECT_EQ(xRange(chart).to, 11.0f);
}

TEST_F(BarChart, WithoutDataSetBarsEmptiesTheChart) {
    RecordingBar& chart = makeBars(10);
    setBars(chart, 10);
    const uint16_t heights[3] = {50, 60, 70};
    EXPECT_EQ(chart.SetBars(nullptr, 3, nullptr), FALSE);
    EXPECT_EQ(chart.barCount(), 0u);
    EXPECT_EQ(chart.SetBars(heights, 0, nullptr), FALSE);
    EXPECT_EQ(chart.barCount(), 0u);
    // Given no colours, the bars are a translucent black.
    EXPECT_EQ(chart.SetBars(heights, 3, nullptr), TRUE);
    const Rgb bar = RgbAt(canvasImage(chart), middleOf(0, 3), kTop + kPlotH - 10);
    EXPECT_LT(bar.r, 200);
    EXPECT_GT(bar.r, 120);
}

TEST_F(BarChart, AddBarOnAnEmptyChartMakesRoom) {
    RecordingBar& chart = makeBars(10);
    // Room for the visible 10 bars is made on the first.
    EXPECT_EQ(chart.AddBar(30, colourOf(0)), TRUE);
    EXPECT_EQ(chart.barCount(), 1u);
    EXPECT_EQ(chart.xCount(), 10u);
    EXPECT_EQ(RgbAt(canvasImage(chart), middleOf(0, 10), topOf(30) + 3), rgbOf(colourOf(0)));
    // SetXCount(0) empties the chart and keeps the visible span as X count.
    chart.SetXCount(0);
    EXPECT_EQ(chart.barCount(), 0u);
    EXPECT_EQ(chart.xCount(), 10u);
    EXPECT_EQ(chart.AddBar(30, colourOf(0)), TRUE);
    EXPECT_EQ(chart.xCount(), 10u);
}

TEST_F(BarChart, ABarTallerThanTheViewIsCutAtTheTop) {
    RecordingBar& chart = makeBars(4);
    const uint16_t heights[4] = {75, 400, 150, 0};
    const Gdiplus::Color colours[4] = {colourOf(0), colourOf(1), colourOf(2), colourOf(0)};
    chart.SetBars(heights, 4, colours);
    const QImage image = canvasImage(chart);
    save(image, QStringLiteral("bar-cut"));
    struct Case {
        int bar, top;
    };
    const Case cases[] = {{0, topOf(75)}, {1, topOf(150)}, {2, topOf(150)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        const int x = middleOf(c.bar, 4);
        EXPECT_EQ(RgbAt(image, x, c.top + 2), rgbOf(colours[c.bar]));
        EXPECT_FALSE(Near(RgbAt(image, x, c.top - 2), rgbOf(colours[c.bar]), 30));
    }
    // The tall bar ends at the plot's top edge: the margin above it is the
    // margin's colour, as beside it.
    EXPECT_EQ(RgbAt(image, middleOf(1, 4), kTop - 3), RgbAt(image, middleOf(3, 4), kTop - 3));
}

TEST_F(BarChart, ARenderPaintsOnlyTheNewBarsStrip) {
    RecordingBar& chart = makeBars(20);
    chart.SetXCount(20); // room for 20 bars
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QImage before = canvasImage(chart);
        ASSERT_EQ(chart.AddBar(static_cast<uint16_t>(40 + 20 * i), colourOf(i)), TRUE);
        const int x1 = kLeft + i * kPlotW / 20, x2 = kLeft + (i + 1) * kPlotW / 20;
        EXPECT_EQ(chart.lastDirty, CRect(x1, kTop, x2 + 1, kTop + kPlotH));
        const QImage after = canvasImage(chart);
        int changedOutside = 0, changedInside = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x) {
                if (before.pixel(x, y) == after.pixel(x, y))
                    continue;
                const bool inside = chart.lastDirty.PtInRect(CPoint(x, y));
                (inside ? changedInside : changedOutside) += 1;
            }
        EXPECT_EQ(changedOutside, 0);
        EXPECT_GT(changedInside, 0);
    }

    // A zoom builds a new canvas and paints every bar again.
    ASSERT_EQ(chart.SetVisibleRange(0, 9), TRUE);
    CRect plot;
    chart.GetPlotRect(&plot);
    EXPECT_EQ(plot.Width(), 2 * kPlotW);
    EXPECT_EQ(chart.lastDirty, CRect(kLeft, kTop, kLeft + 3 * plot.Width() / 20 + 1, kTop + kPlotH));
    // A pan of the same width repaints the window only.
    chart.lastDirty.SetRectEmpty();
    ASSERT_EQ(chart.SetVisibleRange(5, 14), TRUE);
    EXPECT_TRUE(chart.lastDirty.IsRectEmpty());
}

TEST_F(BarChart, AGrowthRepaintsEveryBar) {
    RecordingBar& chart = makeBars(10);
    setBars(chart, 10);
    chart.AddBar(50, colourOf(1));
    EXPECT_EQ(chart.lastDirty.left, kLeft);
    EXPECT_EQ(chart.lastDirty.right, kLeft + kPlotW + 1);
}

TEST_F(BarChart, TheRingIsRedAbove100AndShowsOnlyWithACaption) {
    struct Case {
        const char* name;
        QString caption;
        float value;
        Rgb disc, arc;
    };
    const Rgb white{255, 255, 255};
    const Case cases[] = {
        {"100 is green", QStringLiteral("Pulse waves"), 100, {98, 194, 161}, {169, 219, 199}},
        {"101 is red", QStringLiteral("Pulse waves"), 101, {246, 125, 111}, {254, 199, 175}},
    };
    const float size = 0.18f * kPlotH;
    const float ringX = kLeft + kPlotW - 0.2f * kPlotW - size;
    const float ringY = kTop + 10;
    const float u = size / 22.2f;
    const int centreX = static_cast<int>(ringX + size / 2), centreY = static_cast<int>(ringY + size / 2);
    const int inner = static_cast<int>((size / 2 - 4 * u) * 0.55f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingBar& chart = makeBars(10);
        chart.SetCaptionValue(c.caption, c.value);
        setBars(chart, 10);
        const QImage image = canvasImage(chart);
        save(image, QStringLiteral("bar-ring-%1").arg(c.value));
        EXPECT_TRUE(Near(RgbAt(image, centreX, static_cast<int>(ringY + u / 2)), c.disc, 4));
        // The arc covers half the ring (value / 2 per cent): from the top
        // clockwise to the bottom, so the lower right and not the lower left.
        EXPECT_TRUE(Near(RgbAt(image, centreX + inner, centreY + inner), c.arc, 6))
            << RgbAt(image, centreX + inner, centreY + inner);
        EXPECT_TRUE(Near(RgbAt(image, centreX - inner, centreY + inner), white, 6))
            << RgbAt(image, centreX - inner, centreY + inner);
    }
    RecordingBar& chart = makeBars(10);
    chart.SetCaptionValue(QString(), 150);
    setBars(chart, 10);
    const Rgb plain = RgbAt(canvasImage(chart), centreX, static_cast<int>(ringY + u / 2));
    EXPECT_FALSE(Near(plain, {98, 194, 161}, 30));
    EXPECT_FALSE(Near(plain, {246, 125, 111}, 30));
}

TEST_F(BarChart, TheToggleSwitchesBetweenFixedWholeRangeAndDetailSettings) {
    RecordingBar& chart = makeBars(10);
    chart.CreateModeToggle(3, 276, 0, 0);
    chart.SetXCaption(QStringLiteral("%.2f"), false);
    chart.SetYCaption(QStringLiteral("%.0f"));
    chart.SetCaptionValue(QStringLiteral("Pulse waves"), 64);
    std::vector<uint16_t> heights(50);
    std::vector<Gdiplus::Color> colours(50);
    for (int i = 0; i < 50; ++i) {
        heights[i] = static_cast<uint16_t>(60 + 40 * ((i * 7) % 11) / 10);
        colours[i] = colourOf(i);
    }
    chart.SetBars(heights.data(), 50, colours.data());

    struct Expected {
        const char* mode;
        Range x;
        int left, bottom;
    };
    const Expected steps[] = {{"whole range", {0, 50}, 9, 9}, {"detail", {9, 41}, 25, 20}};
    for (const Expected& e : steps) {
        SCOPED_TRACE(e.mode);
        kvrtest::ClickModeToggle(chart);
        float yFrom = -1, yTo = 0;
        chart.GetYRange(&yFrom, &yTo);
        int left = 0, top = 0, right = 0, bottom = 0;
        chart.GetMargins(&left, &top, &right, &bottom);
        EXPECT_EQ(xRange(chart).from, e.x.from);
        EXPECT_EQ(xRange(chart).to, e.x.to);
        EXPECT_EQ(yFrom, 0.0f);
        EXPECT_EQ(yTo, 150.0f);
        EXPECT_EQ(left, e.left);
        EXPECT_EQ(top, 30);
        EXPECT_EQ(right, 9);
        EXPECT_EQ(bottom, e.bottom);
    }
    // 33 of 50 bars in the window: the canvas is wider by 50 / 33.
    CRect plot;
    chart.GetPlotRect(&plot);
    EXPECT_EQ(plot.Width(), (kPlotW * 50) / 33);
    save(windowImage(chart), QStringLiteral("bar-detail"));
}

TEST_F(BarChart, TheToggleIntoWholeRangeShowsTheExplanatoryCells) {
    RecordingBar& chart = makeBars(10);
    chart.CreateModeToggle(3, 276, 0, 0);
    chart.SetInfoItems({551, 552, 553, 554, 864, 676},
                       {QStringLiteral("High frequencies"), QStringLiteral("Low frequencies"),
                        QStringLiteral("Very low frequencies"), QStringLiteral("All bands together"),
                        QStringLiteral("The spectrogram"), QStringLiteral("Autocorrelation")},
                       2, 3);
    setBars(chart, 10);
    kvrtest::ClickModeToggle(chart);
    int left = 0, top = 0, right = 0, bottom = 0;
    chart.GetMargins(&left, &top, &right, &bottom);
    EXPECT_EQ(left, 9);
    EXPECT_EQ(bottom, 9);
    EXPECT_EQ(xRange(chart).to, 50.0f);
    const QImage image = canvasImage(chart);
    save(image, QStringLiteral("bar-explanatory"));
    // Two columns of three cells: each cell's right end is cream, and the gap
    // between the columns is not.
    CRect plot;
    chart.GetPlotRect(&plot);
    const float cellW = (plot.Width() - 20 - 10) / 2.0f;
    const float cellH = (plot.Height() - 20 - 20) / 3.0f;
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(column * 3 + row);
            const int x = static_cast<int>(plot.left + 10 + (cellW + 10) * column + cellW - 8);
            const int y = static_cast<int>(plot.top + 10 + (cellH + 10) * row + cellH / 2);
            EXPECT_TRUE(Near(RgbAt(image, x, y), kCellFill, 3)) << RgbAt(image, x, y);
        }
    const int gapX = static_cast<int>(plot.left + 10 + cellW + 5);
    EXPECT_FALSE(Near(RgbAt(image, gapX, plot.top + 40), kCellFill, 1));
    // Back in detail mode the bars show again.
    kvrtest::ClickModeToggle(chart);
    EXPECT_FALSE(Near(RgbAt(canvasImage(chart), plot.left + cellW - 8 + 10, plot.top + 40), kCellFill, 1));
}

TEST_F(BarChart, ARightDragMovesTheViewEndWithinTheCanvasLimit) {
    struct Case {
        const char* name;
        int screenWidth;
        int dragBy;
        Range expected;
    };
    // 1000 bars on 400 pixels; the first drag of 200 pixels narrows the view
    // to 500 bars, the second of 180 would need a canvas of 8034 pixels.
    const Case cases[] = {
        {"a canvas within the window and two screens", 4000, 180, {0, 49}},
        {"a canvas wider than the window and two screens", 800, 180, {0, 499}},
        {"dragging left widens the view", 800, -100, {0, 749}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScreenMetricsScope screen(c.screenWidth, 1000);
        RecordingBar& chart = makeBars(1000);
        chart.SetXCount(1000);
        kvrtest::RightDrag(chart, {100, 100}, {200, 0});
        EXPECT_EQ(xRange(chart).from, 0.0f);
        EXPECT_EQ(xRange(chart).to, 499.0f);
        kvrtest::RightDrag(chart, {100, 100}, {c.dragBy, 0});
        EXPECT_NEAR(xRange(chart).from, c.expected.from, 1e-3);
        EXPECT_NEAR(xRange(chart).to, c.expected.to, 1e-3);
    }
}

TEST_F(BarChart, TheScrollAnimationMovesTheViewToItsPositionAndStops) {
    RecordingBar& chart = makeBars(20);
    chart.SetXCount(100);
    ASSERT_EQ(chart.SetVisibleRange(30, 49), TRUE);
    chart.SendMessage(WM_TIMER, CKVRChartBar::kScrollStartTimer, 0);
    EXPECT_TRUE(platform::TimerService::isActive(&chart, CKVRChartBar::kScrollStepTimer));
    advance(100);
    // Nothing gave the animation a target: the view starts at 0, span kept.
    EXPECT_EQ(xRange(chart).from, 0.0f);
    EXPECT_EQ(xRange(chart).to, 19.0f);
    EXPECT_FALSE(platform::TimerService::isActive(&chart, CKVRChartBar::kScrollStepTimer));
}

// The RR histogram chart: bins and their limits, the fit to the mode, the ring
// value, loading the bench's records, zooming by synthetic events, sampled
// bars and the report painter.
#include "RRChartFixture.h"

#include "platform/format/Format.h"
#include "tests/support/charts/ReportPage.h"

#include <cmath>
#include <vector>

using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

using Histogram = RRChart<TestHistogram>;

std::vector<int> repeated(std::initializer_list<std::pair<int, int>> valueAndCount) {
    std::vector<int> values;
    for (const auto& [value, count] : valueAndCount)
        values.insert(values.end(), count, value);
    return values;
}

// A bell of intervals around 850 ms with a spread of 60.
std::vector<int> bell(int count) {
    // Sines instead of random numbers give the same list on every run. The values stay between 790
    // and 910, so with bins of 40 ms they fall into bins 19 to 22.
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(850 + static_cast<int>(60 * std::sin(i * 0.7) * std::cos(i * 0.13)));
    return values;
}

// White plot or grid line, not a bar's blue.
bool isBackground(const Rgb& c) {
    // The bars' {0, 128, 255} already fails on red; the second condition lets through a faint blue
    // tint of at most 8.
    return c.r > 200 && c.r >= c.b - 8;
}

} // namespace

TEST_F(Histogram, ValuesFallIntoTheirBinsAndLongOnesAreDropped) {
    TestHistogram& chart = make(600, 300);
    ASSERT_EQ(chart.bins().size(), 51u);
    // With bins of 40 ms, 0 and 39 share bin 0, 40 opens bin 1 and 2039 falls into bin 50. The
    // other three are dropped: plain integer division would put -3 into bin 0, whose count of 2
    // shows that it is turned away first.
    const std::vector<int> values = {0, 39, 40, 2039, 2040, 5000, -3};
    ASSERT_TRUE(chart.SetIntValues(values.data(), static_cast<UINT>(values.size()), FALSE));
    EXPECT_EQ(chart.bins()[0], 2u);
    EXPECT_EQ(chart.bins()[1], 1u);
    EXPECT_EQ(chart.bins()[50], 1u);
    unsigned total = 0;
    for (auto c : chart.bins())
        total += c;
    EXPECT_EQ(total, 4u);

    // Fractions are not rounded into the next bin: 39.9 stays in bin 0 and 2039.5 in bin 50, while
    // 2040.0 is out. The counts of 1 also show that each call starts from empty bins.
    ASSERT_TRUE(chart.SetValues({39.9, 2039.5, 2040.0}, FALSE));
    EXPECT_EQ(chart.bins()[0], 1u);
    EXPECT_EQ(chart.bins()[50], 1u);

    CKVRChartHistogram unmade; // no window, no bins
    EXPECT_FALSE(unmade.SetIntValues(values.data(), 3, TRUE));
}

TEST_F(Histogram, TheFitCentresOnTheModeWithHeadroom) {
    struct Case {
        const char* name;
        std::vector<int> values;
        float from, to;
        UINT yCount;
    };
    // The fit shows 21 bins of 40 ms, ten on each side of the mode: 1000 is in bin 25, so the
    // range runs from 15 * 40 = 600 to 36 * 40 = 1440. A range that would leave the axis is
    // shifted whole: around bin 45 it would end at 2240, so it ends at 2039 and starts 840 before
    // that. In the tie 1200 comes first in the data, so input order does not decide the winner.
    const Case cases[] = {
        {"a mode in bin 5", repeated({{210, 20}, {800, 3}}), 0, 840, 20 + 2 + 1 + 1},
        {"a mode in bin 45 is moved back inside", repeated({{1810, 30}, {900, 2}}), 1199, 2039,
         30 + 3 + 1 + 1},
        {"a mode in the middle", repeated({{1000, 100}}), 600, 1440, 100 + 10 + 1 + 1},
        {"two equal bins: the lower one", repeated({{1200, 40}, {600, 40}}), 200, 1040, 40 + 4 + 1 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHistogram& chart = make(600, 300);
        chart.SetIntValues(c.values.data(), static_cast<UINT>(c.values.size()), TRUE);
        float from = 0, to = 0;
        chart.GetXRange(&from, &to);
        EXPECT_FLOAT_EQ(from, c.from);
        EXPECT_FLOAT_EQ(to, c.to);
        EXPECT_EQ(chart.m_yCount, c.yCount);
        EXPECT_EQ(chart.m_yMajorStep, 5 * chart.m_yMinorStep);
        EXPECT_EQ(chart.m_data, 0);
    }
}

TEST_F(Histogram, TheRingColourFollowsTheIndex) {
    TestHistogram& chart = make(400, 300);
    struct Case {
        double value;
        Rgb disc;
    };
    const Rgb red{246, 125, 111}, orange{246, 164, 0}, green{98, 194, 161};
    // Red below 11, orange from 11 to just under 20, green from 20 through 50, red again above.
    // 10.9 prints as 11 with %.0f and is still red, so the colour goes by the value and not by its
    // text. The ring's percentage is twice the value: 50 gives 100.
    const Case cases[] = {{10.9, red}, {11, orange}, {19.9, orange}, {20, green}, {50, green}, {50.5, red}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        chart.SetIndexValue(c.value, QStringLiteral("%.0f"));
        EXPECT_EQ(RgbOf(chart.ringDisc()), c.disc);
        EXPECT_FLOAT_EQ(chart.m_ringPercent, static_cast<float>(c.value * 2));
    }
    chart.SetIndexValue(20, QStringLiteral("%d")); // a wrong conversion shows the marked text
    EXPECT_TRUE(platform::format::IsFormatError(chart.m_ringValueText));
}

TEST_F(Histogram, ChangingTheBinWidthKeepsTheFirstCounts) {
    TestHistogram& chart = make(600, 300);
    const std::vector<int> values = repeated({{10, 3}, {50, 2}, {2000, 4}});
    chart.SetIntValues(values.data(), static_cast<UINT>(values.size()), FALSE);
    // Only the number of bins changes here. At width 40 the four intervals of 2000 were in bin 50,
    // past the new end, so their count is lost until the values are set again. Then 10 and 50
    // share bin 0, and 2000 falls into bin 20.
    chart.SetBinWidth(100);
    ASSERT_EQ(chart.bins().size(), 21u); // 2039 / 100, rounded up
    EXPECT_EQ(chart.bins()[0], 3u);      // the old first counts, not recounted
    EXPECT_EQ(chart.bins()[1], 2u);
    EXPECT_EQ(chart.bins()[20], 0u);
    chart.SetIntValues(values.data(), static_cast<UINT>(values.size()), FALSE);
    EXPECT_EQ(chart.bins()[0], 5u);
    EXPECT_EQ(chart.bins()[20], 4u);
    // A width of 0 would mean a division by zero when values are sorted into bins.
    chart.SetBinWidth(0); // taken as 1
    EXPECT_EQ(chart.binWidth(), 1u);
}

TEST_F(Histogram, SetRecordOnTheBenchRecords) {
    struct Case {
        const char* name;
        std::string path;
        bool histogram;
        // Separate from the view, because the two cases without a histogram differ: unreadable
        // files hide the toggle, an empty path leaves it visible.
        bool toggleVisible;
    };
    const Case cases[] = {
        {"five normal minutes", records.normal(), true, true},
        {"premature beats", records.premature(), true, true},
        {"fewer than 58 clean intervals", records.shortRecord(), true, true},
        {"unreadable side files", records.unreadable(), false, false},
        {"an empty path", kvrtest::FixtureRecords::emptyPath(), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHistogram& chart = make(600, 300);
        chart.SetRecord(QString::fromStdString(c.path), 0);
        // 0 is the histogram view, 1 the view without one.
        EXPECT_EQ(chart.m_data, c.histogram ? 0 : 1);
        EXPECT_EQ(chart.modeToggleVisible(), c.toggleVisible);
        if (c.histogram) {
            EXPECT_GT(chart.indexValue(), 0.0);
            EXPECT_LT(xSpan(chart), 900.0f); // zoomed to the mode
        } else {
            EXPECT_EQ(chart.indexValue(), 0.0);
        }
    }
}

TEST_F(Histogram, WheelAndRightDragZoomDownToTheMinimumSpanAndBack) {
    TestHistogram& chart = make(700, 300);
    const std::vector<int> values = bell(2000);
    chart.SetIntValues(values.data(), static_cast<UINT>(values.size()), FALSE);
    chart.SetFocus();
    chart.m_hasFocus = TRUE;
    // Forty notches each way run into the limits, so the checks concern where the zoom stops and
    // not the size of a step. The widest span is 51 bins * 40 = 2040.
    for (int i = 0; i < 40; ++i)
        wheel(chart, 1, CPoint(350, 150));
    EXPECT_NEAR(xSpan(chart), 200.0f, 1.0f);
    for (int i = 0; i < 40; ++i)
        wheel(chart, -1, CPoint(350, 150));
    EXPECT_FLOAT_EQ(xSpan(chart), 2040.0f);

    // Dragging right narrows the range, and 650 pixels reach the minimum in one go; dragging left
    // widens it again.
    rightDrag(chart, CPoint(30, 100), CSize(650, 0));
    EXPECT_NEAR(xSpan(chart), 200.0f, 0.01f);
    for (int i = 0; i < 5; ++i)
        rightDrag(chart, CPoint(680, 100), CSize(-650, 0));
    EXPECT_FLOAT_EQ(xSpan(chart), 2040.0f);

    // A pan of the same width keeps the canvas.
    chart.SetVisibleRange(400, 1200);
    // Read only after the first range is set, since going from a span of 2040 to 800 is a change
    // of width, not a pan.
    const Gdiplus::Bitmap* canvas = chart.GetCanvas();
    chart.SetVisibleRange(600, 1400);
    EXPECT_EQ(chart.GetCanvas(), canvas);
}

TEST_F(Histogram, TheModalBarStandsHighestAboveItsBackground) {
    struct Case {
        const char* name;
        int modeCount;
    };
    // 70,000 intervals in one bin would wrap a 16-bit count into a low bar.
    const Case cases[] = {{"a hundred intervals", 100}, {"seventy thousand intervals", 70000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHistogram& chart = make(700, 320, 1);
        // 820 falls into bin 20 and 740 into bin 18. Wrapped to 16 bits, 70,000 would be 4464,
        // lower than the 23,333 of the smaller bar.
        const std::vector<int> values = repeated({{820, c.modeCount}, {740, c.modeCount / 3}});
        chart.SetIntValues(values.data(), static_cast<UINT>(values.size()), TRUE);
        const QImage image = canvasImage(chart);
        const CRect plot = plotOf(chart);
        const float binPixels = plot.Width() / (2039.0f / 40.0f);
        // A count of 0 lies on the plot's bottom and m_yCount - 1 one pixel below its top. For a
        // mode of 100 the fit gives a Y count of 112, so the bar takes 100 / 111 of the height,
        // about 90 %.
        const auto barTop = [&](int count) {
            return plot.bottom - count * (plot.Height() - 1.0f) / (chart.m_yCount - 1.0f);
        };
        // Positions are reckoned on the whole axis up to 2039: 20.5 bins is the middle of bin 20,
        // about 40 % across.
        const int modeX = static_cast<int>(plot.left + 20.5f * binPixels);
        const int top = static_cast<int>(barTop(c.modeCount));
        EXPECT_LT(top - plot.top, plot.Height() / 5); // about 10 % headroom
        EXPECT_TRUE(Near(RgbAt(image, modeX, top + 3), {0, 128, 255}, 12)) << RgbAt(image, modeX, top + 3);
        EXPECT_TRUE(isBackground(RgbAt(image, modeX, top - 12))) << RgbAt(image, modeX, top - 12);
        // An empty bin shows the plot's background.
        const int emptyX = static_cast<int>(plot.left + 23.5f * binPixels);
        EXPECT_TRUE(isBackground(RgbAt(image, emptyX, plot.CenterPoint().y)));
        // The bar of a third of the count is lower.
        EXPECT_GT(barTop(c.modeCount / 3), barTop(c.modeCount) + plot.Height() / 2);
    }
}

TEST_F(Histogram, ColourSchemesAndFrameStyles) {
    const std::vector<int> values = bell(400); // the bars stay below the Y count of 150
    for (int style : {1, 3, 4}) {
        for (int scheme = 0; scheme <= 3; ++scheme) {
            TestHistogram& chart = make(700, 260, style);
            chart.SetColorScheme(scheme);
            chart.SetIndexValue(15 + 10 * scheme, QStringLiteral("%.0f"));
            chart.SetIntValues(values.data(), static_cast<UINT>(values.size()), FALSE);
            kvrtest::ProcessEvents();
            const QImage image = windowImage(chart);
            save(image, QStringLiteral("histogram-style%1-scheme%2").arg(style).arg(scheme));
            // The left zone (short intervals) is tinted red from scheme 2 on.
            const CRect plot = plotOf(chart);
            // Three pixels from the left edge no bar can cover the tint, because the bell's
            // shortest interval is 790 ms.
            const Rgb zone = RgbAt(image, plot.left + 3, plot.top + plot.Height() / 2);
            if (scheme >= 2) {
                EXPECT_GT(zone.r, zone.b + 10) << style << "/" << scheme << " " << zone;
            }
        }
    }
}

TEST_F(Histogram, WholeRangeShowsTheExplanationPanelAndZoomedTheBars) {
    TestHistogram& chart = make(700, 320, 3);
    chart.SetMarkerPair(QStringLiteral("Short intervals: the red zone"), kRowPictures[0],
                        QStringLiteral("Long intervals: the blue zone"), kRowPictures[1]);
    chart.SetIndexValue(27, QStringLiteral("%.0f"));
    const std::vector<int> values = bell(3000);
    chart.SetIntValues(values.data(), static_cast<UINT>(values.size()), TRUE);
    kvrtest::ProcessEvents();
    save(windowImage(chart), QStringLiteral("histogram-zoomed"));
    // The click leaves the zoom for the whole range, so the zoomed picture has to be saved before
    // it.
    kvrtest::ClickModeToggle(chart);
    kvrtest::ProcessEvents();
    const QImage panel = windowImage(chart);
    save(panel, QStringLiteral("histogram-whole-range"));
    EXPECT_TRUE(Near(RgbAt(panel, 600, 60), {254, 250, 237}));
}

TEST(HistogramReport, DrawsOnlyForStyleCodesTwoToFour) {
    kvrtest::ReportPage page(210, 100, 3, 1);
    const std::vector<int> rr = bell(2000);
    const int styles[] = {0, 3, 5};
    for (int i = 0; i < 3; ++i) {
        const Gdiplus::RectF b = page.block(i, 0);
        CKVRChartHistogram::DrawReport(page.graphics(), b.X, b.Y, b.Width, b.Height, rr, styles[i],
                                       QStringLiteral("%d"), QStringLiteral("%.1f"), QStringLiteral("Index"),
                                       27, 0);
    }
    const QImage image = page.image();
    page.save(QStringLiteral("histogram-report"));
    const auto inked = [&](const Gdiplus::RectF& b) {
        // The page is white where nothing is drawn, so one sample of another colour settles it.
        // Sampling every 0.5 mm spares a look at each pixel.
        for (float y = b.Y; y < b.GetBottom(); y += 0.5f)
            for (float x = b.X; x < b.GetRight(); x += 0.5f)
                if (image.pixel(kvrtest::ReportPage::toPixels(x), kvrtest::ReportPage::toPixels(y)) !=
                    qRgb(255, 255, 255))
                    return true;
        return false;
    };
    EXPECT_FALSE(inked(page.block(0, 0)));
    EXPECT_TRUE(inked(page.block(1, 0)));
    EXPECT_FALSE(inked(page.block(2, 0)));
    // The modal bar of the middle block reaches to 1/1.1 of the plot height.
    const Gdiplus::RectF b = page.block(1, 0);
    const float labelColumn = 5 * 2.0f;
    const float plotLeft = b.X + labelColumn, plotWidth = b.Width - labelColumn - 2;
    const float plotTop = b.Y + 8, plotHeight = b.Height - 8 - 4;
    // The fit keeps the mode in the middle of its 21 bins, and 10.5 / 21 is the middle of the
    // plot's width.
    const int x = kvrtest::ReportPage::toPixels(plotLeft + 10.5f * plotWidth / 21);
    // With a tenth of headroom a plot of 88 mm would have a bar of 80 mm. The bar's grey is
    // expected 1 mm below this top and must be gone 1.5 mm above it.
    const float barTop = plotTop + plotHeight - plotHeight / 1.1f;
    EXPECT_EQ(image.pixel(x, kvrtest::ReportPage::toPixels(barTop + 1)), qRgb(200, 200, 200));
    EXPECT_NE(image.pixel(x, kvrtest::ReportPage::toPixels(barTop - 1.5f)), qRgb(200, 200, 200));
}

// The scatterogram chart: point pairs, the second set, the fit to the most
// frequent interval, the ring value, loading the bench's records, zooming by
// synthetic events, sampled points and the report painter.
#include "RRChartFixture.h"

#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "tests/support/charts/ReportPage.h"

#include <cmath>
#include <vector>

using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

using Scatterogram = RRChart<TestScatterogram>;

// Pairs wandering around 900 ms.
std::vector<int> cloud(int count) {
    // The two waves add up to at most 95, so the values stay between 805 and 995, and they are the
    // same on every run. An even count is needed if the last value is to be part of a pair.
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(900 + static_cast<int>(70 * std::sin(i * 0.37) + 25 * std::cos(i * 1.7)));
    return values;
}

void secondSetOn(CKVRChartScatterogram2& chart) {
    // These colours are what makes SetRecord load the second set, so this call must come before
    // it. SetPoints takes a second series without them.
    chart.SetSecondPointColors(Gdiplus::Color(220, 40, 40), Gdiplus::Color(2, 220, 40, 40),
                               Gdiplus::Color(255, 230, 230));
}

} // namespace

TEST_F(Scatterogram, ValuesAreReadInPairs) {
    TestScatterogram& chart = make(500, 400);
    const std::vector<int> five = {800, 810, 820, 830, 840};
    chart.SetPoints(five.data(), 5, FALSE, nullptr, 0);
    // Five values make two pairs, and the unpaired 840 is dropped.
    EXPECT_EQ(chart.firstSet(), (std::vector<std::uint16_t>{800, 810, 820, 830}));

    // A single value leaves no first set: the panel, and after ClearPoints
    // the chart stays in whole-range mode.
    chart.SetPoints(five.data(), 1, FALSE, nullptr, 0);
    EXPECT_TRUE(chart.firstSet().empty());
    chart.ClearPoints(TRUE);
    // In these tests m_data is 1 for the whole-range panel and 0 when the scatter is shown.
    EXPECT_EQ(chart.m_data, 1);
    chart.SetPoints(five.data(), 1, FALSE, nullptr, 0);
    EXPECT_EQ(chart.m_data, 1);

    // A second series of one value keeps the old second set.
    const std::vector<int> second = {700, 1300, 650};
    chart.SetPoints(five.data(), 4, FALSE, second.data(), 3);
    EXPECT_EQ(chart.secondSet(), (std::vector<std::uint16_t>{700, 1300}));
    chart.SetPoints(five.data(), 4, FALSE, second.data(), 1);
    // The size is still 2 from the call before. One value is no pair, so it neither replaces nor
    // empties the old set.
    EXPECT_EQ(chart.secondSet().size(), 2u);
}

TEST_F(Scatterogram, TheFitShowsTheSame840MsOnBothAxes) {
    struct Case {
        const char* name;
        int mode;
        float from, to;
    };
    // The middle case puts the window from 400 below the mode to 440 above it. For 300 that would
    // start at -100, so the window moves up to 0. For the bin at 1880 it would end at 2320, so it
    // moves down to end at 2039. The span stays 840 in all three.
    const Case cases[] = {{"a short mode", 300, 0, 840},
                          {"a mode in the middle", 1000, 600, 1440},
                          {"a mode in the bin from 1880 ms", 1890, 1199, 2039}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestScatterogram& chart = make(500, 400);
        // Forty equal values against four single ones make c.mode the most frequent interval
        // whatever the bins are.
        std::vector<int> values(40, c.mode);
        values.insert(values.end(), {700, 720, 760, 780});
        chart.SetPoints(values.data(), static_cast<UINT>(values.size()), TRUE, nullptr, 0);
        float from = 0, to = 0;
        chart.GetXRange(&from, &to);
        EXPECT_FLOAT_EQ(from, c.from);
        EXPECT_FLOAT_EQ(to, c.to);
        chart.GetYRange(&from, &to);
        EXPECT_FLOAT_EQ(from, c.from);
        EXPECT_FLOAT_EQ(to, c.to);
    }
}

TEST_F(Scatterogram, TheRingIsGreenFromAQuarterToTheSinglePrecisionSixTenths) {
    TestScatterogram& chart = make(400, 300);
    const Rgb red{246, 125, 111}, green{98, 194, 161};
    struct Case {
        double value;
        Rgb disc;
    };
    // As a float, 0.6 is about 0.600000024, so the double 0.60000002 still lies within the limit
    // and stays green. The disc is red on both sides of the green range.
    const Case cases[] = {{0.24, red}, {0.25, green}, {0.6, green}, {0.60000002, green}, {0.61, red}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        chart.SetIndexValue(c.value);
        EXPECT_EQ(RgbOf(chart.ringDisc()), c.disc);
    }
    chart.SetIndexValue(0.3);
    // An index of 0.3 must fill half of the ring, and its text always shows two decimals here.
    EXPECT_FLOAT_EQ(chart.m_ringPercent, 50.0f);
    EXPECT_EQ(chart.m_ringValueText, QStringLiteral("0.30"));
}

TEST_F(Scatterogram, SetRecordOnTheBenchRecords) {
    struct Case {
        const char* name;
        std::string path;
        bool secondOn;
        bool scatter;
    };
    const Case cases[] = {
        {"five normal minutes", records.normal(), true, true},
        {"premature beats, second set off", records.premature(), false, true},
        {"premature beats, second set on", records.premature(), true, true},
        {"fewer than 58 clean intervals", records.shortRecord(), false, true},
        {"unreadable side files", records.unreadable(), true, false},
        {"a missing file", records.missing(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestScatterogram& chart = make(500, 400);
        // The colours go first, because SetRecord decides while loading whether to read the second
        // set.
        if (c.secondOn)
            secondSetOn(chart);
        chart.SetRecord(QString::fromStdString(c.path), 0);
        EXPECT_EQ(chart.m_data, c.scatter ? 0 : 1);
        // The second set: the intervals of the beats the beat file flags,
        // read only once the page has turned the set on.
        std::vector<KVR_BEAT> beats;
        size_t flagged = 0;
        // The scatter flag is tested first, so the beat file is not opened for the missing and the
        // unreadable record. The expected count is taken from the file itself, so it follows the
        // bench records when they change.
        if (c.scatter && GetBeatArray(c.path, &beats))
            for (const KVR_BEAT& beat : beats)
                flagged += beat.flag != 0 ? 1 : 0;
        // Dividing and multiplying by 2 rounds down to whole pairs: five flagged beats give 4
        // values. A single one gives 0, as does a set that is off.
        EXPECT_EQ(chart.secondSet().size(), c.secondOn && flagged > 1 ? flagged / 2 * 2 : 0);
        if (c.scatter)
            EXPECT_GT(chart.indexValue(), 0.0);
        else
            EXPECT_EQ(chart.indexValue(), 0.0);
        EXPECT_TRUE(chart.modeToggleVisible()); // the scatterogram never hides it
    }
}

TEST_F(Scatterogram, WheelAndRightDragZoomBothAxesDownToTheMinimumSpans) {
    TestScatterogram& chart = make(500, 400);
    const std::vector<int> values = cloud(400);
    chart.SetPoints(values.data(), static_cast<UINT>(values.size()), FALSE, nullptr, 0);
    chart.SetFocus();
    // The flag is set by hand as well, so the chart counts as focused even if its window does not
    // get the focus.
    chart.m_hasFocus = TRUE;
    // More notches than needed are sent in each direction, so this checks that the span stops at
    // 120 and at 2040 and not merely that it gets there.
    for (int i = 0; i < 30; ++i)
        wheel(chart, 1, CPoint(250, 200));
    EXPECT_NEAR(xSpan(chart), 120.0f, 1.0f);
    EXPECT_NEAR(ySpan(chart), 120.0f, 1.0f);
    for (int i = 0; i < 40; ++i)
        wheel(chart, -1, CPoint(250, 200));
    EXPECT_FLOAT_EQ(xSpan(chart), 2040.0f);
    EXPECT_FLOAT_EQ(ySpan(chart), 2040.0f);

    // A drag up and to the right narrows both axes. The reverse drag below starts where this one
    // ends, at 45 + 440 = 485 and 380 - 340 = 40, and widens them again.
    for (int i = 0; i < 2; ++i)
        rightDrag(chart, CPoint(45, 380), CSize(440, -340));
    EXPECT_NEAR(xSpan(chart), 120.0f, 0.01f);
    EXPECT_NEAR(ySpan(chart), 120.0f, 0.01f);
    for (int i = 0; i < 6; ++i)
        rightDrag(chart, CPoint(485, 40), CSize(-440, 340));
    EXPECT_FLOAT_EQ(xSpan(chart), 2040.0f);
    EXPECT_FLOAT_EQ(ySpan(chart), 2040.0f);
}

TEST_F(Scatterogram, APointOfAKnownPairAndThePlotOutsideTheCloud) {
    TestScatterogram& chart = make(1200, 1000, 3);
    std::vector<int> values;
    for (int i = 0; i < 30; ++i)
        values.insert(values.end(), {800, 880});
    chart.SetPoints(values.data(), static_cast<UINT>(values.size()), TRUE, nullptr, 0);
    const QImage image = canvasImage(chart);
    const CRect plot = plotOf(chart);
    // The 2040 values from 0 to 2039 are spread over the plot from first to last pixel, hence
    // width - 1 over 2039. The y position is measured up from the plot's bottom.
    const float scaleX = (plot.Width() - 1.0f) / 2039.0f, scaleY = (plot.Height() - 1.0f) / 2039.0f;
    const Rgb centre = RgbAt(image, static_cast<int>(std::lround(plot.left + 800 * scaleX)),
                             static_cast<int>(std::lround(plot.bottom - 880 * scaleY)));
    EXPECT_EQ(centre, (Rgb{255, 255, 255}));
    // Far from the cloud the plot keeps its cream background.
    const Rgb outside = RgbAt(image, static_cast<int>(plot.left + 1100 * scaleX),
                              static_cast<int>(plot.bottom - 600 * scaleY));
    // White would have a blue of 255 and fail here, so the two limits together tell the cream
    // background from a point's white centre.
    EXPECT_LT(outside.b, 250);
    EXPECT_GT(outside.r, 245);
    save(image, QStringLiteral("scatterogram-known-pair"));
}

TEST_F(Scatterogram, ScreenshotsZoomedAndWholeRange) {
    TestScatterogram& chart = make(520, 480, 3);
    chart.SetInfoTexts(QStringLiteral("Each point: one interval and the next"), kRowPictures[0],
                       QStringLiteral("Along the line: a steady rhythm"), kRowPictures[1],
                       QStringLiteral("Red points: beats marked abnormal"), kRowPictures[2]);
    secondSetOn(chart);
    chart.SetIndexValue(0.42);
    const std::vector<int> first = cloud(3000);
    // Six values make three pairs for the second set, with one interval of each pair far outside
    // the 805 to 995 of the first set.
    const std::vector<int> second = {600, 1250, 640, 1190, 1300, 610};
    chart.SetPoints(first.data(), static_cast<UINT>(first.size()), TRUE, second.data(),
                    static_cast<UINT>(second.size()));
    // Pending events are handled before each picture, so that it shows the chart after its latest
    // change.
    kvrtest::ProcessEvents();
    save(windowImage(chart), QStringLiteral("scatterogram-zoomed"));
    kvrtest::ClickModeToggle(chart);
    kvrtest::ProcessEvents();
    const QImage panel = windowImage(chart);
    save(panel, QStringLiteral("scatterogram-whole-range"));
    EXPECT_TRUE(kvrtest::Near(RgbAt(panel, 450, 60), {254, 250, 237}));
}

TEST(ScatterogramReport, DrawsOnlyForStyleCodesTwoToFourAndStaysInsideItsPlot) {
    kvrtest::ReportPage page(210, 100, 3, 1);
    std::vector<int> rr = cloud(1500);
    // The cloud has an even count, so these values form the pairs (900, 30000) and (30000, 900).
    // An odd count would shift the pairing and change what is tested.
    rr.insert(rr.end(), {900, 30000, 30000, 900}); // far outside the window
    // Only the middle block has a code from 2 to 4. The codes 5 and 0 lie on either side of that
    // range, and their blocks must stay blank.
    const int styles[] = {5, 3, 0};
    for (int i = 0; i < 3; ++i) {
        const Gdiplus::RectF b = page.block(i, 0);
        CKVRChartScatterogram2::DrawReport(page.graphics(), b.X, b.Y, b.Width, b.Height, rr, styles[i],
                                           QStringLiteral("%.1f"), QStringLiteral("%.1f"),
                                           QStringLiteral("Range / mode"), 0.42, 1);
    }
    const QImage image = page.image();
    page.save(QStringLiteral("scatterogram-report"));
    const auto px = [](float mm) { return kvrtest::ReportPage::toPixels(mm); };
    // Any pixel that is not pure white counts as ink. The scan takes every second pixel both ways
    // and leaves out the end row and column.
    const auto inked = [&](float x0, float y0, float x1, float y1) {
        for (int y = px(y0); y < px(y1); y += 2)
            for (int x = px(x0); x < px(x1); x += 2)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    const Gdiplus::RectF left = page.block(0, 0), middle = page.block(1, 0), right = page.block(2, 0);
    EXPECT_FALSE(inked(left.X, left.Y, left.GetRight(), left.GetBottom()));
    EXPECT_TRUE(inked(middle.X, middle.Y, middle.GetRight(), middle.GetBottom()));
    EXPECT_FALSE(inked(right.X, right.Y, right.GetRight(), right.GetBottom()));
    // Nothing above the label row or below the block.
    EXPECT_FALSE(inked(middle.X, 0, middle.GetRight(), middle.Y - 0.5f));
    // Half a millimetre is left free at the block's edges, and 100 is the page height, so the
    // strip below is checked down to the end of the page.
    EXPECT_FALSE(inked(middle.X, middle.GetBottom() + 0.5f, middle.GetRight(), 100));
}

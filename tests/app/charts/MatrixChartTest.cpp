// The matrix chart: window levels against a computation of the test's own,
// the bead walk, loading records (short series, the summary badge), the
// info toggle, sampled pixels of beads, legend, badge and panels, the
// honeycomb view and the report painter on a 300-dpi page.
#include "app/charts/KVRChartMatrix.h"

#include "KVRSDK/Numkit/WindowScores.h"
#include "tests/app/charts/IndexChartBench.h"
#include "tests/support/charts/ReportPage.h"

#include <algorithm>
#include <cmath>

using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

// The centre colour of each level's bead.
const Rgb kBeadCentres[kMatrixLevelCount] = {
    {117, 117, 117}, {233, 0, 0},   {233, 58, 0},  {233, 117, 0}, {233, 175, 0}, {233, 233, 0},
    {175, 233, 0},   {117, 233, 0}, {58, 233, 0},  {0, 233, 0},   {0, 233, 58},  {0, 233, 117},
    {0, 233, 175},   {0, 233, 233}, {0, 175, 233}, {0, 117, 233}, {0, 58, 233},  {233, 233, 233}};

// A clean series whose beat-to-beat variation swells and fades, so the
// windows score differently along it.
std::vector<int> wavySeries(int count) {
    // Works from fixed constants only, so two calls with the same count return the same values. A
    // test can therefore write the series into a record and compute the expected levels from it
    // separately. A shorter series equals the beginning of a longer one.
    std::vector<int> rr(count);
    unsigned seed = 12345;
    for (int i = 0; i < count; ++i) {
        // The unsigned product wraps by definition, where a signed seed would overflow without a
        // defined result. The noise below takes bits from 16 upwards, because the low bits of such
        // a generator repeat after short cycles.
        seed = seed * 1103515245u + 12345u;
        // The factor in brackets runs from 0 to 1, so the swell runs from 10 to 100 with a period
        // of about 299 intervals (2 pi / 0.021). With noise of at most 20 either way the values
        // stay between 680 and 920.
        const double swell = 10 + 90 * (0.5 + 0.5 * std::sin(i * 0.021));
        rr[i] = 800 + static_cast<int>(swell * std::sin(i * 0.9)) + static_cast<int>((seed >> 16) % 41) - 20;
    }
    return rr;
}

// The levels and shares as the test reads the rule: window i starts at
// 11 i mod n and takes 57 values with wrap-around.
MatrixLevels expectedLevels(const std::vector<int>& rr) {
    // Works the rule out again instead of calling ComputeMatrixLevels, so a slip in the chart's
    // window walk is not repeated here. ComputeWindowPercentiles is taken as given.
    MatrixLevels expected;
    const int n = static_cast<int>(rr.size());
    // 57 values would fill one window exactly but still count as too few; 58 is the first length
    // with levels. The object goes back as constructed, which the tests expect to mean hasData()
    // false and shares of -1.
    if (n <= 57)
        return expected;
    // Windows per band of the area score. The upper bounds are inclusive: a score of exactly 33 is
    // low and one of exactly 66 is middle.
    int low = 0, middle = 0, high = 0;
    // With 500 values, window 45 starts at 495, takes the last five values and goes on with values
    // 0 to 51. The outer modulo makes that wrap; without it the index would run past the end of
    // the series.
    for (int i = 0; i < kMatrixWindows; ++i) {
        std::vector<int> window(57);
        for (int j = 0; j < 57; ++j)
            window[j] = rr[(11 * i % n + j) % n];
        // The call fills both outputs, but levels and shares depend on the area score alone.
        double area = 0, envelope = 0;
        ComputeWindowPercentiles(window.data(), 57, area, envelope);
        // The factor 0.17 spreads scores of 0 to 100 over levels 0 to 17, the indices of
        // kBeadCentres. A score of 40 gives 6.8 and so level 6; level 17 is reached at 100 only.
        expected.levels[i] = static_cast<std::uint8_t>(std::floor(area * 0.17));
        (area <= 33 ? low : area <= 66 ? middle : high)++;
    }
    // The divisor is the number of windows, not of beads. The bead walk has 367 places, so eleven
    // windows count in the shares without being drawn.
    expected.lowShare = 100.0f * low / 378;
    expected.middleShare = 100.0f * middle / 378;
    expected.highShare = 100.0f * high / 378;
    return expected;
}

KVR_SUMMARY summaryWith(double areaVariability) {
    KVR_SUMMARY s;
    s.areaVariabilityScore = areaVariability;
    return s;
}

// The orange outline ARGB(200,255,128,0) over the cream fill or the plot.
bool isPanelOutline(const Rgb& c) {
    // At alpha 200 about 78 % of the orange covers the ground. Over white that gives roughly (255,
    // 155, 55), which is why the limits for green and blue lie well away from the pure orange.
    return c.r > 240 && c.g > 120 && c.g < 175 && c.b < 80;
}

void pageSetup(CKVRChartMatrix& c, int frameStyle) {
    c.SetInfoTexts(QStringLiteral("Nearly every window scores high"), QStringLiteral("Mostly high windows"),
                   QStringLiteral("High and middle windows"), QStringLiteral("Middle and low windows"),
                   QStringLiteral("Mostly low windows"), QStringLiteral("Nearly every window scores low"));
    c.SetLabels(QStringLiteral("NEURO"), QStringLiteral("Min"), QStringLiteral("Max"));
    c.SetAccentColor(Gdiplus::Color(96, 192, 0));
    c.SetColor(Gdiplus::Color(36, 150, 36));
    c.SetMargins(9, 30, 9, 9);
    c.SetCaption(QStringLiteral("MATRIX"), FALSE);
    c.SetLabelFont(QStringLiteral("Arial"), 10.0f, Gdiplus::FontStyleRegular);
    c.SetTitleShadow(1, 1, Gdiplus::Color(255, 255, 255));
    c.SetFrameStyle(frameStyle);
}

class MatrixChart : public kvrtest::ChartFixture<CKVRChartMatrix> {
protected:
    // Gives a chart set up as on its page. Frame style 3 draws the bead mosaic and style 1 the
    // honeycomb. The mode toggle is added once the chart exists, so that ClickModeToggle has a
    // button to press.
    CKVRChartMatrix& make(int width = 800, int height = 600, int frameStyle = 3) {
        CKVRChartMatrix& c =
            makeChart(width, height, [&](CKVRChartMatrix& ch) { pageSetup(ch, frameStyle); });
        c.CreateModeToggle(3, 276, 0, 0);
        return c;
    }
    // Writes a record from a summary score and an interval series and returns its path. Within one
    // test each call passes a stamp of its own, which keeps the records apart.
    std::string record(const std::string& stamp, double areaVariability, const std::vector<int>& rr) {
        return indexbench::RecordWithSummary(records, stamp, summaryWith(areaVariability), rr);
    }
    static CRect plotOf(const CKVRChart& c) { return indexbench::PlotOf(c); }
    // Whether the first panel's left edge shows its orange outline.
    bool showsPanels(const CKVRChart& c) {
        // The panels stand 10 pixels from the plot's edges and from each other, so three rows
        // share the height less 40. A sixth of that is half a panel, which puts the sample at the
        // middle of the first panel's left edge.
        const CRect plot = plotOf(c);
        return isPanelOutline(
            RgbAt(canvasImage(c), plot.left + 10, plot.top + 10 + (plot.Height() - 40) / 6));
    }

    // The mosaic's bead corners as the chart lays them out at the scale.
    static std::vector<Gdiplus::PointF> walkOf(const CRect& plot, double uiScale) {
        // Repeats the chart's layout: beads at 0.65 of their image size times the UI scale, and
        // the whole mosaic centred in the plot. At a UI scale of 2 the factor is 1.3, so an 18 x
        // 16 bead becomes 23.4 x 20.8.
        BeadImages beads;
        beads.Load();
        const auto g = BeadMosaicGeometry::For(beads, 0.65f * static_cast<float>(uiScale));
        return BeadWalk(g, plot.left + (plot.Width() - g.width()) / 2,
                        plot.top + (plot.Height() - g.height()) / 2);
    }

    kvrtest::FixtureRecords records;
};

} // namespace

// --- levels and shares ---

TEST(MatrixLevelsTest, ScoresTurnIntoLevelsByTruncation) {
    // The pairs sit close to the steps: 5.88 * 0.17 is 0.9996 and stays at level 0, while 5.9
    // gives 1.003 and level 1. Rounding to the nearest level would turn 99.9 (16.98) into 17.
    const struct {
        double score;
        int level;
    } cases[] = {{0, 0}, {5.88, 0}, {5.9, 1}, {33, 5}, {66, 11}, {99.9, 16}, {100, 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(MatrixLevelOf(c.score), c.level);
    }
}

TEST(MatrixLevelsTest, WindowsMatchTheTestsOwnWalk) {
    // The lengths cover different walks. 57 is too short, and at 58 every window wraps except
    // those starting at 0 or 1. At 500 only some windows wrap, and at 5000 none do, since the last
    // one starts at 11 * 377 = 4147.
    for (const int n : {57, 58, 500, 5000}) {
        SCOPED_TRACE(n);
        const std::vector<int> rr = wavySeries(n);
        const MatrixLevels levels = ComputeMatrixLevels(rr.data(), n);
        const MatrixLevels expected = expectedLevels(rr);
        EXPECT_EQ(levels.levels, expected.levels);
        EXPECT_FLOAT_EQ(levels.lowShare, expected.lowShare);
        EXPECT_FLOAT_EQ(levels.middleShare, expected.middleShare);
        EXPECT_FLOAT_EQ(levels.highShare, expected.highShare);
        if (levels.hasData()) {
            // The shares are rounded floats, so their sum may miss 100 by a tiny amount.
            EXPECT_NEAR(levels.lowShare + levels.middleShare + levels.highShare, 100.0f, 1e-3);
        } else {
            EXPECT_EQ(levels.middleShare, -1.0f);
            EXPECT_EQ(levels.highShare, -1.0f);
        }
    }
    // A null series gives no data even though the count alone would be long enough.
    EXPECT_FALSE(ComputeMatrixLevels(nullptr, 500).hasData());
}

TEST(MatrixLevelsTest, TheSeriesVariesTheLevels) {
    // Guards the comparison above against a series of one level only.
    const std::vector<int> rr = wavySeries(500);
    const MatrixLevels levels = ComputeMatrixLevels(rr.data(), 500);
    // With a single level throughout, windows read from the wrong places would still compare
    // equal. A spread of three levels makes a wrong start or wrap likely to show.
    const auto [lo, hi] = std::minmax_element(levels.levels.begin(), levels.levels.end());
    EXPECT_GE(*hi - *lo, 3);
}

// --- the bead walk ---

TEST(BeadWalkTest, WalksRowsOfTwentyOneAndALastRowOfOddColumns) {
    // Beads of 18 x 16 with a vertical offset of 4. Columns stand 14 apart, so neighbouring beads
    // overlap by 4 in width and the 21 columns take 20 * 14 + 18 = 298.
    const BeadMosaicGeometry g{18, 16, 4};
    const std::vector<Gdiplus::PointF> walk = BeadWalk(g, 100, 50);
    // 17 full rows of 21 and ten more beads. The check ends the test on a mismatch, because the
    // loops below index the walk up to 366.
    ASSERT_EQ(walk.size(), 367u);
    const float step = 14;
    for (int row = 0; row < 17; ++row) {
        for (int c = 0; c < 21; ++c) {
            const Gdiplus::PointF p = walk[row * 21 + c];
            EXPECT_FLOAT_EQ(p.X, 100 + c * step);
            // Even columns half a bead lower than odd ones.
            EXPECT_FLOAT_EQ(p.Y, 50 + 4 + row * 16 + (c % 2 == 0 ? 4 : -4));
        }
    }
    // The last row fills columns 1, 3 and so on up to 19. Its beads start at 50 + 4 + 272 - 4 =
    // 322, and with 16 of bead height they end at 338, which is the height of 288 checked below.
    for (int k = 0; k < 10; ++k) {
        const Gdiplus::PointF p = walk[357 + k];
        EXPECT_FLOAT_EQ(p.X, 100 + (2 * k + 1) * step);
        EXPECT_FLOAT_EQ(p.Y, 50 + 4 + 17 * 16 - 4);
    }
    EXPECT_FLOAT_EQ(g.width(), 298);
    EXPECT_FLOAT_EQ(g.height(), 288);
}

TEST(BeadWalkTest, FramesAreTwoPixelsLargerOnEverySide) {
    // One bead of level 9 over its frame at a scale of 4: the frame shows in
    // the two pixels above the bead's top edge and not above them.
    BeadImages beads;
    beads.Load();
    ASSERT_NE(beads.at(0), nullptr);
    Gdiplus::Bitmap bitmap(200, 200, PixelFormat32bppPARGB);
    {
        // The inner block ends the life of the Graphics object before the bitmap is read, so the
        // drawing is finished by then.
        Gdiplus::Graphics g(&bitmap);
        Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255));
        g.FillRectangle(&white, 0, 0, 200, 200);
        std::uint8_t levels[kMosaicBeads] = {};
        std::fill(std::begin(levels), std::end(levels), 9);
        // At a scale of 4 a bead is 72 x 64 and the columns stand 56 apart. The whole mosaic would
        // be 1192 wide, so the bitmap holds just its upper left corner, which is enough for the
        // bead sampled here.
        const BeadMosaicGeometry geometry = BeadMosaicGeometry::For(beads, 4.0f);
        DrawBeadMosaic(&g, beads, geometry, 20, 20, 2.0f, levels);
    }
    const QImage image = bitmap.qimage().convertToFormat(QImage::Format_ARGB32);
    // Column 1 of row 0 is the raised one: its top edge is at y0 + zig - zig.
    const int centreX = 20 + 56 + 36;
    // The bead spans y 20 to 84, so 32 further down is its middle. Level 9 is green there, which
    // the two limits test loosely because of scaling and shading.
    const Rgb centre = RgbAt(image, centreX, 20 + 32);
    EXPECT_GT(centre.g, 150) << centre;
    EXPECT_LT(centre.r, 120) << centre;
    // One pixel above the bead lies inside the two-pixel frame; four pixels above, the white
    // ground must be untouched. Together the samples hold the frame's width between those bounds.
    const Rgb frame = RgbAt(image, centreX, 20 - 1);
    EXPECT_LT(std::abs(frame.r - frame.g), 30) << frame; // grey
    EXPECT_LT(frame.r, 230) << frame;
    EXPECT_EQ(RgbAt(image, centreX, 20 - 4), (Rgb{255, 255, 255}));
}

// --- records ---

TEST_F(MatrixChart, RecordsShowTheMosaicOrThePanels) {
    struct Case {
        const char* name;
        std::string path;
        bool mosaic;
        QString valueText;
        float value;
    };
    // The value is the summary score over 100, so 40 gives 0.4. A score of 0.4 counts as 1 and
    // gives 0.01. Without a usable series the value text and the value stay empty and 0, even
    // where the summary holds 40, as with 57 intervals.
    const Case cases[] = {
        {"57 clean intervals", record("11032026080000", 40, wavySeries(57)), false, QString(), 0},
        {"58 clean intervals", record("11032026081000", 40, wavySeries(58)), true, "NEURO", 0.4f},
        {"a summary of 0.4 is raised to 1", record("11032026082000", 0.4, wavySeries(500)), true, "NEURO",
         0.01f},
        {"an empty path", kvrtest::FixtureRecords::emptyPath(), false, QString(), 0},
        {"a missing record", records.missing(), false, QString(), 0},
        {"unreadable side files", records.unreadable(), false, QString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKVRChartMatrix& chart = make();
        chart.SetRecord(QString::fromStdString(c.path), 0);
        EXPECT_EQ(showsPanels(chart), !c.mosaic);
        EXPECT_EQ(chart.levels().hasData(), c.mosaic);
        EXPECT_EQ(chart.valueText(), c.valueText);
        EXPECT_FLOAT_EQ(chart.value(), c.value);
    }
}

TEST_F(MatrixChart, TheChartTakesTheLevelsOfItsRecordsSeries) {
    for (const int n : {58, 500}) {
        SCOPED_TRACE(n);
        const std::vector<int> rr = wavySeries(n);
        CKVRChartMatrix& chart = make();
        // The summary of 40 has no part in the levels: the expected ones come from the intervals
        // alone.
        chart.SetRecord(QString::fromStdString(record(n == 58 ? "11032026090000" : "11032026091000", 40, rr)),
                        0);
        const MatrixLevels expected = expectedLevels(rr);
        EXPECT_EQ(chart.levels().levels, expected.levels);
        EXPECT_FLOAT_EQ(chart.levels().lowShare, expected.lowShare);
    }
}

TEST_F(MatrixChart, TheInfoToggleShowsThePanelsAndANewRecordTheMosaic) {
    CKVRChartMatrix& chart = make();
    chart.Render();
    EXPECT_TRUE(showsPanels(chart)); // no record yet
    chart.SetRecord(QString::fromStdString(record("11032026110000", 60, wavySeries(500))), 0);
    // Ends the test if the mosaic is not showing, since a click would then prove nothing about the
    // switch to the panels.
    ASSERT_FALSE(showsPanels(chart));
    kvrtest::ClickModeToggle(chart);
    EXPECT_TRUE(showsPanels(chart));
    EXPECT_TRUE(chart.levels().hasData()); // the data stays
    // No second click comes before this, so loading itself has to bring the mosaic back.
    chart.SetRecord(QString::fromStdString(record("11032026111000", 30, wavySeries(300))), 0);
    EXPECT_FALSE(showsPanels(chart));
}

// --- pixels ---

TEST_F(MatrixChart, PanelsAreCreamOutlinedInOrange) {
    CKVRChartMatrix& chart = make();
    chart.Render();
    const QImage image = canvasImage(chart);
    save(image, "matrix_info_view");
    const CRect plot = plotOf(chart);
    const float panelWidth = (plot.Width() - 30) / 2.0f;
    const float panelHeight = (plot.Height() - 40) / 3.0f;
    // Panels run down the columns: p / 3 is the column and p % 3 the row, so panel 4 is the middle
    // one on the right. The x sample falls on the outline, and three pixels further in lies the
    // fill.
    for (int p = 0; p < 6; ++p) {
        SCOPED_TRACE(p);
        const int x = static_cast<int>(plot.left + 10 + (p / 3) * (panelWidth + 10));
        const int y = static_cast<int>(plot.top + 10 + (p % 3) * (panelHeight + 10) + panelHeight / 2);
        EXPECT_TRUE(Near(RgbAt(image, x + 3, y), indexbench::kTileFill)) << RgbAt(image, x + 3, y);
        EXPECT_TRUE(isPanelOutline(RgbAt(image, x, y))) << RgbAt(image, x, y);
    }
}

TEST_F(MatrixChart, BeadsShowTheirLevelsColourOverTheGreyFrame) {
    // Set before make(), so that the chart is built and drawn at the doubled scale that walkOf()
    // is given below.
    kvrtest::UiScaleScope scale(2.0);
    CKVRChartMatrix& chart = make(900, 700);
    std::uint8_t levels[kMatrixWindows];
    for (int i = 0; i < kMatrixWindows; ++i)
        levels[i] = static_cast<std::uint8_t>(i % kMatrixLevelCount);
    chart.SetLevels(levels, 30, 40, 30);
    const QImage image = canvasImage(chart);
    const CRect plot = plotOf(chart);
    const std::vector<Gdiplus::PointF> walk = walkOf(plot, 2.0);
    const float bw = 18 * 1.3f, bh = 16 * 1.3f;
    // Beads 0 to 17 are windows of the same number, so they show grey, yellow, green, cyan and
    // white. Bead 40 is in the second row with level 4, and 366 is the last bead with level 6.
    for (const int w : {0, 5, 9, 13, 17, 40, 366}) {
        SCOPED_TRACE(w);
        const int cx = static_cast<int>(walk[w].X + bw / 2);
        const int cy = static_cast<int>(walk[w].Y + bh / 2);
        EXPECT_TRUE(Near(RgbAt(image, cx, cy), kBeadCentres[levels[w]], 40)) << RgbAt(image, cx, cy);
    }
    // Below the last row's lowest bead only its grey frame shows.
    const Gdiplus::PointF last = walk[366];
    // This bead's own colour has red 175 and blue 0, so near-equal red and blue show that the
    // sample is off the bead, and the limit of 200 that it is not the light ground.
    const Rgb frame = RgbAt(image, static_cast<int>(last.X + bw / 2), static_cast<int>(last.Y + bh + 1));
    EXPECT_LT(std::abs(frame.r - frame.b), 30) << frame;
    EXPECT_LT(frame.r, 200) << frame;
}

TEST_F(MatrixChart, TheLegendRunsThroughItsSixColours) {
    for (const double uiScale : {1.0, 1.5}) {
        SCOPED_TRACE(uiScale);
        kvrtest::UiScaleScope scope(uiScale);
        CKVRChartMatrix& chart = make();
        chart.SetRecord(QString::fromStdString(record(uiScale == 1.0 ? "11032026120000" : "11032026121000",
                                                      60, wavySeries(500))),
                        0);
        const QImage image = canvasImage(chart);
        save(image, uiScale == 1.0 ? "matrix_mosaic_scale_1" : "matrix_mosaic_scale_1_5");
        const CRect plot = plotOf(chart);
        const float s = 0.65f * static_cast<float>(uiScale);
        const float width = 298 * s;
        // The height left above and below the centred mosaic. The legend sits in the lower strip,
        // so its y follows both the mosaic's scale and the 9-pixel text height times the UI scale.
        const float gap = (plot.Height() - 288 * s) / 2;
        const float f = 9 * static_cast<float>(uiScale);
        const float x = plot.left + (plot.Width() - width) / 2;
        const int y = static_cast<int>(plot.bottom - gap + (gap - 5 - f) / 2 + 2.5f);
        const Rgb starts[6] = {{0, 0, 0},   {255, 0, 0},   {255, 255, 0},
                               {0, 255, 0}, {0, 255, 255}, {0, 0, 255}};
        // Two pixels past the start of a sixth its first colour must still prevail. At scale 1 a
        // sixth is about 32 pixels wide, so a small step is enough to clear the edge.
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(Near(RgbAt(image, static_cast<int>(x + i * width / 6) + 2, y), starts[i], 40))
                << i << " " << RgbAt(image, static_cast<int>(x + i * width / 6) + 2, y);
        EXPECT_TRUE(Near(RgbAt(image, static_cast<int>(x + width) - 2, y), Rgb{255, 255, 255}, 40))
            << RgbAt(image, static_cast<int>(x + width) - 2, y);
    }
}

TEST_F(MatrixChart, TheBadgeRingIsRedBelowOneHalfAndGreenFromIt) {
    const struct {
        double summary;
        bool green;
    } cases[] = {{0.4, false}, {49, false}, {50, true}};
    int stamp = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.summary);
        CKVRChartMatrix& chart = make();
        // The appended digit brings the stamp to 14 characters like the others in this file. That
        // holds for up to ten cases.
        chart.SetRecord(QString::fromStdString(
                            record("1103202613000" + std::to_string(stamp++), c.summary, wavySeries(300))),
                        0);
        const QImage image = canvasImage(chart);
        const CRect plot = plotOf(chart);
        // The badge is 18 % of the plot's height and starts 13 % down. In a plot 500 high it is 90
        // across, and the sample lies 12.7 from the left and 110 from the top.
        const float size = 0.18f * plot.Height();
        // The ring's outer band at the badge's left.
        const Rgb ring = RgbAt(image, static_cast<int>(plot.left + 10 + 0.03f * size),
                               static_cast<int>(plot.top + 0.13f * plot.Height() + size / 2));
        if (c.green)
            EXPECT_GT(ring.g, ring.r + 40) << ring;
        else
            EXPECT_GT(ring.r, ring.g + 40) << ring;
    }
}

TEST_F(MatrixChart, TheHoneycombDrawsPaletteCellsAndItsLegendWithATitleFont) {
    CKVRChartMatrix& chart = make(800, 600, 1);
    const Gdiplus::Font titleFont(QStringLiteral("Arial"), 16.0f, Gdiplus::FontStyleRegular,
                                  Gdiplus::UnitPixel);
    chart.SetTitle(QStringLiteral("MATRIX"), Gdiplus::Color(40, 40, 40), 200, &titleFont);
    std::uint8_t levels[kMatrixWindows];
    for (int i = 0; i < kMatrixWindows; ++i)
        levels[i] = static_cast<std::uint8_t>(i % kMatrixLevelCount);
    chart.SetLevels(levels, 30, 40, 30);
    const QImage image = canvasImage(chart);
    save(image, "matrix_honeycomb");
    const CRect plot = plotOf(chart);
    // 21 columns at three quarters of a cell plus the last quarter fill the width less 45 on both
    // sides. A plot 730 wide gives u = 640 / 16 = 40, and column 11 has its middle at 45 + 330 +
    // 20 = 395.
    const float u = (plot.Width() - 90) / (21 * 0.75f + 0.25f);
    // The middle of the first row's column 11 (a raised one), clear of the badge.
    const int x = static_cast<int>(plot.left + 45 + (u - 0.95f * u) / 2 + 11 * 0.75f * u + 0.475f * u);
    const int y = static_cast<int>(plot.top + 45 + 0.85f * u / 2);
    // Window 11: level 11, a score of 64.7, palette cell 1 + 8.
    EXPECT_TRUE(Near(RgbAt(image, x, y), Rgb{0, 255, 12}, 10)) << RgbAt(image, x, y);
    // Legend cell 13 (the last) in its blue.
    const float t = 16;
    // The legend follows the title font: 16 pixels of height give cells 18.8 wide, and the
    // fourteen of them are centred between the 45-pixel margins.
    const float cw = t / 0.85f;
    const float rowX = plot.left + 45 + (plot.Width() - 90 - 14 * cw) / 2;
    const Rgb cell =
        RgbAt(image, static_cast<int>(rowX + 13.5f * cw), static_cast<int>(plot.bottom - 1.5f * t + t / 2));
    EXPECT_TRUE(Near(cell, Rgb{0, 187, 255}, 10)) << cell;
}

// --- the report painter ---

namespace {

struct ReportCase {
    const char* name;
    float sectionHeight;
    int inlineLabel;
    bool hpa;
};

} // namespace

TEST(MatrixReportTest, DrawsTheMosaicAndTheColourBarToScale) {
    const ReportCase cases[] = {
        {"26.8 mm, label above", 26.8f, 0, false},
        {"40 mm, inline label", 40.0f, 1, false},
        {"40 mm with the HPA-D scale", 40.0f, 0, true},
    };
    const std::vector<int> rr = wavySeries(500);
    const MatrixLevels levels = ComputeMatrixLevels(rr.data(), 500);
    kvrtest::ReportPage page(210, 160, 2, 2);
    // The three cases take the first three blocks of the 2 x 2 page; the fourth is left for the
    // short series after the loop.
    for (int i = 0; i < 3; ++i) {
        const ReportCase& c = cases[i];
        SCOPED_TRACE(c.name);
        Gdiplus::RectF block = page.block(i % 2, i / 2);
        block.Height = c.sectionHeight;
        CKVRChartMatrix::DrawReport(page.graphics(), block, rr.data(), 500, 43.2, QStringLiteral("Min"),
                                    QStringLiteral("Max"), QStringLiteral("Area variability"), c.inlineLabel,
                                    c.hpa);
        // The drawing is a square of the section's height less 8 mm. A side of 18.8 gives a scale
        // of 0.056 and a mosaic 16.7 mm wide; a side of 32 gives 0.096 and 28.5 mm.
        const float side = c.sectionHeight - 8;
        const float s = side / 26.8f * 0.08f;
        if (c.sectionHeight == 26.8f) {
            EXPECT_FLOAT_EQ(side, 18.8f);
            EXPECT_NEAR(s, 0.056f, 0.0005f);
        }
        const float width = 298 * s;
        // The two terms add up to half of the block's width less the mosaic's, so bar and mosaic
        // are centred in the block whatever the side is.
        const float x0 = block.X + (block.Width - side) / 2 + (side - width) / 2;
        const float barY = block.Y + 8 + 288 * s * 0.045f / 2;
        const struct {
            float at;
            Rgb colour;
        } stops[] = {{0.11f, {255, 0, 0}}, {0.55f, {0, 200, 0}}, {0.995f, {255, 255, 255}}};
        for (const auto& stop : stops) {
            const QRgb p = page.pixelAt(x0 + stop.at * width, barY);
            EXPECT_TRUE(Near(Rgb{qRed(p), qGreen(p), qBlue(p)}, stop.colour, 30)) << stop.at;
        }
        // Nothing left of the bar's start: its width follows the scale.
        const QRgb before = page.pixelAt(x0 - 0.3f, barY);
        EXPECT_EQ(Rgb({qRed(before), qGreen(before), qBlue(before)}), (Rgb{255, 255, 255}));
        // The report's beads take the same levels as the window's.
        BeadImages beads;
        beads.Load();
        const BeadMosaicGeometry geometry = BeadMosaicGeometry::For(beads, s);
        // The bar is 4.5 % of the mosaic's height, and the beads begin three such heights below
        // its top. The tolerance of 60 allows for beads of about 1 mm.
        const std::vector<Gdiplus::PointF> walk = BeadWalk(geometry, x0, block.Y + 8 + 3 * 288 * s * 0.045f);
        for (const int w : {0, 100, 200, 366}) {
            const QRgb p =
                page.pixelAt(walk[w].X + geometry.beadWidth / 2, walk[w].Y + geometry.beadHeight / 2);
            EXPECT_TRUE(Near(Rgb{qRed(p), qGreen(p), qBlue(p)}, kBeadCentres[levels.levels[w]], 60)) << w;
        }
    }
    // A short series: grey beads and shares of 0 %.
    Gdiplus::RectF block = page.block(1, 1);
    block.Height = 40;
    CKVRChartMatrix::DrawReport(page.graphics(), block, rr.data(), 57, 0.3, QStringLiteral("Min"),
                                QStringLiteral("Max"), QStringLiteral("Area variability"), 1, false);
    page.save("matrix_report");
}

// The ACP disc chart: the palette level of ring colours, the place on the
// centralisation bar, the badge colours, the LF share, loading the bench's
// records, the disc's rings, the scales and the bar's marker in pixels, the
// tiles, the polar view and the report painter.
#include "app/charts/AcpMeasures.h"
#include "app/charts/KVRChartACP.h"

#include "KVRSDK/Numkit/ColourPalettes.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "KVRSDK/Numkit/SpectralIndices.h"
#include "tests/app/charts/IndexChartBench.h"
#include "tests/support/charts/ReportPage.h"

#include <cmath>

using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

Gdiplus::Color fromColorRef(uint32_t c) {
    return RingColour(c, 255);
}

// The level of palette entry i: 0.2 per ramp of 256 entries, from 1 (blue).
double paletteLevel(int i) {
    // The integer division picks the ramp and the remainder gives the place within it. Entry 0
    // gives 1, entry 255 gives 0.8, entry 256 gives 0.8 again, and entry 1279 gives 0.
    return 1 - 0.2 * (i / 256 + (i % 256) / 255.0);
}

} // namespace

TEST(AcpColorToLevel, InvertsEveryEntryOfTheFiveRampPalette) {
    const std::vector<uint32_t> palette = FiveRampPalette();
    // Five ramps of 256 entries. This has to be an assertion that stops the test, because the loop
    // below indexes up to 1279.
    ASSERT_EQ(palette.size(), 1280u);
    for (int i = 0; i < 1280; ++i)
        ASSERT_NEAR(ColorToLevel(fromColorRef(palette[i])), paletteLevel(i), 1e-9) << i;
    // The two ends of the scale: blue is the first palette entry's level and black the last one's.
    EXPECT_DOUBLE_EQ(ColorToLevel(Gdiplus::Color(0, 0, 255)), 1.0);
    EXPECT_DOUBLE_EQ(ColorToLevel(Gdiplus::Color(0, 0, 0)), 0.0);
}

TEST(AcpColorToLevel, PlacesTheRingColoursOfARealSeriesOnThePalette) {
    kvrtest::FixtureRecords records;
    std::vector<int> rr;
    ASSERT_TRUE(GetCleanRR(records.normal(), &rr));
    double positions[100];
    uint32_t colours[100];
    int32_t count = 0;
    ComputeHistogramIndex(rr, positions, colours, count);
    ASSERT_GT(count, 0);
    const std::vector<uint32_t> palette = FiveRampPalette();
    // Only the first count entries are filled; the rest of both arrays is uninitialised and must
    // not be read.
    for (int k = 0; k < count; ++k) {
        // Ring colours must be exact palette entries. If a colour both closes one ramp and opens
        // the next, the first match is taken, which does no harm because both entries have the
        // same level.
        const auto entry = std::find(palette.begin(), palette.end(), colours[k]);
        ASSERT_NE(entry, palette.end()) << k;
        const double level = ColorToLevel(fromColorRef(colours[k]));
        EXPECT_NEAR(level, paletteLevel(static_cast<int>(entry - palette.begin())), 1e-9) << k;
    }
}

TEST(AcpCentralisation, MarkerPositionsOnTheNineSegments) {
    struct Case {
        double ratio, ninths;
    };
    // Expected places are in ninths of the bar. The map is not one straight line: ratio 0.45 gives
    // 0.45 / 0.3 = 1.5, ratio 1 gives 3, and ratio 3 gives 6. Ratios of 0 and below are held at
    // 0.001, just right of the left end, and those from 10 up stay at the right end.
    const Case cases[] = {{1, 3},   {3, 6},           {0.45, 1.5},       {12, 9},
                          {10, 9},  {0, 0.001 / 0.3}, {-2, 0.001 / 0.3}, {0.3, 1},
                          {2, 4.5}, {6, 7.5}};
    for (const Case& c : cases)
        EXPECT_NEAR(CentralisationPosition(c.ratio) * 9, c.ninths, 1e-9) << c.ratio;
}

TEST(AcpBadge, ColoursByAcpValue) {
    struct Case {
        double acp;
        Rgb disc;
    };
    const Rgb red{246, 125, 111}, orange{246, 164, 0}, green{98, 194, 161};
    // The bounds belong to the better tone: 300 is still orange and 145 still green. On the low
    // side red returns, with 34 red and 35 green.
    const Case cases[] = {{300, orange}, {300.5, red}, {145, green}, {145.5, orange}, {34, red}, {35, green}};
    for (const Case& c : cases) {
        const Gdiplus::Color disc = TonesOf(AcpBadgeTone(c.acp)).strong;
        EXPECT_EQ((Rgb{disc.GetR(), disc.GetG(), disc.GetB()}), c.disc) << c.acp;
    }
}

TEST(AcpLfShare, IsTheLowPartOfTheLfBandScaledTo10) {
    double none[12] = {};
    EXPECT_EQ(LowLfShare(none), 0.0f);
    // Only entries 4 to 7 count, and the 5s and 9s around them must not change the result. The
    // first two of the four make up the low part: 2 / 4 * 10 = 5 here, and 4 / 4 * 10 = 10 in the
    // next case. An all-zero band gives 0 instead of a division by zero.
    double even[12] = {5, 5, 5, 5, 1, 1, 1, 1, 9, 9, 9, 9};
    EXPECT_FLOAT_EQ(LowLfShare(even), 5.0f);
    double low[12] = {0, 0, 0, 0, 2, 2, 0, 0};
    EXPECT_FLOAT_EQ(LowLfShare(low), 10.0f);
}

namespace {

// Makes the two setters public, so a test can give the chart exact values without a record file.
class TestAcp : public CKVRChartACP {
public:
    using CKVRChartACP::SetValues;
    using CKVRChartACP::SetValueText;
};

void pageSetup(TestAcp& c, int frameStyle) {
    indexbench::IndexPageSetup(c, frameStyle, QStringLiteral("ACP"));
    c.SetColor(Gdiplus::Color(255, 36, 126, 191));
    c.SetLabels(QStringLiteral("ACP"), QStringLiteral("CNS"), QStringLiteral("ANS"),
                QStringLiteral("Centralisation"), QStringLiteral("SDNN"), QStringLiteral("min"),
                QStringLiteral("max"), QStringLiteral("Shape"), QStringLiteral("LF share"));
    c.SetInfoTexts(QStringLiteral("The rhythm as rings of colour"), QStringLiteral("A wide histogram"),
                   QStringLiteral("A narrow histogram"), QStringLiteral("Short intervals"),
                   QStringLiteral("Long intervals"), QStringLiteral("Two peaks"));
}

// Three ring stops: blue out to the rim, green inside 40, red inside 10.
CKVRChartACP::Result threeRings(double centralisation = 1.0) {
    // Radii must fall from one stop to the next, with the rim first. The pixel probes in the tests
    // below depend on these numbers.
    CKVRChartACP::Result r;
    r.ringCount = 3;
    r.ringRadii[0] = 70.5;
    r.ringRadii[1] = 40;
    r.ringRadii[2] = 10;
    r.ringColours[0] = MakeColorRef(0, 0, 255);
    r.ringColours[1] = MakeColorRef(0, 255, 0);
    r.ringColours[2] = MakeColorRef(255, 0, 0);
    r.shapeIndex = 250;
    r.lfShare = 5;
    r.centralisation = centralisation;
    return r;
}

class AcpChart : public kvrtest::ChartFixture<TestAcp> {
protected:
    // The page setup runs inside makeChart, and the mode toggle is created afterwards. Tests that
    // click the toggle need it to exist.
    TestAcp& make(int width, int height, int frameStyle = 3) {
        TestAcp& c = makeChart(width, height, [&](TestAcp& ch) { pageSetup(ch, frameStyle); });
        c.CreateModeToggle(3, 276, 0, 0);
        return c;
    }
    // Judges by the drawn pixels of the plot and not by a state flag, so it also catches a chart
    // that changed its mode without redrawing.
    bool showsTiles(CKVRChart& c) { return indexbench::ShowsTiles(canvasImage(c), indexbench::PlotOf(c)); }

    kvrtest::FixtureRecords records;
};

// Which channel is the strongest.
char strongest(const Rgb& c) {
    // The comparisons are strict, so ties fall through to the later channels: an even grey gives
    // 'b'.
    return c.r > c.g && c.r > c.b ? 'r' : (c.g > c.b ? 'g' : 'b');
}

} // namespace

TEST_F(AcpChart, SetRecordShowsTheDiscOrTheTiles) {
    struct Case {
        const char* name;
        std::string path;
        bool disc;
    };
    const Case cases[] = {{"five normal minutes", records.normal(), true},
                          {"premature beats", records.premature(), true},
                          {"unreadable side files", records.unreadable(), false},
                          {"a missing record", records.missing(), false},
                          {"an empty path", std::string(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestAcp& chart = make(640, 440);
        chart.SetRecord(QString::fromStdString(c.path), 0);
        save(canvasImage(chart),
             QStringLiteral("acp-record-%1")
                 .arg(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-'))));
        // The picture, the ring count and the badge caption must agree. A record that cannot be
        // read leaves no rings, no caption and the tiles on view.
        EXPECT_EQ(showsTiles(chart), !c.disc);
        EXPECT_EQ(chart.result().ringCount > 0, c.disc);
        EXPECT_EQ(chart.badgeCaption().isEmpty(), !c.disc);
        if (c.disc) {
            EXPECT_GT(chart.acpValue(), 0);
            EXPECT_DOUBLE_EQ(chart.result().ringRadii[0], CKVRChartACP::kOuterRadius);
        }
    }
}

TEST_F(AcpChart, ANewRecordWhileTheTilesShowReturnsToTheDisc) {
    TestAcp& chart = make(640, 440);
    chart.SetRecord(QString::fromStdString(records.normal()), 0);
    kvrtest::ClickModeToggle(chart);
    ASSERT_TRUE(showsTiles(chart));
    // The same path is given again on purpose: the return to the disc must come from the call
    // itself, not from a changed file name.
    chart.SetRecord(QString::fromStdString(records.normal()), 0);
    EXPECT_FALSE(showsTiles(chart));
}

TEST_F(AcpChart, TheDiscShowsItsRingsFromTheRimIn) {
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        kvrtest::UiScaleScope ui(scale);
        TestAcp& chart = make(800, 520);
        chart.SetValueText(QStringLiteral("ACP"), 120);
        chart.SetValues(threeRings());
        const QImage image = canvasImage(chart);
        save(image, QStringLiteral("acp-disc-scale-%1").arg(scale));
        const CRect plot = indexbench::PlotOf(chart);
        // The disc's box is 133 by 123 pixels and centred in the plot. These two numbers do not
        // grow with the interface scale.
        const int bx = plot.left + (plot.Width() - 133) / 2;
        const int by = plot.top + (plot.Height() - 123) / 2;
        // The top face lies above the middle of the box by an offset that does grow with the
        // scale. The cast comes before the halving, so scale 1 gives 15 / 2 = 7 and scale 1.5
        // gives 22 / 2 = 11.
        const double cx = bx + 61.5, cy = by + 61.5 - static_cast<int>(15 * scale) / 2;
        // Along the horizontal through the top face's centre, 1.5 · s pixels per ring unit.
        const auto at = [&](double ringRadius) {
            return RgbAt(image, static_cast<int>(cx + 1.5 * scale * ringRadius), static_cast<int>(cy));
        };
        // Each ring's own channel is strongest where it is the innermost.
        const Rgb centre = at(0), middle = at(25), outer = at(55);
        EXPECT_GT(centre.r, std::max(middle.r, outer.r)) << centre << middle << outer;
        EXPECT_GT(middle.g, std::max(centre.g, outer.g)) << centre << middle << outer;
        EXPECT_GT(outer.b, std::max(centre.b, middle.b)) << centre << middle << outer;
        // Radius 80 is past the rim at 70.5, so the nearly white background must show, with a
        // channel sum above 650 of 765.
        const Rgb outside = at(80);
        EXPECT_GT(outside.r + outside.g + outside.b, 650) << outside;
    }
}

TEST_F(AcpChart, TheBarsMarkerFollowsTheCentralisationRatio) {
    for (double ratio : {0.45, 1.0, 3.0, 12.0}) {
        SCOPED_TRACE(ratio);
        TestAcp& chart = make(800, 520);
        chart.SetValues(threeRings(ratio));
        const QImage image = canvasImage(chart);
        const CRect plot = indexbench::PlotOf(chart);
        const float w = static_cast<float>(plot.Width()), h = static_cast<float>(plot.Height());
        const float barX = plot.left + 0.195f * w, barW = 0.586f * w;
        const int y = static_cast<int>(plot.top + h - 0.12f * h - 2); // just above the bar
        // Ratio 1 maps to 3 / 9, so its marker is expected a third of the way along the bar, and
        // ratio 12 at the bar's right end.
        const int expected = static_cast<int>(barX + barW * CentralisationPosition(ratio));
        int darkest = -1, darkness = 1000;
        // The scan goes four pixels past both ends, so a marker centred on the end of the bar is
        // still found. Among equally dark pixels the leftmost is kept, which is one reason for the
        // tolerance of one pixel below.
        for (int x = static_cast<int>(barX) - 4; x <= static_cast<int>(barX + barW) + 4; ++x) {
            const Rgb c = RgbAt(image, x, y);
            if (c.r + c.g + c.b < darkness) {
                darkness = c.r + c.g + c.b;
                darkest = x;
            }
        }
        // Some pixel is always the darkest, even in a row without a marker. This check makes sure
        // that the one found really belongs to a dark marker.
        EXPECT_LT(darkness, 100);
        EXPECT_NEAR(darkest, expected, 1);
    }
}

TEST_F(AcpChart, ScalesClampTheirMarkers) {
    TestAcp& chart = make(800, 520);
    CKVRChartACP::Result r = threeRings();
    // Both values lie outside their scales. The shape index is drawn on the right and the LF share
    // on the left, so the first must stop at the top and the second at the bottom.
    r.shapeIndex = 620;
    r.lfShare = -3;
    chart.SetValues(r);
    const QImage image = canvasImage(chart);
    save(image, QStringLiteral("acp-clamped-scales"));
    const CRect plot = indexbench::PlotOf(chart);
    const float w = static_cast<float>(plot.Width()), h = static_cast<float>(plot.Height());
    // The right scale's marker at its top, the left one's at its bottom.
    const Rgb top = RgbAt(image, static_cast<int>(plot.left + 0.83f * w + 0.025f * w),
                          static_cast<int>(plot.top + 0.25f * h));
    const Rgb bottom = RgbAt(image, static_cast<int>(plot.left + 0.1f * w + 0.025f * w),
                             static_cast<int>(plot.top + 0.75f * h));
    // Each probe sits 0.025 of the plot width inside its scale's left edge, at the height where
    // the scale ends. A marker drawn at its unclamped place would leave these pixels light.
    EXPECT_LT(top.r + top.g + top.b, 100) << top;
    EXPECT_LT(bottom.r + bottom.g + bottom.b, 100) << bottom;
}

TEST_F(AcpChart, TilesAndThePolarView) {
    for (int frameStyle : {3, 1}) {
        TestAcp& tiles = make(720, 480, frameStyle);
        // No values are set before drawing, so this shows the idle state: tiles in frame style 3,
        // but none in style 1.
        tiles.Render();
        save(canvasImage(tiles), QStringLiteral("acp-tiles-style-%1").arg(frameStyle));
        EXPECT_EQ(showsTiles(tiles), frameStyle != 1);
    }
    struct Case {
        double acp;
        Rgb fill;
    };
    // The two values sit on either side of the limit: 145 is still green and 146 already red, the
    // same limit at which the badge leaves green.
    for (const Case& c : {Case{146, {254, 199, 175}}, Case{145, {169, 219, 199}}}) {
        SCOPED_TRACE(c.acp);
        TestAcp& chart = make(640, 480, 1);
        chart.SetGridColors(Gdiplus::Color(210, 220, 235), Gdiplus::Color(230, 235, 245));
        chart.SetValueText(QStringLiteral("ACP"), c.acp);
        chart.SetValues(threeRings());
        const QImage image = canvasImage(chart);
        save(image, QStringLiteral("acp-polar-%1").arg(c.acp));
        const CRect plot = indexbench::PlotOf(chart);
        const CPoint centre = plot.CenterPoint();
        const double r = 0.63 * std::min(plot.Width(), plot.Height()) / 2;
        // The innermost colour at the centre, the outer one near the rim.
        EXPECT_EQ(strongest(RgbAt(image, centre.x, centre.y)), 'r') << RgbAt(image, centre.x, centre.y);
        // Nine tenths of the radius is well inside the blue ring, since the green stop ends at 40
        // / 70.5, about 0.57 of the way out.
        const Rgb rim = RgbAt(image, centre.x, static_cast<int>(centre.y - 0.9 * r));
        EXPECT_EQ(strongest(rim), 'b') << rim;
        // The marker's fill below its text: red above 145, green up to it.
        const int size = static_cast<int>(0.2 * plot.Height());
        // For a plot 400 pixels high the marker is 80 wide, so the probe lies 50 pixels right of
        // and 74 below the plot's corner.
        const Rgb fill = RgbAt(image, plot.left + 10 + size / 2, plot.top + 10 + size * 8 / 10);
        EXPECT_TRUE(Near(fill, c.fill, 8)) << fill;
    }
}

TEST(AcpReport, DrawsRingsPaletteAndRows) {
    kvrtest::ReportPage page(200, 100, 3, 1);
    std::vector<int> rr(57);
    // A short made-up series of 57 intervals swinging between 740 and 860, next to the recorded
    // one.
    for (size_t i = 0; i < rr.size(); ++i)
        rr[i] = static_cast<int>(800 + 60 * std::sin(i * 0.7));
    kvrtest::FixtureRecords records;
    std::vector<int> normal;
    std::vector<KVR_BEAT> beats;
    ASSERT_TRUE(GetCleanRR(records.normal(), &normal));
    ASSERT_TRUE(GetBeatArray(records.normal(), &beats));
    struct Case {
        const std::vector<int>* series;
    };
    const std::vector<int> none;
    // The three blocks get a recorded, a made-up and an empty series. The empty one passes a
    // length of 0, and its data pointer may be null, so the painter must go by the length. The
    // beats are the same for all three.
    const std::vector<int>* series[3] = {&normal, &rr, &none};
    for (int i = 0; i < 3; ++i) {
        const Gdiplus::RectF b = page.block(i, 0);
        CKVRChartACP::DrawReport(page.graphics(), b.X, b.Y, b.Width, b.Height, series[i]->data(),
                                 static_cast<int>(series[i]->size()), 110, beats.data(),
                                 static_cast<int>(beats.size()), QStringLiteral("min"), QStringLiteral("max"),
                                 QStringLiteral("ACP"), QStringLiteral("Shape"),
                                 QStringLiteral("Centralisation"), QStringLiteral("SDNN"),
                                 QStringLiteral("LF share"), false, 1.2, 45.0);
    }
    const QImage image = page.image();
    page.save(QStringLiteral("acp-report"));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Gdiplus::RectF b = page.block(i, 0);
        // The top 24 units of a block are kept for text, and the square below takes the remaining
        // height, centred across the width: a block 100 high has a square of 76.
        const float side = b.Height - 24;
        const float left = b.X + (b.Width - side) / 2;
        // The palette bar along the square's bottom: black at its left end, blue at its right.
        const QRgb dark = page.pixelAt(left + 0.3f, b.Y + 24 + side - 1);
        const QRgb blue = page.pixelAt(left + side - 0.3f, b.Y + 24 + side - 1);
        // These are the ends of the level scale, black for 0 and blue for 1. The bar must be there
        // in the empty block too, which is why the loop covers all three.
        EXPECT_LT(qRed(dark) + qGreen(dark) + qBlue(dark), 120);
        EXPECT_GT(qBlue(blue), 200);
        EXPECT_LT(qRed(blue), 60);
    }
    // Without ring stops only the bar and the rows: the square's middle stays white.
    const Gdiplus::RectF b = page.block(2, 0);
    EXPECT_EQ(page.pixelAt(b.X + b.Width / 2, b.Y + 24 + (b.Height - 24) / 2), qRgb(255, 255, 255));
}

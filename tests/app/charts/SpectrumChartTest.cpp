// The spectrum chart: loading the bench's records, the info view and the mode
// toggle, the pie's sectors, badge and depth, the frame-style-1 layout, the
// band formats and the report painter.
#include "app/charts/KVRChartSpectrum.h"
#include "app/charts/SpectrumIndexColors.h"
#include "app/charts/SpectrumPie.h"

#include "KVRSDK/ColorMath.h"
#include "platform/format/Format.h"
#include "tests/support/charts/ChartFixture.h"
#include "tests/support/charts/FixtureRecords.h"
#include "tests/support/charts/ReportPage.h"

#include <cmath>
#include <numbers>

using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

// Expected colours, as red, green and blue. The first is the info panel's fill, which tells the
// info view from the pie. The other three are the top faces of the HF, LF and VLF sectors, and the
// report test for an empty series expects the same VLF red.
constexpr Rgb kPanelFill{254, 250, 237};
constexpr Rgb kHfTop{64, 255, 64};
constexpr Rgb kLfTop{255, 220, 64};
constexpr Rgb kVlfTop{255, 64, 64};

// Drops the alpha value, so the result matches a drawn pixel only where the colour was painted
// opaque.
Rgb rgbOf(const Gdiplus::Color& c) {
    return {c.GetR(), c.GetG(), c.GetB()};
}

// The page's set-up of the chart, with texts of our own (the tests load no
// language file).
void pageSetup(CKVRChartSpectrum& c) {
    c.SetAccentColor(Gdiplus::Color(96, 192, 0));
    c.SetColor(Gdiplus::Color(36, 126, 191));
    c.SetBandNames(QStringLiteral("NN50"), QStringLiteral("HF %.1f %%"), QStringLiteral("LF %.1f %%"),
                   QStringLiteral("VLF %.1f %%"));
    c.SetInfoTexts(QStringLiteral("Very low frequencies: slow regulation"),
                   QStringLiteral("Low frequencies: the sympathetic branch"),
                   QStringLiteral("High frequencies: breathing and the vagus"),
                   QStringLiteral("Together: the whole power of the rhythm"));
    c.SetMargins(9, 30, 9, 9);
    c.SetCaption(QStringLiteral("Spectrum"), FALSE);
    c.SetLabelFont(QStringLiteral("Arial"), 10, Gdiplus::FontStyleRegular);
    c.SetTitleShadow(1, 1, Gdiplus::Color(255, 255, 255));
    // This is only the default. makeSpectrum sets the frame style again after this function, so a
    // test can ask for the banded layout without repeating the rest of the set-up.
    c.SetFrameStyle(3);
}

// Builds the chart as the page does and turns geometry into sample points, so that the tests can
// judge the drawing by single pixels. The formulas in topFacePoint repeat the painter's geometry;
// when the pie's size, tilt or depth changes, they must change with it, or the samples land beside
// their sectors.
class SpectrumChart : public kvrtest::ChartFixture<CKVRChartSpectrum> {
protected:
    CKVRChartSpectrum& makeSpectrum(int width, int height, int frameStyle = 3) {
        CKVRChartSpectrum& c = makeChart(width, height, [&](CKVRChartSpectrum& ch) {
            pageSetup(ch);
            ch.SetFrameStyle(frameStyle);
        });
        // The toggle is added here and not in pageSetup, because the info view's panels are
        // expected only on a chart that has one. A test that wants a chart without it calls
        // makeChart with pageSetup directly.
        c.CreateModeToggle(3, 276, 0, 0);
        return c;
    }
    CRect plotOf(const CKVRChart& c) {
        CRect plot;
        c.GetPlotRect(&plot);
        return plot;
    }
    // A point on the pie's top face at `degrees` (0 = right, clockwise) and a
    // share of the radius.
    static CPoint topFacePoint(const CRect& plot, double scale, double degrees, double radiusShare) {
        // The radius is the smaller of 28.5 % of the plot's width and half its height. A plot of
        // 600 by 400 gives min(171, 200) = 171 before the share is applied.
        const double r = std::min(plot.Width() * 0.285, plot.Height() * 0.5) * radiusShare;
        // The cast cuts off the fraction: scale 0.5 gives 7 layers from 7.5, and scale 1.5 gives
        // 22 from 22.5.
        const int layers = static_cast<int>(15 * scale);
        const double a = degrees * std::numbers::pi / 180;
        const double cx = plot.left + plot.Width() / 2.0;
        // The layers are stacked upwards, so the top face lies layers - 1 pixels above the lowest
        // one. For a plot 400 high at scale 1 its centre is at top + 200 + 7.5 - 14 = top + 193.5.
        const double cy = plot.top + plot.Height() / 2.0 + 15 * scale / 2 - (layers - 1);
        // Halving the sine flattens the circle into the tilted ellipse. Screen y grows downwards,
        // which is what makes growing angles run clockwise.
        return CPoint(static_cast<int>(cx + r * std::cos(a)), static_cast<int>(cy + r * 0.5 * std::sin(a)));
    }
    // Whether the plot shows the first info panel's cream fill.
    bool showsInfoView(CKVRChart& c) {
        // The sample lies 25 pixels in from the right edge and 20 below the top, inside the panel
        // and outside the pie. It must stay clear of both the panel's text and the pie for the
        // answer to mean anything.
        const CRect plot = plotOf(c);
        return Near(RgbAt(canvasImage(c), plot.right - 25, plot.top + 20), kPanelFill);
    }

    kvrtest::FixtureRecords records;
};

} // namespace

TEST_F(SpectrumChart, BeforeAnyRecordTheSharesAreMissingAndTheInfoViewShows) {
    CKVRChartSpectrum& chart = makeSpectrum(640, 400);
    // A missing share is -1 and not 0, because 0 is a valid share. The index has no such mark and
    // simply starts at 0.
    EXPECT_EQ(chart.hfShare(), -1.0f);
    EXPECT_EQ(chart.lfShare(), -1.0f);
    EXPECT_EQ(chart.vlfShare(), -1.0f);
    EXPECT_EQ(chart.indexValue(), 0.0f);
    chart.Render();
    EXPECT_TRUE(showsInfoView(chart));
    save(canvasImage(chart), QStringLiteral("spectrum-info-view"));
}

TEST_F(SpectrumChart, WithoutTheModeToggleTheInfoViewLeavesTheBackground) {
    // Made without makeSpectrum, so no toggle exists. The pixel that would show the panel's {254,
    // 250, 237} must then show the plot's cream; the blue values, 237 and 201, are far enough
    // apart for the tolerance of 6.
    CKVRChartSpectrum& chart = makeChart(640, 400, pageSetup);
    chart.Render();
    const CRect plot = plotOf(chart);
    EXPECT_TRUE(Near(RgbAt(canvasImage(chart), plot.right - 25, plot.top + 20), {252, 240, 201}, 6));
}

TEST_F(SpectrumChart, SetRecordShowsThePieOrTheInfoView) {
    struct Case {
        const char* name;
        std::string path;
        bool pie;
    };
    const Case cases[] = {
        {"five normal minutes", records.normal(), true},
        {"premature beats", records.premature(), true},
        {"fewer than 58 clean intervals", records.shortRecord(), true},
        {"unreadable side files", records.unreadable(), false},
        {"an empty path", kvrtest::FixtureRecords::emptyPath(), false},
        {"a missing file", records.missing(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKVRChartSpectrum& chart = makeSpectrum(640, 400);
        chart.SetRecord(QString::fromStdString(c.path), 600.0f);
        // One comparison covers both outcomes: a record that loads must not show the info view,
        // and one that fails must show it.
        EXPECT_EQ(showsInfoView(chart), !c.pie);
        if (c.pie) {
            // The shares are percentages held as floats, so their sum is compared with a small
            // allowance for rounding.
            EXPECT_NEAR(chart.hfShare() + chart.lfShare() + chart.vlfShare(), 100.0f, 0.01f);
            EXPECT_GT(chart.indexValue(), 0.0f);
            EXPECT_EQ(chart.indexLabel(), QStringLiteral("NN50"));
        } else {
            // After a failed load the chart must be in the same state as before any record: shares
            // of -1, index 0 and no label.
            EXPECT_EQ(chart.hfShare(), -1.0f);
            EXPECT_EQ(chart.indexValue(), 0.0f);
            EXPECT_TRUE(chart.indexLabel().isEmpty());
        }
    }
}

TEST_F(SpectrumChart, TheRecordedExcerptGivesAPie) {
    const std::string excerpt = records.realExcerpt();
    // An empty path means that the excerpt cannot be found. The skip leaves the test at once, so
    // nothing below runs with the empty path.
    if (excerpt.empty())
        GTEST_SKIP() << "the recorded excerpt is not available (KVR_SOURCE_DIR unset)";
    CKVRChartSpectrum& chart = makeSpectrum(640, 400);
    chart.SetRecord(QString::fromStdString(excerpt), 0.0f);
    EXPECT_NEAR(chart.hfShare() + chart.lfShare() + chart.vlfShare(), 100.0f, 0.01f);
    EXPECT_FALSE(showsInfoView(chart));
    save(canvasImage(chart), QStringLiteral("spectrum-recorded-excerpt"));
}

TEST_F(SpectrumChart, TheModeToggleSwitchesToTheInfoViewUntilTheNextRecord) {
    CKVRChartSpectrum& chart = makeSpectrum(640, 400);
    chart.SetRecord(QString::fromStdString(records.normal()), 0.0f);
    // Fatal on purpose: the clicks below are counted from a visible pie, and with the info view
    // already showing each later check would be reversed.
    ASSERT_FALSE(showsInfoView(chart));
    kvrtest::ClickModeToggle(chart);
    EXPECT_TRUE(showsInfoView(chart));
    kvrtest::ClickModeToggle(chart);
    EXPECT_FALSE(showsInfoView(chart));
    // This third click leaves the info view on, so that the next SetRecord has something to reset.
    // Without it the last check would pass even if loading a record left the mode alone.
    kvrtest::ClickModeToggle(chart);
    chart.SetRecord(QString::fromStdString(records.normal()), 0.0f);
    EXPECT_FALSE(showsInfoView(chart));
}

TEST_F(SpectrumChart, SweepsAreWholeDegreesWithVlfTakingTheRest) {
    struct Case {
        float hf, lf;
        int hfSweep, lfSweep, vlfSweep;
    };
    // One percent is 3.6 degrees and fractions are cut off: 33.33 gives 119.988 and so 119, twice,
    // and VLF gets 360 - 238 = 122. This way the sweeps add up to a full circle whatever was cut
    // off, and two shares of 0 give a full VLF circle.
    const Case cases[] = {{50, 30, 180, 108, 72}, {33.33f, 33.33f, 119, 119, 122}, {0, 0, 0, 0, 360}};
    for (const Case& c : cases) {
        const SpectrumSweeps s = SpectrumPieSweeps(c.hf, c.lf);
        EXPECT_EQ(s.hf, c.hfSweep);
        EXPECT_EQ(s.lf, c.lfSweep);
        EXPECT_EQ(s.vlf, c.vlfSweep);
    }
}

TEST_F(SpectrumChart, EachSectorShowsItsBandColour) {
    struct Sector {
        // For 50/30/20 HF runs from 150 to 330, so its middle is 240; LF runs on for 108 degrees
        // to 78, with its middle at 24; VLF fills the 72 degrees up to 150, with its middle at
        // 114.
        double degrees; // the middle of the sector
        Rgb colour;
    };
    struct Case {
        const char* name;
        float hf, lf, vlf;
        std::vector<Sector> sectors;
    };
    // HF starts at 150 degrees, then LF, then VLF, clockwise.
    const Case cases[] = {
        {"50/30/20", 50, 30, 20, {{240, kHfTop}, {24, kLfTop}, {114, kVlfTop}}},
        {"HF 33.33", 33.33f, 33.33f, 33.34f, {{209.5, kHfTop}, {328.5, kLfTop}, {89, kVlfTop}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKVRChartSpectrum& chart = makeSpectrum(800, 500);
        chart.SetShares(c.hf, c.lf, c.vlf);
        const QImage image = canvasImage(chart);
        for (const Sector& s : c.sectors) {
            // At 0.6 of the radius the point keeps away from both the rim and the centre, where
            // the three sectors meet. The scale of 1.0 must match the user interface scale the
            // chart is drawn at.
            const CPoint p = topFacePoint(plotOf(chart), 1.0, s.degrees, 0.6);
            EXPECT_TRUE(Near(RgbAt(image, p.x, p.y), s.colour))
                << s.degrees << ": " << RgbAt(image, p.x, p.y);
        }
    }
}

TEST_F(SpectrumChart, TheBadgeIsGreenFrom46To100) {
    struct Case {
        float value;
        bool green;
    };
    // Both limits belong to the green band, so each is tested on the limit itself and 0.01 outside
    // it.
    const Case cases[] = {{45.99f, false}, {46.0f, true}, {100.0f, true}, {100.01f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SpectrumIndexColors(c.value).strong.GetG(), c.green ? 194 : 125);
        CKVRChartSpectrum& chart = makeSpectrum(1000, 700);
        chart.SetIndex(QStringLiteral("NN50"), c.value);
        chart.SetShares(50, 30, 20);
        // The badge's outer ring at its top, in the disc colour.
        const CRect plot = plotOf(chart);
        // The badge is 18 % of the plot's height and stands 10 pixels in from the top left corner.
        // Its ring is size / 22.2 thick, and the sample lies half that thickness below the top: a
        // plot 600 high gives a size of 108, a ring of about 4.9 and a sample about 12 pixels
        // down.
        const float size = plot.Height() * 0.18f;
        const QImage image = canvasImage(chart);
        const Rgb disc = RgbAt(image, static_cast<int>(plot.left + 10 + size / 2),
                               static_cast<int>(plot.top + 10 + size / 22.2f / 2));
        // Compared exactly, without a tolerance, so the sample has to hit a pixel that the ring
        // covers completely.
        EXPECT_EQ(disc, c.green ? (Rgb{98, 194, 161}) : (Rgb{246, 125, 111}));
    }
}

TEST_F(SpectrumChart, PieDepthAndTextsFollowTheUiScale) {
    struct Case {
        double scale;
        int layers;
    };
    const Case cases[] = {{0.5, 7}, {1.0, 15}, {1.5, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // Set before the chart is made, so that set-up, layout and painting all see the same
        // scale. The assertion that follows stops the test if the scale did not take effect.
        kvrtest::UiScaleScope scale(c.scale);
        ASSERT_DOUBLE_EQ(CKVRChart::GetUIScale(), c.scale);
        CKVRChartSpectrum& chart = makeSpectrum(800, 500);
        chart.SetIndex(QStringLiteral("NN50"), 60);
        chart.SetShares(50, 30, 20);
        const QImage image = canvasImage(chart);
        save(image, QStringLiteral("spectrum-pie-scale-%1").arg(c.scale));
        // Below the front of the pie (90 degrees, in VLF) the side face is
        // as many pixels high as there are layers below the top one.
        const CRect plot = plotOf(chart);
        // At 90 degrees and the full radius this is the lowest point of the top face. With shares
        // of 50/30/20, VLF covers 78 to 150 degrees, so the side face below has the darkened VLF
        // red.
        const CPoint front = topFacePoint(plot, c.scale, 90, 1.0);
        const Rgb side = rgbOf(DarkenColor(64, Gdiplus::Color(255, 64, 64)));
        int sidePixels = 0;
        // The scan starts 5 pixels above the rim and covers 45 rows, more than the 21 side pixels
        // of the deepest case, so a pie that is too deep is noticed as well.
        for (int y = front.y - 5; y < front.y + 40; ++y)
            sidePixels += Near(RgbAt(image, front.x, y), side, 8) ? 1 : 0;
        // The top layer shows its face and not its side, hence one less than the layers: 6, 14 and
        // 21. One pixel of difference is allowed for the rounding of the rim.
        EXPECT_NEAR(sidePixels, c.layers - 1, 1);
    }
}

TEST_F(SpectrumChart, FrameStyleOneDrawsBandsOverAPolarGrid) {
    CKVRChartSpectrum& chart = makeSpectrum(640, 400, 1);
    chart.SetGridColors(Gdiplus::Color(210, 220, 235), Gdiplus::Color(230, 235, 245));
    chart.SetIndex(QStringLiteral("NN50"), 75);
    chart.SetShares(40, 35, 25);
    const QImage image = canvasImage(chart);
    save(image, QStringLiteral("spectrum-bands"));
    // VLF starts at 135 degrees: its sector (135..225) lies left of the centre.
    const CRect plot = plotOf(chart);
    const CPoint centre = plot.CenterPoint();
    const Rgb vlf = RgbAt(image, centre.x - 40, centre.y);
    // Checks for a clearly red tint and not for an exact colour, since the sample point is 40
    // pixels left of the centre, at 180 degrees and so in the middle of the VLF band.
    EXPECT_GT(vlf.r, vlf.g + 40);

    chart.SetShares(0, 0, 0); // a total power of 0: the grid alone
    const Rgb empty = RgbAt(canvasImage(chart), centre.x - 40, centre.y);
    // Without a band the red and green values must lie close together, as they do in both grid
    // colours set above. The pie's sweeps treat shares of 0 differently and give VLF the full
    // circle.
    EXPECT_LT(std::abs(empty.r - empty.g), 30);
}

TEST_F(SpectrumChart, BandFormatsGoThroughTheCheckedFormatter) {
    // A format with a wrong conversion gives the marked text, not a crash.
    CKVRChartSpectrum& chart = makeSpectrum(640, 400);
    // The share is a floating value, so %d does not fit it, %s would read it as a pointer and %n
    // would write through one. Plain printf has undefined behaviour for all three.
    chart.SetBandNames(QStringLiteral("NN50"), QStringLiteral("HF %s %n"), QStringLiteral("LF %d"),
                       QStringLiteral("VLF %.1f"));
    chart.SetShares(50, 30, 20);
    save(canvasImage(chart), QStringLiteral("spectrum-bad-formats"));
    // The picture above is only saved, not compared, so drawing it shows no more than that the
    // chart gets through. This line checks the marked text itself.
    EXPECT_TRUE(platform::format::IsFormatError(platform::format::Sprintf(QStringLiteral("LF %d"), 30.0)));
}

namespace {

// Adds three waves with periods of 4, 12 and 60 beats to a mean of 850, so that each band gets
// some power. Read as milliseconds, the periods last about 3.4, 10.2 and 51 seconds, or roughly
// 0.29, 0.10 and 0.02 Hz.
std::vector<int> breathingSeries() {
    std::vector<int> rr(600);
    for (size_t i = 0; i < rr.size(); ++i)
        rr[i] = static_cast<int>(850 + 40 * std::sin(i * 2 * std::numbers::pi / 4.0) +
                                 30 * std::sin(i * 2 * std::numbers::pi / 12.0) +
                                 20 * std::sin(i * 2 * std::numbers::pi / 60.0));
    return rr;
}

// A pixel counts as ink when its red or green value is below 200. Blue is not looked at, so pure
// yellow would not count, and neither does light grey from 200 upwards. Both edges of the area are
// included, and it must lie inside the image.
bool anyInk(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qRed(image.pixel(x, y)) < 200 || qGreen(image.pixel(x, y)) < 200)
                return true;
    return false;
}

} // namespace

TEST(SpectrumReport, DrawsThePieTextsAndRatioOnTheReportPage) {
    kvrtest::ReportPage page(210, 80, 3, 1);
    const std::vector<int> rr = breathingSeries();
    const QString hf = QStringLiteral("HF %.1f %%"), lf = QStringLiteral("LF %.1f %%"),
                  vlf = QStringLiteral("VLF %.1f %%");
    struct Case {
        bool inlineLabel, texts;
    };
    // The third case is the control: with the texts off, the same two areas must be empty, which
    // shows that the ink found in the others is text and not part of the pie.
    const Case cases[] = {{false, true}, {true, true}, {false, false}};
    for (int i = 0; i < 3; ++i)
        CKVRChartSpectrum::DrawReport(page.graphics(), page.block(i, 0), rr.data(),
                                      static_cast<int>(rr.size()), 0, nullptr, 0, QStringLiteral("Spectrum"),
                                      hf, lf, vlf, cases[i].inlineLabel, cases[i].texts);
    const QImage image = page.image();
    page.save(QStringLiteral("spectrum-report"));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Gdiplus::RectF b = page.block(i, 0);
        // The HF text at the bottom left of the pie square, the ratio row at the top.
        const float side = b.Height - 8;
        const float left = b.X + (b.Width - side) / 2;
        const auto px = [](float mm) { return kvrtest::ReportPage::toPixels(mm); };
        const QRect hfText(px(left), px(b.GetBottom() - 3), px(12), px(2.5f));
        const QRect ratioRow(px(b.X), px(b.Y), px(b.Width), px(4));
        EXPECT_EQ(anyInk(image, hfText), cases[i].texts);
        EXPECT_EQ(anyInk(image, ratioRow), cases[i].texts);
        // The pie's top face in the middle of the square.
        EXPECT_NE(image.pixel(px(b.X + b.Width / 2), px(b.Y + 8 + side / 2 - side * 0.17f)),
                  qRgb(255, 255, 255));
    }
}

TEST(SpectrumReport, AnEmptySeriesGivesAFullVlfPie) {
    kvrtest::ReportPage page(80, 80, 1, 1);
    const Gdiplus::RectF b = page.block(0, 0);
    // Null with a count of 0 is a valid call. Without power the HF and LF sweeps are 0, VLF takes
    // all 360 degrees, and the centre of the top face has the VLF colour, red 255 and green 64.
    CKVRChartSpectrum::DrawReport(page.graphics(), b, nullptr, 0, 0, nullptr, 0, QString(),
                                  QStringLiteral("%.2f"), QStringLiteral("%.2f"), QStringLiteral("%.2f"),
                                  false, false);
    const float side = b.Height - 8;
    const QRgb centre = page.pixelAt(b.X + b.Width / 2, b.Y + 8 + side / 2 - side * 0.17f);
    EXPECT_EQ(qRed(centre), 255);
    EXPECT_EQ(qGreen(centre), 64);
}

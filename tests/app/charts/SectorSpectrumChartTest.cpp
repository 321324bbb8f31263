// The sector spectrum chart: the sectors' angles and radii, the shares as
// percent of their sum, the band colours inside each sector and the
// background outside it (also after a turn), the turn by right-drag in each
// half of the plot, the wheel zoom, loading records and the report painter.
#include "app/charts/KVRChartSectorSpectrum.h"
#include "app/charts/PolarSectors.h"

#include "tests/support/charts/ChartFixture.h"
#include "tests/support/charts/FixtureRecords.h"
#include "tests/support/charts/ReportPage.h"

#include <cmath>
#include <numbers>

using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

// Checks the three-band sector diagram on three levels: the plain layout function, the live chart
// on a canvas, and the static report painter on a page measured in millimetres. The chart tests
// build a plot of a chosen size with makeSectors, change it through shares, records, drags or
// wheel messages, and then read angles, ranges or canvas pixels. expectSectors ties the levels
// together: it asks LayoutBandSectors where the sectors lie for the chart's own shares and samples
// the canvas there. The drag tests also count on these margins, because their start points are
// given in window coordinates.
constexpr int kMarginX = 9, kMarginTop = 30, kMarginBottom = 9;
const Gdiplus::Color kGrid(220, 226, 236);

// A translucent fill of alpha 128 over white.
Rgb overWhite(int r, int g, int b) {
    // Adding 127 before the division rounds to the nearest whole number. A channel of 0 gives
    // 32512 / 255 = 127 and the 225 of LF gives 61312 / 255 = 240, so the VLF fill is expected as
    // (255, 127, 127).
    const auto blend = [](int c) { return (255 * 127 + c * 128 + 127) / 255; };
    return {blend(r), blend(g), blend(b)};
}
const Rgb kVlfFill = overWhite(255, 0, 0);
const Rgb kLfFill = overWhite(255, 225, 0);
const Rgb kHfFill = overWhite(0, 255, 0);
constexpr Rgb kWhite{255, 255, 255};

// Lets a test give the chart the keyboard focus, which the offscreen
// platform may not deliver.
class SectorChart : public CKVRChartSectorSpectrum {
public:
    void takeFocus() {
        SetFocus();
        m_hasFocus = TRUE;
    }
};

// Samples the canvas in polar coordinates, so that the tests can speak of sector angles instead of
// pixel positions.
class SectorSpectrum : public kvrtest::ChartFixture<SectorChart> {
protected:
    // A chart whose plot is width × height pixels.
    SectorChart& makeSectors(int width, int height) {
        // The window is larger than the plot by the margins: a plot of 400 × 300 needs 418 × 339
        // pixels.
        return makeChart(width + 2 * kMarginX, height + kMarginTop + kMarginBottom, [](SectorChart& c) {
            c.SetMargins(kMarginX, kMarginTop, kMarginX, kMarginBottom);
            c.SetGridColors(kGrid, kGrid);
        });
    }
    static CRect plotOf(const CKVRChart& c) {
        CRect plot;
        c.GetPlotRect(&plot);
        return plot;
    }
    // The canvas pixel at `degrees` (clockwise from the right) and `radius`
    // from the plot's centre.
    static Rgb polarPixel(const CKVRChart& c, double degrees, double radius) {
        const CRect plot = plotOf(c);
        // Canvas y grows downwards, so adding the sine makes the angle run clockwise: 90 degrees
        // lies below the centre. Halving with 2.0 keeps the half pixel of a plot with an odd size.
        const double a = degrees * std::numbers::pi / 180;
        const double cx = plot.left + plot.Width() / 2.0;
        const double cy = plot.top + plot.Height() / 2.0;
        return RgbAt(canvasImage(c), static_cast<int>(std::lround(cx + radius * std::cos(a))),
                     static_cast<int>(std::lround(cy + radius * std::sin(a))));
    }
    // Each sector's colour just inside its rim and the background just
    // outside it, on the sector's middle line (between two spokes).
    void expectSectors(const CKVRChartSectorSpectrum& c, float startAngle) {
        const CRect plot = plotOf(c);
        // This is the radius before a band's share shortens it; the layout then takes a thousandth
        // off for each percent, so 20 % leaves 0.98 of it.
        const float r0 = std::min(plot.Width(), plot.Height()) / 2.0f * c.radiusFactor();
        const auto sectors = LayoutBandSectors(c.vlfShare(), c.lfShare(), c.hfShare(), startAngle, r0);
        const Rgb fills[3] = {kVlfFill, kLfFill, kHfFill};
        // Needs three shares above zero, because a band without a sweep has no area to sample. For
        // 20, 30 and 50 from 135 degrees the middles are 171, 261 and 405, the last being the same
        // direction as 45.
        for (int band = 0; band < 3; ++band) {
            SCOPED_TRACE(band);
            const double middle = sectors[band].start + sectors[band].sweep / 2.0;
            // Four pixels inwards stays clear of the rim and eight outwards clears the glow around
            // it.
            const Rgb inside = polarPixel(c, middle, sectors[band].radius - 4);
            const Rgb outside = polarPixel(c, middle, sectors[band].radius + 8);
            EXPECT_TRUE(Near(inside, fills[band], 8)) << inside;
            EXPECT_TRUE(Near(outside, kWhite, 4)) << outside;
        }
    }

    kvrtest::FixtureRecords records;
};

} // namespace

TEST(SectorLayout, AnglesAndRadiiFollowTheShares) {
    struct Case {
        float vlf, lf, hf;
        BandSector expected[3];
    };
    // A sweep is the share times 3.6 degrees, and a larger share gets a shorter radius: 20 % gives
    // 72 degrees and 0.98, 50 % gives 180 degrees and 0.95. A sector starts where the one before
    // it ends, without wrapping, so after a full circle the next start is 135 + 360 = 495.
    const Case cases[] = {
        {20, 30, 50, {{135, 72, 0.98f}, {207, 108, 0.97f}, {315, 180, 0.95f}}},
        {100, 0, 0, {{135, 360, 0.9f}, {495, 0, 1.0f}, {495, 0, 1.0f}}},
        {0, 0, 0, {{135, 0, 1.0f}, {135, 0, 1.0f}, {135, 0, 1.0f}}},
    };
    for (const Case& c : cases) {
        const auto sectors = LayoutBandSectors(c.vlf, c.lf, c.hf, 135.0f, 1.0f);
        for (int band = 0; band < 3; ++band) {
            SCOPED_TRACE(band);
            EXPECT_NEAR(sectors[band].start, c.expected[band].start, 1e-3);
            EXPECT_NEAR(sectors[band].sweep, c.expected[band].sweep, 1e-3);
            EXPECT_NEAR(sectors[band].radius, c.expected[band].radius, 1e-5);
        }
    }
}

TEST_F(SectorSpectrum, SharesArePercentOfTheirSum) {
    struct Case {
        float a, b, c;
        float vlf, lf, hf;
    };
    // Only the proportions count: 2, 3 and 5 sum to 10, so 2 becomes 20 %. Three zeros have no sum
    // to divide by and must stay zero instead of becoming NaN.
    const Case cases[] = {
        {2, 3, 5, 20, 30, 50}, {20, 30, 50, 20, 30, 50}, {0, 0, 0, 0, 0, 0}, {1, 1, 2, 25, 25, 50}};
    // One chart serves all the cases, so a call must fully replace the shares of the call before
    // it.
    SectorChart& chart = makeSectors(400, 300);
    for (const Case& c : cases) {
        EXPECT_EQ(chart.SetShares(c.a, c.b, c.c), TRUE);
        EXPECT_NEAR(chart.vlfShare(), c.vlf, 1e-4);
        EXPECT_NEAR(chart.lfShare(), c.lf, 1e-4);
        EXPECT_NEAR(chart.hfShare(), c.hf, 1e-4);
    }
}

TEST_F(SectorSpectrum, EachSectorShowsItsBandInsideItsRimAndTheBackgroundOutside) {
    SectorChart& chart = makeSectors(400, 300);
    chart.SetShares(20, 30, 50);
    expectSectors(chart, 135.0f);
    // The largest reach on a 400 × 300 plot is 0.9 × 150 = 135 pixels: past
    // it (and past the glow) only the grid and the background show.
    EXPECT_TRUE(Near(polarPixel(chart, 171, 142), kWhite, 4));
    save(canvasImage(chart), QStringLiteral("sector-spectrum-start"));
}

TEST_F(SectorSpectrum, ARightDragTurnsTheDiagramByTheHalfItIsIn) {
    struct Case {
        const char* name;
        CPoint from; // in the plot of 360 × 300 at (9, 30)
        CSize by;
        float turn;
    };
    // The plot's centre is (9 + 180, 30 + 150) = (189, 180), which decides the halves. One pixel
    // is worth half a degree, and the sign makes the diagram follow the mouse: moving right is
    // clockwise above the centre and anticlockwise below it. In the last case the two directions
    // cancel out, +5 for right and -5 for up.
    const Case cases[] = {
        {"right in the upper half", {100, 60}, {10, 0}, 5.0f},
        {"right in the lower half", {100, 250}, {10, 0}, -5.0f},
        {"down in the right half", {300, 100}, {0, 10}, 5.0f},
        {"down in the left half", {50, 100}, {0, 10}, -5.0f},
        {"up and right in the upper right quarter", {300, 60}, {10, -10}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new chart for each case starts again at 135 degrees; on a shared one the turns would
        // add up.
        SectorChart& chart = makeSectors(360, 300);
        chart.SetShares(20, 30, 50);
        kvrtest::RightDrag(chart, c.from, c.by);
        EXPECT_NEAR(chart.startAngle(), 135.0f + c.turn, 1e-4);
    }
}

TEST_F(SectorSpectrum, TheTurnedDiagramShowsItsSectorsTurned) {
    SectorChart& chart = makeSectors(360, 300);
    chart.SetShares(20, 30, 50);
    kvrtest::RightDrag(chart, {100, 60}, {10, 0});
    expectSectors(chart, 140.0f);
    save(canvasImage(chart), QStringLiteral("sector-spectrum-turned-5"));
    // Several drags add up; the angle is neither wrapped nor limited.
    for (int i = 0; i < 50; ++i)
        kvrtest::RightDrag(chart, {100, 60}, {10, 0});
    // The first drag led to 140, and 50 more of 5 degrees each give 140 + 250 = 390. That is a
    // turn of 255 in all, as in the picture's name.
    EXPECT_NEAR(chart.startAngle(), 390.0f, 1e-3);
    expectSectors(chart, 390.0f);
    save(canvasImage(chart), QStringLiteral("sector-spectrum-turned-255"));
}

TEST_F(SectorSpectrum, TheTurnWaitsForDetailMode) {
    SectorChart& chart = makeSectors(360, 300);
    chart.SetShares(20, 30, 50);
    kvrtest::ClickModeToggle(chart); // no handler of its own: the data word flips
    // In detail mode this same drag turns the diagram by 5 degrees, so an angle of exactly 135
    // shows that the other mode ignores it.
    kvrtest::RightDrag(chart, {100, 60}, {10, 0});
    EXPECT_EQ(chart.startAngle(), 135.0f);
}

TEST_F(SectorSpectrum, TheWheelZoomsAFocusedChartAndNewSharesShowTheWholeDiagram) {
    SectorChart& chart = makeSectors(400, 300);
    chart.SetShares(20, 30, 50);
    CPoint centre = plotOf(chart).CenterPoint();
    // WM_MOUSEWHEEL carries screen coordinates, so the centre is converted before it goes into the
    // message.
    chart.ClientToScreen(&centre);
    const auto notch = [&] {
        // The high word 120 is one notch forward; the low word 0 says that no key or button is
        // held.
        chart.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120),
                          MAKELPARAM(static_cast<WORD>(centre.x), static_cast<WORD>(centre.y)));
    };
    notch(); // without the focus nothing happens
    float from = 0, to = 0;
    chart.GetXRange(&from, &to);
    EXPECT_EQ(to - from, 999.0f);

    chart.takeFocus();
    notch();
    notch();
    chart.GetXRange(&from, &to);
    // A span below 820 out of 999 means a zoom of more than 1.2, which matches the width check
    // below: 400 × 1.2 = 480.
    EXPECT_LT(to - from, 820.0f);
    float yFrom = 0, yTo = 0;
    chart.GetYRange(&yFrom, &yTo);
    EXPECT_LT(yTo - yFrom, 820.0f);
    // The canvas grows with the zoom and the diagram with it.
    EXPECT_GT(plotOf(chart).Width(), 480);
    save(windowImage(chart), QStringLiteral("sector-spectrum-zoomed"));

    // The shares are the same as before, so the return to the full range comes from the call
    // itself and not from a change in the values.
    chart.SetShares(20, 30, 50);
    chart.GetXRange(&from, &to);
    chart.GetYRange(&yFrom, &yTo);
    EXPECT_EQ(from, 0.0f);
    EXPECT_EQ(to, 999.0f);
    EXPECT_EQ(yTo, 999.0f);
    EXPECT_EQ(plotOf(chart).Width(), 400);
}

TEST_F(SectorSpectrum, RecordsGiveSectorsAndNoDataTheGridAlone) {
    struct Case {
        const char* name;
        std::string path;
        bool sectors;
    };
    const Case cases[] = {
        {"five normal minutes", records.normal(), true},
        {"premature beats", records.premature(), true},
        {"an empty path", kvrtest::FixtureRecords::emptyPath(), false},
        {"a missing file", records.missing(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SectorChart& chart = makeSectors(400, 300);
        chart.SetRecord(QString::fromStdString(c.path), 0.0f);
        // Shares that became NaN would fail here too, since no comparison with NaN holds.
        const float sum = chart.vlfShare() + chart.lfShare() + chart.hfShare();
        EXPECT_NEAR(sum, c.sectors ? 100.0f : 0.0f, 0.01f);
        if (c.sectors)
            expectSectors(chart, 135.0f);
        else // just off the centre, between two spokes: the background
            EXPECT_TRUE(Near(polarPixel(chart, 1.8, 60), kWhite, 4)) << polarPixel(chart, 1.8, 60);
    }
}

TEST_F(SectorSpectrum, ClearSharesLeavesTheGrid) {
    SectorChart& chart = makeSectors(400, 300);
    chart.SetShares(20, 30, 50);
    // With FALSE the canvas keeps its old picture. The sample lies on the VLF sector's middle
    // line, 171 degrees, and well inside its rim.
    chart.ClearShares(FALSE);
    EXPECT_TRUE(Near(polarPixel(chart, 171, 100), kVlfFill, 8)); // not drawn again yet
    chart.ClearShares(TRUE);
    EXPECT_TRUE(Near(polarPixel(chart, 171, 100), kWhite, 4));
}

namespace {

// Owns the pens and the font that the report painter borrows. pens() hands out pointers to these
// members, so the object must outlive the structs taken from it.
struct ReportTools {
    Gdiplus::Pen grid{Gdiplus::Color(180, 190, 205), 0.1f};
    Gdiplus::Pen second{Gdiplus::Color(0, 0, 0), 0.1f};
    Gdiplus::Pen vlf{Gdiplus::Color(172, 75, 75), 0.2f};
    Gdiplus::Pen lf{Gdiplus::Color(172, 172, 75), 0.2f};
    Gdiplus::Pen hf{Gdiplus::Color(75, 172, 75), 0.2f};
    Gdiplus::Font font{Gdiplus::FontFamily::GenericSansSerif(), 2.0f, Gdiplus::FontStyleRegular,
                       Gdiplus::UnitMillimeter};
    CKVRChartSectorSpectrum::ReportPens pens() const { return {&grid, &second, &vlf, &lf, &hf}; }
    // After the dark first colour come the fills in the order VLF, LF, HF, which the pixel checks
    // rely on.
    CKVRChartSectorSpectrum::ReportColors colours() const {
        return {Gdiplus::Color(40, 40, 40), Gdiplus::Color(255, 64, 64), Gdiplus::Color(255, 220, 64),
                Gdiplus::Color(64, 255, 64)};
    }
};

// Counts a pixel as ink when its red channel is below 160. The text colour (40) and the HF fill
// (64) pass, while the grid pen (180) and the red and yellow fills do not. The area must lie
// inside the image; QRect's bottom and right are inclusive, hence the <= in the loops.
bool anyInk(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qRed(image.pixel(x, y)) < 160)
                return true;
    return false;
}

} // namespace

TEST(SectorSpectrumReport, DrawsTitleGridAndSectorsOnTheReportPage) {
    kvrtest::ReportPage page(210, 90, 2, 1);
    const ReportTools tools;
    const Gdiplus::RectF withSectors = page.block(0, 0);
    const Gdiplus::RectF gridOnly = page.block(1, 0);
    CKVRChartSectorSpectrum::DrawReport(page.graphics(), withSectors.X, withSectors.Y, withSectors.Width,
                                        withSectors.Height, 20, 30, 50, tools.pens(), &tools.font,
                                        tools.colours(), QStringLiteral("Spectrum by sectors"), 0);
    CKVRChartSectorSpectrum::DrawReport(page.graphics(), gridOnly.X, gridOnly.Y, gridOnly.Width,
                                        gridOnly.Height, 0, 0, 0, tools.pens(), &tools.font, tools.colours(),
                                        QStringLiteral("No data"), 0);
    const QImage image = page.image();
    page.save(QStringLiteral("sector-spectrum-report"));

    const auto px = [](float mm) { return kvrtest::ReportPage::toPixels(mm); };
    // The plot starts after a label width of 5 × 2 mm and below a 3 mm title row.
    const auto centreOf = [](const Gdiplus::RectF& b) {
        // Across, 10 mm of labels and 2 mm on the right make the 12; down, 3 mm of title and 2 mm
        // below make the 5.
        return Gdiplus::PointF(b.X + 10 + (b.Width - 12) / 2, b.Y + 3 + (b.Height - 5) / 2);
    };
    const Gdiplus::PointF c = centreOf(withSectors);
    const float r0 = std::min(withSectors.Width - 12, withSectors.Height - 5) / 2 * 0.95f;
    // VLF from 135 to 207 degrees, HF from 315 to 135: sample their middles at half the radius.
    const auto pixel = [&](const Gdiplus::PointF& centre, double degrees, double radius) {
        const double a = degrees * std::numbers::pi / 180;
        return RgbAt(image, px(static_cast<float>(centre.X + radius * std::cos(a))),
                     px(static_cast<float>(centre.Y + radius * std::sin(a))));
    };
    // The sectors' middles are 171 and 405 (that is 45) degrees; both samples lie 1.8 degrees
    // further on, still deep inside the sector.
    EXPECT_TRUE(Near(pixel(c, 172.8, r0 / 2), {255, 64, 64}, 6)) << pixel(c, 172.8, r0 / 2);
    EXPECT_TRUE(Near(pixel(c, 46.8, r0 / 2), {64, 255, 64}, 6)) << pixel(c, 46.8, r0 / 2);
    EXPECT_TRUE(Near(pixel(centreOf(gridOnly), 172.8, r0 / 2), kWhite, 4));
    // The title row holds ink; the label column to its left none.
    EXPECT_TRUE(anyInk(image, QRect(px(withSectors.X + 10), px(withSectors.Y), px(30), px(3))));
    // Starts 5 mm down, below the title row, and is 9 mm wide to stay 1 mm clear of the plot.
    EXPECT_FALSE(anyInk(image, QRect(px(withSectors.X), px(withSectors.Y + 5), px(9), px(20))));
}

TEST(SectorSpectrumReport, AMissingToolDrawsNothing) {
    const ReportTools tools;
    struct Case {
        const char* name;
        CKVRChartSectorSpectrum::ReportPens pens;
        const Gdiplus::Font* font;
    };
    // Each case takes away one tool and keeps the others, so a blank page can only come from that
    // one. The pointers lead into tools, which is therefore declared first.
    const Case cases[] = {
        {"no grid pen", {nullptr, &tools.second, &tools.vlf, &tools.lf, &tools.hf}, &tools.font},
        {"no second pen", {&tools.grid, nullptr, &tools.vlf, &tools.lf, &tools.hf}, &tools.font},
        {"no HF pen", {&tools.grid, &tools.second, &tools.vlf, &tools.lf, nullptr}, &tools.font},
        {"no font", tools.pens(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kvrtest::ReportPage page(100, 80, 1, 1);
        const Gdiplus::RectF b = page.block(0, 0);
        CKVRChartSectorSpectrum::DrawReport(page.graphics(), b.X, b.Y, b.Width, b.Height, 20, 30, 50, c.pens,
                                            c.font, tools.colours(), QStringLiteral("Title"), 0);
        const QImage image = page.image();
        EXPECT_FALSE(anyInk(image, image.rect()));
    }
    // Without graphics there is nothing to look at afterwards; the call only has to return.
    CKVRChartSectorSpectrum::DrawReport(nullptr, 0, 0, 50, 50, 20, 30, 50, tools.pens(), &tools.font,
                                        tools.colours(), QString(), 0);
}

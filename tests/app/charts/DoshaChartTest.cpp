// The dosha chart: its values and views, the advice toggle, the animation on
// the test clock, the toggle's place after a resize, and pixel samples of
// the panels and of the diagram's layers, with screenshots.
#include "app/charts/KVRChartDoshas.h"

#include "KVRSDK/ImageHelpers.h"
#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"
#include "tests/support/charts/ChartFixture.h"
#include "tests/support/charts/ReportPage.h"

#include <cmath>

using namespace Gdiplus;
using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

std::array<float, kLevelIndexCount> levelsOf(float value) {
    std::array<float, kLevelIndexCount> levels;
    levels.fill(value);
    return levels;
}

// Level indices as an examination gives them.
const std::array<float, kLevelIndexCount> kFixtureLevels = {42, 55, 37, 61, 48, 52, 30, 45, 58, 40, 66, 35};

// The colour `fill` of alpha `alpha` over `below`.
Rgb over(const Rgb& below, int alpha, const Rgb& fill) {
    // Integer blending, with 127 added so that the division rounds to the nearest value. Fill 112
    // at alpha 200 over 255 gives (22400 + 14025 + 127) / 255 = 143.
    const auto mix = [alpha](int b, int f) { return (f * alpha + b * (255 - alpha) + 127) / 255; };
    return {mix(below.r, fill.r), mix(below.g, fill.g), mix(below.b, fill.b)};
}

class DoshaChartTest : public kvrtest::ChartFixture<CKVRChartDoshas> {
protected:
    // Every text is its name, so each advice text differs and labels show.
    void SetUp() override {
        // The table is filled before the fixture is set up, so the names are there when a test
        // creates its chart.
        g_languageTable.RegisterStringNames();
        ChartFixture::SetUp();
    }
    void TearDown() override {
        ChartFixture::TearDown();
        // The table is global and would carry the names into later tests. It is reset only after
        // the fixture has been torn down.
        g_languageTable = CKVRMLString();
    }
    CKVRChartDoshas& makeDoshas() {
        return makeChart(kWidth, kHeight, [](CKVRChartDoshas& c) {
            c.SetAccentColor(Color(96, 192, 0));
            c.SetColor(Color(255, 255, 255));
            c.SetMargins(9, 30, 9, 9);
        });
    }
    // Tests that don't care about levels pass -1 for each, the same value that LevelIndicesOf
    // gives for a null pointer.
    void setValues(CKVRChartDoshas& c, int vata, int pitta, int kapha,
                   const std::array<float, kLevelIndexCount>& levels = levelsOf(-1)) {
        const int sums[3] = {vata, pitta, kapha};
        c.SetDoshaValues(sums, levels.data());
    }
    static void clickAdvice(CKVRChartDoshas& c) {
        // The header names no window, so the chart has to recognise the toggle by its id alone.
        NMHDR click{nullptr, CKVRChartDoshas::kAdviceToggleId, NM_CLICK};
        c.SendMessage(WM_NOTIFY, CKVRChartDoshas::kAdviceToggleId, reinterpret_cast<LPARAM>(&click));
    }
    static bool animating(const CKVRChartDoshas& c) {
        // The timer is looked up by the chart's address together with the timer id, so another
        // chart's timer does not count.
        return platform::TimerService::isActive(&c, CKVRVariantChart::kFrameTimer);
    }
    static CRect plotOf(const CKVRChartDoshas& c) {
        CRect plot;
        c.GetPlotRect(&plot);
        return plot;
    }
    // The plot's blue background alone, as the frame paints it.
    static QImage frameOnly(CKVRChartDoshas& c) {
        // The bitmap has the size of the chart, so a pixel here and the same pixel of the canvas
        // can be compared directly.
        Bitmap bitmap(kWidth, kHeight, PixelFormat32bppARGB);
        Graphics g(&bitmap);
        const CRect plot = plotOf(c);
        c.DrawFrame(&g, plot, plot);
        return bitmap.qimage();
    }
};

} // namespace

TEST_F(DoshaChartTest, ValuesPickTheViewTheAdviceAndTheAnimation) {
    struct Case {
        int vata, pitta, kapha;
        bool diagram;
        UINT advice; // 0: no values
        float space;
    };
    // One zero sum is enough to withhold the diagram, even with the other two positive. On a tie
    // the later of vata, pitta and kapha decides: three tens give kapha, and 10, 10, 5 gives
    // pitta.
    const Case cases[] = {
        {0, 5, 5, false, 0, 0.0f},
        {10, 10, 10, true, IDS_TEXT_KAPHA_DIET, 20.0f},
        {10, 10, 5, true, IDS_TEXT_PITTA_DIET, 0.0f},
        {20, 10, 10, true, IDS_TEXT_VATA_DIET, 28.82f},
    };
    for (const Case& c : cases) {
        CKVRChartDoshas& chart = makeDoshas();
        setValues(chart, c.vata, c.pitta, c.kapha);
        SCOPED_TRACE(testing::Message() << c.vata << " " << c.pitta << " " << c.kapha);
        EXPECT_EQ(chart.showsDiagram(), c.diagram);
        EXPECT_EQ(animating(chart), c.diagram);
        if (c.advice != 0) {
            EXPECT_EQ(chart.adviceText(), g_languageTable.GetString(c.advice));
        } else {
            for (float share : chart.shares())
                EXPECT_EQ(share, 0.0f);
        }
        // A space of 0 in the table means that the share is not checked. This matters for 10, 10,
        // 5, which does show a diagram.
        if (c.space != 0.0f) {
            EXPECT_NEAR(chart.shares()[kSpace], c.space, 0.01f);
        }
    }
}

TEST_F(DoshaChartTest, FailedValuesKeepTheAdviceTextAndStopTheAnimation) {
    CKVRChartDoshas& chart = makeDoshas();
    setValues(chart, 20, 10, 10);
    // The negative sum makes these values fail. The advice still has to be the vata text, which
    // the 20 of the first call selected.
    setValues(chart, 5, -1, 5);
    EXPECT_FALSE(chart.showsDiagram());
    EXPECT_FALSE(animating(chart));
    EXPECT_EQ(chart.adviceText(), g_languageTable.GetString(IDS_TEXT_VATA_DIET));
}

TEST_F(DoshaChartTest, GlowsTurnOncePerFrameFiftyMillisecondsApart) {
    CKVRChartDoshas& chart = makeDoshas();
    setValues(chart, 20, 10, 10);
    advance(40);
    EXPECT_EQ(chart.glowAngles()[kSpace], 0.0f) << "no frame within 40 ms";
    // Completes the first 50 ms, so exactly one frame has run and the space glow has turned by its
    // step of half a degree.
    advance(10);
    EXPECT_NEAR(chart.glowAngles()[kSpace], 0.5f, 1e-4f);
    advance(450);
    // After 500 ms ten frames have run. The first five glows turn by 0.5 to 0.9 degrees a frame;
    // the last three turn backwards by 1.0 to 1.2, and their angles wrap below zero, so -10 reads
    // as 350.
    const float expected[kDoshaMemberCount] = {5, 6, 7, 8, 9, 350, 349, 348};
    for (int i = 0; i < kDoshaMemberCount; ++i)
        EXPECT_NEAR(chart.glowAngles()[static_cast<std::size_t>(i)], expected[i], 1e-3f) << i;
}

TEST_F(DoshaChartTest, HiddenChartPaintsNoFrameButKeepsPolling) {
    CKVRChartDoshas& chart = makeDoshas();
    setValues(chart, 20, 10, 10);
    chart.ShowWindow(SW_HIDE);
    // A visible chart would have run ten frames in this time and turned the space glow by 5
    // degrees. The timer has to stay active all the same, so that the animation can go on once the
    // chart is shown.
    advance(500);
    EXPECT_EQ(chart.glowAngles()[kSpace], 0.0f);
    EXPECT_TRUE(animating(chart));
}

TEST_F(DoshaChartTest, ModeSwitchStopsAndRestartsTheAnimation) {
    CKVRChartDoshas& chart = makeDoshas();
    setValues(chart, 20, 10, 10);
    chart.SetData(1);
    EXPECT_FALSE(animating(chart));
    EXPECT_FALSE(chart.showsDiagram());
    // The values are not set again, so the diagram and its timer must come back from what the
    // chart kept through the other mode.
    chart.SetData(0);
    EXPECT_TRUE(animating(chart));
    EXPECT_TRUE(chart.showsDiagram());
}

TEST_F(DoshaChartTest, AdviceToggleFlipsTheOverlayAndNewValuesClearIt) {
    CKVRChartDoshas& chart = makeDoshas();
    setValues(chart, 20, 10, 10);
    clickAdvice(chart);
    EXPECT_TRUE(chart.adviceShown());
    clickAdvice(chart);
    EXPECT_FALSE(chart.adviceShown());
    // The overlay is switched on once more, so that the check after the new values proves that
    // they clear it.
    clickAdvice(chart);
    setValues(chart, 10, 20, 10);
    EXPECT_FALSE(chart.adviceShown());
}

TEST_F(DoshaChartTest, ResizePlacesTheAdviceToggleInTheTitleMargin) {
    CKVRChartDoshas& chart = makeDoshas();
    chart.MoveWindow(0, 0, 300, 200);
    CWnd* toggle = chart.GetDlgItem(static_cast<int>(CKVRChartDoshas::kAdviceToggleId));
    ASSERT_NE(toggle, nullptr);
    CRect client;
    toggle->GetClientRect(&client);
    CRect screen;
    toggle->GetWindowRect(&screen);
    CRect chartScreen;
    chart.GetWindowRect(&chartScreen);
    // Both rectangles are in screen coordinates, so their difference gives the place within the
    // chart. From 4 to 4 + 22 = 26 the toggle stays inside the top margin of 30.
    EXPECT_EQ(CPoint(screen.left - chartScreen.left, screen.top - chartScreen.top), CPoint(200, 4));
    EXPECT_EQ(CSize(client.Width(), client.Height()), CSize(50, 22));
}

TEST_F(DoshaChartTest, InformationPanelFillsOverTheGradient) {
    CKVRChartDoshas& chart = makeDoshas();
    const QImage background = frameOnly(chart);
    // No values were set, so the chart paints its information panel and not the diagram.
    chart.Render();
    const QImage panel = canvasImage(chart);
    save(panel, "dosha_information_panel");
    const CRect plot = plotOf(chart);
    // Below the text, right of the pictures.
    const int x = plot.right - 40;
    const int y = plot.bottom - 40;
    // The gradient differs from pixel to pixel, so the expected colour is blended from the
    // background at this very pixel, with the panel's blue at alpha 200.
    EXPECT_TRUE(kvrtest::Near(RgbAt(panel, x, y), over(RgbAt(background, x, y), 200, {0, 112, 166})))
        << RgbAt(panel, x, y) << " over " << RgbAt(background, x, y);
}

TEST_F(DoshaChartTest, AdviceOverlayCoversTheDiagram) {
    CKVRChartDoshas& chart = makeDoshas();
    setValues(chart, 20, 10, 10, kFixtureLevels);
    const QImage diagram = canvasImage(chart);
    save(diagram, "dosha_diagram");
    clickAdvice(chart);
    const QImage advice = canvasImage(chart);
    save(advice, "dosha_diagram_advice");
    const CPoint centre = plotOf(chart).CenterPoint();
    // The test clock does not advance between the two pictures, so the first one can serve as the
    // layer beneath the overlay. The same blue lies on it at alpha 220.
    EXPECT_TRUE(kvrtest::Near(RgbAt(advice, centre.x, centre.y),
                              over(RgbAt(diagram, centre.x, centre.y), 220, {0, 112, 166})))
        << RgbAt(advice, centre.x, centre.y);
}

namespace {

// How far the picture's visible disc reaches from its centre, as a share of
// half its width.
float discShare(const QImage& picture) {
    const int cx = picture.width() / 2;
    const int cy = picture.height() / 2;
    int reach = 0;
    // Walks right from the centre to the first fully transparent pixel. In a picture 200 pixels
    // wide, a reach of 90 gives 90 / 100 = 0.9.
    while (cx + reach < picture.width() && qAlpha(picture.pixel(cx + reach, cy)) > 0)
        ++reach;
    return static_cast<float>(reach) / (static_cast<float>(picture.width()) / 2.0f);
}

} // namespace

// The painter's layers on a clear bitmap, so nothing else hides them.
TEST(DoshaDiagramLayers, OrbRadiusFollowsTheShare) {
    std::unique_ptr<Bitmap> orbs[kDoshaMemberCount];
    DoshaPictures views{};
    for (int i = 0; i < kDoshaMemberCount; ++i) {
        orbs[i].reset(LoadPngResource(kDoshaOrbPictureIds[static_cast<std::size_t>(i)]));
        // The views are plain pointers to pictures that orbs owns, so orbs has to live as long as
        // they are drawn.
        views[static_cast<std::size_t>(i)] = orbs[i].get();
        ASSERT_NE(orbs[i], nullptr) << i;
    }
    const RectF box(0, 0, 1000, 800);
    const float unit = DoshaDiagramUnit(box);
    for (float share : {0.0f, 28.82f, 100.0f}) {
        Bitmap bitmap(1000, 800, PixelFormat32bppARGB);
        Graphics g(&bitmap);
        g.Clear(Color(0, 0, 0, 0));
        DoshaShares shares;
        // The other members stay at zero, so only the water orb changes size from one pass to the
        // next.
        shares.fill(0.0f);
        shares[kWater] = share;
        DrawDoshaOrbs(&g, box, shares, views);
        const QImage image = bitmap.qimage();
        const DoshaMemberPlace water = PlaceDoshaMember(box, kWater, share);
        const int cx = static_cast<int>(water.centre.X);
        const int cy = static_cast<int>(water.centre.Y);
        // The bitmap was cleared to full transparency, so the first pixel with zero alpha marks
        // the orb's edge.
        int reach = 0;
        while (cx + reach < image.width() && qAlpha(image.pixel(cx + reach, cy)) > 0)
            ++reach;
        // The picture's disc stops short of its square by its own margin.
        const float expected = (share / 100.0f + 0.2f) * 1.5f * unit * discShare(orbs[kWater]->qimage());
        // The radius never falls to zero: share 0 still gives 0.2 * 1.5 = 0.3 units, and 100 gives
        // 1.2 * 1.5 = 1.8, each reduced by the picture's own margin. Two pixels are allowed for
        // whole-pixel counting.
        EXPECT_NEAR(static_cast<float>(reach), expected, 2.0f) << share;
        // 0.85 * 255 is 216.75, so 218 leaves about one step for rounding.
        EXPECT_LE(qAlpha(image.pixel(cx, cy)), 218) << "0.85 alpha at the orb's centre";
    }
}

TEST(DoshaDiagramLayers, TrianglePenOnAnEdgeMidpoint) {
    Bitmap bitmap(1000, 800, PixelFormat32bppARGB);
    Graphics g(&bitmap);
    g.Clear(Color(255, 0, 0, 0));
    const RectF box(0, 0, 1000, 800);
    DrawDoshaLines(&g, box, 15.0f);
    const std::array<Point, 3> t = DoshaTriangle(box);
    const int x = (t[0].X + t[1].X) / 2;
    const int y = (t[0].Y + t[1].Y) / 2;
    // The midpoint lies on the line between the first two corners. The pen at half alpha over
    // opaque black gives about (100, 128, 128).
    EXPECT_TRUE(kvrtest::Near(RgbAt(bitmap.qimage(), x, y), over({0, 0, 0}, 128, {200, 255, 255})))
        << RgbAt(bitmap.qimage(), x, y);
}

namespace {

// Pixels of the page's region (in millimetres) that are not white.
int inkIn(kvrtest::ReportPage& page, const RectF& region) {
    // The image is fetched once, outside the loops over the region's pixels.
    const QImage image = page.image();
    int ink = 0;
    for (int y = kvrtest::ReportPage::toPixels(region.Y);
         y < kvrtest::ReportPage::toPixels(region.GetBottom()); ++y)
        for (int x = kvrtest::ReportPage::toPixels(region.X);
             x < kvrtest::ReportPage::toPixels(region.GetRight()); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ++ink;
    return ink;
}

// A section of 1024 × 1280 proportions, 80 mm wide.
RectF reportSection(kvrtest::ReportPage& page) {
    const RectF block = page.block(0, 0);
    // 80 by 100 mm keeps the ratio of 1024 to 1280, which is 4 to 5.
    return RectF(block.X, block.Y, 80.0f, 100.0f);
}

} // namespace

TEST(DoshaReport, SumsDecideWhetherAndWhatIsDrawn) {
    struct Case {
        int vata, pitta, kapha;
        bool drawn;
    };
    // The three cases that draw nothing have totals of 0, 0 and -1. Two zero sums beside a
    // positive one still draw, whereas the chart window shows no diagram for 0, 5, 5.
    const Case cases[] = {{5, -5, 0, false}, {0, 0, 0, false}, {-3, 1, 1, false}, {0, 0, 5, true}};
    for (const Case& c : cases) {
        kvrtest::ReportPage page(120.0f, 130.0f, 1, 1);
        const RectF section = reportSection(page);
        const int sums[3] = {c.vata, c.pitta, c.kapha};
        CKVRChartDoshas::DrawReport(page.graphics(), section, nullptr, sums);
        EXPECT_EQ(inkIn(page, section) > 0, c.drawn) << c.vata << " " << c.pitta << " " << c.kapha;
    }
    const int kaphaOnly[3] = {0, 0, 5};
    const std::array<float, kLevelIndexCount> levels = CKVRChartDoshas::LevelIndicesOf(nullptr);
    for (float level : levels)
        EXPECT_EQ(level, -1.0f);
    // With kapha as the only sum, the whole of the dosha share goes to it, which makes the
    // expected 0 and 100 exact.
    const std::optional<DoshaDerivation> d = DeriveReportDoshaValues(kaphaOnly, levels.data());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->shares[kVata], 0.0f);
    EXPECT_EQ(d->shares[kKapha], 100.0f);
    EXPECT_EQ(d->adviceTextId, static_cast<UINT>(IDS_TEXT_KAPHA_DIET));
}

TEST(DoshaReport, AdviceTextTakesTheLowerFortyPercent) {
    // This test runs without the chart fixture, so it registers the names itself and resets the
    // global table at its end.
    g_languageTable.RegisterStringNames();
    const int sums[3] = {20, 10, 10};
    for (bool advice : {true, false}) {
        kvrtest::ReportPage page(120.0f, 130.0f, 1, 1);
        const RectF section = reportSection(page);
        // The temporary array lives until the end of this full expression, so its pointer is valid
        // during the call but not after it.
        const std::optional<DoshaDerivation> d = DeriveReportDoshaValues(sums, levelsOf(50).data());
        ASSERT_TRUE(d);
        // A text id of 0 asks for the diagram alone, which then takes the full height of the
        // section.
        CKVRChartDoshas::DrawDiagram(page.graphics(), section, d->shares.data(),
                                     advice ? d->adviceTextId : 0);
        page.save(advice ? QStringLiteral("dosha_report_advice") : QStringLiteral("dosha_report"));
        // The text's band, left of where the water orb of a full-height
        // diagram lies.
        const RectF band(section.X, section.Y + 0.75f * section.Height, 0.15f * section.Width,
                         0.1f * section.Height);
        // The band covers 75 to 85 mm of the section's height and its first 12 mm from the left,
        // so ink there can only be expected with the advice text.
        EXPECT_EQ(inkIn(page, band) > 0, advice);
        // The element circle's top: 0.2 units above the diagram's centre
        // less 3.5 units.
        const float height = advice ? 0.6f * section.Height : section.Height;
        // With advice the height is 60 mm, the unit min(6, 8) = 6 and the circle's top 30 - 22.2 =
        // 7.8 mm down. Without it the unit is min(10, 8) = 8 and the top 50 - 29.6 = 20.4 mm down.
        const float unit = std::min(0.1f * height, 0.1f * section.Width);
        const float top = section.Y + 0.5f * height - 3.7f * unit;
        // Looks for ink in a square of 1 mm centred on the expected top, which leaves half a
        // millimetre for the line's width and rounding.
        EXPECT_GT(inkIn(page, RectF(section.X + 0.5f * section.Width - 0.5f, top - 0.5f, 1.0f, 1.0f)), 0);
    }
    g_languageTable = CKVRMLString();
}

// The brain map chart: its palette and tint, the brain picture, the series
// lengths that give maps, the varied full scores, the value ring, the phase
// of the animation, the mode toggle, the map view's pixels, the frame-style-1
// view and the report painter.
#include "app/charts/BrainTint.h"
#include "app/charts/KVRChartBrain.h"
#include "tests/app/charts/BrainSeries.h"

#include "KVRSDK/ImageHelpers.h"
#include "KVRSDK/Numkit/ColourPalettes.h"
#include "tests/support/charts/ChartFixture.h"
#include "tests/support/charts/FixtureRecords.h"
#include "tests/support/charts/ReportPage.h"

#include <cmath>
#include <memory>

using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

// Fill colour of the explanatory cells. showsInfoView takes a pixel near this colour as its sign
// that the cells, not the map, cover the plot.
constexpr Rgb kCellFill{254, 250, 237};
// At this scale the map view draws the brain picture pixel for pixel.
constexpr double kOneToOneScale = 1.25;

// Republishes two inherited members as public so that tests can read them. m_maps holds two maps
// one after the other: the cell at picture index k is m_maps[k] in the first map and
// m_maps[kBrainPictureCells + k] in the second.
class TestBrain : public CKVRChartBrain {
public:
    using CKVRChartBrain::m_mapBitmaps;
    using CKVRChartBrain::m_maps;
};

// Drops the alpha byte and reads red from bits 16 to 23, so 0xFFC8FF00 becomes {200, 255, 0}.
// Tests that care about alpha check it separately with a shift by 24.
Rgb rgbOf(uint32_t argb) {
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
            static_cast<int>(argb & 0xFF)};
}

// The index is on a scale of 0 to 100, while the chart's value() runs from 0 to 1: 49.6 here is
// read back as 0.496.
KVR_SUMMARY summaryWithIndex(double d) {
    KVR_SUMMARY summary;
    summary.envelopeScore = d;
    return summary;
}

// The psych page's set-up, with texts of our own (the tests load no language file).
void pageSetup(CKVRChartBrain& c, int frameStyle) {
    c.SetInfoTexts(QStringLiteral("Low scores: a dark brain"), QStringLiteral("Red: tension"),
                   QStringLiteral("Yellow: strain"), QStringLiteral("Green: balance"),
                   QStringLiteral("Cyan: calm"), QStringLiteral("Blue: deep rest"));
    // The first text is what caption() returns once maps and a summary are loaded; without either
    // of them caption() is empty.
    c.SetLabels(QStringLiteral("Psych index"), QStringLiteral("min"), QStringLiteral("max"));
    c.SetAccentColor(Gdiplus::Color(96, 192, 0));
    c.SetColor(Gdiplus::Color(191, 126, 36));
    c.SetMargins(9, 30, 9, 9);
    c.SetCaption(QStringLiteral("Brain map"), FALSE);
    c.SetLabelFont(QStringLiteral("Arial"), 10, Gdiplus::FontStyleRegular);
    c.SetTitleShadow(1, 1, Gdiplus::Color(255, 255, 255));
    // Style 3 gives the map view with the ring and the colour scale, style 1 the cross-faded
    // ellipse, so the style decides which pixels a test may probe.
    c.SetFrameStyle(frameStyle);
}

class BrainChart : public kvrtest::ChartFixture<TestBrain> {
protected:
    // Builds a chart with the page's set-up, a mode toggle for ClickModeToggle to press, and a
    // fixed random seed. No series is loaded yet, so each test chooses its own data afterwards.
    TestBrain& make(int frameStyle = 3, int width = 640, int height = 500) {
        TestBrain& c = makeChart(width, height, [&](CKVRChartBrain& ch) { pageSetup(ch, frameStyle); });
        c.CreateModeToggle(3, 276, 0, 0);
        // Loading a series draws from this generator, so the seed has to be set before SetSeries
        // for the maps to repeat from run to run.
        c.random().seed(11);
        return c;
    }
    // Probe positions are worked out from this rectangle rather than from the margins, so they
    // follow the chart's real layout at the scale in force.
    static CRect plotOf(const CKVRChart& c) {
        CRect plot;
        c.GetPlotRect(&plot);
        return plot;
    }
    // Whether the top right explanatory cell shows its cream fill.
    bool showsInfoView(CKVRChart& c) {
        // The probe lies 16 pixels in from the right edge and 14 below the top. These are plain
        // pixels that do not grow with the user-interface scale.
        const CRect plot = plotOf(c);
        return Near(RgbAt(canvasImage(c), plot.right - 16, plot.top + 14), kCellFill);
    }
    // Frames of the animation, one per 10 ms tick.
    void frames(int n) { advance(10 * static_cast<std::uint64_t>(n)); }
    // The brain picture's place in the map view at the one-to-one scale.
    static CPoint pictureOrigin(const CKVRChart& c) {
        // The picture is centred in the plot. At the one-to-one scale, canvas pixel origin + (x,
        // y) therefore shows picture cell y * 182 + x.
        const CRect plot = plotOf(c);
        return CPoint(plot.left + (plot.Width() - kBrainPictureWidth) / 2,
                      plot.top + (plot.Height() - kBrainPictureHeight) / 2);
    }

    kvrtest::FixtureRecords records;
};

} // namespace

TEST(BrainTint, ThePaletteIsTheFiveRampsReadBackwards) {
    struct Case {
        int index;
        Rgb colour;
    };
    // Apart from 0, the indices are the last entries of five ramps of 256 colours: 255 ends the
    // ramp from black to red, 511 the one from red to yellow, and so on up to blue at 1279.
    const Case cases[] = {{0, {0, 0, 0}},     {255, {255, 0, 0}},    {511, {255, 255, 0}},
                          {767, {0, 255, 0}}, {1023, {0, 255, 255}}, {1279, {0, 0, 255}}};
    const BrainPalette& palette = BrainMapPalette();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(rgbOf(palette[c.index]), c.colour);
        EXPECT_EQ(palette[c.index] >> 24, 0xFFu);
    }
    // Entry 600 must equal entry 1279 − 600 = 679 of the source ramps. Those keep red in the low
    // byte and blue in bits 16 to 23, so the expected colour is put together with the two swapped.
    const std::vector<uint32_t> ramps = FiveRampPalette();
    const uint32_t ref = ramps[1279 - 600];
    EXPECT_EQ(rgbOf(palette[600]), (Rgb{static_cast<int>(ref & 0xFF), static_cast<int>((ref >> 8) & 0xFF),
                                        static_cast<int>((ref >> 16) & 0xFF)}));
    // Index 1535 has to give the colour of index 255, so an index past the end comes round by 1280
    // instead of reading outside the table.
    EXPECT_EQ(BrainPaletteColour(palette, 1280 + 255), palette[255]);
}

TEST(BrainTint, OnePixelByHand) {
    // Pixel (alpha 200; 77, 255, 1), map colours (200, 255, 0) and (30, 255, 0):
    // red 77·0.5 + 200·0.6·(1 − t) + 30·0.6·t; green over 255 is cut; blue 0.5 truncates.
    const uint32_t pixel = 0xC84DFF01u;
    const uint32_t c1 = 0xFFC8FF00u;
    const uint32_t c2 = 0xFF1EFF00u;
    struct Case {
        float t;
        int red;
    };
    // The red sums are 38.5 + 120 = 158.5, 38.5 + 60 + 9 = 107.5 and 38.5 + 18 = 56.5. Each ends
    // in a half, so rounding up instead of truncating would show in every row.
    for (const Case& c : {Case{0.0f, 158}, Case{0.5f, 107}, Case{1.0f, 56}}) {
        SCOPED_TRACE(c.t);
        const uint32_t tinted = TintBrainPixel(pixel, c1, c2, c.t);
        // Alpha comes from the picture's pixel (200), not from the map colours, whose alpha is
        // 255. The brain's soft edges depend on this.
        EXPECT_EQ(tinted >> 24, 200u);
        EXPECT_EQ(rgbOf(tinted), (Rgb{c.red, 255, 0}));
    }
    EXPECT_EQ(TintBrainPixel(0x00808080u, c1, c2, 0.5f) >> 24, 0u) << "transparent pixels stay transparent";
}

TEST(BrainTint, TheBrainPictureIs182By220WithAlpha) {
    const std::unique_ptr<Gdiplus::Bitmap> picture(LoadPngResource(256));
    // Stops here on a failed load, because the next lines dereference the pointer.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetWidth(), 182u);
    EXPECT_EQ(picture->GetHeight(), 220u);
    const std::vector<uint32_t>& pixels = BrainPicturePixels();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kBrainPictureCells));
    EXPECT_EQ(pixels[0] >> 24, 0u) << "a transparent corner";
    // Row 110, column 60 is cell 20080 of 40040. The map view and report tests probe the same
    // spot, so it has to be opaque there.
    EXPECT_EQ(pixels[110 * 182 + 60] >> 24, 255u) << "an opaque hemisphere";
    // A grey pixel adds the same amount to all three channels in the tint, so differences between
    // channels come from the map colours alone.
    const Rgb grey = rgbOf(pixels[110 * 182 + 60]);
    EXPECT_TRUE(grey.r == grey.g && grey.g == grey.b) << grey;
}

TEST_F(BrainChart, SeriesOfMoreThan57ValuesGiveMaps) {
    struct Case {
        int count;
        bool maps;
    };
    // 57 and 58 stand on either side of the limit; 0 covers an empty series.
    for (const Case& c : {Case{0, false}, Case{57, false}, Case{58, true}, Case{300, true}}) {
        SCOPED_TRACE(c.count);
        TestBrain& chart = make();
        const KVR_SUMMARY summary = summaryWithIndex(60);
        chart.SetSeries(IrregularBrainSeries(c.count), &summary);
        frames(1);
        EXPECT_EQ(chart.hasMaps(), c.maps);
        EXPECT_EQ(showsInfoView(chart), !c.maps);
        EXPECT_EQ(chart.caption().isEmpty(), !c.maps);
        // The phase also shows whether the animation runs: one tick adds one step of 0.025 when
        // there are maps, and without maps the phase stays at 0.
        EXPECT_FLOAT_EQ(chart.phase(), c.maps ? 0.025f : 0.0f);
    }
}

TEST_F(BrainChart, RecordsGiveMapsOrTheInfoView) {
    struct Case {
        const char* name;
        std::string path;
        bool maps;
    };
    const Case cases[] = {
        {"five normal minutes", records.normal(), true},
        {"fewer than 58 clean intervals", records.shortRecord(), false},
        {"unreadable side files", records.unreadable(), false},
        {"a missing file", records.missing(), false},
        {"an empty path", kvrtest::FixtureRecords::emptyPath(), false},
    };
    // Every record that cannot give maps must end in the same state as a series that is too short:
    // explanatory cells and no caption.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBrain& chart = make();
        chart.SetRecord(QString::fromStdString(c.path), 0.0f);
        frames(1);
        EXPECT_EQ(chart.hasMaps(), c.maps);
        EXPECT_EQ(showsInfoView(chart), !c.maps);
        EXPECT_EQ(chart.caption(), c.maps ? QStringLiteral("Psych index") : QString());
        // The exact value depends on the fixture's record, so the check is against 0.01, the value
        // that a very low index is raised to.
        if (c.maps) {
            EXPECT_GE(chart.value(), 0.01f);
        }
    }
}

// An empty caption does not imply that there are no maps. With a null summary the maps are drawn,
// but value() is 0, which stays distinct from the 0.01 shown for a very low index.
TEST_F(BrainChart, WithoutASummaryTheMapsShowWithoutTheValue) {
    TestBrain& chart = make();
    chart.SetSeries(IrregularBrainSeries(300), nullptr);
    frames(1);
    EXPECT_TRUE(chart.hasMaps());
    EXPECT_FALSE(showsInfoView(chart));
    EXPECT_TRUE(chart.caption().isEmpty());
    EXPECT_EQ(chart.value(), 0.0f);
}

TEST_F(BrainChart, FullWindowScoresAreVariedBySeed) {
    TestBrain& chart = make();
    chart.SetSeries(FullScoreBrainSeries(), nullptr);
    // Has to be a copy, because the next SetSeries replaces the chart's maps.
    const std::vector<uint16_t> first = chart.m_maps;
    ASSERT_EQ(first.size(), static_cast<size_t>(CKVRChartBrain::kMapValues));
    // 1279 is the last palette entry, pure blue. Full scores taken as they are would push the map
    // there, so fewer than half of the cells may hold it.
    int blue = 0;
    for (uint16_t v : first)
        blue += v == 1279;
    EXPECT_LT(blue, CKVRChartBrain::kMapValues / 2) << "scores of 100 must not all reach the blue end";

    // The first load has already used up random numbers, so the generator is put back to its
    // starting state before the maps are compared.
    chart.random().seed(11);
    chart.SetSeries(FullScoreBrainSeries(), nullptr);
    EXPECT_EQ(chart.m_maps, first) << "the same seed gives the same maps";
    chart.random().seed(12);
    chart.SetSeries(FullScoreBrainSeries(), nullptr);
    EXPECT_NE(chart.m_maps, first);
}

TEST_F(BrainChart, TheRingIsRedBelowHalfAndGreenFromHalf) {
    struct Case {
        double summaryD;
        float value;
        bool green;
    };
    const kvrtest::UiScaleScope scale(kOneToOneScale);
    // 0.3 would be 0.003 and is raised to 0.01. 49.6 must stay red although it rounds to 50; the
    // change to green comes at exactly 0.5.
    for (const Case& c : {Case{0.3, 0.01f, false}, Case{49.6, 0.496f, false}, Case{50.0, 0.5f, true}}) {
        SCOPED_TRACE(c.summaryD);
        TestBrain& chart = make();
        const KVR_SUMMARY summary = summaryWithIndex(c.summaryD);
        chart.SetSeries(IrregularBrainSeries(300), &summary);
        frames(1);
        EXPECT_FLOAT_EQ(chart.value(), c.value);
        const CRect plot = plotOf(chart);
        // The ring is 0.18 of the plot's height across and starts 0.2 of the height down, 10
        // pixels from the left. With a plot 400 high it is 72 across, and the probe lies at x = 10
        // + 4, y = 80 + 36.
        const float size = 0.18f * plot.Height();
        // The ring's outer band, just inside its left edge at mid height.
        const Rgb ring = RgbAt(canvasImage(chart), plot.left + 10 + static_cast<int>(size * 0.06f),
                               plot.top + static_cast<int>(0.2f * plot.Height() + size / 2));
        EXPECT_EQ(ring.g > ring.r, c.green) << ring;
        // A grey background would also pass the check above in the red cases, so the two channels
        // must differ clearly.
        EXPECT_GT(std::abs(ring.g - ring.r), 20) << ring;
        if (c.summaryD == 49.6)
            save(canvasImage(chart), QStringLiteral("brain-ring-49.6"));
    }
}

TEST_F(BrainChart, AnEmptyCaptionDrawsNoRing) {
    const kvrtest::UiScaleScope scale(kOneToOneScale);
    TestBrain& chart = make();
    chart.SetLabels(QString(), QStringLiteral("min"), QStringLiteral("max"));
    // The summary does carry an index, so if the ring is absent the empty caption is the reason,
    // not a missing value.
    const KVR_SUMMARY summary = summaryWithIndex(30);
    chart.SetSeries(IrregularBrainSeries(300), &summary);
    frames(1);
    EXPECT_TRUE(chart.caption().isEmpty());
    const CRect plot = plotOf(chart);
    const float size = 0.18f * plot.Height();
    const QImage image = canvasImage(chart);
    const int y = plot.top + static_cast<int>(0.2f * plot.Height() + size / 2);
    // Only the vertical background gradient there: the same colour as the plot's right edge.
    EXPECT_TRUE(
        Near(RgbAt(image, plot.left + 10 + static_cast<int>(size / 2), y), RgbAt(image, plot.right - 3, y)));
}

TEST_F(BrainChart, ThePhaseSweepsUpAndDownByFrames) {
    TestBrain& chart = make();
    chart.SetSeries(IrregularBrainSeries(300), nullptr);
    EXPECT_EQ(chart.phase(), 0.0f);
    EXPECT_EQ(chart.phaseStep(), 0.025f);
    struct Step {
        int frames; // since the previous row
        float phase;
        bool rising;
    };
    // Forty frames reach 1 (within float rounding the turn comes on frame 40
    // or 41); another forty come back to 0.
    const Step steps[] = {{1, 0.025f, true}, {19, 0.5f, true},  {19, 0.975f, true},
                          {2, 1.0f, false},  {20, 0.5f, false}, {21, 0.0f, true}};
    // The rows build on each other: the totals are 1, 20, 39, 41, 61 and 82 frames, and the trace
    // prints the total at a failure.
    int total = 0;
    for (const Step& s : steps) {
        frames(s.frames);
        total += s.frames;
        SCOPED_TRACE(total);
        // The tolerance is just over one step of 0.025, which covers a turn that comes one frame
        // earlier or later.
        EXPECT_NEAR(chart.phase(), s.phase, 0.026f);
        EXPECT_EQ(chart.phaseStep() > 0, s.rising);
        // The tint weighs the maps by 1 − t and t, so a phase outside 0 to 1 would make one weight
        // negative.
        EXPECT_GE(chart.phase(), 0.0f);
        EXPECT_LE(chart.phase(), 1.0f);
    }
}

TEST_F(BrainChart, AHiddenChartKeepsStepping) {
    TestBrain& chart = make();
    chart.SetSeries(IrregularBrainSeries(300), nullptr);
    chart.ShowWindow(SW_HIDE);
    frames(4);
    // Four ticks of 0.025 give 0.1, the same as for a visible chart.
    EXPECT_FLOAT_EQ(chart.phase(), 0.1f);
}

TEST_F(BrainChart, TheModeToggleShowsTheCellsOverALoadedRecord) {
    TestBrain& chart = make();
    chart.SetSeries(IrregularBrainSeries(300), nullptr);
    frames(1);
    ASSERT_FALSE(showsInfoView(chart));
    kvrtest::ClickModeToggle(chart);
    frames(1);
    EXPECT_TRUE(showsInfoView(chart));
    save(canvasImage(chart), QStringLiteral("brain-explanatory-view"));
    // Only two frames have passed here and three more follow, far from the turn near frame 40, so
    // the phase can only have grown.
    const float phase = chart.phase();
    frames(3);
    EXPECT_GT(chart.phase(), phase) << "the animation runs underneath";
    kvrtest::ClickModeToggle(chart);
    frames(1);
    EXPECT_FALSE(showsInfoView(chart));
}

TEST_F(BrainChart, AnEmptyPathStopsTheAnimationAndFreesTheMaps) {
    TestBrain& chart = make(1);
    chart.SetSeries(IrregularBrainSeries(300), nullptr);
    frames(3);
    ASSERT_TRUE(chart.hasMaps());
    ASSERT_TRUE(chart.m_mapBitmaps[0] && chart.m_mapBitmaps[1]);
    chart.SetRecord(QString(), 0.0f);
    EXPECT_FALSE(chart.hasMaps());
    // Checks the capacity rather than the size, because a vector that is merely cleared may keep
    // its memory.
    EXPECT_TRUE(chart.m_maps.capacity() == 0);
    // Had the timer gone on, five ticks would move the phase by 0.125.
    const float phase = chart.phase();
    frames(5);
    EXPECT_EQ(chart.phase(), phase) << "the timer is stopped";
    EXPECT_TRUE(chart.caption().isEmpty());
}

TEST_F(BrainChart, TheMapViewDrawsTheTintedBrainAndTheScale) {
    const kvrtest::UiScaleScope scale(kOneToOneScale);
    TestBrain& chart = make();
    const KVR_SUMMARY summary = summaryWithIndex(64);
    chart.SetSeries(IrregularBrainSeries(300), &summary);
    frames(20); // phase 0.5
    const QImage image = canvasImage(chart);
    const CPoint origin = pictureOrigin(chart);
    const BrainPalette& palette = BrainMapPalette();

    // A pixel inside the brain: the hand formula over the picture's pixel.
    const int k = 110 * kBrainPictureWidth + 60;
    // Uses the chart's own phase rather than 0.5, so float rounding over twenty steps does not
    // enter the comparison. Near 0.5 both maps weigh about the same, and an error in either half
    // of m_maps shows.
    const uint32_t expected =
        TintBrainPixel(BrainPicturePixels()[k], BrainPaletteColour(palette, chart.m_maps[k]),
                       BrainPaletteColour(palette, chart.m_maps[kBrainPictureCells + k]), chart.phase());
    EXPECT_TRUE(Near(RgbAt(image, origin.x + 60, origin.y + 110), rgbOf(expected)))
        << RgbAt(image, origin.x + 60, origin.y + 110) << " against " << rgbOf(expected);

    // The picture's transparent top right corner leaves the background.
    EXPECT_TRUE(Near(RgbAt(image, origin.x + kBrainPictureWidth - 2, origin.y + 1),
                     RgbAt(image, origin.x + kBrainPictureWidth + 4, origin.y + 1)));

    // The scale: black at the left end, between yellow and green in the middle, blue at the right end.
    const CRect plot = plotOf(chart);
    const int bottom = origin.y + kBrainPictureHeight;
    // The scale lies between the picture's lower edge and the plot's, as wide as the picture; this
    // is the row half way between them.
    const int y = bottom + (plot.bottom - bottom) / 2;
    // The ends are probed slightly inside, so the colours are not quite pure. Column 1 of 182 is
    // about index 7, a red of 7; column 180 is about index 1266, which still has a green of about
    // 13, hence the wider tolerance of 20 there.
    EXPECT_TRUE(Near(RgbAt(image, origin.x + 1, y), {0, 0, 0}, 12)) << RgbAt(image, origin.x + 1, y);
    EXPECT_TRUE(Near(RgbAt(image, origin.x + kBrainPictureWidth / 2, y), {128, 255, 0}, 12))
        << RgbAt(image, origin.x + kBrainPictureWidth / 2, y);
    EXPECT_TRUE(Near(RgbAt(image, origin.x + kBrainPictureWidth - 2, y), {0, 0, 255}, 20))
        << RgbAt(image, origin.x + kBrainPictureWidth - 2, y);
}

TEST_F(BrainChart, PicturesOfTheMapViewAtThreePhases) {
    const kvrtest::UiScaleScope scale(1.5);
    TestBrain& chart = make(3, 800, 560);
    const KVR_SUMMARY summary = summaryWithIndex(64);
    chart.SetSeries(IrregularBrainSeries(300), &summary);
    frames(1);
    chart.Render();
    save(canvasImage(chart), QStringLiteral("brain-map-phase-0.025"));
    frames(19);
    save(canvasImage(chart), QStringLiteral("brain-map-phase-0.5"));
    frames(20);
    // This is frame 40 in total, where the phase is at most about one step from 1.
    save(canvasImage(chart), QStringLiteral("brain-map-phase-1"));
    EXPECT_NEAR(chart.phase(), 1.0f, 0.026f);
}

TEST_F(BrainChart, FrameStyle1CrossFadesTheMapsInAnEllipse) {
    TestBrain& chart = make(1, 640, 500);
    const KVR_SUMMARY summary = summaryWithIndex(72);
    chart.SetSeries(IrregularBrainSeries(300), &summary);
    // The title is set first with a null font and then with a real one, so both kinds of argument
    // pass through SetTitle before the chart renders.
    chart.SetTitle(QStringLiteral("Brain map"), Gdiplus::Color(64, 64, 64), 100.0f, nullptr);
    const Gdiplus::Font titleFont(QStringLiteral("Arial"), 12.0f, Gdiplus::FontStyleRegular,
                                  Gdiplus::UnitPixel);
    chart.SetTitle(QStringLiteral("Brain map"), Gdiplus::Color(64, 64, 64), 100.0f, &titleFont);
    chart.Render(); // phase 0: map 2 at full alpha over map 1 at none, as the style draws them
    const QImage image = canvasImage(chart);
    save(image, QStringLiteral("brain-frame-style-1"));
    const CRect plot = plotOf(chart);
    const int cx = plot.left + plot.Width() / 2;
    const int cy = plot.top + plot.Height() / 2;
    // Row 110, column 91 is the middle of the 182 by 220 picture, read from the second map, and is
    // compared with the middle of the plot.
    const uint32_t centre = BrainPaletteColour(
        BrainMapPalette(), chart.m_maps[kBrainPictureCells + 110 * kBrainPictureWidth + 91]);
    EXPECT_TRUE(Near(RgbAt(image, cx, cy), rgbOf(centre), 12))
        << RgbAt(image, cx, cy) << " against " << rgbOf(centre);
}

TEST(BrainReport, TheReportKeepsFullScoresBlue) {
    kvrtest::ReportPage page(190, 100, 2, 1);
    const std::vector<int> full = FullScoreBrainSeries();
    const std::vector<int> mixed = IrregularBrainSeries(300);
    const Gdiplus::RectF left = page.block(0, 0);
    const Gdiplus::RectF right = page.block(1, 0);
    // DrawReport works without a chart object. Unlike the chart, which varies full scores by its
    // random generator, the report has to leave them at the blue end.
    CKVRChartBrain::DrawReport(page.graphics(), left, full.data(), static_cast<int>(full.size()), 0.3,
                               QStringLiteral("min"), QStringLiteral("max"), false, true);
    CKVRChartBrain::DrawReport(page.graphics(), right, mixed.data(), static_cast<int>(mixed.size()), 64.0,
                               QStringLiteral("min"), QStringLiteral("max"), true, true);
    // The brain's centre, left hemisphere: grey × 0.5 plus blue × 0.6.
    const float side = left.Height - 8;
    // The picture keeps its 182 to 220 shape at 0.8 of the square's side. For a block 108 high,
    // side is 100 and pictureW about 66, so column 60, which is 31 columns left of the middle,
    // lies about 11 units left of the block's centre.
    const float pictureW = side * 182.0f / 220.0f * 0.8f;
    const float x = left.X + left.Width / 2 - pictureW * (91 - 60) / 182.0f;
    const float y = left.Y + 8 + side / 2;
    const QRgb blue = page.pixelAt(x, y);
    // Blue adds 255 · 0.6 = 153 to grey · 0.5. Even for white, where blue is cut at 255, the lead
    // over red is still about 127. Red and green get nothing from the map and stay equal.
    EXPECT_GT(qBlue(blue), qRed(blue) + 100) << std::hex << blue;
    EXPECT_EQ(qRed(blue), qGreen(blue));
    page.save(QStringLiteral("brain-report"));
}

TEST(BrainReport, FiftySevenValuesDrawNothing) {
    kvrtest::ReportPage page(100, 100, 1, 1);
    const std::vector<int> rr = IrregularBrainSeries(57);
    const Gdiplus::RectF block = page.block(0, 0);
    CKVRChartBrain::DrawReport(page.graphics(), block, rr.data(), 57, 50.0, QStringLiteral("min"),
                               QStringLiteral("max"), false, true);
    const QImage image = page.image();
    // A sample of every seventh pixel in both directions must still be white, so neither the brain
    // nor the two labels may be drawn for a series that is too short.
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
}

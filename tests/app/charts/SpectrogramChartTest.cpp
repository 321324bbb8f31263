// The spectrum curve chart: the autoscale, the ring badge's norm, the label
// steps, the mode toggle under each frame style, loading the bench's records,
// the zoom that keeps the base line, sampled band colours and the curve, and
// the report painter.
#include "RRChartFixture.h"

#include "app/charts/KVRChartSpectrogram.h"

#include "KVRSDK/Numkit/RRSpectrum.h"
#include "platform/format/Format.h"
#include "tests/support/charts/ReportPage.h"

#include <cmath>
#include <numbers>
#include <vector>

using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

// Tests the spectrum curve chart from its numbers to its pixels. Most tests make a chart of known
// plot size with makeCurve, load 512 values or a record, and then read the axis ranges, label
// steps and mode fields that this class opens, or sample the canvas. Loading and clearing also
// switch between the curve (data word 0) and the legend (1), and the switch changes margins and
// label formats, so a plot rectangle has to be read after it. The last test feeds a computed
// spectrum to the static report painter.
class TestSpectrogram : public Opened<CKVRChartSpectrogram> {
public:
    using CKVRChartSpectrogram::m_marginBottom;
    using CKVRChartSpectrogram::m_marginLeft;
    using CKVRChartSpectrogram::m_xLabelFormat;
    using CKVRChartSpectrogram::m_xLabelStep;
    using CKVRChartSpectrogram::m_yLabelFormat;
    using CKVRChartSpectrogram::m_yLabelStep;
};

// The sums of the left and right, and of the top and bottom margins that spectrumPageSetup sets.
// They must change together with it, or the plots no longer have the size that the tests ask for.
constexpr int kMarginsX = 35 + 9;
constexpr int kMarginsY = 30 + 20;

// The spectrum page's set-up, with texts of our own.
void spectrumPageSetup(CKVRChartSpectrogram& c, int frameStyle) {
    c.SetMargins(35, 30, 9, 20);
    c.SetCaption(QStringLiteral("Spectrum curve"), FALSE);
    c.SetAccentColor(Gdiplus::Color(255, 255, 255));
    c.SetSecondColor(Gdiplus::Color(250, 255, 255));
    c.SetGridColors(Gdiplus::Color(246, 234, 196), Gdiplus::Color(250, 238, 199));
    // These two formats vanish while the legend shows and must come back with the curve, which the
    // mode toggle test checks.
    c.SetAxisTexts(QStringLiteral("%.2f"), QStringLiteral("%.0f"));
    c.SetColor(Gdiplus::Color(36, 126, 191));
    const int pictures[4] = {2344, 2345, 2346, 873};
    const QString texts[4] = {QStringLiteral("VLF: the slowest waves of regulation"),
                              QStringLiteral("LF: the sympathetic waves"),
                              QStringLiteral("HF: breathing and the vagus"), QStringLiteral("not shown")};
    c.SetBands(pictures, texts);
    c.SetRingOverlay(10, 10, 0.15f, QStringLiteral("Total power"), 0);
    c.SetFrameStyle(frameStyle);
}

class Spectrogram : public RRChart<TestSpectrogram> {
protected:
    // A chart whose plot is `plotWidth` × `plotHeight` in detail mode.
    TestSpectrogram& makeCurve(int plotWidth, int plotHeight, int frameStyle = 3) {
        // The window is made larger by the margins: a plot of 500 × 300 needs 544 × 350 pixels.
        // The default frame style 3 is one of those under which the mode toggle acts.
        TestSpectrogram& c = makeChart(plotWidth + kMarginsX, plotHeight + kMarginsY,
                                       [&](TestSpectrogram& ch) { spectrumPageSetup(ch, frameStyle); });
        c.CreateModeToggle(3, 276, 0, 0);
        return c;
    }
    static void setFlat(TestSpectrogram& c, double value) {
        const std::vector<double> values(512, value);
        // A failed ASSERT leaves only this helper; the calling test goes on and reports its own
        // failures as well.
        ASSERT_TRUE(c.SetValues(values.data(), 512, TRUE));
    }
};

// These three tests judge a hue by the gaps between channels, because the fills are translucent
// and blend with what lies beneath. Pure VLF fill over white is about (255, 127, 127) and passes
// with a gap of 128. No colour can pass two of them: yellow needs red and green both above 200,
// while the other two need them more than 60 apart.
bool reddish(const Rgb& c) {
    return c.r > c.g + 60 && c.r > c.b + 60;
}
// The LF fill over white is about (255, 240, 127): its green is only 15 below its red, so it does
// not count as reddish.
bool yellowish(const Rgb& c) {
    return c.r > 200 && c.g > 200 && c.b < c.g - 60;
}
bool greenish(const Rgb& c) {
    return c.g > c.r + 60 && c.g > c.b + 60;
}

} // namespace

TEST_F(Spectrogram, AutoscaleFitsTheLargestValue) {
    struct Case {
        double largest;
        float yTo;
        UINT minor, major;
    };
    // A largest value of 1000 gets a tenth of headroom, 1100, while small or zero data get an axis
    // that ends at 99. The minor step is an eighth of the end, rounded down (1100 / 8 = 137), and
    // the major step is twice that.
    const Case cases[] = {{50, 99, 12, 24}, {1000, 1100, 137, 274}, {0, 99, 12, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest);
        TestSpectrogram& chart = makeCurve(500, 300);
        std::vector<double> values(512, 0.0);
        // One value alone sets the scale, so the autoscale has to look through the whole array and
        // not just at its ends.
        values[100] = c.largest;
        ASSERT_TRUE(chart.SetValues(values.data(), 512, TRUE));
        float from = -1, to = -1;
        chart.GetYRange(&from, &to);
        EXPECT_EQ(from, 0.0f);
        EXPECT_EQ(to, c.yTo);
        // The axis counts whole units from 0 up to and including its end, hence the one more.
        EXPECT_EQ(chart.m_yCount, static_cast<UINT>(c.yTo) + 1);
        EXPECT_EQ(chart.m_yMinorStep, c.minor);
        EXPECT_EQ(chart.m_yMajorStep, c.major);
        EXPECT_EQ(xSpan(chart), 512.0f);
    }
}

TEST_F(Spectrogram, ValuesNeedTheArrayAndKeepTheirCount) {
    CKVRChartSpectrogram unmade; // no window: no values yet
    const double v[3] = {1, 2, 3};
    EXPECT_FALSE(unmade.SetValues(v, 3, TRUE));

    TestSpectrogram& chart = makeCurve(500, 300);
    ASSERT_EQ(chart.values().size(), 512u);
    // The chart keeps its own count of 512: of 600 values the last 88 are dropped.
    std::vector<double> many(600, 7.0);
    ASSERT_TRUE(chart.SetValues(many.data(), 600, FALSE));
    EXPECT_EQ(chart.values().size(), 512u);
    EXPECT_EQ(chart.values()[511], 7.0f);
    // Three values also clear the rest: place 3 held 7 from the call before and must now be 0.
    ASSERT_TRUE(chart.SetValues(v, 3, FALSE));
    EXPECT_EQ(chart.values()[2], 3.0f);
    EXPECT_EQ(chart.values()[3], 0.0f);
    // A new count keeps the first values and the visible end inside them.
    chart.SetXCount(256);
    EXPECT_EQ(chart.values().size(), 256u);
    EXPECT_EQ(chart.values()[2], 3.0f);
    EXPECT_EQ(xSpan(chart), 256.0f);
}

TEST_F(Spectrogram, TheBadgeIsGreenWithinTheNorm) {
    struct Case {
        double power;
        bool green;
    };
    // Both ends of the norm, 2385 and 4545, belong to it; a tenth beyond either one turns the
    // badge red.
    const Case cases[] = {{2384.9, false}, {2385, true}, {4545, true}, {4545.1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        TestSpectrogram& chart = makeCurve(400, 300);
        chart.SetTotalPower(c.power, QStringLiteral("%.0f"));
        const Rgb expected = c.green ? Rgb{98, 194, 161} : Rgb{246, 125, 111};
        EXPECT_EQ(RgbOf(chart.ringDisc()), expected);
        // The ring gets half the power as its percentage, without a limit at 100: 2385 gives
        // 1192.5.
        EXPECT_FLOAT_EQ(chart.m_ringPercent, static_cast<float>(c.power / 2));
        EXPECT_EQ(chart.m_ringValueText, platform::format::Sprintf(QStringLiteral("%.0f"), c.power));
    }
}

TEST_F(Spectrogram, XLabelStepFollowsThePlotWidth) {
    struct Case {
        int plotWidth;
        float step;
    };
    // The step doubles until the labels have room. At 1000 pixels for 512 bins a step of 32 leaves
    // 62.5 pixels between labels; at 300 pixels the same step would leave under 19, while 128
    // leaves 75.
    const Case cases[] = {{1000, 32}, {300, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plotWidth);
        TestSpectrogram& chart = makeCurve(c.plotWidth, 300);
        setFlat(chart, 40);
        EXPECT_EQ(chart.m_xLabelStep, c.step);
    }
}

TEST_F(Spectrogram, TheModeToggleActsOnlyUnderFrameStylesTwoToFour) {
    for (int style = 1; style <= 4; ++style) {
        SCOPED_TRACE(style);
        // Style 1 has no legend to switch to, so the click must leave the data word at 0.
        const bool toggles = style != 1;
        TestSpectrogram& chart = makeCurve(500, 300, style);
        ASSERT_EQ(chart.m_data, 0);
        kvrtest::ClickModeToggle(chart);
        EXPECT_EQ(chart.m_data, toggles ? 1 : 0);
        if (toggles) {
            // The legend needs no axis labels, so their room on the left and below shrinks to the
            // plain margin of 9 and both formats are empty.
            EXPECT_EQ(chart.m_marginLeft, 9);
            EXPECT_EQ(chart.m_marginBottom, 9);
            EXPECT_TRUE(chart.m_xLabelFormat.isEmpty());
            EXPECT_TRUE(chart.m_yLabelFormat.isEmpty());
        }
        // Loading enters detail mode (under styles 2 to 4), with the formats back.
        setFlat(chart, 40);
        EXPECT_EQ(chart.m_data, 0);
        EXPECT_EQ(chart.m_marginLeft, 35);
        EXPECT_EQ(chart.m_xLabelFormat, QStringLiteral("%.2f"));
        EXPECT_EQ(chart.m_yLabelFormat, QStringLiteral("%.0f"));
        // Clearing enters the legend, and under style 1 changes nothing.
        chart.ClearValues(TRUE);
        EXPECT_EQ(chart.m_data, toggles ? 1 : 0);
        // The values are cleared under style 1 too, although the mode stays.
        EXPECT_EQ(chart.values()[10], 0.0f);
    }
}

TEST_F(Spectrogram, SetRecordShowsTheCurveOrTheLegend) {
    struct Case {
        const char* name;
        std::string path;
        bool curve;
    };
    // Few clean intervals still give a curve; only a record without usable intervals shows the
    // legend.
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
        TestSpectrogram& chart = makeCurve(600, 300);
        chart.SetRecord(QString::fromStdString(c.path), 600.0f);
        EXPECT_EQ(chart.m_data, c.curve ? 0 : 1);
        EXPECT_EQ(chart.totalPower() > 0, c.curve);
        // Read after SetRecord, because the legend has smaller margins and so a larger plot than
        // the curve.
        const CRect plot = plotOf(chart);
        // This spot near the upper right corner has the panel's colour only while the legend is
        // shown.
        const Rgb panel = RgbAt(canvasImage(chart), plot.right - 20, plot.top + 15);
        EXPECT_EQ(panel == (Rgb{254, 250, 237}), !c.curve) << panel;
        if (c.curve && c.path == records.normal()) {
            save(canvasImage(chart), QStringLiteral("spectrogram-normal"));
            kvrtest::ClickModeToggle(chart);
            save(canvasImage(chart), QStringLiteral("spectrogram-legend"));
        }
    }
}

TEST_F(Spectrogram, ZoomingInKeepsTheBaseLine) {
    TestSpectrogram& chart = makeCurve(600, 300);
    chart.SetRecord(QString::fromStdString(records.normal()), 0.0f);
    float from = -1, to = -1;
    chart.GetYRange(&from, &to);
    const float top = to;
    chart.SetFocus();
    // The flag is also set by hand, in case the offscreen platform delivers no focus; the wheel
    // acts on a focused chart.
    chart.m_hasFocus = TRUE;
    // The pointer is at the plot's centre, margins included. A zoom about that point would lift
    // the lower end of the y range, so a lower end of 0 shows that the base line is held.
    wheel(chart, 2, CPoint(35 + 300, 30 + 150));
    chart.GetYRange(&from, &to);
    EXPECT_EQ(from, 0.0f);
    EXPECT_LT(to, top);
    EXPECT_LT(xSpan(chart), 512.0f);
    const float afterWheel = to;
    // Dragging upwards narrows the y range further, again from the top only.
    rightDrag(chart, CPoint(300, 200), CSize(0, -30));
    chart.GetYRange(&from, &to);
    EXPECT_EQ(from, 0.0f);
    EXPECT_LT(to, afterWheel);
    save(windowImage(chart), QStringLiteral("spectrogram-zoomed"));
}

TEST_F(Spectrogram, EachBandIsShadedInItsColourUpToItsBorder) {
    // A plot 512 pixels wide: the borders lie at 51, 191 and 511.
    TestSpectrogram& chart = makeCurve(512, 300);
    setFlat(chart, 80);
    const QImage image = canvasImage(chart);
    const CRect plot = plotOf(chart);
    ASSERT_EQ(plot.Width(), 512);
    // Forty pixels above the base is well below the flat curve, so the samples meet the fill and
    // not the line.
    const int y = plot.bottom - 40;
    struct Sample {
        int column;
        bool (*colour)(const Rgb&);
        const char* name;
    };
    // With one pixel for each bin the pairs 50 and 51, 190 and 191 lie on either side of a border,
    // so a border that moved by a single pixel would fail.
    const Sample samples[] = {{5, reddish, "VLF"},    {50, reddish, "VLF"},  {51, yellowish, "LF"},
                              {190, yellowish, "LF"}, {191, greenish, "HF"}, {510, greenish, "HF"}};
    for (const Sample& s : samples) {
        const Rgb c = RgbAt(image, plot.left + s.column, y);
        EXPECT_TRUE(s.colour(c)) << s.name << " at " << s.column << ": " << c;
    }
    // The last column lies past the HF border: plain background.
    EXPECT_FALSE(greenish(RgbAt(image, plot.left + 511, y)));
    save(image, QStringLiteral("spectrogram-flat-bands"));
}

TEST_F(Spectrogram, TheCurveRisesToItsPeakOverTheBackground) {
    TestSpectrogram& chart = makeCurve(512, 300);
    std::vector<double> values(512, 5.0);
    // At bin 60 the bell has fallen to exp(-7.1), less than 0.1 above the floor of 5, so cutting
    // it off there leaves no visible step.
    for (int i = 60; i <= 140; ++i)
        values[i] = 5.0 + 95.0 * std::exp(-std::pow((i - 100) / 15.0, 2)); // a peak of 100 at bin 100 (LF)
    ASSERT_TRUE(chart.SetValues(values.data(), 512, TRUE));
    const QImage image = canvasImage(chart);
    save(image, QStringLiteral("spectrogram-peak"));
    const CRect plot = plotOf(chart);
    float from = 0, to = 0;
    chart.GetYRange(&from, &to);
    // Pixels for each unit: the lowest and highest rows stand for 0 and the range's end, so there
    // is one step fewer than rows. With an end of 110 the peak would lie 299 / 110 × 100 = 271
    // pixels above the bottom.
    const double ys = (plot.Height() - 1) / to;
    const int peakY = plot.bottom - static_cast<int>(ys * 100.0);
    const int x = plot.left + 100;
    EXPECT_TRUE(yellowish(RgbAt(image, x, peakY + 10))) << RgbAt(image, x, peakY + 10);
    // Above the peak the background shows, as in the same row far away.
    EXPECT_EQ(RgbAt(image, x, peakY - 12), RgbAt(image, plot.left + 300, peakY - 12));
    // At the peak the line and its glow darken the fill.
    const Rgb line = RgbAt(image, x, peakY);
    const Rgb fill = RgbAt(image, x, peakY + 10);
    // The channel sums compare brightness, whatever the hue of the line.
    EXPECT_LT(line.r + line.g + line.b, fill.r + fill.g + fill.b) << line << " " << fill;
}

TEST_F(Spectrogram, ReportPainterDrawsTheBandsOnThePage) {
    // One wave in each band: 0.02, 0.1 and 0.25 cycles per beat.
    const double frequencies[3] = {0.02, 0.1, 0.25};
    std::vector<int> rr;
    for (int i = 0; i < 1024; ++i) {
        double v = 850;
        for (double f : frequencies)
            v += 40 * std::sin(2 * std::numbers::pi * f * i);
        rr.push_back(static_cast<int>(v));
    }
    std::vector<double> spectrum;
    double b1 = 0, b2 = 0, b3 = 0, b4 = 0, total = 0;
    // The spectrum is the only result used later; the band powers and the total are taken because
    // the function returns them through its parameters.
    ASSERT_TRUE(ComputeRRSpectrum(rr.data(), static_cast<int>(rr.size()), &spectrum, b1, b2, b3, b4, total));

    kvrtest::ReportPage page(210, 150, 1, 1);
    Gdiplus::Pen axis(Gdiplus::Color(64, 64, 64), 0.2f);
    Gdiplus::Pen grid(Gdiplus::Color(230, 220, 190), 0.1f);
    Gdiplus::Pen vlf(Gdiplus::Color(172, 75, 75), 0.3f);
    Gdiplus::Pen lf(Gdiplus::Color(172, 172, 75), 0.3f);
    Gdiplus::Pen hf(Gdiplus::Color(75, 172, 75), 0.3f);
    Gdiplus::Font font(Gdiplus::FontFamily::GenericSansSerif(), 2.0f, Gdiplus::FontStyleRegular,
                       Gdiplus::UnitMillimeter);
    // The look only points to the pens and the font above, so they must live until the last
    // DrawReport call.
    CKVRChartSpectrogram::ReportLook look;
    look.axis = &axis;
    look.grid = &grid;
    look.vlfLine = &vlf;
    look.lfLine = &lf;
    look.hfLine = &hf;
    look.font = &font;
    look.text = Gdiplus::Color(0, 0, 0);
    // Alpha 128 lets the white page shine through, which is why the samples are judged by hue and
    // not by an exact colour.
    look.vlfFill = Gdiplus::Color(128, 255, 0, 0);
    look.lfFill = Gdiplus::Color(128, 255, 225, 0);
    look.hfFill = Gdiplus::Color(128, 0, 255, 0);
    const Gdiplus::RectF block = page.block(0, 0);
    CKVRChartSpectrogram::DrawReport(page.graphics(), block, spectrum, look, QStringLiteral("Spectrum"),
                                     QStringLiteral("%.0f"), QStringLiteral("%.2f"), 0.0f);
    page.save(QStringLiteral("spectrogram-report"));

    // The plot begins after the label width (5 characters of 2 mm); bin k
    // lies k / 511 of its width along, and 1 mm above the bottom each wave's
    // peak shows its band's fill.
    const float left = block.X + 10.0f;
    // The plot loses 10 mm to the labels and 2 mm on the right; its height loses 3 mm to the title
    // and 4 mm at the bottom.
    const float width = block.Width - 10.0f - 2.0f;
    const float bottom = block.Y + 3.0f + (block.Height - 3.0f - 4.0f) - 1.0f;
    bool (*const colours[3])(const Rgb&) = {reddish, yellowish, greenish};
    for (int band = 0; band < 3; ++band) {
        // Frequency times 1024 is the bin: 0.1 gives 102.4, which lies 102.4 / 511 = 0.2 of the
        // width from the left.
        const float x = left + static_cast<float>(frequencies[band] * 1024 / 511) * width;
        const QRgb p = page.pixelAt(x, bottom);
        const Rgb rgb{qRed(p), qGreen(p), qBlue(p)};
        EXPECT_TRUE(colours[band](rgb)) << frequencies[band] << ": " << rgb;
    }

    // Missing pens or fonts draw nothing.
    kvrtest::ReportPage blank(100, 60, 1, 1);
    // Only the font is taken away; the pens stay set, so the blank page is due to the font alone.
    look.font = nullptr;
    CKVRChartSpectrogram::DrawReport(blank.graphics(), blank.block(0, 0), spectrum, look, QStringLiteral("x"),
                                     QStringLiteral("%.0f"), QStringLiteral("%.2f"), 0.0f);
    const QImage empty = blank.image();
    EXPECT_EQ(empty.pixel(empty.width() / 2, empty.height() / 2), qRgb(255, 255, 255));
}

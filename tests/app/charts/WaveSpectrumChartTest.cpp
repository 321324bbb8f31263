// The wave-band chart: shares and band names, the views under each frame
// style with the mode toggle, the frame-style-1 autoscale and saved grid,
// loading the bench's records, the tallest band's height and the report
// painter with fewer and more than 57 intervals.
#include "app/charts/KVRChartWaveSpectrum.h"

#include "tests/support/charts/ChartFixture.h"
#include "tests/support/charts/FixtureRecords.h"
#include "tests/support/charts/ReportPage.h"

#include <cmath>
#include <numeric>
#include <vector>

using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

// Opens protected members to the assertions below. In m_data 0 is the bands view and 1 the
// explanatory view; the step members belong to the grid that frame style 1 clears and restores.
class TestWaveSpectrum : public CKVRChartWaveSpectrum {
public:
    using CKVRChartWaveSpectrum::m_data;
    using CKVRChartWaveSpectrum::m_xMinorStep;
    using CKVRChartWaveSpectrum::m_yLabelStep;
    using CKVRChartWaveSpectrum::m_yMajorStep;
    using CKVRChartWaveSpectrum::m_yMinorStep;
};

// Indexed by band, so alpha is entry 2. Theta alone breaks its line with \r\n, so that both kinds
// of line break pass through the chart and the report.
const QString kFormats[5] = {QStringLiteral("Delta\n%.0f%%"), QStringLiteral("Theta\r\n%.0f%%"),
                             QStringLiteral("Alpha\n%.0f%%"), QStringLiteral("Beta\n%.0f%%"),
                             QStringLiteral("Gamma\n%.0f%%")};

// The psych page's set-up, with texts of our own.
void psychPageSetup(CKVRChartWaveSpectrum& c, int frameStyle) {
    c.SetInfoTexts(QStringLiteral("first"), QStringLiteral("second"));
    const QString legend[5] = {QStringLiteral("Delta: deep rest"), QStringLiteral("Theta: drowsiness"),
                               QStringLiteral("Alpha: calm wakefulness"),
                               QStringLiteral("Beta: concentration"),
                               QStringLiteral("Gamma: high alertness")};
    c.SetAltInfoTexts(legend);
    c.SetBandNames(kFormats);
    c.SetAccentColor(Gdiplus::Color(96, 192, 0));
    c.SetColor(Gdiplus::Color(191, 126, 36));
    c.SetMargins(9, 30, 9, 9);
    c.SetCaption(QStringLiteral("Wave spectrum"), FALSE);
    c.SetLabelFont(QStringLiteral("Arial"), 10, Gdiplus::FontStyleRegular);
    c.SetGridColors(Gdiplus::Color(246, 234, 196), Gdiplus::Color(250, 238, 199));
    c.SetFrameStyle(frameStyle);
}

class WaveSpectrum : public kvrtest::ChartFixture<TestWaveSpectrum> {
protected:
    TestWaveSpectrum& make(int width, int height, int frameStyle = 3) {
        TestWaveSpectrum& c =
            makeChart(width, height, [&](TestWaveSpectrum& ch) { psychPageSetup(ch, frameStyle); });
        c.CreateModeToggle(3, 276, 0, 0);
        return c;
    }
    static CRect plotOf(const CKVRChart& c) {
        CRect plot;
        c.GetPlotRect(&plot);
        return plot;
    }
    kvrtest::FixtureRecords records;
};

// 7 and 11 have no common factor, so the values jump about between 0.01 and 0.11 and none is zero:
// i = 0, 1, 2, 3 give 0.01, 0.08, 0.04, 0.11. The autoscale test relies on the largest being 0.11.
std::vector<double> ramp() {
    std::vector<double> v(CKVRChartWaveSpectrum::kValueCount);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = 0.01 * static_cast<double>((i * 7) % 11 + 1);
    return v;
}

// Two sines of different pace make an uneven but repeatable series. Their sum stays within 80, so
// the values lie from 770 to 930; i = 0 gives 850 and i = 1 gives 850 + 48 = 898.
std::vector<int> rhythm(int count) {
    std::vector<int> rr;
    for (int i = 0; i < count; ++i)
        rr.push_back(850 + static_cast<int>(50 * std::sin(i * 0.9) + 30 * std::sin(i * 0.3)));
    return rr;
}

} // namespace

TEST(WaveSpectrumBands, SharesAddUpToAHundredAndNamesAreFirstLines) {
    const std::vector<double> v = ramp();
    double sum = 0;
    for (int b = 0; b < CKVRChartWaveSpectrum::kBands; ++b)
        sum += CKVRChartWaveSpectrum::BandShare(v.data(), b);
    EXPECT_NEAR(sum, 100.0, 1e-9);
    const std::vector<double> zeros(35, 0.0);
    // With a total of zero a plain division would give NaN, which equals nothing; the share must
    // be exactly 0.
    EXPECT_EQ(CKVRChartWaveSpectrum::BandShare(zeros.data(), 2), 0.0);

    struct Case {
        QString format, name;
    };
    // The name is the text before the first line break, without the \r of a \r\n. An empty first
    // line gives an empty name, and so does a format with no line break at all, rather than its
    // whole text.
    const Case cases[] = {{QStringLiteral("Delta\n%.0f%%"), QStringLiteral("Delta")},
                          {QStringLiteral("Theta\r\n%.0f%%"), QStringLiteral("Theta")},
                          {QStringLiteral("\nx"), QString()},
                          {QStringLiteral("Alpha %.0f%%"), QString()}};
    for (const Case& c : cases)
        EXPECT_EQ(CKVRChartWaveSpectrum::BandName(c.format), c.name) << c.format.toStdString();
}

TEST_F(WaveSpectrum, DataAndTheToggleChooseTheViewUnderEachFrameStyle) {
    const std::vector<double> v = ramp();
    const std::vector<double> zeros(35, 0.0);
    for (int style = 1; style <= 4; ++style) {
        SCOPED_TRACE(style);
        TestWaveSpectrum& chart = make(500, 300, style);
        chart.SetBandData(v.data());
        EXPECT_EQ(chart.m_data, 0);
        kvrtest::ClickModeToggle(chart);
        EXPECT_EQ(chart.m_data, 1);
        kvrtest::ClickModeToggle(chart);
        EXPECT_EQ(chart.m_data, 0);
        // Leaves the chart in view 1, so that the 0 expected next can only come from the new data.
        kvrtest::ClickModeToggle(chart);
        // New data return to the bands.
        chart.SetBandData(v.data());
        EXPECT_EQ(chart.m_data, 0);
        // Without data: the explanatory view (style 1 switches to it and
        // then keeps it against the toggle).
        chart.SetBandData(zeros.data());
        if (style == 1) {
            EXPECT_EQ(chart.m_data, 1);
            kvrtest::ClickModeToggle(chart);
            EXPECT_EQ(chart.m_data, 1);
        } else {
            EXPECT_EQ(chart.m_data, 0);
        }
        // In styles 2 to 4 m_data is 0 here, yet the legend's dot is expected too: without data
        // the explanatory view is drawn whatever m_data says. The offsets scale with the plot, so
        // one 400 wide and 200 high has the tested pixel at left + 50 and top + 34.
        const CRect plot = plotOf(chart);
        // The legend's first dot, in the delta band's red.
        const Rgb dot = RgbAt(
            canvasImage(chart), plot.left + static_cast<int>(0.1 * plot.Width() + 0.05 * plot.Height()),
            plot.top + static_cast<int>(0.1 * plot.Height() + 0.02 * plot.Height() + 0.05 * plot.Height()));
        EXPECT_EQ(dot, (Rgb{255, 0, 0}));
    }
}

TEST_F(WaveSpectrum, FrameStyleOneAutoscalesAndRestoresTheSavedGrid) {
    TestWaveSpectrum& chart = make(500, 300, 1);
    const std::vector<double> zeros(35, 0.0);
    chart.SetBandData(zeros.data());
    ASSERT_EQ(chart.m_data, 1);
    // The explanatory view has its minor steps zeroed; the band values set below must bring the
    // saved grid back.
    EXPECT_EQ(chart.m_xMinorStep, 0u);
    EXPECT_EQ(chart.m_yMinorStep, 0u);
    save(canvasImage(chart), QStringLiteral("wavespectrum-fs1-explanation"));

    std::vector<double> v = ramp(); // largest 0.11: 110 times 1000
    chart.SetBandData(v.data());
    EXPECT_EQ(chart.m_data, 0);
    EXPECT_EQ(chart.m_xMinorStep, 7u); // the band boundaries again
    float from = -1, to = -1;
    chart.GetYRange(&from, &to);
    EXPECT_EQ(to, 143.0f); // 110 × 1.3
    EXPECT_EQ(chart.m_yMinorStep, 17u);
    EXPECT_EQ(chart.m_yMajorStep, 34u);
    // Style 1 holds the values times 1000; the exact comparison works because the test does the
    // same multiplication.
    EXPECT_EQ(chart.bandValues()[0], v[0] * 1000);
    save(canvasImage(chart), QStringLiteral("wavespectrum-fs1-bands"));

    // Small values keep the Y floor.
    for (double& x : v)
        x /= 100;
    // The largest value now gives 0.0011 × 1000 × 1.3 = 1.43, far below the floor of 99.
    chart.SetBandData(v.data());
    chart.GetYRange(&from, &to);
    EXPECT_EQ(to, 99.0f);
}

TEST_F(WaveSpectrum, SetRecordShowsTheBandsOrTheExplanation) {
    struct Case {
        const char* name;
        std::string path;
        bool bands;
    };
    // A short record still shows bands here, while the report below needs 58 intervals. The three
    // paths that give no usable data must end in the explanation.
    const Case cases[] = {
        {"five normal minutes", records.normal(), true},
        {"fewer than 58 clean intervals", records.shortRecord(), true},
        {"unreadable side files", records.unreadable(), false},
        {"an empty path", kvrtest::FixtureRecords::emptyPath(), false},
        {"a missing file", records.missing(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWaveSpectrum& chart = make(600, 320);
        chart.SetRecord(QString::fromStdString(c.path), 0.0f);
        const double* v = chart.bandValues();
        // The seed is 0.0 and not 0: an int seed would cut each partial sum to a whole number, and
        // small values would vanish.
        EXPECT_EQ(std::accumulate(v, v + 35, 0.0) > 0, c.bands);
        const CRect plot = plotOf(chart);
        const Rgb panel = RgbAt(canvasImage(chart), plot.right - 15, plot.bottom - 15);
        EXPECT_EQ(panel == (Rgb{254, 250, 237}), !c.bands) << panel;
        if (c.path == records.normal())
            save(canvasImage(chart), QStringLiteral("wavespectrum-bands"));
        if (c.path == records.missing())
            save(canvasImage(chart), QStringLiteral("wavespectrum-explanation"));
    }
}

TEST_F(WaveSpectrum, TheTallestValueReachesHalfThePlot) {
    TestWaveSpectrum& chart = make(680, 400);
    std::vector<double> v(35, 0.01);
    // Each band holds seven values, so alpha has 14 to 20 and 17 is its centre.
    v[17] = 0.05; // alpha's middle
    chart.SetBandData(v.data());
    const QImage image = canvasImage(chart);
    const CRect plot = plotOf(chart);
    // 35 values span 34 gaps across the plot, so value 17 lies half-way.
    const int x = plot.left + 17 * plot.Width() / 34;
    // The first pixel of alpha's dark green line from the top of the column.
    int top = -1;
    // Starts a fifth of the way down, which leaves out whatever is drawn above, and stops at the
    // first hit. If no pixel matches, top stays -1 and the check below fails.
    for (int y = plot.top + plot.Height() / 5; y < plot.bottom && top < 0; ++y) {
        const Rgb c = RgbAt(image, x, y);
        if (c.g > c.r + 40 && c.g > c.b + 40)
            top = y;
    }
    const int half = plot.bottom - plot.Height() / 2;
    EXPECT_NEAR(top, half, 2);
}

TEST_F(WaveSpectrum, ReportDrawsBandsFromFiftyEightIntervals) {
    kvrtest::ReportPage page(210, 100, 2, 1);
    struct Case {
        int count;
        bool coloured;
    };
    const Case cases[] = {{57, false}, {58, true}};
    for (int i = 0; i < 2; ++i) {
        const std::vector<int> rr = rhythm(cases[i].count);
        CKVRChartWaveSpectrum::DrawReport(page.graphics(), page.block(i, 0), rr.data(), cases[i].count,
                                          kFormats);
    }
    page.save(QStringLiteral("wavespectrum-report"));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].count);
        const Gdiplus::RectF block = page.block(i, 0);
        // Just above the band area's bottom, somewhere across each band.
        const QImage image = page.image();
        // The band area ends 5 units above the block's bottom; another 0.3 up lands inside the
        // fill.
        const int y = kvrtest::ReportPage::toPixels(block.Y + block.Height - 5.0f - 0.3f);
        int coloured = 0;
        for (int b = 0; b < 5; ++b) {
            bool found = false;
            // Each band has a fifth of the block's width. The scan keeps 0.5 off both sides, so
            // that a neighbouring band's colour isn't counted, and steps by 0.2 until one coloured
            // pixel turns up.
            for (float x = 0.5f; x < block.Width / 5 - 0.5f && !found; x += 0.2f) {
                const QRgb p =
                    image.pixel(kvrtest::ReportPage::toPixels(block.X + block.Width / 5 * b + x), y);
                // Greys have nearly equal channels, so a gap of more than 40 means colour.
                found = std::abs(qRed(p) - qGreen(p)) > 40 || std::abs(qGreen(p) - qBlue(p)) > 40;
            }
            coloured += found ? 1 : 0;
        }
        EXPECT_EQ(coloured, cases[i].coloured ? 5 : 0);
    }
}

// The human spectrum chart: loading the bench's records, the three bands of
// the figure, shares under 100, the caption ring, the tiles and the report
// painter.
#include "app/charts/HumanOutline.h"
#include "app/charts/KVRChartHumanSpectrum.h"

#include "tests/app/charts/IndexChartBench.h"
#include "tests/support/charts/ReportPage.h"

#include <QPointF>
#include <cmath>
#include <numbers>

using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

constexpr Rgb kHf{64, 255, 64};
constexpr Rgb kLf{255, 220, 64};
constexpr Rgb kVlf{96, 128, 255};

void pageSetup(CKVRChartHumanSpectrum& c) {
    indexbench::IndexPageSetup(c, 3, QStringLiteral("Spectrum"));
    c.SetColor(Gdiplus::Color(255, 36, 126, 191));
}

// Points of the outline table: the head, the waist and a foot.
struct BodyPoint {
    const char* name;
    // In the units of the outline table, not in pixels, with y growing downwards.
    float x, y;
};
constexpr BodyPoint kHead{"head", 815, 1480};
constexpr BodyPoint kWaist{"waist", 815, 2150};
constexpr BodyPoint kFoot{"foot", 700, 2960};

// The chart and the report tests both go through this mapping and differ only in the box they
// pass, so the three body points serve for both.
QPointF placed(const Gdiplus::RectF& box, const BodyPoint& p) {
    return indexbench::OutlinePointIn(box, p.x, p.y, 0.8f);
}

class HumanSpectrumChart : public kvrtest::ChartFixture<CKVRChartHumanSpectrum> {
protected:
    CKVRChartHumanSpectrum& make(int width, int height) {
        CKVRChartHumanSpectrum& c = makeChart(width, height, pageSetup);
        c.CreateModeToggle(3, 276, 0, 0);
        return c;
    }
    // Each call takes the canvas image anew, so the colour belongs to the values set last.
    Rgb at(CKVRChartHumanSpectrum& chart, const BodyPoint& p) {
        const QPointF q = placed(indexbench::BoxOf(indexbench::PlotOf(chart)), p);
        return RgbAt(canvasImage(chart), static_cast<int>(q.x()), static_cast<int>(q.y()));
    }

    kvrtest::FixtureRecords records;
};

} // namespace

TEST_F(HumanSpectrumChart, BandsFillTheFigureFromTheHeadDown) {
    struct Case {
        const char* name;
        float hf, lf, vlf;
        Rgb head, waist, foot;
        bool footFilled;
    };
    // The shares stack from the head: 30, 50 and 20 put the borders at 30, 80 and 100 %. The waist
    // must lie between 30 and 60 %, being LF in the first case and HF in the third. The foot lies
    // past 90 %, where the second case ends and the third still has VLF.
    const Case cases[] = {
        {"HF 30, LF 50, VLF 20", 30, 50, 20, kHf, kLf, kVlf, true},
        {"shares under 100 leave the feet unfilled", 30, 50, 10, kHf, kLf, kVlf, false},
        {"HF 60", 60, 30, 10, kHf, kHf, kVlf, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKVRChartHumanSpectrum& chart = make(480, 520);
        chart.SetValues(c.hf, c.lf, c.vlf);
        save(canvasImage(chart), QStringLiteral("human-spectrum-%1-%2-%3").arg(c.hf).arg(c.lf).arg(c.vlf));
        EXPECT_TRUE(Near(at(chart, kHead), c.head)) << at(chart, kHead);
        EXPECT_TRUE(Near(at(chart, kWaist), c.waist)) << at(chart, kWaist);
        EXPECT_EQ(Near(at(chart, kFoot), c.foot), c.footFilled) << at(chart, kFoot);
        if (!c.footFilled) {
            const Rgb foot = at(chart, kFoot);
            // The VLF blue adds up to 479, so a sum above 650 means a nearly white spot and not
            // just a slightly different band colour.
            EXPECT_GT(foot.r + foot.g + foot.b, 650) << foot;
        }
    }
}

TEST_F(HumanSpectrumChart, TheCaptionRingIsRedAbove100) {
    struct Case {
        float value;
        Rgb disc, arc;
        double filled; // share of the ring in the arc colour
    };
    // The ring would be full at 200, so 150 fills 0.75 of it and 80 fills 0.4.
    const Case cases[] = {{150, {246, 125, 111}, {254, 199, 175}, 0.75},
                          {80, {98, 194, 161}, {169, 219, 199}, 0.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CKVRChartHumanSpectrum& chart = make(480, 520);
        chart.SetCaption(QStringLiteral("Stress index"), c.value);
        // Without shares the chart shows the tiles, so they are set although only the ring is
        // checked.
        chart.SetValues(30, 50, 20);
        const QImage image = canvasImage(chart);
        save(image, QStringLiteral("human-spectrum-caption-%1").arg(c.value));
        const CRect plot = indexbench::PlotOf(chart);
        const float size = 0.18f * plot.Height();
        const double cx = plot.left + 10 + size / 2.0, cy = plot.top + 0.2 * plot.Height() + size / 2.0;
        const double rOuter = size / 2 - size / 22.2 / 2;
        EXPECT_TRUE(Near(RgbAt(image, static_cast<int>(cx), static_cast<int>(cy - rOuter)), c.disc, 6));
        // The arc (4u inset) runs clockwise from 12 o'clock: inside it just
        // before its end, the white remainder just after.
        const double rArc = size / 2 - 6 * size / 22.2;
        const auto arcPoint = [&](double share) {
            // -pi / 2 is 12 o'clock, and because y grows downwards a growing angle turns
            // clockwise: a share of 0.75 gives pi, which is 9 o'clock.
            const double a = -std::numbers::pi / 2 + share * 2 * std::numbers::pi;
            return RgbAt(image, static_cast<int>(cx + rArc * std::cos(a)),
                         static_cast<int>(cy + rArc * std::sin(a)));
        };
        // 0.05 of the ring is 18 degrees, enough to keep both samples clear of the blended pixels
        // at the arc's end.
        EXPECT_TRUE(Near(arcPoint(c.filled - 0.05), c.arc, 8)) << arcPoint(c.filled - 0.05);
        EXPECT_FALSE(Near(arcPoint(c.filled + 0.05), c.arc, 8)) << arcPoint(c.filled + 0.05);
    }
}

TEST_F(HumanSpectrumChart, SetRecordShowsTheFigureOrTheTiles) {
    struct Case {
        const char* name;
        std::string path;
        bool figure;
    };
    const Case cases[] = {{"five normal minutes", records.normal(), true},
                          {"unreadable side files", records.unreadable(), false},
                          {"an empty path", std::string(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKVRChartHumanSpectrum& chart = make(480, 520);
        chart.SetRecord(QString::fromStdString(c.path), 0);
        EXPECT_EQ(indexbench::ShowsTiles(canvasImage(chart), indexbench::PlotOf(chart)), !c.figure);
        // Shares taken from a record add up to 100, so the figure is filled down to the feet. -1
        // marks missing shares, which is what brings up the tiles.
        if (c.figure)
            EXPECT_NEAR(chart.hfShare() + chart.lfShare() + chart.vlfShare(), 100.0f, 0.01f);
        else
            EXPECT_EQ(chart.hfShare(), -1.0f);
    }
}

TEST_F(HumanSpectrumChart, TilesShowWhileSharesAreMissingAtEveryScale) {
    for (double scale : {1.0, 1.5}) {
        kvrtest::UiScaleScope ui(scale);
        CKVRChartHumanSpectrum& chart = make(640, 440);
        chart.Render();
        save(canvasImage(chart), QStringLiteral("human-spectrum-tiles-scale-%1").arg(scale));
        EXPECT_TRUE(indexbench::ShowsTiles(canvasImage(chart), indexbench::PlotOf(chart)));
        // The mode toggle does not choose the view: only missing shares do.
        chart.SetValues(30, 50, 20);
        kvrtest::ClickModeToggle(chart);
        EXPECT_FALSE(indexbench::ShowsTiles(canvasImage(chart), indexbench::PlotOf(chart)));
    }
}

TEST(HumanSpectrumReport, SharesComeFromMoreThan57Intervals) {
    kvrtest::ReportPage page(140, 100, 2, 1);
    std::vector<int> rr(300);
    // A wave of 4 beats at 850 ms lasts 3.4 s, about 0.29 Hz and within the usual HF band; one of
    // 12 beats lasts 10.2 s, about 0.1 Hz and within LF. Power goes with the square of the
    // amplitude, 1600 to 900, so HF is the larger part and must cover the head.
    for (size_t i = 0; i < rr.size(); ++i)
        rr[i] = static_cast<int>(850 + 40 * std::sin(i * 2 * std::numbers::pi / 4.0) +
                                 30 * std::sin(i * 2 * std::numbers::pi / 12.0));
    // 57 is the largest count that still gives no bands. Both blocks read the same intervals from
    // the start, so only the count can make them differ.
    const int counts[2] = {300, 57};
    for (int i = 0; i < 2; ++i) {
        const Gdiplus::RectF b = page.block(i, 0);
        CKVRChartHumanSpectrum::DrawReport(page.graphics(), b.X, b.Y, b.Width, b.Height, rr.data(), counts[i],
                                           120, false);
    }
    const QImage image = page.image();
    page.save(QStringLiteral("human-spectrum-report"));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(counts[i]);
        const Gdiplus::RectF b = page.block(i, 0);
        // The figure's square leaves the block's top 8 mm free, takes its side from the remaining
        // height and is centred across the width.
        const float side = b.Height - 8;
        const Gdiplus::RectF square(b.X + (b.Width - side) / 2, b.Y + 8, side, side);
        const QPointF head = placed(square, kHead);
        const QRgb c = image.pixel(kvrtest::ReportPage::toPixels(static_cast<float>(head.x())),
                                   kvrtest::ReportPage::toPixels(static_cast<float>(head.y())));
        if (counts[i] > 57)
            EXPECT_EQ(Rgb(qRed(c), qGreen(c), qBlue(c)), kHf); // breathing puts power into HF
        else
            EXPECT_EQ(c, qRgb(255, 255, 255)); // 57 intervals: no bands, the outline only
    }
}

// The result chart family: the plot background by frame style, the render
// that always repaints the whole plot, and the timer-driven render loop.
#include "KVRSDK/Charts/KVRResultChart.h"
#include "tests/support/charts/ChartFixture.h"

#include <QString>

using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

// A result chart that draws nothing of its own and counts its render passes.
class BareResultChart : public CKVRResultChart {
public:
    // Counts from window creation onwards, so tests compare it with a value saved beforehand
    // rather than with zero.
    int contentPasses = 0;
    void DrawContent(Gdiplus::Graphics*, CRect, CRect*) override { ++contentPasses; }
    using CKVRChart::m_dirty;
    using CKVRResultChart::OnTimer;
};

using ResultChart = kvrtest::ChartFixture<BareResultChart>;

// The gradient styles are expected to show kCream at the first and last plot row and kMiddle at
// half height.
constexpr Rgb kCream{252, 240, 201};
constexpr Rgb kMiddle{252, 251, 248};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kSecond{40, 90, 160};
constexpr Rgb kBlack{0, 0, 0};

// Fills the plot directly on the canvas, bypassing Render. A pixel that is no longer black
// afterwards was therefore repainted by the chart itself, and one that is still black was left
// alone.
void paintPlotBlack(CKVRChart& chart) {
    CRect plot;
    chart.GetPlotRect(&plot);
    Gdiplus::Graphics g(chart.GetCanvas());
    Gdiplus::SolidBrush black(Gdiplus::Color(0, 0, 0));
    g.FillRectangle(&black, plot.left, plot.top, plot.Width(), plot.Height());
}

} // namespace

TEST_F(ResultChart, BackgroundFollowsTheFrameStyle) {
    struct Case {
        int style;
        Rgb edge, middle;
    };
    // Style 1 takes the second colour and style 4 plain white, both flat, so edge and middle are
    // equal. The other styles, 5 included, share the cream gradient.
    const Case cases[] = {{0, kCream, kMiddle}, {1, kSecond, kSecond}, {2, kCream, kMiddle},
                          {3, kCream, kMiddle}, {4, kWhite, kWhite},   {5, kCream, kMiddle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        BareResultChart& chart = makeChart(300, 241, [&](BareResultChart& ch) {
            ch.SetFrameStyle(c.style);
            ch.SetSecondColor(Gdiplus::Color(kSecond.r, kSecond.g, kSecond.b));
            ch.SetMargins(9, 30, 9, 9);
        });
        chart.Render();
        const QImage image = canvasImage(chart);
        CRect plot;
        chart.GetPlotRect(&plot);
        const int x = plot.CenterPoint().x;
        EXPECT_TRUE(Near(RgbAt(image, x, plot.top), c.edge)) << RgbAt(image, x, plot.top);
        EXPECT_TRUE(Near(RgbAt(image, x, plot.top + plot.Height() / 2), c.middle))
            << RgbAt(image, x, plot.top + plot.Height() / 2);
        // The bottom of a CRect is exclusive, so the last row of the plot is bottom - 1.
        EXPECT_TRUE(Near(RgbAt(image, x, plot.bottom - 1), c.edge)) << RgbAt(image, x, plot.bottom - 1);
        save(image, QStringLiteral("result-background-style-%1").arg(c.style));
    }
}

TEST_F(ResultChart, EveryRenderRepaintsTheWholePlot) {
    BareResultChart& chart = makeChart(300, 200, [](BareResultChart& c) { c.SetFrameStyle(3); });
    paintPlotBlack(chart);
    // With an empty dirty rectangle, a render that honoured it would leave the plot black. Cream
    // at the top row shows that Render repaints regardless.
    chart.SetDirtyRect(CRect());
    chart.Render();
    CRect plot;
    chart.GetPlotRect(&plot);
    EXPECT_TRUE(Near(RgbAt(canvasImage(chart), plot.CenterPoint().x, plot.top), kCream));
}

TEST_F(ResultChart, TheFramePassLeavesTheBackgroundAloneUnlessThePlotIsDirty) {
    BareResultChart& chart = makeChart(300, 200, [](BareResultChart& c) { c.SetFrameStyle(3); });
    CRect plot;
    chart.GetPlotRect(&plot);
    struct Case {
        const char* name;
        CRect dirty;
        bool withGraphics;
    };
    // Each case withholds one thing the background fill needs: a dirty rectangle covering the
    // whole plot, or a graphics object.
    const Case cases[] = {
        {"part of the plot", CRect(plot.left, plot.top, plot.left + 50, plot.top + 50), true},
        {"an empty dirty rectangle", CRect(), true},
        {"no graphics", plot, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paintPlotBlack(chart);
        {
            // The inner scope destroys the Graphics before the canvas is read back, so no drawing
            // is still pending on it.
            Gdiplus::Graphics g(chart.GetCanvas());
            chart.DrawFrame(c.withGraphics ? &g : nullptr, plot, c.dirty);
        }
        // The point 20 pixels in lies inside the 50 x 50 dirty part of the first case, so even the
        // dirty part must stay unpainted.
        EXPECT_EQ(RgbAt(canvasImage(chart), plot.left + 20, plot.top + 20), kBlack);
    }
}

TEST_F(ResultChart, TimerOneStartsALoopThatRendersOncePerTick) {
    BareResultChart& chart = makeChart(200, 150);
    const int before = chart.contentPasses;
    chart.OnTimer(7); // not a timer of the loop
    advance(100);
    EXPECT_EQ(chart.contentPasses, before);
    EXPECT_FALSE(platform::TimerService::isActive(&chart, CKVRResultChart::kFrameTimer));

    // The start timer fires once at 50 ms, stops itself and starts the frame timer. That tick does
    // not render, so the pass count is still unchanged after it.
    chart.SetTimer(CKVRResultChart::kStartTimer, 50);
    advance(50);
    EXPECT_FALSE(platform::TimerService::isActive(&chart, CKVRResultChart::kStartTimer));
    EXPECT_TRUE(platform::TimerService::isActive(&chart, CKVRResultChart::kFrameTimer));
    EXPECT_EQ(chart.contentPasses, before);

    // The 1 ms period runs at the layer's 10 ms.
    advance(10);
    EXPECT_EQ(chart.contentPasses, before + 1);
    // Five more periods of 10 ms fit into 50 ms, which with the first tick makes six passes.
    advance(50);
    EXPECT_EQ(chart.contentPasses, before + 6);
}

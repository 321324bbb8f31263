// The zoomable chart family: SetVisibleRange, wheel and right-drag zoom
// through window messages, the mode toggle between detail and whole-range
// mode, and a family chart as the user sees it.
#include "KVRSDK/Charts/KVRZoomableChart.h"
#include "tests/support/charts/ChartFixture.h"

#include <QString>
#include <cmath>
#include <vector>

using kvrtest::ClickModeToggle;

namespace {

// A histogram-like family member: 2040 X units in bins of 40, Y 0..149, and
// bars of a known series. `twoAxis` makes it zoom Y as well, with a minimum
// span of 120 as the scatterogram has.
class FamilyChart : public CKVRZoomableChart {
public:
    // Static because the constructor calls it while the base is still being initialised, before
    // any member of FamilyChart exists. With one axis, X may narrow to 200 units and Y stays at
    // its 150 units; with two, both axes have 2040 units and may narrow to 120.
    static ZoomSettings settingsFor(bool twoAxis) {
        ZoomSettings s;
        s.zoomsY = twoAxis;
        s.minSpanX = twoAxis ? 120.0f : 200.0f;
        s.minSpanY = twoAxis ? 120.0f : 0.0f;
        s.xCount = 2040;
        s.yCount = twoAxis ? 2040 : 150;
        s.detailLeftMargin = twoAxis ? 40 : 25;
        s.wholeRangeYToCount = twoAxis;
        return s;
    }
    // The margins are left, top, right and bottom, and several tests repeat these numbers to work
    // out the plot, so a change here has to be made there too. The virtual SetDetailGrid called
    // from a constructor runs this class's version, even while a TwoAxisChart is being built.
    explicit FamilyChart(bool twoAxis = false) : CKVRZoomableChart(settingsFor(twoAxis)) {
        SetMargins(25, 30, 9, 20);
        SetDetailGrid();
        SetGridColors(Gdiplus::Color(200, 200, 200), Gdiplus::Color(230, 230, 230));
        SetXCaption(QStringLiteral("%.1f"), false);
        SetYCaption(QStringLiteral("%.0f"));
    }

    // 51 bins of 40 units cover the 2040 X units exactly.
    std::vector<int> bins = std::vector<int>(51, 0);
    // Number of FitToData calls, read by the mode toggle test.
    int fits = 0;

    // Bars are placed by their position in the full X count, so the plot passed in has to span the
    // whole data range and not just the visible part. At 566 pixels for 2040 units a bin is about
    // 11.1 pixels wide, and its bar 9.1 after a pixel is left free on either side.
    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override {
        Gdiplus::SolidBrush blue(Gdiplus::Color(40, 90, 200));
        const float unitW = plot.Width() / static_cast<float>(m_xCount);
        const float unitH = plot.Height() / static_cast<float>(m_yCount);
        for (size_t i = 0; i < bins.size(); ++i) {
            const float h = bins[i] * unitH;
            g->FillRectangle(&blue, plot.left + i * 40 * unitW + 1, plot.bottom - h, 40 * unitW - 2, h);
        }
        // Reports the whole plot as redrawn, whatever part was dirty on entry.
        dirty->UnionRect(*dirty, plot);
    }

    using CKVRChart::m_data;
    using CKVRChart::m_hasFocus;
    using CKVRChart::m_xLabelStep;
    using CKVRChart::m_xMajorStep;
    using CKVRChart::m_yMajorStep;

protected:
    // Offers one bin, 40 units, as the fine label step; the coarse step is the 200 set in
    // SetDetailGrid.
    void AdaptLabelSteps() override { AdaptXLabels(40.0f); }
    void SetDetailGrid() override {
        SetGridSteps(200, 40, 50, 10);
        SetXLabels(200, 0.001f);
        SetYLabels(50, 1);
    }
    void FitToData() override { ++fits; }
    // Decides whether the toggle may return to detail mode: one non-zero bin is enough, and a
    // chart with all bins at zero stays in whole-range mode.
    bool HasDetailData() const override {
        for (int b : bins)
            if (b != 0)
                return true;
        return false;
    }
};

// Fixes the constructor argument, so that the two-axis variant can be named as a fixture's type.
class TwoAxisChart : public FamilyChart {
public:
    TwoAxisChart() : FamilyChart(true) {}
};

using ZoomableChart = kvrtest::ChartFixture<FamilyChart>;
using TwoAxisZoom = kvrtest::ChartFixture<TwoAxisChart>;

// In detail mode both ends are inclusive: 0 to 2039 is the full 2040 units, which is why spans are
// computed as to - from + 1.
struct Range {
    float from, to;
};
Range xRange(const CKVRChart& c) {
    Range r{};
    c.GetXRange(&r.from, &r.to);
    return r;
}
Range yRange(const CKVRChart& c) {
    Range r{};
    c.GetYRange(&r.from, &r.to);
    return r;
}

// WM_MOUSEWHEEL carries screen coordinates, unlike the button and move messages, so the local copy
// of the point is converted first. One notch is 120. The cast through short keeps the sign within
// the high word: -1 notch becomes -120, or 0xFF88.
void wheel(CKVRChart& chart, int notches, CPoint client) {
    chart.ClientToScreen(&client);
    chart.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(notches * 120))),
                      MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
}

// Sends a complete drag with a single move, in client coordinates. The end point may lie outside
// the window or be negative, hence its casts to WORD.
void rightDrag(CKVRChart& chart, CPoint from, CSize by) {
    chart.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(from.x, from.y));
    const CPoint to = from + by;
    chart.SendMessage(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(static_cast<WORD>(to.x), static_cast<WORD>(to.y)));
    chart.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(to.x), static_cast<WORD>(to.y)));
}

// Setting the flag by hand makes the wheel tests independent of whether the focus event arrives.
void focus(FamilyChart& chart) {
    chart.SetFocus();
    chart.m_hasFocus = TRUE; // the offscreen platform may not deliver the focus event
}

} // namespace

TEST_F(ZoomableChart, SetVisibleRange) {
    struct Case {
        const char* name;
        Range start, asked;
        BOOL result;
        Range expected;
        bool newCanvas;
    };
    // A range past the end keeps its span and slides down: 1900 to 2100 overshoots 2039 by 61 and
    // becomes 1839 to 2039. Only a span larger than the data is cut, as with 100 to 2500, which
    // asks for 2401 of 2040 units.
    const Case cases[] = {
        {"from after to is refused", {100, 300}, {500, 100}, FALSE, {100, 300}, false},
        {"a pan past the end is moved back inside", {1800, 2000}, {1900, 2100}, TRUE, {1839, 2039}, false},
        {"a pan inside the data", {100, 300}, {400, 600}, TRUE, {400, 600}, false},
        {"zooming out past the end shows everything", {100, 300}, {100, 2500}, TRUE, {0, 2039}, true},
        {"zooming out past the end moves the range down",
         {1000, 1200},
         {1500, 2100},
         TRUE,
         {1439, 2039},
         true},
        {"zooming in past the end", {0, 2039}, {1900, 2100}, TRUE, {1839, 2039}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FamilyChart& chart = makeChart(600, 300);
        chart.SetVisibleRange(c.start.from, c.start.to);
        // The pointer serves only for comparison. A pan reuses the canvas because the scale is
        // unchanged, while a new span changes the scale and needs a canvas of another size.
        const Gdiplus::Bitmap* canvas = chart.GetCanvas();
        EXPECT_EQ(chart.SetVisibleRange(c.asked.from, c.asked.to), c.result);
        EXPECT_FLOAT_EQ(xRange(chart).from, c.expected.from);
        EXPECT_FLOAT_EQ(xRange(chart).to, c.expected.to);
        EXPECT_EQ(chart.GetCanvas() != canvas, c.newCanvas);
    }
}

TEST_F(ZoomableChart, WheelZoomsAroundTheCursorDownToTheMinimumSpan) {
    FamilyChart& chart = makeChart(600, 300);
    focus(chart);
    CRect plot;
    chart.GetClientRect(&plot);
    plot.DeflateRect(25, 30, 9, 20);
    const CPoint middle = plot.CenterPoint();
    // Converts a client x to the data value under it for a given range, so that the value below
    // the cursor can be compared before and after the zoom.
    const auto valueAt = [&](const Range& r, int x) {
        return r.from + (x - plot.left) * (r.to - r.from + 1) / plot.Width();
    };
    const Range before = xRange(chart);
    wheel(chart, 1, middle);
    const Range after = xRange(chart);
    // One notch keeps nine tenths of the span, 2040 to about 1836 units; the tolerance leaves room
    // for rounding to whole units or pixels.
    EXPECT_NEAR(after.to - after.from + 1, (before.to - before.from + 1) * 0.9f, 1.0f);
    EXPECT_NEAR(valueAt(after, middle.x), valueAt(before, middle.x), 2.0f);

    // At 0.9 per notch the span would fall below 200 units at the 23rd notch, so the rest of the
    // 40 press against the minimum.
    for (int i = 0; i < 40; ++i)
        wheel(chart, 1, middle);
    EXPECT_NEAR(xRange(chart).to - xRange(chart).from + 1, 200.0f, 1.0f);

    // Backwards again, out to the whole range.
    for (int i = 0; i < 40; ++i)
        wheel(chart, -1, middle);
    EXPECT_FLOAT_EQ(xRange(chart).from, 0.0f);
    EXPECT_FLOAT_EQ(xRange(chart).to, 2039.0f);
}

TEST_F(ZoomableChart, TheWheelDoesNothingOutsideThePlotWithoutFocusOrInWholeRange) {
    struct Case {
        const char* name;
        bool focused;
        bool wholeRange;
        CPoint at;
    };
    // Each case breaks one condition and meets the others. In the last, x = 10 lies within the
    // left margin of 25.
    const Case cases[] = {{"without the focus", false, false, CPoint(300, 150)},
                          {"in whole-range mode", true, true, CPoint(300, 150)},
                          {"over the margin", true, false, CPoint(10, 150)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FamilyChart& chart = makeChart(600, 300);
        chart.bins[10] = 5;
        if (c.focused)
            focus(chart);
        if (c.wholeRange)
            ClickModeToggle(chart);
        // Read after the toggle, since entering whole-range mode changes the range by itself.
        const Range before = xRange(chart);
        wheel(chart, 3, c.at);
        EXPECT_FLOAT_EQ(xRange(chart).from, before.from);
        EXPECT_FLOAT_EQ(xRange(chart).to, before.to);
    }
}

TEST_F(ZoomableChart, RightDragNarrowsAndWidensAroundTheMiddle) {
    FamilyChart& chart = makeChart(600, 300);
    const float plotWidth = 600 - 25 - 9;
    rightDrag(chart, CPoint(200, 100), CSize(100, 0));
    Range r = xRange(chart);
    // 100 pixels of a 566 pixel plot showing 2040 units are about 360.4 units. Half comes off each
    // end, leaving roughly 180.2 to 1858.8.
    const float change = 100 * 2040 / plotWidth;
    EXPECT_NEAR(r.from, change / 2, 0.01f);
    EXPECT_NEAR(r.to, 2039 - change / 2, 0.01f);

    // Dragging left widens; only the direction is checked here, not the amount.
    rightDrag(chart, CPoint(200, 100), CSize(-50, 0));
    const Range wider = xRange(chart);
    EXPECT_LT(wider.from, r.from);
    EXPECT_GT(wider.to, r.to);

    // Far to the right: the span stops at the minimum.
    rightDrag(chart, CPoint(10, 100), CSize(580, 0));
    r = xRange(chart);
    // The drag of 580 pixels is longer than the plot is wide, so without the limit nothing would
    // be left of the span.
    EXPECT_NEAR(r.to - r.from + 1, 200.0f, 0.01f);

    // In whole-range mode nothing.
    chart.bins[3] = 1;
    ClickModeToggle(chart);
    const Range whole = xRange(chart);
    rightDrag(chart, CPoint(200, 100), CSize(100, 0));
    EXPECT_FLOAT_EQ(xRange(chart).from, whole.from);
    EXPECT_FLOAT_EQ(xRange(chart).to, whole.to);
}

TEST_F(TwoAxisZoom, DraggingUpAndTheWheelZoomYToo) {
    TwoAxisChart& chart = makeChart(600, 400);
    rightDrag(chart, CPoint(300, 300), CSize(0, -100));
    const Range y = yRange(chart);
    // The plot is 350 pixels high, so 100 pixels upwards are about 582.9 units, again split
    // between both ends.
    const float change = 100 * 2040 / static_cast<float>(400 - 30 - 20);
    EXPECT_NEAR(y.from, change / 2, 0.01f);
    EXPECT_NEAR(y.to, 2039 - change / 2, 0.01f);
    EXPECT_FLOAT_EQ(xRange(chart).from, 0.0f); // no horizontal movement

    chart.SetFocus();
    chart.m_hasFocus = TRUE;
    // Thirty notches suffice for both axes: X needs 27 to get from 2040 units below 120, and Y
    // fewer because the drag has already narrowed it.
    for (int i = 0; i < 30; ++i)
        wheel(chart, 1, CPoint(300, 200));
    EXPECT_NEAR(xRange(chart).to - xRange(chart).from + 1, 120.0f, 1.0f);
    EXPECT_NEAR(yRange(chart).to - yRange(chart).from + 1, 120.0f, 1.0f);
}

TEST_F(ZoomableChart, TheModeToggleSwitchesBetweenDetailAndWholeRange) {
    struct Case {
        const char* name;
        int frameStyle;
        bool withData;
    };
    const Case cases[] = {{"frame style 3 with data", 3, true},
                          {"frame style 1 keeps the margins", 1, true},
                          {"without data", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FamilyChart& chart = makeChart(600, 300, [&](FamilyChart& ch) { ch.SetFrameStyle(c.frameStyle); });
        if (c.withData)
            chart.bins[12] = 100;
        // Starts from a partial range, so that the 0 expected after the toggle can only come from
        // the mode change.
        chart.SetVisibleRange(400, 800);

        ClickModeToggle(chart); // whole range can always be entered
        // m_data is 1 in whole-range mode and 0 in detail mode.
        EXPECT_EQ(chart.m_data, 1);
        EXPECT_FLOAT_EQ(xRange(chart).from, 0.0f);
        // X to is the count itself: a member that keeps data per X unit
        // brings it back to count - 1 in its SetXCount.
        EXPECT_FLOAT_EQ(xRange(chart).to, 2040.0f);
        // Y ends at count - 1 because the one-axis settings leave wholeRangeYToCount false,
        // whereas X ends at the count.
        EXPECT_FLOAT_EQ(yRange(chart).to, 149.0f);
        EXPECT_EQ(chart.m_xMajorStep, 0u);
        EXPECT_EQ(chart.m_xLabelStep, 0.0f);
        int left = 0, top = 0, right = 0, bottom = 0;
        chart.GetMargins(&left, &top, &right, &bottom);
        // Whole-range mode shrinks the left and bottom margins to 9, except with frame style 1,
        // which keeps those of detail mode.
        EXPECT_EQ(left, c.frameStyle == 1 ? 25 : 9);
        EXPECT_EQ(bottom, c.frameStyle == 1 ? 20 : 9);
        CRect canvas;
        chart.GetCanvasRect(&canvas);
        EXPECT_EQ(canvas.Width(), 600); // the whole range fits the window

        ClickModeToggle(chart); // detail mode only with data
        // Without data the second click is refused and the chart remains in whole-range mode, so
        // the detail checks below do not apply.
        EXPECT_EQ(chart.m_data, c.withData ? 0 : 1);
        if (!c.withData)
            continue;
        chart.GetMargins(&left, &top, &right, &bottom);
        EXPECT_EQ(left, 25);
        EXPECT_EQ(bottom, 20);
        EXPECT_EQ(chart.m_xMajorStep, 200u);
        EXPECT_EQ(chart.m_yMajorStep, 50u);
        // The two toggles together fit the data exactly once.
        EXPECT_EQ(chart.fits, 1);
    }
}

TEST_F(ZoomableChart, DetailLabelsTurnFineWhenZoomedIn) {
    FamilyChart& chart = makeChart(900, 300);
    chart.SetVisibleRange(0, 599); // a bin 57 pixels wide
    EXPECT_EQ(chart.m_xLabelStep, 40.0f);
    chart.SetVisibleRange(0, 2039);
    // At the whole range a bin is only about 17 pixels wide, so the labels go back to the coarse
    // step.
    EXPECT_EQ(chart.m_xLabelStep, 200.0f);
}

TEST_F(ZoomableChart, FamilyChartScreenshots) {
    FamilyChart& chart = makeChart(800, 320, [](FamilyChart& c) { c.SetFrameStyle(3); });
    // A bell curve with its peak of 140 at bin 20, just below the Y limit of 149. Subtracting 20.0
    // makes the difference a double; with an integer 20 the unsigned index would wrap for the bins
    // before it.
    for (size_t i = 0; i < chart.bins.size(); ++i)
        chart.bins[i] = static_cast<int>(140 * std::exp(-0.5 * std::pow((i - 20.0) / 5.0, 2)));
    chart.SetVisibleRange(400, 1300);
    // Lets pending paint events run before the window is captured.
    kvrtest::ProcessEvents();
    QImage detail = windowImage(chart);
    save(detail, QStringLiteral("zoomable-family-detail"));
    // The plot shows the bars of the visible part: bin 20 (800..840) stands
    // highest, near the middle of the window.
    CRect client;
    chart.GetClientRect(&client);
    // Unit 820 is the middle of bin 20. It lies 420 units into a visible span of 901, on a plot
    // 766 pixels wide, which gives x = 382 with the left margin. The row tested below, 240, is 60
    // pixels above the plot's bottom edge and well inside the bar.
    const int x = 25 + static_cast<int>((820 - 400) * (800 - 34) / 901.0f);
    EXPECT_EQ(kvrtest::RgbAt(detail, x, 300 - 20 - 40), (kvrtest::Rgb{40, 90, 200}));

    ClickModeToggle(chart);
    kvrtest::ProcessEvents();
    save(windowImage(chart), QStringLiteral("zoomable-family-whole"));
}

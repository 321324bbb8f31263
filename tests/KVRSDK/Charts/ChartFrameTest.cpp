// The default frame painter: what each dirty rectangle repaints, the margin
// looks, and where axis labels go and what they say.
#include "KVRSDK/Charts/AxisLabels.h"
#include "SeriesChartFixture.h"

namespace {

// A marker colour that the charts here are not set up to draw, so a pixel still showing it was not
// repainted.
constexpr QRgb kMagenta = 0xFFFF00FF;
const Gdiplus::Color kAccent(96, 192, 0);

// Paints over the canvas without a render pass, so the chart's dirty rectangle is not touched. The
// canvas must exist, and callers set the dirty rectangle and render afterwards to see what gets
// repainted.
void fillCanvas(CKVRChart& c, Gdiplus::Color colour) {
    Gdiplus::Graphics g(c.GetCanvas());
    g.Clear(colour);
}

} // namespace

// The enum picks the rectangle handed to the pass; the two flags say which of the probe pixels
// must lose the marker colour.
struct DirtyCase {
    const char* name;
    enum { Canvas, Plot, Other } dirty;
    bool marginRepainted;
    bool gridRepainted;
};

// The painter compares the dirty rectangle with the canvas and the plot and does not merge partial
// areas: the third rectangle lies inside the plot, yet neither the margins nor the grid are drawn.
TEST_F(ChartWindow, TheDirtyRectangleDecidesWhatTheFramePaints) {
    const DirtyCase cases[] = {
        {"whole canvas: grid and margins", DirtyCase::Canvas, true, true},
        {"plot: the grid only", DirtyCase::Plot, false, true},
        {"any other region: neither", DirtyCase::Other, false, false},
    };
    for (const DirtyCase& test : cases) {
        SCOPED_TRACE(test.name);
        SeriesChart& c = makeChart(300, 200, [](SeriesChart& s) {
            s.content = SeriesChart::Content::Nothing;
            s.SetFrameStyle(4);
            s.SetXCount(10);
            // A step of 1 puts a grid line on sample 0, at the plot's left edge, which is where
            // the grid probe looks.
            s.SetGridSteps(1, 0, 0, 0);
            s.SetGridColors(Gdiplus::Color(0, 0, 0), Gdiplus::Color(0, 0, 0));
        });
        fillCanvas(c, Gdiplus::Color(255, 0, 255));
        CRect canvas, plot;
        c.GetCanvasRect(&canvas);
        c.GetPlotRect(&plot);
        c.SetDirtyRect(test.dirty == DirtyCase::Canvas ? canvas
                       : test.dirty == DirtyCase::Plot ? plot
                                                       : CRect(20, 20, 60, 60));
        c.Render();
        const QImage image = canvasImage(c);
        // Row 195 is inside the bottom margin, which covers rows 180 to 199.
        EXPECT_EQ(at(image, 150, 195) != kMagenta, test.marginRepainted);
        EXPECT_EQ(at(image, plot.left, 100) != kMagenta, test.gridRepainted); // first grid line
    }
}

// Everything the frame could draw is switched on, so zero margins alone must suppress it. The plot
// then equals the canvas, which means the dirty rectangle matches both of the cases that normally
// paint something.
TEST_F(ChartWindow, WithoutMarginsTheFramePassPaintsNothing) {
    SeriesChart& c = makeChart(300, 200, [](SeriesChart& s) {
        s.content = SeriesChart::Content::Nothing;
        s.SetMargins(0, 0, 0, 0);
        s.SetFrameStyle(3);
        s.SetXCount(10);
        s.SetYCount(10);
        s.SetXLabels(1, 1);
        s.SetYLabels(1, 1);
        s.SetXCaption(QStringLiteral("%.0f"), false);
        s.SetYCaption(QStringLiteral("%.0f"));
        s.SetCaption(QStringLiteral("Title"), TRUE);
        s.SetFooterText(QStringLiteral("Footer"));
    });
    fillCanvas(c, Gdiplus::Color(255, 0, 255));
    c.SetDirtyRect(CRect(0, 0, 300, 200));
    c.Render();
    const QImage image = canvasImage(c);
    for (int y = 0; y < 200; y += 3)
        for (int x = 0; x < 300; x += 3)
            ASSERT_EQ(at(image, x, y), kMagenta) << x << "," << y;
}

// The two styles differ in where the mode toggle is placed, but that is a child window and not
// part of the canvas, so the images must match pixel for pixel.
TEST_F(ChartWindow, FrameStyleFivePaintsExactlyLikeFour) {
    auto render = [&](int style) {
        SeriesChart& c = makeChart(300, 150, [&](SeriesChart& s) {
            s.SetFrameStyle(style);
            s.SetXCount(100);
            s.SetGridSteps(10, 5, 0, 0);
            s.SetXLabels(20, 1);
            s.SetXCaption(QStringLiteral("%.0f"), false);
            s.SetCaption(QStringLiteral("Caption"), TRUE);
        });
        return canvasImage(c);
    };
    EXPECT_EQ(render(5), render(4));
}

// The title needs a font passed in with it: a null pointer leaves the bar blank and does not fall
// back to another font. The second call shows that the scan would notice a title.
TEST_F(ChartWindow, FrameStyleOneWithoutABarFontShowsNoTitle) {
    // Returns false at the first pixel in the top margin that is not the plain accent colour (96,
    // 192, 0), written as 0xFF60C000.
    auto topBarIsPlain = [&](const Gdiplus::Font* font) {
        SeriesChart& c = makeChart(300, 150, [&](SeriesChart& s) {
            s.SetFrameStyle(1);
            s.SetMargins(9, 24, 9, 20);
            s.SetTitle(QStringLiteral("HEART RATE"), Gdiplus::Color(0, 0, 0), 100, font);
        });
        const QImage window = windowImage(c);
        for (int y = 2; y < 20; ++y)
            for (int x = 9; x < 200; ++x)
                if (at(window, x, y) != 0xFF60C000)
                    return false;
        return true;
    };
    EXPECT_TRUE(topBarIsPlain(nullptr));
    const Gdiplus::Font font(QStringLiteral("Arial"), 14, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
    EXPECT_FALSE(topBarIsPlain(&font));
}

// Style 1 takes its heading from SetTitle, so a window caption must leave no trace there even with
// a title font set. The run with style 4 proves that the same caption and font do leave ink.
TEST_F(ChartWindow, TheWindowCaptionIsNeverDrawnInFrameStyleOne) {
    auto captionInk = [&](int style) {
        SeriesChart& c = makeChart(300, 150, [&](SeriesChart& s) {
            s.SetFrameStyle(style);
            s.SetMargins(9, 24, 9, 20);
            s.SetCaption(QStringLiteral("HEART RATE"), FALSE);
            s.SetTitleFont(16, QStringLiteral("Arial"), Gdiplus::FontStyleBold);
        });
        const QImage window = windowImage(c);
        // Counts pixels darker than grey level 60 in the top margin. The accent colour has a grey
        // level of 129, so the bare margin adds nothing.
        int dark = 0;
        for (int y = 2; y < 22; ++y)
            for (int x = 60; x < 240; ++x)
                dark += qGray(at(window, x, y)) < 60;
        return dark;
    };
    EXPECT_GT(captionInk(4), 20);
    EXPECT_EQ(captionInk(1), 0);
}

// Labels sit on multiples of the step in absolute sample numbers, not in positions along the plot.
// With origin 2500 and step 1000 the first is sample 3000, at index 500; the next, 4000, would be
// index 1500, past the end.
TEST_F(ChartWindow, XLabelsFollowTheSampleOrigin) {
    // Ticks are axis-coloured pixels below the plot on the accent margin.
    auto tickAt = [&](UINT origin) {
        // A width of 1019 less the 18 margin pixels leaves 1001, one pixel for each sample, so the
        // tick column is simply 9 + index.
        SeriesChart& c = makeChart(1019, 150, [&](SeriesChart& s) {
            s.SetFrameStyle(4);
            s.SetXCount(1001);
            s.m_xOrigin = origin;
            s.SetXLabels(1000, 1);
        });
        const QImage image = canvasImage(c);
        std::vector<int> ticks;
        // The row is the fourth of the bottom margin. Every matching column is collected, so an
        // extra or a wider tick also fails the comparison.
        for (int x = 0; x < 1019; ++x)
            if (at(image, x, 150 - 20 + 3) == 0xFF404040)
                ticks.push_back(x);
        return ticks;
    };
    EXPECT_EQ(tickAt(2500), std::vector<int>{9 + 500});
    EXPECT_EQ(tickAt(0), (std::vector<int>{9, 9 + 1000}));
}

// The result is a distance from the origin, not an absolute sample: round origin / step up,
// multiply by step, subtract the origin. For 999 and 1000 that is 1000 - 999 = 1, and an origin
// already on a multiple gives 0. Fractional steps work the same way: 7 and 2.5 give 7.5 - 7 = 0.5.
TEST(AxisLabels, FirstLabelIsTheFirstMultipleAtOrAfterTheOrigin) {
    const struct {
        UINT origin;
        float step;
        float first;
    } cases[] = {{2500, 1000, 500}, {0, 1000, 0}, {999, 1000, 1}, {1000, 1000, 0}, {7, 2.5f, 0.5f}};
    for (const auto& test : cases)
        EXPECT_FLOAT_EQ(axislabels::FirstXLabel(test.origin, test.step), test.first) << test.origin;
}

// The value is (origin + x) * scale + offset, so 40 * 0.5 + 3 prints as 23 and (10 + 5) * 0.1 as
// 1.5. In time mode the scaled value is in milliseconds and fills two integers, minutes and
// seconds: 250 * 500 = 125000 ms is 2 and 5. The format must fit the mode, as one takes a
// floating-point number and the other two integers.
TEST(AxisLabels, LabelTexts) {
    const struct {
        const char* format;
        bool time;
        UINT origin;
        float x, scale, offset;
        const char* text;
    } cases[] = {
        {"%d:%02d", true, 0, 125000, 1, 0, "2:05"},         {"%d:%02d", true, 120000, 5000, 1, 0, "2:05"},
        {"%d min %d s", true, 0, 250, 500, 0, "2 min 5 s"}, {"%.0f", false, 0, 40, 0.5f, 3, "23"},
        {"%.1f Hz", false, 10, 5, 0.1f, 0, "1.5 Hz"},       {"", false, 0, 40, 1, 0, ""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(axislabels::XLabelText(QString::fromUtf8(test.format), test.time, test.origin, test.x,
                                         test.scale, test.offset),
                  QString::fromUtf8(test.text))
            << test.format;
}

// A box is centred on its tick and then pushed back inside the plot. At 150 a 40-pixel label
// starts at 130; at 300 it would end at 320, past the edge at 309, so it starts at 269. The
// alignment changes with the push, so the text sits against the edge that stopped it.
TEST(AxisLabels, LabelBoxesStayInsideThePlotEdges) {
    const CRect plot(9, 9, 309, 109); // canvas 318 x 129, bottom margin 20
    const struct {
        int px;
        float lw;
        Gdiplus::RectF box;
        Gdiplus::StringAlignment alignment;
    } xCases[] = {
        {9, 40, Gdiplus::RectF(9, 109, 40, 20), Gdiplus::StringAlignmentNear},
        {300, 40, Gdiplus::RectF(318 - 9 - 40, 109, 40, 20), Gdiplus::StringAlignmentFar},
        {150, 40, Gdiplus::RectF(130, 109, 40, 20), Gdiplus::StringAlignmentCenter},
    };
    for (const auto& test : xCases) {
        const axislabels::LabelBox label = axislabels::XLabelBox(test.px, test.lw, plot, 318, 129, 9, 9, 20);
        EXPECT_TRUE(label.box.Equals(test.box)) << test.px;
        EXPECT_EQ(label.alignment, test.alignment) << test.px;
    }
    // The same rule applies vertically with 12-pixel lines: 50 gives a top of 44, 10 would give 4
    // and is held at 9, and 108 would end at 114 and is moved up to 97.
    const struct {
        float py;
        Gdiplus::RectF box;
        Gdiplus::StringAlignment alignment;
    } yCases[] = {
        {10, Gdiplus::RectF(0, 9, 5, 12), Gdiplus::StringAlignmentNear},
        {108, Gdiplus::RectF(0, 97, 5, 12), Gdiplus::StringAlignmentFar},
        {50, Gdiplus::RectF(0, 44, 5, 12), Gdiplus::StringAlignmentCenter},
    };
    for (const auto& test : yCases) {
        const axislabels::LabelBox label = axislabels::YLabelBox(test.py, 12, plot, 9);
        EXPECT_TRUE(label.box.Equals(test.box)) << test.py;
        EXPECT_EQ(label.alignment, test.alignment) << test.py;
    }
}

// The first box covers 10 up to but not including 22. A box starting at 21 shares one row with it,
// while one starting at 22 only touches it, so labels may be stacked without a gap.
TEST(AxisLabels, OnlyBoxesSharingAreaOverlap) {
    const Gdiplus::RectF a(0, 10, 5, 12);
    EXPECT_TRUE(axislabels::BoxesOverlap(a, Gdiplus::RectF(0, 21, 5, 12)));
    EXPECT_FALSE(axislabels::BoxesOverlap(a, Gdiplus::RectF(0, 22, 5, 12))); // touching
    EXPECT_FALSE(axislabels::BoxesOverlap(a, Gdiplus::RectF(0, -2, 5, 12))); // touching above
}

TEST_F(ChartWindow, CrowdedYLabelsSkipThoseOverlappingTheLastDrawn) {
    // 101 steps over a 100-pixel plot with 12-pixel lines: every label has a
    // tick, but only about one in twelve gets its text.
    SeriesChart& c = makeChart(318, 129, [](SeriesChart& s) {
        s.SetMargins(40, 9, 9, 20);
        s.SetFrameStyle(4);
        s.SetYCount(101);
        s.SetYLabels(1, 1);
        s.SetYCaption(QStringLiteral("%.0f"));
    });
    const QImage image = canvasImage(c);
    // Ticks and texts are counted separately because skipping a text must not skip its tick. The
    // limit of 95 allows for several of the 101 steps rounding to the same one of the 100 rows.
    int ticks = 0;
    int textRows = 0;
    bool inText = false;
    for (int y = 9; y < 109; ++y) {
        ticks += at(image, 37, y) == 0xFF404040;
        // A row counts as text if any of the columns left of the ticks is dark. A new label is
        // counted only where such a row follows a clear one, so the rows of one label count once.
        bool ink = false;
        for (int x = 0; x < 35; ++x)
            ink = ink || qGray(at(image, x, y)) < 110;
        if (ink && !inText)
            ++textRows;
        inText = ink;
    }
    EXPECT_GE(ticks, 95);
    // 100 rows divided by 12 is about 8 labels. The bounds are loose because the result depends on
    // the font's real line height and on glyph shapes.
    EXPECT_GE(textRows, 6);
    EXPECT_LE(textRows, 10);
    save(image, QStringLiteral("chart-y-labels"));
}

// The outline lies in the margin just outside the plot, at column 8 when the plot starts at 9. A
// pass that starts from the plot alone would leave it stale, so gaining or losing focus has to
// mark the whole canvas dirty.
TEST_F(ChartWindow, FocusFrameOutlinesThePlotWhileFocused) {
    SeriesChart& c = makeChart(300, 200, [](SeriesChart& s) {
        s.SetFrameStyle(1);
        s.SetFocusFrame(TRUE);
        s.SetGridColors(Gdiplus::Color(0, 0, 0), Gdiplus::Color(0, 0, 0));
    });
    CRect canvas;
    c.GetCanvasRect(&canvas);
    c.passes.clear();
    c.OnSetFocus(nullptr);
    ASSERT_EQ(c.passes.size(), 1u);
    EXPECT_EQ(c.passes[0].frameDirty, canvas);
    EXPECT_EQ(at(canvasImage(c), 8, 100), 0xFFA0C8E6u);
    c.OnKillFocus(nullptr);
    EXPECT_EQ(at(canvasImage(c), 8, 100), 0xFF000000u);

    // Without the focus frame, focus changes render nothing.
    c.SetFocusFrame(FALSE);
    c.passes.clear();
    c.OnSetFocus(nullptr);
    EXPECT_TRUE(c.passes.empty());
}

// The frame is two pixels thick: the soft inner line runs through the corners named below and the
// outer line is one pixel further out, at 38, 26, 789 and 277. Shade on the left and top with
// white on the right and bottom is what makes the plot look sunken.
TEST_F(ChartWindow, SunkenPlotFrameAndWindowBorderEdges) {
    // Canvas 800 x 300, margins 40, 28, 12, 24: the plot frame's corners are
    // L = 39, T = 27, R = 788, B = 276.
    SeriesChart& c = makeChart(800, 300, [](SeriesChart& s) {
        // With no content drawn, each probed pixel comes from the frame painter alone.
        s.content = SeriesChart::Content::Nothing;
        s.SetFrameStyle(3);
        s.SetMargins(40, 28, 12, 24);
    });
    const QRgb shade = 0xFF9A948D, soft = 0xFFCBC5C0, white = 0xFFFFFFFF, cream = 0xFFFFFDF0;
    const struct {
        const char* name;
        int x, y;
        QRgb colour;
    } cases[] = {
        {"shade left of the plot", 38, 150, shade},
        {"soft inner left edge", 39, 150, soft},
        {"shade above the plot", 400, 26, shade},
        {"soft inner top edge", 400, 27, soft},
        {"white right of the plot", 789, 150, white},
        {"soft inner right edge", 788, 150, soft},
        {"white below the plot", 400, 277, white},
        {"soft inner bottom edge", 400, 276, soft},
        {"cream margin", 20, 150, cream},
        {"border left", 0, 150, shade},
        {"border left highlight", 1, 150, white},
        {"border top highlight", 400, 1, white},
        {"border right", 799, 150, shade},
        {"border right inner", 798, 150, soft},
        {"border bottom", 400, 299, shade},
        {"border bottom inner", 400, 298, soft},
    };
    const QImage image = canvasImage(c);
    for (const auto& test : cases)
        EXPECT_EQ(at(image, test.x, test.y), test.colour) << test.name;
}

// The top gradient runs from dark at row 2 to light at row 13 and meets the solid light band at
// row 14 without a visible step. The side bars are probed near their middle, at x = 20 and x =
// 794, away from the edges.
TEST_F(ChartWindow, DefaultLookShadesTheMarginsFromTheAccent) {
    // Canvas 800 x 300, margins 40, 28, 12, 24, accent (96,192,0): light is
    // (241,245,237), dark (205,216,196).
    SeriesChart& c = makeChart(800, 300, [](SeriesChart& s) {
        s.content = SeriesChart::Content::Nothing;
        s.SetFrameStyle(0);
        s.SetMargins(40, 28, 12, 24);
    });
    const QRgb light = qRgb(241, 245, 237), dark = qRgb(205, 216, 196);
    const struct {
        const char* name;
        int x, y;
        QRgb colour;
    } cases[] = {
        {"top band is solid light", 400, 14, light},     {"top band's last row", 400, 25, light},
        {"top gradient starts dark", 400, 2, dark},      {"top gradient ends light", 400, 13, light},
        {"bottom gradient starts dark", 400, 278, dark}, {"bottom gradient ends light", 400, 297, light},
        {"left bar starts light", 20, 25, light},        {"left bar ends dark", 20, 277, dark},
        {"right bar starts light", 794, 25, light},      {"right bar ends dark", 794, 277, dark},
    };
    const QImage image = canvasImage(c);
    for (const auto& test : cases) {
        const QRgb got = at(image, test.x, test.y);
        // Gradients are interpolated and rounded, so the end rows may miss the exact end colours
        // by a few levels. Each channel is therefore allowed to be off by 3.
        EXPECT_NEAR(qRed(got), qRed(test.colour), 3) << test.name;
        EXPECT_NEAR(qGreen(got), qGreen(test.colour), 3) << test.name;
        EXPECT_NEAR(qBlue(got), qBlue(test.colour), 3) << test.name;
    }
}

// A sample gets a line when its absolute number, origin plus index, is a multiple of a step. Index
// 7 is sample 10, a multiple of both 5 and 2, and takes the major colour; index 4 is sample 7 and
// gets no line. Y steps count from 0 at the bottom, and the sample origin does not affect them.
TEST_F(ChartWindow, GridLinesCountFromTheOriginAndMajorWins) {
    // Plot 301 x 101 at (9, 9): 11 X steps 30 pixels apart counted from
    // sample origin 3, 5 Y steps 25 pixels apart upwards from the bottom edge.
    SeriesChart& c = makeChart(319, 130, [](SeriesChart& s) {
        s.content = SeriesChart::Content::Nothing;
        s.SetFrameStyle(4);
        s.SetXCount(11);
        s.SetYCount(5);
        s.m_xOrigin = 3;
        // The order is X major, X minor, Y major, Y minor.
        s.SetGridSteps(5, 2, 2, 1);
        s.SetGridColors(Gdiplus::Color(255, 0, 0), Gdiplus::Color(0, 255, 0));
    });
    const QRgb major = 0xFFFF0000, minor = 0xFF00FF00, none = 0; // the canvas starts transparent
    // The X probes use row 50 and the Y probes column 100, which lie between the lines of the
    // other axis. A probe on a crossing could pick up the wrong line's colour.
    const struct {
        const char* name;
        int x, y;
        QRgb colour;
    } cases[] = {
        {"index 0 (sample 3): no line", 9, 50, none},
        {"index 1 (sample 4): minor", 9 + 30, 50, minor},
        {"index 2 (sample 5): major", 9 + 60, 50, major},
        {"index 4 (sample 7): no line", 9 + 120, 50, none},
        {"index 7 (sample 10): both, major wins", 9 + 210, 50, major},
        {"index 9 (sample 12): minor", 9 + 270, 50, minor},
        {"step 1: minor", 100, 110 - 25, minor},
        {"step 2: major", 100, 110 - 50, major},
        {"step 4: major", 100, 110 - 100, major},
    };
    const QImage image = canvasImage(c);
    for (const auto& test : cases)
        EXPECT_EQ(at(image, test.x, test.y), test.colour) << test.name;
}

// The chart window base: counts and ranges, canvas size, render passes and
// their dirty rectangles, panning, toggles, the ring overlay and rendering
// from a worker thread.
#include "SeriesChartFixture.h"

#include <QCoreApplication>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

// The values swing between 0.1 and 0.9 around 0.5. The product is already a double when it meets i
// and count, so nothing is cut off by integer division, and a count of 0 returns an empty vector
// without dividing. The last sample stops one step short of a full cycle. The function stays
// outside the unnamed namespace because callers below pass a single argument, so the default for
// periods has to come from a declaration in the fixture header.
std::vector<float> sineSeries(size_t count, double periods) {
    std::vector<float> values(count);
    for (size_t i = 0; i < count; ++i)
        values[i] = static_cast<float>(0.5 + 0.4 * std::sin(periods * 2 * M_PI * i / count));
    return values;
}

namespace {

// QRgb is laid out as alpha, red, green, blue, so these match fully opaque pixels only. A
// transparent canvas pixel equals none of them.
constexpr QRgb kRedPixel = 0xFFFF0000;
constexpr QRgb kBluePixel = 0xFF0000FF;
constexpr QRgb kWhitePixel = 0xFFFFFFFF;

// Handling one event can post another, so a single call may leave work queued. Five rounds let
// such chains settle while keeping the wait bounded.
void processEvents() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// One row of the table below: apply runs on a fresh chart that has no window, and the remaining
// fields are the counts and ranges it must end up with.
struct RangeCase {
    const char* name;
    std::function<void(CKVRChart&)> apply;
    UINT xCount;
    float xFrom, xTo;
    UINT yCount;
    float yFrom, yTo;
};

} // namespace

// Ranges include both ends, so a count derived from a range is to - from + 1: 0..99 gives 100, and
// 0..0 gives 1. In the other direction a count of 50 gives 0..49. A value that is already set wins
// over a derived one.
TEST(ChartRanges, CountsAndRangesFillEachOther) {
    const RangeCase cases[] = {
        {"range on a chart without counts sets the counts", [](CKVRChart& c) { c.SetRange(0, 99, 0, 9); },
         100, 0, 99, 10, 0, 9},
        {"range keeps counts already set",
         [](CKVRChart& c) {
             // The count has to come first here. SetRange then finds X already counted and leaves
             // it at 500 instead of deriving 11 from 10..20, while the uncounted Y axis gets 1
             // from 0..0.
             c.SetXCount(500);
             c.SetRange(10, 20, 0, 0);
         },
         500, 10, 20, 1, 0, 0},
        {"count 0 leaves an unset range unset",
         [](CKVRChart& c) {
             c.SetXCount(0);
             c.SetYCount(0);
         },
         0, 0, 0, 0, 0, 0},
        {"count on an unset range spans it", [](CKVRChart& c) { c.SetXCount(50); }, 50, 0, 49, 0, 0, 0},
        {"count keeps a set range",
         [](CKVRChart& c) {
             // SetRange derives 4 and 2 as the counts, then the explicit 30 replaces the Y count
             // and leaves the range 1..2 alone.
             c.SetRange(5, 8, 1, 2);
             c.SetYCount(30);
         },
         4, 5, 8, 30, 1, 2},
        {"negative span gives count 0", [](CKVRChart& c) { c.SetRange(10, 2, 0, 0); }, 0, 10, 2, 1, 0, 0},
    };
    for (const RangeCase& test : cases) {
        SCOPED_TRACE(test.name);
        SeriesChart chart;
        test.apply(chart);
        // Starting from -1, which no case expects, exposes a getter that leaves its outputs
        // unwritten, since several expected values are 0.
        float from = -1, to = -1;
        chart.GetXRange(&from, &to);
        // Exact comparison is fine because every value is a small whole number, which a float
        // holds without rounding.
        EXPECT_EQ(from, test.xFrom);
        EXPECT_EQ(to, test.xTo);
        chart.GetYRange(&from, &to);
        EXPECT_EQ(from, test.yFrom);
        EXPECT_EQ(to, test.yTo);
        EXPECT_EQ(chart.m_xCount, test.xCount);
        EXPECT_EQ(chart.m_yCount, test.yCount);
    }
}

// Counts and ranges go in, the canvas size comes out. A row of zeros still passes through
// SetRange, which makes it a single step 0..0, so that axis shows its whole extent and is not
// enlarged.
struct CanvasCase {
    const char* name;
    int clientW, clientH;
    UINT xCount;
    float xFrom, xTo;
    UINT yCount;
    float yFrom, yTo;
    int canvasW, canvasH;
};

// The margins take 18 pixels across and 29 down, so a 318 x 129 client has a 300 x 100 plot. Only
// the plot part is scaled, by count over visible steps: 300 * 1000 / 100 + 18 = 3018 wide, and 100
// * 200 / 100 + 29 = 229 high. The last row would ask for 3,000,000 plot pixels, so its width is
// held at the side limit.
TEST_F(ChartWindow, CanvasGrowsWithTheZoom) {
    const CanvasCase cases[] = {
        {"no ranges: client size", 318, 129, 0, 0, 0, 0, 0, 0, 318, 129},
        {"whole range: client size", 318, 129, 1000, 0, 999, 0, 0, 0, 318, 129},
        {"a tenth of X: ten plot widths", 318, 129, 1000, 0, 99, 0, 0, 0, 3018, 129},
        {"half of Y: two plot heights", 318, 129, 0, 0, 0, 200, 0, 99, 318, 229},
        {"zoom too wide for the raster: limited", 318, 129, 1000000, 0, 99, 0, 0, 0,
         CKVRChart::kMaxCanvasSide, 129},
    };
    for (const CanvasCase& test : cases) {
        SCOPED_TRACE(test.name);
        SeriesChart& c = makeChart(test.clientW, test.clientH, [&](SeriesChart& s) {
            // Both counts are set before the range, because SetRange would otherwise derive them
            // from the visible part and there would be no zoom.
            s.SetXCount(test.xCount);
            s.SetYCount(test.yCount);
            s.SetRange(test.xFrom, test.xTo, test.yFrom, test.yTo);
        });
        CRect canvas;
        c.GetCanvasRect(&canvas);
        EXPECT_EQ(canvas, CRect(0, 0, test.canvasW, test.canvasH));
        CRect plot;
        c.GetPlotRect(&plot);
        // The margins stay 9, 9, 9 and 20 pixels however large the canvas gets; only the plot
        // between them grows.
        EXPECT_EQ(plot, CRect(9, 9, test.canvasW - 9, test.canvasH - 20));
    }
}

// Both axes are zoomed ten thousand times here, so limiting each side is not enough: the product
// of the sides has its own limit.
TEST_F(ChartWindow, ACanvasTooLargeForMemoryIsLimitedInArea) {
    SeriesChart& c = makeChart(318, 400, [](SeriesChart& s) {
        s.SetXCount(1000000);
        s.SetYCount(1000000);
        s.SetRange(0, 99, 0, 99);
    });
    CRect canvas;
    c.GetCanvasRect(&canvas);
    EXPECT_LE(canvas.Width(), CKVRChart::kMaxCanvasSide);
    EXPECT_LE(canvas.Height(), CKVRChart::kMaxCanvasSide);
    // The width is widened before the multiplication, since the product of two large int sides
    // could overflow.
    EXPECT_LE(static_cast<long long>(canvas.Width()) * canvas.Height(), CKVRChart::kMaxCanvasPixels);
    // Limiting must shrink the canvas and not give up on it.
    EXPECT_FALSE(canvas.IsRectEmpty());
}

// With no canvas, Render and SetData have to return before any pass is recorded, and GetPlotRect
// must still fill in an empty rectangle.
TEST_F(ChartWindow, ZeroSizeChartHasNoCanvasAndIgnoresRender) {
    SeriesChart& c = makeChart(0, 0);
    EXPECT_EQ(c.GetCanvas(), nullptr);
    c.Render();
    c.SetData(1);
    EXPECT_TRUE(c.passes.empty());
    CRect plot;
    c.GetPlotRect(&plot);
    EXPECT_TRUE(plot.IsRectEmpty());
    // It still paints (nothing) without failing.
    const QImage shot = c.grab().toImage();
    EXPECT_TRUE(shot.isNull() || shot.width() == 0);
}

// The dirty rectangle is state carried from pass to pass. The frame painter receives what the
// previous pass left behind, then the content replaces it with the area it painted, and that
// becomes the start of the next pass. SetDirtyRect overrides the carried value.
TEST_F(ChartWindow, RenderPassesRepaintWhatTheDirtyRectangleSays) {
    SeriesChart& c = makeChart(300, 200);
    CRect canvas, plot;
    c.GetCanvasRect(&canvas);
    c.GetPlotRect(&plot);
    ASSERT_FALSE(c.passes.empty());
    // Creation renders the whole canvas, and the content reported the plot.
    EXPECT_EQ(c.passes.back().frameDirty, canvas);
    EXPECT_EQ(c.m_dirty, plot);

    c.passes.clear();
    // SetData stores the word and runs one pass by itself, starting from the plot that the
    // creation pass left.
    c.SetData(1);
    ASSERT_EQ(c.passes.size(), 1u);
    EXPECT_EQ(c.passes[0].frameDirty, plot);
    EXPECT_EQ(c.m_data, 1);

    // A strip update: the content sees the strip, paints it alone, and the
    // next pass starts from it.
    c.content = SeriesChart::Content::Strip;
    c.strip = CRect(100, 50, 120, 300); // reaches below the plot: clipped to it
    c.SetDirtyRect(CRect(100, 50, 120, 60));
    // The record is emptied just before Render, so the single pass counted below is the one asked
    // for here.
    c.passes.clear();
    c.Render();
    ASSERT_EQ(c.passes.size(), 1u);
    EXPECT_EQ(c.passes[0].frameDirty, CRect(100, 50, 120, 60));
    EXPECT_EQ(c.passes[0].contentDirty, CRect(100, 50, 120, 60));
    // The strip asked for reaches y = 300, but the carried rectangle ends at the plot's bottom
    // edge. Without that clipping the next pass would treat margin rows as content.
    EXPECT_EQ(c.m_dirty, CRect(100, 50, 120, plot.bottom));
    const QImage image = canvasImage(c);
    // Row 100 lies below the incoming dirty rectangle, which ends at 60, so red there proves that
    // the content painted its own strip. Column 130 is outside the strip and must not be red.
    EXPECT_EQ(at(image, 110, 100), kRedPixel);
    EXPECT_NE(at(image, 130, 100), kRedPixel);
}

// Both regions need repainting: the old one because its former content may be gone, the new one
// because it was just drawn. The update rectangle bounds them both, so (150, 100, 160, 110) and
// (30, 20, 40, 30) give (30, 20, 160, 110).
TEST_F(ChartWindow, RenderInvalidatesTheOldAndNewDirtyRegions) {
    SeriesChart& c = makeChart(300, 200, [](SeriesChart& s) { s.content = SeriesChart::Content::Strip; });
    // Validating everything first discards what is still pending from creation, so the update
    // rectangle read later comes from Render alone.
    c.ValidateRect(nullptr);
    c.strip = CRect(30, 20, 40, 30);
    c.SetDirtyRect(CRect(150, 100, 160, 110));
    c.Render();
    CRect pending;
    ASSERT_TRUE(c.GetUpdateRect(&pending));
    EXPECT_EQ(pending, CRect(30, 20, 160, 110));

    // On a zoomed canvas, canvas coordinates are not window coordinates:
    // the whole window is repainted.
    c.SetXCount(1000);
    c.SetRange(0, 99, 0, 0);
    c.Resize(300, 200);
    // The set-up steps above may leave the window invalid too, so that is cleared before the pass
    // under test.
    c.ValidateRect(nullptr);
    c.SetDirtyRect(CRect(150, 100, 160, 110));
    c.Render();
    ASSERT_TRUE(c.GetUpdateRect(&pending));
    EXPECT_EQ(pending, CRect(0, 0, 300, 200));
}

// The expected scale is the smaller of width / 1024 and height / 768. For 2048 x 1152 these are 2
// and 1.5, giving 1.5; for 2048 x 768 the height holds it at 1.
TEST_F(ChartWindow, UIScaleFollowsTheMainWindow) {
    EXPECT_EQ(CKVRChart::GetUIScale(), 1.0); // no main window yet
    const struct {
        int w, h;
        double scale;
    } cases[] = {{1024, 768, 1.0}, {2048, 768, 1.0}, {512, 768, 0.5}, {2048, 1152, 1.5}};
    for (const auto& test : cases) {
        CWnd main;
        ASSERT_TRUE(main.CreateEx(0, QString(), "Main", WS_POPUP, CRect(0, 0, test.w, test.h), nullptr, 0));
        AfxSetMainWnd(&main);
        EXPECT_DOUBLE_EQ(CKVRChart::GetUIScale(), test.scale) << test.w << "x" << test.h;
        // The window is local to the loop body, so the global pointer is reset before it dangles.
        AfxSetMainWnd(nullptr);
    }
}

// The canvas holds all 1000 samples and painting only copies a shifted part of it, so each window
// pixel in the plot must equal the canvas pixel sx columns further right.
TEST_F(ChartWindow, PaintCopiesThePannedPartOfTheCanvas) {
    SeriesChart& c = makeChart(318, 129, [](SeriesChart& s) {
        s.SetXCount(1000);
        s.SetRange(300, 399, 0, 0);
        // A curve makes neighbouring columns differ, so a wrong offset shows up. An empty plot
        // would match at many offsets.
        s.series = sineSeries(1000, 7.0);
    });
    const QImage canvas = canvasImage(c);
    const QImage window = windowImage(c);
    CRect plot;
    c.GetPlotRect(&plot);
    // The plot rectangle is in canvas coordinates, so its width is 3000 here, not the 300 visible
    // pixels. Multiplying before dividing keeps the integer result exact.
    const int sx = 300 * plot.Width() / 1000; // 900
    // Column 9 belongs to the left margin strip, which does not pan.
    for (int x = 10; x < 309; x += 7) {
        for (int y = 9; y < 109; ++y)
            ASSERT_EQ(at(window, x, y), at(canvas, x + sx, y)) << x << "," << y;
    }
    save(window, QStringLiteral("chart-panned-window"));
}

TEST_F(ChartWindow, MarginsFollowThePanOnlyAlongTheirOwnAxis) {
    // Client 318 x 229, margins 9, 9, 9, 20; X 300..399 of 1000 and Y 50..149
    // of 200 give a 3018 x 429 canvas shown from sx = 900, sy = 100.
    SeriesChart& c = makeChart(318, 229, [](SeriesChart& s) {
        s.content = SeriesChart::Content::Nothing;
        s.SetXCount(1000);
        s.SetYCount(200);
        s.SetRange(300, 399, 50, 149);
    });
    // The pattern is written straight into the live canvas, so no render pass may run before the
    // window image is taken. Red and blue hold the low eight bits of x and y, and green holds the
    // high bits of both. Pixel (1100, 300) becomes red 76, green 4 + 16 = 20 and blue 44, so every
    // canvas position has its own colour.
    QImage& canvas = c.GetCanvas()->qimage();
    ASSERT_EQ(canvas.size(), QSize(3018, 429));
    // Every canvas pixel tells where it came from.
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            canvas.setPixel(x, y, qRgb(x & 0xFF, (x >> 8) | ((y >> 8) << 4), y & 0xFF));
    const QImage window = windowImage(c);
    const int W = 318, H = 229, CW = 3018, CH = 429, sx = 900, sy = 100;
    // Each offset is what must be added to a window position to reach its canvas position. An axis
    // that pans uses sx or sy, while the far edges use the size difference, 3018 - 318 = 2700 or
    // 429 - 229 = 200, so those margins stay attached to the end of the canvas. Window column 9
    // and row 209 count as part of the left strip, which is why the plot piece starts at 10 and
    // the bottom-left corner at H - 19.
    const struct {
        const char* name;
        CRect piece;
        int offX, offY;
    } cases[] = {
        {"plot", CRect(10, 9, 309, 209), sx, sy},
        {"left strip follows Y", CRect(0, 9, 10, 210), 0, sy},
        {"right strip follows Y", CRect(W - 9, 9, W, H - 20), CW - W, sy},
        {"top strip stays", CRect(9, 0, W - 9, 9), 0, 0},
        {"bottom strip follows X", CRect(9, H - 20, W - 9, H), sx, CH - H},
        {"top-left corner", CRect(0, 0, 9, 9), 0, 0},
        {"top-right corner", CRect(W - 9, 0, W, 9), CW - W, 0},
        {"bottom-right corner", CRect(W - 9, H - 20, W, H), CW - W, CH - H},
        {"bottom-left corner", CRect(0, H - 19, 9, H), 0, CH - H},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        for (int y = test.piece.top; y < test.piece.bottom; y += 3)
            for (int x = test.piece.left; x < test.piece.right; x += 3) {
                const int cx = x + test.offX, cy = y + test.offY;
                ASSERT_EQ(at(window, x, y), qRgb(cx & 0xFF, (cx >> 8) | ((cy >> 8) << 4), cy & 0xFF))
                    << x << "," << y;
            }
    }
}

TEST_F(ChartWindow, LimitedCanvasStillShowsTheVisibleRange) {
    // Sample 50 of the visible 0..99 is drawn red; it must appear in the
    // middle of the plot although the canvas holds fewer pixels than asked.
    struct MarkChart : SeriesChart {
        // The bar is drawn after the base content so that nothing covers it. The whole plot is
        // then added to the dirty rectangle, as the base class cannot know about the extra
        // drawing.
        void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override {
            CKVRChart::DrawContent(g, plot, dirty);
            // The position is a fraction of the real plot width, so it stays right when the canvas
            // is limited and a sample gets fewer than 3 pixels.
            const float x = plot.left + 50.0f * plot.Width() / 20000.0f;
            Gdiplus::SolidBrush red(Gdiplus::Color(255, 0, 0));
            g->FillRectangle(&red, x, static_cast<float>(plot.top), 1.0f, static_cast<float>(plot.Height()));
            dirty->UnionRect(*dirty, plot);
        }
    };
    auto marked = std::make_unique<MarkChart>();
    marked->SetXCount(20000); // asks for 60018 pixels
    marked->SetRange(0, 99, 0, 0);
    ASSERT_TRUE(
        marked->Create(QString(), "Chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, 318, 129), &parent, 100));
    CRect canvas;
    marked->GetCanvasRect(&canvas);
    ASSERT_EQ(canvas.Width(), CKVRChart::kMaxCanvasSide);
    const QImage window = windowImage(*marked);
    save(window, QStringLiteral("chart-limited-window"));
    // On screen 100 samples share 300 pixels, so sample 50 starts at 9 + 150 = 159.
    const int expected = 9 + 50 * 300 / 100;
    // The search keeps the rightmost reddish pixel, and -1 fails the check when there is none. The
    // colour test is loose and the position may be off by 4, because scaling can blend and shift
    // the one-pixel bar.
    int found = -1;
    for (int x = 9; x < 309; ++x) {
        if (qRed(at(window, x, 50)) > 200 && qGreen(at(window, x, 50)) < 100)
            found = x;
    }
    EXPECT_NEAR(found, expected, 4);
}

// The range before the drag, the horizontal mouse travel in pixels, and the range expected
// afterwards.
struct PanCase {
    const char* name;
    UINT origin;
    float from, to;
    int dx;
    float expectFrom, expectTo;
};

// With 1000 samples on a 3000-pixel canvas plot, 3 pixels of travel move one sample, so -30 pixels
// turn 0..99 into 10..109. The width of the range survives clamping: a drag past the end slides
// the whole range to 900..999. An origin of 500 moves that last position to 1400..1499.
TEST_F(ChartWindow, DraggingPansWithinTheData) {
    const PanCase cases[] = {
        {"drag left by 30 pixels: 10 samples", 0, 0, 99, -30, 10, 109},
        {"drag left past the end stops at the last sample", 0, 800, 899, -3000, 900, 999},
        {"drag left past the end with an origin", 500, 800, 899, -3000, 1400, 1499},
        {"drag right past the start stops at 0", 0, 50, 149, 3000, 0, 99},
        {"whole range: nothing moves", 0, 0, 999, -100, 0, 999},
    };
    for (const PanCase& test : cases) {
        SCOPED_TRACE(test.name);
        SeriesChart& c = makeChart(318, 129, [&](SeriesChart& s) {
            s.SetXCount(1000);
            s.SetRange(test.from, test.to, 0, 0);
            s.m_xOrigin = test.origin;
        });
        c.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 50));
        // A message packs each coordinate into 16 bits. 200 - 3000 = -2800 wraps to 62736 as a
        // WORD, and the handler must read it back as signed to get -2800.
        c.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(200 + test.dx), 50));
        c.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(200 + test.dx), 50));
        float from, to;
        c.GetXRange(&from, &to);
        EXPECT_FLOAT_EQ(from, test.expectFrom);
        EXPECT_FLOAT_EQ(to, test.expectTo);
    }
}

// Step 0 is at the bottom of the plot, so the sign is opposite to X: moving the mouse down brings
// higher steps into view. At 10 pixels a step, 30 pixels turn 0..9 into 3..12.
TEST_F(ChartWindow, DraggingPansTheYRangeWithTheMouse) {
    // A tenth of 100 Y steps on a 100-pixel plot: the canvas plot is 1000
    // pixels high, 10 pixels a step; dragging down moves the range up.
    const struct {
        const char* name;
        float from, to;
        int dy;
        float expectFrom, expectTo;
    } cases[] = {
        {"drag down by 30 pixels: 3 steps up", 0, 9, 30, 3, 12},
        {"drag down past the top stops at the last step", 0, 9, 3000, 90, 99},
        {"drag up past the bottom stops at 0", 50, 59, -3000, 0, 9},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SeriesChart& c = makeChart(318, 129, [&](SeriesChart& s) {
            s.SetYCount(100);
            s.SetRange(0, 0, test.from, test.to);
        });
        c.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 60));
        c.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, static_cast<WORD>(60 + test.dy)));
        c.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, static_cast<WORD>(60 + test.dy)));
        float from, to;
        c.GetYRange(&from, &to);
        EXPECT_FLOAT_EQ(from, test.expectFrom);
        EXPECT_FLOAT_EQ(to, test.expectTo);
    }
}

// The canvas already holds the full extent of the data, so a pan only changes which part is
// copied. Running a pass for each mouse move would be wasted work.
TEST_F(ChartWindow, PanningRepaintsWithoutARenderPass) {
    SeriesChart& c = makeChart(318, 129, [](SeriesChart& s) {
        s.SetXCount(1000);
        s.SetRange(0, 99, 0, 0);
    });
    c.passes.clear();
    c.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 50));
    c.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 50));
    c.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 50));
    EXPECT_TRUE(c.passes.empty());
    CRect pending;
    EXPECT_TRUE(c.GetUpdateRect(&pending));
}

TEST_F(ChartWindow, TogglesAreMadeOnceAndPlacedByFrameStyle) {
    // Builds a chart, checks what the two frame styles have in common and returns the left edge of
    // the mode toggle, the one value that depends on the style.
    auto modeToggleLeft = [&](int style) {
        SeriesChart& c = makeChart(300, 200, [&](SeriesChart& s) {
            s.SetFrameStyle(style);
            s.SetMargins(9, 30, 9, 20);
        });
        c.CreateModeToggle(3, 0, 0, 0);
        CWnd* first = c.GetDlgItem(ID_KVRCHART_MODE_TOGGLE);
        // A repeated call must keep the existing child. The unchanged pointer and the total of two
        // children below both check this.
        c.CreateModeToggle(3, 0, 0, 0);
        c.CreateAuxToggle(0, QStringLiteral("Export"));
        c.CreateAuxToggle(0, QStringLiteral("Export"));
        EXPECT_EQ(c.GetDlgItem(ID_KVRCHART_MODE_TOGGLE), first);
        EXPECT_EQ(c.findChildren<CWnd*>(Qt::FindDirectChildrenOnly).size(), 2);
        c.MoveWindow(0, 0, 300, 200);
        // The second move changes the width, and the positions below are worked out from 320, so
        // the toggles have to be laid out again on resize. The auxiliary toggle lands at 320 - 9 -
        // 24 = 287.
        c.MoveWindow(0, 0, 320, 200);
        CWnd* aux = c.GetDlgItem(ID_KVRCHART_AUX_TOGGLE);
        EXPECT_EQ(aux->geometry(), QRect(320 - 9 - 24, 3, 24, 24));
        EXPECT_EQ(first->geometry().top(), 3);
        EXPECT_EQ(first->geometry().width(), 24);
        return first->geometry().left();
    };
    const int plain = modeToggleLeft(3);
    EXPECT_EQ(plain, 320 - 9 - 24 + 3);
    EXPECT_EQ(modeToggleLeft(5), plain - 3);
}

// The two toggles take different routes. A click on the mode toggle is used up by the chart, which
// flips the data word and renders once; a click on the auxiliary toggle goes on to the parent and
// leaves the word alone.
TEST_F(ChartWindow, ToggleClicksFlipTheDataWordOrReachTheParent) {
    SeriesChart& c = makeChart(300, 200);
    c.CreateModeToggle(3, 0, 0, 0);
    c.CreateAuxToggle(0, QString());
    // The clicks are made by hand as notification messages. SendMessage returns only after the
    // handler has run, so passing the address of a local header is valid.
    NMHDR mode{c.GetDlgItem(ID_KVRCHART_MODE_TOGGLE)->GetSafeHwnd(), ID_KVRCHART_MODE_TOGGLE, NM_CLICK};
    c.passes.clear();
    c.SendMessage(WM_NOTIFY, ID_KVRCHART_MODE_TOGGLE, reinterpret_cast<LPARAM>(&mode));
    EXPECT_EQ(c.m_data, 1);
    EXPECT_EQ(c.passes.size(), 1u);
    c.SendMessage(WM_NOTIFY, ID_KVRCHART_MODE_TOGGLE, reinterpret_cast<LPARAM>(&mode));
    EXPECT_EQ(c.m_data, 0);
    EXPECT_TRUE(parent.notices.empty());

    NMHDR aux{c.GetDlgItem(ID_KVRCHART_AUX_TOGGLE)->GetSafeHwnd(), ID_KVRCHART_AUX_TOGGLE, NM_CLICK};
    c.SendMessage(WM_NOTIFY, ID_KVRCHART_AUX_TOGGLE, reinterpret_cast<LPARAM>(&aux));
    ASSERT_EQ(parent.notices.size(), 1u);
    EXPECT_EQ(parent.notices[0].wParam, ID_KVRCHART_AUX_TOGGLE);
    EXPECT_EQ(parent.notices[0].code, NM_CLICK);
    EXPECT_EQ(parent.notices[0].idFrom, ID_KVRCHART_AUX_TOGGLE);
    EXPECT_EQ(c.m_data, 0);
}

// The overlay height is 0.4 of the 200-pixel canvas, 80 pixels, and it starts 10 pixels inside the
// plot corner at (9, 9). Row 19 + 40 is therefore its middle, where column 23 falls on the left
// arc.
TEST_F(ChartWindow, RingOverlayShowsOnlyWhileTheDataWordIsZero) {
    SeriesChart& c = makeChart(300, 200, [](SeriesChart& s) {
        s.SetRingOverlay(10, 10, 0.4f, QStringLiteral("Index"), 1);
        s.SetRingColors(Gdiplus::Color(255, 0, 0), Gdiplus::Color(255, 0, 0), Gdiplus::Color(0, 0, 0),
                        Gdiplus::Color(0, 0, 0), QStringLiteral("12"), 100);
    });
    // The ring of height 80 sits at (19, 19); its left edge is red.
    const QImage shown = windowImage(c);
    EXPECT_EQ(at(shown, 23, 19 + 40), kRedPixel);
    save(shown, QStringLiteral("chart-ring-overlay"));
    c.SetData(1);
    const QImage hidden = windowImage(c);
    EXPECT_EQ(at(hidden, 23, 19 + 40), kWhitePixel);
}

// Rendering and painting share the canvas and the dirty rectangle, so this test runs both at once
// and then checks that the result is still a complete chart.
TEST_F(ChartWindow, WorkerThreadsRenderWhileTheWindowPaints) {
    SeriesChart& c = makeChart(400, 200, [](SeriesChart& s) { s.series = sineSeries(400); });
    std::atomic<bool> stop{false};
    // The lambda uses locals by reference, so the thread must be joined before they go out of
    // scope. Keep fatal assertions out of the stretch up to join: they return early, and
    // destroying a joinable thread ends the program.
    std::thread worker([&] {
        for (int i = 0; i < 200 && !stop; ++i) {
            CRect plot;
            c.GetPlotRect(&plot);
            c.SetDirtyRect(plot);
            c.Render();
        }
    });
    for (int i = 0; i < 20; ++i) {
        (void)windowImage(c);
        processEvents();
    }
    stop = true;
    worker.join();
    const QImage window = windowImage(c);
    // The curve crosses every column, so finding its colour anywhere in column 200 is enough.
    bool blue = false;
    for (int y = 9; y < 180 && !blue; ++y)
        blue = at(window, 200, y) == kBluePixel;
    EXPECT_TRUE(blue);
}

// The chart object outlives its window, so destruction has to reset everything that is made once.
// If the old toggle were still remembered, the second CreateModeToggle would do nothing.
TEST_F(ChartWindow, DestroyReleasesTheCanvasAndAllowsANewWindow) {
    SeriesChart& c = makeChart(200, 100);
    c.CreateModeToggle(3, 0, 0, 0);
    ASSERT_NE(c.GetCanvas(), nullptr);
    c.DestroyWindow();
    EXPECT_EQ(c.GetCanvas(), nullptr);
    EXPECT_TRUE(c.Create(QString(), "Chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 100));
    c.CreateModeToggle(3, 0, 0, 0);
    EXPECT_NE(c.GetDlgItem(ID_KVRCHART_MODE_TOGGLE), nullptr);
    EXPECT_NE(c.GetCanvas(), nullptr);
}

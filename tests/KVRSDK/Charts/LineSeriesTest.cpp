// The line series: point positions with and without slot counts, the value
// scale, both hit tests, the cursor and marks, the band outline, and sampled
// pixels of the line, the cursor band, the band fill and a dash gap.
#include "KVRSDK/Charts/KVRLine.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>

using namespace Gdiplus;

namespace {

// A plot of 400 × 200 at (20, 10); marker size 5, so the points lie on
// 390 pixels from x = 25.
const CRect kPlot(20, 10, 420, 210);

// Builds the series most tests start from: red, 2 wide, no smoothing, scale 10000. On kPlot a
// value v then stands at y = 210 - 200 * v / 10000, so 5000 lies at 110. The default slot count of
// -1 spreads the points over the whole width.
std::unique_ptr<CKVRLine> lineWith(std::vector<DWORD> values, int slotCount = -1) {
    auto line = std::make_unique<CKVRLine>(QStringLiteral("A"), Color(255, 0, 0), 2.0f, FALSE, FALSE,
                                           SmoothingModeNone, FALSE);
    line->SetScale(10000);
    for (DWORD v : values)
        line->AddValue(v, QStringLiteral("v%1").arg(v), slotCount);
    return line;
}

// A white canvas of the plot's size plus its offsets.
struct Canvas {
    Canvas() : bitmap(440, 230) {
        Graphics g(&bitmap);
        SolidBrush white(Color(255, 255, 255));
        g.FillRectangle(&white, 0, 0, 440, 230);
    }
    // The alpha byte is masked off so that a pixel compares directly with a plain 0xRRGGBB value.
    QRgb at(int x, int y) const { return bitmap.qimage().pixel(x, y) & 0xFFFFFF; }
    Bitmap bitmap;
};

} // namespace

TEST(LineSeries, PointPositions) {
    struct Case {
        const char* name;
        int count;
        int slotCount;
        int index;
        float x;
    };
    // The gap between points is 390 / (n - 1), n being the larger of value count and slot count:
    // 390 / 4 = 97.5 for five values, 390 / 21 for five in 22 slots, 390 / 29 for thirty. With n =
    // 1 there is no gap to divide by, and the point stands at 20 + 390 / 2 = 215.
    const Case cases[] = {
        {"a single value stands in the middle", 1, -1, 0, 20 + 195.0f},
        {"two values at both margins", 2, -1, 1, 20 + 5 + 390.0f},
        {"five values over the width", 5, -1, 2, 25 + 2 * 97.5f},
        {"five values in the first five of 22 slots", 5, 22, 4, 25 + 4 * 390.0f / 21},
        {"thirty values over a slot count of 22 spread", 30, 22, 29, 25 + 390.0f},
        {"one value in one slot stands in the middle", 1, 1, 0, 20 + 195.0f},
        {"one value in two slots stands at the left", 1, 2, 0, 25.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto line = lineWith(std::vector<DWORD>(c.count, 5000), c.slotCount);
        EXPECT_NEAR(line->PointAt(kPlot, c.index).X, c.x, 0.01f);
    }
}

TEST(LineSeries, ValueHeightsByScale) {
    struct Case {
        int scale;
        DWORD value;
        float y;
    };
    // Scale 100 would make the factor 0; it counts as 10000.
    const Case cases[] = {
        {10000, 0, 210}, {10000, 10000, 10}, {20000, 10000, 110}, {20000, 0, 210}, {100, 10000, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // The scale is changed after the values are added, so heights must follow the scale in
        // force when PointAt is called.
        auto line = lineWith({0, c.value});
        line->SetScale(c.scale);
        EXPECT_NEAR(line->PointAt(kPlot, 1).Y, c.y, 0.01f);
    }
    // The range is given in percent, the values in hundredths: 26 to 49 means 2600 to 4900, a span
    // of 2300. The value 3000 lies 400 above its bottom, which is 34.8 of the 200 pixels, so y is
    // about 175.2.
    auto zoomed = lineWith({3000, 4000});
    zoomed->SetValueRange(26, 49);
    EXPECT_NEAR(zoomed->PointAt(kPlot, 0).Y, 210 - 400 * 200.0f / 2300, 0.01f);
}

TEST(LineSeries, HitTests) {
    struct Case {
        int count;
        int x;
        int cursor; // positions over the whole width
        int hover;  // positions inside the margins
    };
    // Five values: cursor positions 20, 120, 220, 320, 420; hover positions 20, 117.5, 215,
    // 312.5, 410 (the hover test narrows the spacing by the margins but starts at the left edge).
    const Case cases[] = {{0, 100, -1, -1}, {1, 400, 0, 0}, {5, 20, 0, 0},  {5, 70, 0, 1},
                          {5, 71, 1, 1},    {5, 318, 3, 3}, {5, 419, 4, 4}, {5, 370, 3, 4}};
    // The nearest position wins and a tie goes to the left: x 70 is midway between cursor
    // positions 20 and 120 and gives 0, while 71 gives 1. The hover midpoint is already at 68.75,
    // so x 70 gives 1 there.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " values at x " << c.x);
        auto line = lineWith(std::vector<DWORD>(c.count, 5000));
        EXPECT_EQ(line->HitTestCursor(kPlot, c.x), c.cursor);
        EXPECT_EQ(line->HitTestHover(kPlot, c.x), c.hover);
        // Both hit tests also store what they return, and Draw later works from these stored
        // indices.
        EXPECT_EQ(line->CursorIndex(), c.cursor);
        EXPECT_EQ(line->HoverIndex(), c.hover);
    }
}

TEST(LineSeries, CursorIndexAndMarks) {
    auto line = lineWith({1000, 2000, 3000});
    line->SetCursorIndex(2);
    EXPECT_EQ(line->CursorIndex(), 2);
    line->SetCursorIndex(3);
    EXPECT_EQ(line->CursorIndex(), 2) << "beyond the last value the cursor stays";
    // Unlike 3, the index -1 is accepted: it takes the cursor away.
    line->SetCursorIndex(-1);
    EXPECT_EQ(line->CursorIndex(), -1);

    line->MarkLast();
    // Marking the same value again must not add a second entry. Marks are zero-based indices, so 2
    // means the third value.
    line->MarkLast();
    EXPECT_EQ(line->Marks(), std::vector<DWORD>{2});
    line->AddValue(4000, QString(), -1);
    line->MarkLast();
    EXPECT_EQ(line->Marks(), (std::vector<DWORD>{2, 3}));
    CKVRLine empty(QStringLiteral("E"));
    empty.MarkLast();
    EXPECT_TRUE(empty.Marks().empty());

    // Value and label are removed together, which keeps the two lists the same length.
    line->RemoveLast();
    EXPECT_EQ(line->Values().size(), 3u);
    EXPECT_EQ(line->Labels().size(), 3u);
    line->Reset();
    EXPECT_TRUE(line->Values().empty());
    EXPECT_EQ(line->Scale(), 100);
    EXPECT_EQ(line->Colour().GetValue(), Color(0, 0, 0, 0).GetValue());
}

TEST(LineSeries, BandOutline) {
    auto upper = lineWith({8000, 6000, 8000});
    auto lower = lineWith({2000, 4000, 2000});
    // Step 195: x at 25, 220, 415; y of 8000 at 50, 6000 at 90, 4000 at 130, 2000 at 170.
    const std::vector<PointF> outline = upper->BandOutline(*lower, kPlot);
    // The outline follows the upper series to the right and the lower one back to the left, so it
    // closes without crossing itself. Each end gets an extra point 390 pixels further out at the
    // height of the end value: 25 - 390 = -365 and 415 + 390 = 805.
    const std::vector<PointF> expected = {{-365, 50}, {25, 50},   {220, 90},  {415, 50}, {805, 50},
                                          {805, 170}, {415, 170}, {220, 130}, {25, 170}, {-365, 170}};
    ASSERT_EQ(outline.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(outline[i].X, expected[i].X, 0.01f) << i;
        EXPECT_NEAR(outline[i].Y, expected[i].Y, 0.01f) << i;
    }
    // Three points of each series and the two extra ones on the left make 8.
    auto slotted = lineWith({8000, 6000, 8000}, 10);
    EXPECT_EQ(slotted->BandOutline(*lower, kPlot).size(), 8u) << "no extra points on the right with slots";
}

TEST(LineSeries, PixelsOfTheLineTheCursorTheBandAndTheDashes) {
    {
        Canvas canvas;
        Graphics g(&canvas.bitmap);
        auto line = lineWith({5000, 5000, 5000});
        // The cursor stands at x 220. The band is sampled at y 50, far above the line at 110, so
        // the line cannot colour that pixel.
        line->SetCursorIndex(1);
        line->Draw(&g, kPlot.left, kPlot.top, kPlot.right, kPlot.bottom, nullptr);
        EXPECT_EQ(canvas.at(100, 110), 0xFF0000u) << "the line at mid height";
        EXPECT_EQ(canvas.at(100, 115), 0xFFFFFFu) << "the background beside it";
        const QRgb band = canvas.at(222, 50);
        EXPECT_NE(band, 0xFFFFFFu) << "the cursor band";
        EXPECT_GT(qRed(band), qBlue(band));
    }
    {
        Canvas canvas;
        Graphics g(&canvas.bitmap);
        auto upper = lineWith({8000, 8000, 8000});
        auto lower = lineWith({2000, 2000, 2000});
        upper->SetLook(Color(0, 0, 255), 1.0f, FALSE, FALSE, SmoothingModeNone, FALSE);
        // The pair lies at y 50 and y 170. The fill takes the colour of the series DrawBand is
        // called on, blue, although the lower series is red.
        upper->DrawBand(lower.get(), &g, kPlot.left, kPlot.top, kPlot.right, kPlot.bottom, nullptr);
        EXPECT_EQ(canvas.at(220, 110), 0x0000FFu) << "filled between the pair";
        EXPECT_EQ(canvas.at(220, 30), 0xFFFFFFu) << "nothing above the upper series";
    }
    {
        Canvas canvas;
        Graphics g(&canvas.bitmap);
        auto dashed = lineWith({5000, 5000});
        dashed->SetLook(Color(0, 0, 0), 1.0f, FALSE, FALSE, SmoothingModeNone, TRUE);
        dashed->Draw(&g, kPlot.left, kPlot.top, kPlot.right, kPlot.bottom, nullptr);
        // Dashes of 10 and gaps of 4 from x = 25 (round caps reach half a pixel into the gap).
        EXPECT_EQ(canvas.at(30, 110), 0x000000u);
        // The first dash runs from x 25 to 35, the gap to 39 and the second dash to 49.
        EXPECT_EQ(canvas.at(37, 110), 0xFFFFFFu) << "the first gap";
        EXPECT_EQ(canvas.at(44, 110), 0x000000u);
    }
}

TEST(LineSeries, AHiddenSeriesKeepsItsCursorAndHover) {
    struct Case {
        bool labelNearPoint;
        bool label;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.labelNearPoint);
        Canvas canvas;
        Graphics g(&canvas.bitmap);
        auto line = lineWith({5000, 5000, 5000});
        // Hiding removes only the line itself. The cursor at x 25 and the hover line at x 220 are
        // sampled at y 150, away from the line's height of 110.
        line->SetHidden(1);
        line->SetCursorIndex(0);
        line->SetHoverIndex(1);
        line->SetLabelNearPoint(c.labelNearPoint);
        line->Draw(&g, kPlot.left, kPlot.top, kPlot.right, kPlot.bottom, nullptr);
        EXPECT_EQ(canvas.at(100, 110), 0xFFFFFFu) << "no line";
        EXPECT_NE(canvas.at(25, 150), 0xFFFFFFu) << "the cursor band";
        EXPECT_EQ(canvas.at(220, 150), 0x000000u) << "the hover line";
        // The scan starts at x 226, right of the hover line at 220, so that line cannot pass for
        // text.
        bool text = false;
        for (int y = 15; y < 30; ++y)
            for (int x = 226; x < 250; ++x)
                text = text || canvas.at(x, y) != 0xFFFFFFu;
        EXPECT_EQ(text, c.label) << "the hover label at the top";
    }
}

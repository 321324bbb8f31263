/*
 * Draws single shapes onto small bitmaps and reads back chosen pixels to see where fill, outline
 * and background ended up. Each test builds its own Canvas, transparent unless a background is
 * passed, hands its graphics to one drawing function and compares colours through at(). Sample
 * points mostly keep clear of the edges, so that smoothing does not decide the result. Some tests
 * also check what the function does to the state of the caller's graphics, such as its smoothing
 * mode or transform, and that a null graphics is accepted.
 */
#include "KVRSDK/DrawShapes.h"

#include "tests/KVRSDK/DrawingHelpers/DrawingTestSupport.h"

#include "platform/gfx/Matrix.h"

#include <gtest/gtest.h>

namespace {

using namespace Gdiplus;
using kvrtest::Canvas;
using kvrtest::kBlue;
using kvrtest::kClear;
using kvrtest::kRed;

TEST(DrawRoundRect, SquareCornersMakeAPlainRectangleAndRoundOnesCutTheCorners) {
    SolidBrush red{Color(kRed)};
    const struct {
        BOOL round;
        ARGB cornerPixel;
    } cases[] = {{FALSE, kRed}, {TRUE, kClear}};
    // The rectangle covers x 10 to 59 and y 10 to 39, so 58 and 38 are one pixel in from the far
    // edges, while 8 and 62 lie outside. The same flag goes to all four corners.
    for (const auto& c : cases) {
        Canvas canvas(100, 60);
        EXPECT_EQ(DrawRoundRect(canvas.graphics.get(), 10, 10, 50, 30, c.round, c.round, c.round, c.round, 10,
                                nullptr, &red),
                  1);
        // Sampled one pixel inside each corner, clear of how edges are rounded.
        for (auto [x, y] : {std::pair{11, 11}, {58, 11}, {58, 38}, {11, 38}})
            EXPECT_EQ(canvas.at(x, y), c.cornerPixel) << "round " << c.round << " at " << x << "," << y;
        EXPECT_EQ(canvas.at(35, 25), kRed);
        EXPECT_EQ(canvas.at(35, 11), kRed); // the middle of each side is filled either way
        EXPECT_EQ(canvas.at(8, 25), kClear);
        EXPECT_EQ(canvas.at(62, 25), kClear);
    }
}

TEST(DrawRoundRect, RoundsOnlyTheChosenCorners) {
    Canvas canvas(100, 60);
    SolidBrush red{Color(kRed)};
    // The first and third flags round the top left and bottom right corners; the second and fourth
    // leave the other two square.
    DrawRoundRect(canvas.graphics.get(), 10, 10, 50, 30, TRUE, FALSE, TRUE, FALSE, 10, nullptr, &red);
    EXPECT_EQ(canvas.at(11, 11), kClear); // top left round
    EXPECT_EQ(canvas.at(58, 11), kRed);   // top right square
    EXPECT_EQ(canvas.at(58, 38), kClear); // bottom right round
    EXPECT_EQ(canvas.at(11, 38), kRed);   // bottom left square
}

TEST(DrawRoundRect, OutlinesWithThePenAndSkipsWhatIsMissing) {
    Canvas canvas(100, 60);
    Pen blue(Color(kBlue), 1);
    SolidBrush red{Color(kRed)};
    // With smoothing on, a one pixel line could spread over two rows and blend with the fill, and
    // the exact comparison with blue at y = 10 would fail.
    canvas.graphics->SetSmoothingMode(SmoothingModeNone);
    DrawRoundRect(canvas.graphics.get(), 10, 10, 50, 30, FALSE, FALSE, FALSE, FALSE, 4, &blue, &red);
    EXPECT_EQ(canvas.at(35, 10), kBlue); // the outline is drawn over the fill
    EXPECT_EQ(canvas.at(35, 25), kRed);
    Canvas outlineOnly(100, 60);
    DrawRoundRect(outlineOnly.graphics.get(), 10, 10, 50, 30, FALSE, FALSE, FALSE, FALSE, 4, &blue, nullptr);
    EXPECT_EQ(outlineOnly.at(35, 25), kClear);
    // The result is 0 when there is nothing to draw on, against 1 for a completed draw.
    EXPECT_EQ(DrawRoundRect(nullptr, 0, 0, 10, 10, TRUE, TRUE, TRUE, TRUE, 2, &blue, &red), 0);
}

TEST(DrawRoundRectPanel, KeepsTheSmoothingModeAndInsetsTheFill) {
    Canvas canvas(100, 60, 0xFF000000);
    // The mode is set explicitly so that the check after the call can tell whether the panel put
    // the caller's setting back.
    canvas.graphics->SetSmoothingMode(SmoothingModeHighSpeed);
    SolidBrush red{Color(kRed)};
    Pen blue(Color(kBlue), 1);
    DrawRoundRectPanel(canvas.graphics.get(), 10, 10, 50, 30, FALSE, FALSE, FALSE, FALSE, 4, &blue, &red);
    EXPECT_EQ(canvas.graphics->GetSmoothingMode(), SmoothingModeHighSpeed);
    EXPECT_EQ(canvas.at(35, 25), kRed);
    EXPECT_NE(canvas.at(35, 11), kRed); // the white highlight lies between outline and fill
    DrawRoundRectPanel(nullptr, 0, 0, 10, 10, TRUE, TRUE, TRUE, TRUE, 2, &blue, &red);
}

TEST(DrawTabShape, DrawsNothingWhenTooSmall) {
    SolidBrush red{Color(kRed)};
    const struct { float width, height; } cases[] = {{0, 30}, {60, 1}};
    for (const auto& c : cases) {
        Canvas canvas(100, 60);
        DrawTabShape(canvas.graphics.get(), 10, 10, c.width, c.height, &red, nullptr, TRUE, 20, 4);
        // Every third pixel in both directions is read, 20 rows of 34. ASSERT stops at the first
        // painted one instead of reporting hundreds.
        for (int y = 0; y < 60; y += 3)
            for (int x = 0; x < 100; x += 3)
                ASSERT_EQ(canvas.at(x, y), kClear) << x << "," << y;
    }
}

TEST(DrawTabShape, IsWideAtItsBaseAndNarrowAtItsTop) {
    SolidBrush red{Color(kRed)};
    for (BOOL flaresAtTop : {TRUE, FALSE}) {
        Canvas canvas(120, 60);
        DrawTabShape(canvas.graphics.get(), 20, 10, 80, 40, &red, nullptr, flaresAtTop, 30, 4);
        // The tab spans x 20 to 99 and y 10 to 49, so rows 11 and 48 lie just inside its two
        // edges. At x = 30, ten pixels in from the left, the wide row is filled and the narrow row
        // is not. The flag decides which of them is on top.
        const int base = flaresAtTop ? 11 : 48;   // the row along the edge the tab stands on
        const int narrow = flaresAtTop ? 48 : 11; // the far row
        EXPECT_EQ(canvas.at(60, 30), kRed);
        EXPECT_EQ(canvas.at(30, base), kRed) << flaresAtTop;
        EXPECT_EQ(canvas.at(30, narrow), kClear) << flaresAtTop; // the slanted side is further in
        EXPECT_EQ(canvas.at(60, narrow), kRed) << flaresAtTop;
    }
}

TEST(DrawInsetFrame, FramesTheRectangleTwoPixelsOutsideOnWhite) {
    Canvas canvas(80, 50, 0xFF000000);
    // CRect takes left, top, right and bottom, not a width and height, so the frame's outer lines
    // are expected at y = 8 and y = 42.
    DrawInsetFrame(canvas.graphics.get(), CRect(10, 10, 60, 40));
    EXPECT_EQ(canvas.at(35, 25), 0xFFFFFFFFu);   // white inside
    EXPECT_EQ(canvas.at(35, 8), 0xFF808080u);    // the dark top line at y - 2
    EXPECT_EQ(canvas.at(35, 3), 0xFF000000u);    // nothing further out
    // The mask drops the alpha byte. The black background is opaque, so an unmasked value would
    // differ from zero even where nothing was drawn.
    EXPECT_NE(canvas.at(35, 42) & 0xFFFFFF, 0u); // the light bottom edge
}

TEST(DrawStarRating, FillsTheFirstStarsInTheOnColourAndResetsTheTransform) {
    // The sizes follow from five stars and four gaps filling the width of 100: 5 x 17.6 + 4 x 3 =
    // 100, and compact 5 x 19.6 + 4 x 0.5 = 100.
    const struct {
        BOOL compact;
        float size;
        float gap;
    } cases[] = {{FALSE, 17.6f, 3.0f}, {TRUE, 19.6f, 0.5f}};
    for (const auto& c : cases) {
        Canvas canvas(120, 40);
        canvas.graphics->TranslateTransform(1, 1); // a transform of the caller's is not kept
        DrawStarRating(canvas.graphics.get(), RectF(0, 0, 100, 30), 5, 3, Color(kRed), Color(kBlue),
                       c.compact);
        Matrix after;
        canvas.graphics->GetTransform(&after);
        EXPECT_TRUE(after.IsIdentity());
        const float centreY = 30 - c.size / 2; // the stars sit on the bottom edge
        for (int j = 0; j < 5; ++j) {
            // Star 1 of the wide layout has its centre at 8.8 + 20.6 = 29.4, which is cut to 29
            // and moved on to pixel 30, close enough to the middle to be plain fill.
            const int centreX = static_cast<int>(c.size / 2 + static_cast<float>(j) * (c.size + c.gap)) + 1;
            EXPECT_EQ(canvas.at(centreX, static_cast<int>(centreY) + 1), j < 3 ? kRed : kBlue)
                << "compact " << c.compact << " star " << j;
        }
        EXPECT_EQ(canvas.at(50, 2), kClear); // above the stars
    }
    // Without stars the caller's transform is reset all the same.
    Canvas canvas(20, 20);
    canvas.graphics->TranslateTransform(1, 1);
    DrawStarRating(canvas.graphics.get(), RectF(0, 0, 100, 30), 0, 0, Color(kRed), Color(kBlue), FALSE);
    Matrix after;
    canvas.graphics->GetTransform(&after);
    EXPECT_TRUE(after.IsIdentity());
    DrawStarRating(nullptr, RectF(0, 0, 100, 30), 5, 3, Color(kRed), Color(kBlue), FALSE);
}

} // namespace

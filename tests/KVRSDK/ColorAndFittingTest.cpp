/*
 * Checks the rectangle fitting and colour arithmetic against tables of hand-worked results,
 * without a window or a bitmap. The fitting functions write a centred rectangle through an output
 * pointer, and the fill variant also returns the scale it used. The colour functions return a new
 * colour, and their halfway cases depend on the rounding of MulDiv, which has its own table at the
 * end.
 */
#include "KVRSDK/ColorMath.h"
#include "KVRSDK/RectFitting.h"

#include <gtest/gtest.h>

namespace {

using Gdiplus::Color;
using Gdiplus::RectF;

enum class Fit { Inside, ToHeight, ToFill };

// Inside takes the smaller of the two side ratios, capped at 1. ToHeight has no cap: 50 x 20 in a
// 100 box would be 250 wide at full height, so the width limits it to 100 x 40, centred at y = 30.
// ToFill takes the larger ratio and lets the source overhang: 400 x 200 is scaled by 0.5 to 200 x
// 100 and starts at x = -50.
TEST(RectFitting, FitsTheSourceIntoTheBoxCentred) {
    const struct {
        Fit fit;
        RectF box;
        float sourceWidth, sourceHeight;
        RectF expected;
    } cases[] = {
        {Fit::Inside, {0, 0, 100, 100}, 400, 200, {0, 25, 100, 50}},
        {Fit::Inside, {0, 0, 100, 100}, 50, 20, {25, 40, 50, 20}}, // never enlarged
        {Fit::Inside, {0, 0, 100, 100}, 200, 400, {25, 0, 50, 100}},
        {Fit::Inside, {10, 20, 100, 50}, 300, 100, {10, 28.333334f, 100, 33.333332f}},
        {Fit::ToHeight, {0, 0, 100, 100}, 50, 20, {0, 30, 100, 40}}, // enlarged to the width
        {Fit::ToHeight, {0, 0, 100, 100}, 20, 50, {30, 0, 40, 100}},
        {Fit::ToHeight, {5, 5, 100, 100}, 400, 200, {5, 30, 100, 50}},
        {Fit::ToFill, {0, 0, 100, 100}, 400, 200, {-50, 0, 200, 100}},
        {Fit::ToFill, {0, 0, 100, 100}, 200, 400, {0, -50, 100, 200}},
        {Fit::ToFill, {0, 0, 200, 100}, 50, 50, {0, -50, 200, 200}},
    };
    for (const auto& c : cases) {
        // Starts from values no case expects as a size, so a rectangle left unwritten fails the
        // comparison.
        RectF out(-1, -1, -1, -1);
        const RectF& b = c.box;
        switch (c.fit) {
        case Fit::Inside:
            FitRectInside(b.X, b.Y, b.Width, b.Height, c.sourceWidth, c.sourceHeight, &out);
            break;
        case Fit::ToHeight:
            FitRectToHeight(b.X, b.Y, b.Width, b.Height, c.sourceWidth, c.sourceHeight, &out);
            break;
        case Fit::ToFill:
            FitRectToFill(b.X, b.Y, b.Width, b.Height, c.sourceWidth, c.sourceHeight, &out);
            break;
        }
        const std::string what = std::to_string(static_cast<int>(c.fit)) + " " +
                                 std::to_string(c.sourceWidth) + "x" + std::to_string(c.sourceHeight);
        EXPECT_FLOAT_EQ(out.X, c.expected.X) << what;
        EXPECT_FLOAT_EQ(out.Y, c.expected.Y) << what;
        EXPECT_FLOAT_EQ(out.Width, c.expected.Width) << what;
        EXPECT_FLOAT_EQ(out.Height, c.expected.Height) << what;
    }
}

TEST(RectFitting, FillReturnsItsScale) {
    RectF out;
    EXPECT_FLOAT_EQ(FitRectToFill(0, 0, 100, 100, 400, 200, &out), 0.5f);
    // The larger ratio wins: 200 / 50 is 4, while 100 / 50 is only 2.
    EXPECT_FLOAT_EQ(FitRectToFill(0, 0, 200, 100, 50, 50, &out), 4.0f);
}

// Components are in the order alpha, red, green, blue, and comparing the packed values checks
// alpha along with the rest. Grey is the plain mean in integer division, so (1 + 1 + 0) / 3 gives
// 0.
TEST(ColorMath, ChangesRedGreenAndBlueAndKeepsAlpha) {
    const struct {
        const char* name;
        Color result;
        Color expected;
    } cases[] = {
        {"lighten fully gives white", LightenColor(255, Color(128, 10, 200, 30)), Color(128, 255, 255, 255)},
        {"lighten by nothing", LightenColor(0, Color(128, 10, 200, 30)), Color(128, 10, 200, 30)},
        // 100 + MulDiv(155, 128, 255) = 100 + round(77.8) = 178
        {"lighten half", LightenColor(128, Color(255, 100, 0, 255)), Color(255, 178, 128, 255)},
        {"darken fully gives black", DarkenColor(255, Color(77, 10, 200, 30)), Color(77, 0, 0, 0)},
        {"darken by nothing", DarkenColor(0, Color(77, 10, 200, 30)), Color(77, 10, 200, 30)},
        // MulDiv(200, 127, 255) = round(99.6) = 100
        {"darken half", DarkenColor(128, Color(255, 200, 1, 255)), Color(255, 100, 0, 127)},
        {"alpha replaced", SetColorAlpha(40, Color(200, 1, 2, 3)), Color(40, 1, 2, 3)},
        {"grey of red", GrayColor(Color(255, 255, 0, 0)), Color(255, 85, 85, 85)},
        {"grey truncates", GrayColor(Color(9, 1, 1, 0)), Color(9, 0, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result.GetValue(), c.expected.GetValue()) << c.name;
}

// 5 * 3 / 2 is 7.5 and gives 8, and -0.5 gives -1. A zero divisor also yields -1, so that result
// alone does not tell a caller that the division failed.
TEST(ColorMath, MulDivRoundsHalvesAwayFromZero) {
    const struct {
        int a, b, c, expected;
    } cases[] = {{1, 1, 2, 1}, {-1, 1, 2, -1}, {5, 3, 2, 8}, {7, 1, 3, 2}, {8, 1, 3, 3}, {1, 1, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

} // namespace

/*
 * Checks the fractal picture from its parts up to finished pixels: the colour table, the constant
 * derived from a score, the mapping of pixels to the plane, and the handling of unusable targets
 * and of a stop flag. The rendering tests compare pictures with one another or with a preset pixel
 * value, so there are no stored reference images to renew when the colours change.
 */
#include "KVRSDK/Numkit/FractalImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t kKeyColour = 0x010101;

TEST(FractalImage, Palette) {
    const auto palette = FractalPalette(0x00332211);
    struct Case {
        int entry;
        uint32_t rgb;
    };
    // Entry 17 is entry 16 plus the steps 71, 19 and 23: 100 + 71 = 171 (0xAB), 100 + 19 = 119
    // (0x77) and 100 + 23 = 123 (0x7B).
    const Case cases[] = {
        {0, 0x000000},  {1, 0x0000C8},  {2, 0x112233},  // key colour: low byte is red
        {3, 0x0000FF},  {15, 0xFFFFFF}, {16, 0x646464}, // 255 + step overflows to 100
        {17, 0xAB777B}, {18, 0xF28A92},                 // 171+71 = 242, 119+19, 123+23
    };
    for (const Case& c : cases)
        EXPECT_EQ(palette[c.entry], c.rgb) << "entry " << c.entry;
}

TEST(FractalImage, ParameterWalk) {
    const FractalConstant zero = FractalConstantForScore(0);
    EXPECT_NEAR(zero.real, 0.255, 1e-12);
    EXPECT_NEAR(zero.imaginary, 0.0455, 1e-12);
    // From score 100 on the walk is cut at 70 steps.
    const FractalConstant full = FractalConstantForScore(100);
    const FractalConstant beyond = FractalConstantForScore(1000);
    EXPECT_EQ(full.real, beyond.real);
    EXPECT_EQ(full.imaginary, beyond.imaginary);
    EXPECT_GT(full.real, FractalConstantForScore(50).real);
}

TEST(FractalImage, PlaneSpansMinusToPlusOneAndAHalf) {
    // Odd sizes put a pixel exactly on the centre: index 1 of 3 and index 200 of 401 both map to
    // 0, which an even size would miss.
    std::vector<uint32_t> small(3 * 3), large(401 * 401);
    RenderFractalImage(40, small.data(), 3, 3, kKeyColour);
    RenderFractalImage(40, large.data(), 401, 401, kKeyColour);
    EXPECT_EQ(small[4], large[200 * 401 + 200]); // centre z = 0
    EXPECT_EQ(small[0], large[0]);               // (-1.5, -1.5)
    EXPECT_EQ(small[8], large[401 * 401 - 1]);   // (1.5, 1.5)
    EXPECT_EQ(small[2], large[400]);             // (1.5, -1.5)
    EXPECT_NE(large[0], 0u) << "the corners escape at once";
}

TEST(FractalImage, NullOrEmptyTargetsAreIgnored) {
    RenderFractalImage(50, nullptr, 400, 400, kKeyColour);
    uint32_t pixel = 7;
    RenderFractalImage(50, &pixel, 0, 1, kKeyColour);
    EXPECT_EQ(pixel, 7u);
    RenderFractalImage(50, &pixel, 1, 1, kKeyColour); // a one-pixel picture does not divide by zero
    EXPECT_NE(pixel, 7u);
}

} // namespace

TEST(FractalImage, ASetStopFlagLeavesTheRestUnwritten) {
    std::vector<uint32_t> pixels(20 * 20, 0xDEADBEEFu);
    std::atomic<bool> stop{true};
    RenderFractalImage(50, pixels.data(), 20, 20, kKeyColour, &stop);
    EXPECT_EQ(pixels.front(), 0xDEADBEEFu);
    EXPECT_EQ(pixels.back(), 0xDEADBEEFu);
    stop = false;
    std::vector<uint32_t> plain(20 * 20);
    RenderFractalImage(50, pixels.data(), 20, 20, kKeyColour, &stop);
    RenderFractalImage(50, plain.data(), 20, 20, kKeyColour);
    // The buffers started with different contents, so equality also shows that both calls wrote
    // every pixel.
    EXPECT_EQ(pixels, plain);
}

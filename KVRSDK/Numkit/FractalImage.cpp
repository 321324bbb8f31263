/*
 * Colours each pixel by the number of steps z = z * z + c needs to leave the circle of radius 10,
 * z starting at the pixel's place in the square from -1.5 to 1.5. RenderFractalImage derives the
 * palette and the constant c once per picture, then uses the count from escapeIteration directly
 * as the palette index.
 */
#include "KVRSDK/Numkit/FractalImage.h"

#include <cstddef>

namespace {

// Also the highest index of the 256-entry palette, so a larger limit would let escapeIteration
// return an index past its end.
constexpr int kMaxIterations = 255;
constexpr double kEscapeRadiusSquared = 100;
constexpr int kMaxWalkSteps = 70;

uint32_t rgb(uint32_t red, uint32_t green, uint32_t blue) {
    return (red << 16) | (green << 8) | blue;
}

uint32_t nextChannel(uint32_t value, uint32_t step) {
    // A channel that would pass 255 restarts at 100: 200 + 71 gives 100, not 271.
    const uint32_t next = value + step;
    return next > 255 ? 100 : next;
}

// One range of the walk counter with the increments it sets; the constants
// are single precision widened to double.
struct WalkStep {
    double low;
    double high;
    float real;
    float imaginary;
};

// Both bounds are exclusive, so a counter that matches no row keeps the increments set before.
constexpr WalkStep kWalkSteps[] = {
    {10, 17, 0.001f, 0.00035f}, {17, 24, 0.00045f, 0.0003f}, {24, 31, 0.008f, 0.003f},
    {31, 38, 0.01f, 0.0025f},   {38, 45, 0.015f, 0.0025f},   {45, 52, 0.014f, 0.0022f},
    {52, 59, 0.02f, 0.006f},
};

double axisStep(int size) {
    // A row of size pixels has size - 1 gaps, so the last pixel lands on +1.5; 301 pixels give a
    // step of 0.01.
    return size > 1 ? 3.0 / (size - 1) : 0.0;
}

// Returns 0 for a point still inside after 255 steps, which gives it palette entry 0, black. The
// starting point itself is not tested, so an escaping point returns at least 1.
int escapeIteration(double zr, double zi, const FractalConstant& c) {
    int escape = 0;
    double r2 = 0;
    for (int n = 0; r2 <= kEscapeRadiusSquared && n < kMaxIterations;) {
        const double nextReal = zr * zr - zi * zi + c.real;
        zi = 2 * zr * zi + c.imaginary;
        zr = nextReal;
        r2 = zr * zr + zi * zi;
        ++n;
        if (r2 > kEscapeRadiusSquared)
            escape = n;
    }
    return escape;
}

} // namespace

std::array<uint32_t, 256> FractalPalette(uint32_t keyColour) {
    std::array<uint32_t, 256> palette{};
    const uint32_t fixed[16][3] = {{0, 0, 0},     {0, 0, 200},   {0, 0, 0},       {0, 0, 255},
                                   {0, 155, 0},   {0, 255, 0},   {200, 0, 0},     {255, 0, 0},
                                   {200, 200, 0}, {255, 255, 0}, {0, 155, 155},   {0, 255, 255},
                                   {200, 0, 200}, {255, 0, 255}, {100, 255, 100}, {255, 255, 255}};
    uint32_t red = 0, green = 0, blue = 0;
    for (int i = 0; i < 256; ++i) {
        if (i == 2) {
            red = keyColour & 0xFF;
            green = (keyColour >> 8) & 0xFF;
            blue = (keyColour >> 16) & 0xFF;
        } else if (i < 16) {
            red = fixed[i][0];
            green = fixed[i][1];
            blue = fixed[i][2];
        } else {
            // Each entry builds on the one before: after white at 15, entry 16 is (100, 100, 100)
            // and entry 17 is (171, 119, 123).
            red = nextChannel(red, 71);
            green = nextChannel(green, 19);
            blue = nextChannel(blue, 23);
        }
        palette[i] = rgb(red, green, blue);
    }
    return palette;
}

FractalConstant FractalConstantForScore(double score) {
    const double limit = 0.53 * score + 4;
    FractalConstant c{0.24, 0.05};
    double t = 2;
    double dr = 0.005;
    double di = 0.0015;
    // Score 0 has limit 4, passed after three steps at t = 4.235, giving c = (0.255, 0.0455).
    // Scores from about 93.3 up use all 70 steps and so share one constant.
    for (int step = 0; step < kMaxWalkSteps; ++step) {
        for (const WalkStep& range : kWalkSteps) {
            if (t > range.low && t < range.high) {
                dr = range.real;
                di = range.imaginary;
            }
        }
        c.real += dr;
        c.imaginary -= di;
        t += 0.745;
        if (t > limit)
            break;
    }
    return c;
}

void RenderFractalImage(double score, uint32_t* pixels, int width, int height, uint32_t keyColour,
                        const std::atomic<bool>* stop) {
    if (pixels == nullptr || width < 1 || height < 1)
        return;
    const std::array<uint32_t, 256> palette = FractalPalette(keyColour);
    const FractalConstant c = FractalConstantForScore(score);
    const double stepX = axisStep(width);
    const double stepY = axisStep(height);
    for (int y = 0; y < height; ++y) {
        // Relaxed order is enough because the flag only ends the loop and no other data is read on
        // the strength of it.
        if (stop && stop->load(std::memory_order_relaxed))
            return;
        const double zi = y * stepY - 1.5;
        uint32_t* row = pixels + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x)
            row[x] = palette[escapeIteration(x * stepX - 1.5, zi, c)];
    }
}

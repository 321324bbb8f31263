/*
 * Builds palettes either by evaluating a gradient at evenly spaced points or by filling five ramps
 * side by side. For the gradient, the stop positions are settled first; then each point finds the
 * segment around it and mixes that segment's two colours channel by channel, dropping alpha.
 */
#include "KVRSDK/Numkit/ColourPalettes.h"

#include <algorithm>

namespace {

uint32_t channel(uint32_t argb, int shift) {
    return (argb >> shift) & 0xFF;
}

uint32_t mixChannel(uint32_t from, uint32_t to, double fraction) {
    // The cast to double keeps a falling channel from wrapping round in unsigned arithmetic: 200
    // to 100 at 0.25 gives 175. The 0.5 added below makes the truncating cast round to nearest.
    const double value = from + (static_cast<double>(to) - from) * fraction;
    return static_cast<uint32_t>(std::clamp(value + 0.5, 0.0, 255.0));
}

uint32_t mix(uint32_t fromArgb, uint32_t toArgb, double fraction) {
    return MakeColorRef(mixChannel(channel(fromArgb, 16), channel(toArgb, 16), fraction),
                        mixChannel(channel(fromArgb, 8), channel(toArgb, 8), fraction),
                        mixChannel(channel(fromArgb, 0), channel(toArgb, 0), fraction));
}

std::vector<float> evenPositions(int stopCount) {
    std::vector<float> positions(stopCount, 0.0f);
    if (stopCount < 2)
        return positions;
    const float step = 1.0f / static_cast<float>(stopCount - 1);
    for (int k = 0; k < stopCount; ++k)
        positions[k] = static_cast<float>(k) * step;
    return positions;
}

uint32_t colourAt(double t, const uint32_t* colours, const std::vector<float>& positions) {
    const int last = static_cast<int>(positions.size()) - 1;
    if (t <= positions[0])
        return mix(colours[0], colours[0], 0);
    // Positions are expected in ascending order. Two stops at the same position make a hard edge:
    // a point on it takes the earlier colour, and points beyond it start from the later one.
    for (int k = 0; k < last; ++k) {
        if (t <= positions[k + 1]) {
            const double span = positions[k + 1] - positions[k];
            return span > 0 ? mix(colours[k], colours[k + 1], (t - positions[k]) / span)
                            : mix(colours[k + 1], colours[k + 1], 0);
        }
    }
    // Points past the last stop take its colour, also when rounding in evenPositions leaves that
    // stop just below 1.
    return mix(colours[last], colours[last], 0);
}

} // namespace

std::vector<uint32_t> GradientPalette(const uint32_t* stopColours, int stopCount,
                                      const float* stopPositions) {
    if (stopColours == nullptr || stopCount < 1)
        return {};
    const std::vector<float> positions = stopPositions != nullptr
                                             ? std::vector<float>(stopPositions, stopPositions + stopCount)
                                             : evenPositions(stopCount);
    std::vector<uint32_t> palette(kStripPaletteSize);
    for (int x = 0; x < kStripPaletteSize; ++x)
        palette[x] = colourAt(static_cast<double>(x) / (kStripPaletteSize - 1), stopColours, positions);
    return palette;
}

std::vector<uint32_t> FiveRampPalette() {
    std::vector<uint32_t> palette(kStripPaletteSize);
    // Neighbouring ramps meet in the same colour, so entries 255 and 256 are both cyan.
    for (uint32_t f = 0; f < 256; ++f) {
        palette[f] = MakeColorRef(0, f, 255);
        palette[256 + f] = MakeColorRef(0, 255, 255 - f);
        palette[512 + f] = MakeColorRef(f, 255, 0);
        palette[768 + f] = MakeColorRef(255, 255 - f, 0);
        palette[1024 + f] = MakeColorRef(255 - f, 0, 0);
    }
    return palette;
}

// The 1280-colour palettes of the colour strips, as COLORREF values (red in
// the low byte, then green, then blue): sampled from a linear gradient through
// colour stops, or built from five fixed ramps.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr int kStripPaletteSize = 1280;

// COLORREF from red, green and blue.
constexpr uint32_t MakeColorRef(uint32_t red, uint32_t green, uint32_t blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

// The palette of a horizontal linear gradient 1280 pixels wide through the
// stops (ARGB colours) at the given positions in 0..1, or spread evenly when
// positions is null: entry x is the gradient's colour at x / 1279, each
// channel interpolated linearly between the two stops around it and rounded.
// Empty for null colours or a stop count below 1; a single stop fills the
// palette with its colour.
std::vector<uint32_t> GradientPalette(const uint32_t* stopColours, int stopCount, const float* stopPositions);

// Five ramps of 256 entries: blue to cyan, cyan to green, green to yellow,
// yellow to red and red to black.
std::vector<uint32_t> FiveRampPalette();

// The brain map's colours: the 1280-colour palette indexed by map value
// (black at 0 through red, yellow, green and cyan to blue at 1279) and the
// tint that mixes a grey brain picture with the palette colours of two maps.
#pragma once

#include "platform/gfx/Gdiplus.h"

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int kBrainPaletteSize = 1280;

// Opaque ARGB values; entry k is the five-ramp strip palette's entry 1279 - k.
using BrainPalette = std::array<uint32_t, kBrainPaletteSize>;
const BrainPalette& BrainMapPalette();
// The palette colour of a map value (taken modulo 1280).
inline uint32_t BrainPaletteColour(const BrainPalette& palette, uint16_t value) {
    return palette[value % kBrainPaletteSize];
}

// One tinted pixel (non-premultiplied ARGB): each channel is
// pixel × 0.5 + c1 × 0.6 × (1 − t) + c2 × 0.6 × t, at most 255 and truncated;
// the alpha stays the pixel's.
uint32_t TintBrainPixel(uint32_t pixel, uint32_t c1, uint32_t c2, float t);

// The brain picture (resource 256) as non-premultiplied ARGB pixels, row by
// row, read once; empty when the picture is missing or not 182 × 220.
const std::vector<uint32_t>& BrainPicturePixels();

// The brain picture tinted by two maps of 182 × 220 values at phase t, as a
// new 32-bit ARGB bitmap (fully transparent pixels are copied as they are);
// null without the picture.
Gdiplus::Bitmap* TintBrainPicture(const uint16_t* map1, const uint16_t* map2, float t);

// What the pyramid chart and its report painter share: the 26 levels' two
// half sums and their ratio, the free margin beside the pyramid, the
// bevelled cells of the columns (blue left half, red right half) and the
// badge colours of the total and of the ratio.
#pragma once

#include "platform/gfx/Gdiplus.h"

inline constexpr int kPyramidLevels = 26;
inline constexpr int kPyramidHalf = 13;

struct PyramidSums {
    float left = 0.0f;  // levels 0 to 12
    float right = 0.0f; // levels 13 to 25
    float total() const { return left + right; }
    // right / left, 0 without a left half.
    float ratio() const { return left > 0.0f ? right / left : 0.0f; }
};
PyramidSums SumPyramidHalves(const int* levels);

// The room, in cells, beside the pyramid for the side sums: 7 plus the number
// of empty columns at the outer end of each half, the smaller of the two; a
// half without any wave counts 7 + 13 = 20.
int PyramidFreeMargin(const int* levels);

// Column i stands at left + i x cell on the base line `bottom`, cell j of it
// at bottom - cell - j x cell; a column stops at `top`. `edge` is the width
// of the bevel pens and the gap to the next cell (a pixel or 0.1 mm).
void DrawPyramidColumns(Gdiplus::Graphics* g, const int* levels, float left, float bottom, float top,
                        float cell, float edge);

struct PyramidBadgeColours {
    Gdiplus::Color ring, inner, text;
};
// Red below a total of 150, green from it on.
PyramidBadgeColours PyramidTotalColours(float total);
// Red below 0.67 and above 1.15, orange up to below 0.85, green between.
PyramidBadgeColours PyramidRatioColours(float ratio);

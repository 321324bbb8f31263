// Small numeric helpers of the chart base: float-to-integer truncation that
// stays defined for any value, and the limit on the canvas size.
#pragma once

#include "platform/win/WinDefs.h"

namespace chartmath {

// Truncates towards zero; values beyond the target range are limited to it
// and NaN gives 0.
long long truncToLong(double value);
int truncToInt(double value);
UINT truncToUInt(double value);

struct CanvasSize {
    int width = 0;
    int height = 0;
    // Plot size of the limited canvas over the plot size asked for.
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

// The canvas for a wanted size: each side at most maxSide and the area at
// most maxPixels, the larger side giving way first. The margins keep their
// size; only the plot shrinks, and the scales say by how much.
CanvasSize LimitCanvasSize(double width, double height, int marginsX, int marginsY, int maxSide,
                           long long maxPixels);

} // namespace chartmath

/*
 * Converts floating-point values to integers with defined results and fits a wanted canvas into
 * the size limits, cutting the sides first, then the area, and deriving the plot scales last.
 */
#include "KVRSDK/Charts/ChartMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace chartmath {

namespace {

template <typename T> T truncTo(double value) {
    if (std::isnan(value))
        return 0;
    const double low = static_cast<double>(std::numeric_limits<T>::min());
    const double high = static_cast<double>(std::numeric_limits<T>::max());
    if (value <= low)
        return std::numeric_limits<T>::min();
    // The largest long long rounds up to 2^63 as a double, which no longer fits the type, so
    // equality must be caught too.
    if (value >= high)
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

float plotScale(int limited, double wanted, int margins) {
    const double wantedPlot = wanted - margins;
    // Without a plot to shrink, or without a cut, the scale stays 1.
    if (wantedPlot <= 0.0 || limited >= wanted)
        return 1.0f;
    return static_cast<float>((limited - margins) / wantedPlot);
}

} // namespace

long long truncToLong(double value) {
    return truncTo<long long>(value);
}

int truncToInt(double value) {
    return truncTo<int>(value);
}

UINT truncToUInt(double value) {
    return truncTo<UINT>(value);
}

CanvasSize LimitCanvasSize(double width, double height, int marginsX, int marginsY, int maxSide,
                           long long maxPixels) {
    CanvasSize size;
    long long w = std::min<long long>(truncToLong(width), maxSide);
    long long h = std::min<long long>(truncToLong(height), maxSide);
    if (w <= 0 || h <= 0)
        return size;
    if (w * h > maxPixels) {
        // A 4000 by 1000 canvas limited to 2000000 pixels becomes 2000 wide; with margins of 100,
        // scaleX is 1900 / 3900. The lower bound keeps one pixel of plot where maxSide allows,
        // even if the area then exceeds the limit.
        if (w >= h)
            w = std::max<long long>(std::min<long long>(marginsX + 1, maxSide), maxPixels / h);
        else
            h = std::max<long long>(std::min<long long>(marginsY + 1, maxSide), maxPixels / w);
    }
    size.width = static_cast<int>(w);
    size.height = static_cast<int>(h);
    size.scaleX = plotScale(size.width, width, marginsX);
    size.scaleY = plotScale(size.height, height, marginsY);
    return size;
}

} // namespace chartmath

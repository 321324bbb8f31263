// Rounding to the nearest integer with halves rounded up (towards +infinity),
// as every analysis routine and the SDK's helpers round.
#pragma once

#include <climits>
#include <cmath>

// floor(x) + 1 when x - floor(x) >= 0.5, else floor(x): 2.5 gives 3, -2.5
// gives -2, -2.6 gives -3. Values beyond the range of int are limited to it
// and a NaN gives 0, so no input leads to an undefined conversion.
inline int RoundHalfUp(double x) {
    if (std::isnan(x))
        return 0;
    const double below = std::floor(x);
    const double rounded = (x - below >= 0.5) ? below + 1.0 : below;
    if (rounded >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);
}

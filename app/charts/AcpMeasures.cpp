/*
 * Turns chart values into colours and positions, and a ring colour back into a level, with pure
 * functions that keep no state.
 */
#include "app/charts/AcpMeasures.h"

#include <algorithm>

using namespace Gdiplus;

Color RingColour(uint32_t colorRef, BYTE alpha) {
    return Color(alpha, static_cast<BYTE>(colorRef & 0xFF), static_cast<BYTE>((colorRef >> 8) & 0xFF),
                 static_cast<BYTE>((colorRef >> 16) & 0xFF));
}

Color HalvedRingColour(uint32_t colorRef, BYTE alpha) {
    const Color c = RingColour(colorRef, 255);
    return Color(alpha, c.GetR() / 2, c.GetG() / 2, c.GetB() / 2);
}

// The tests pick the ramp by which channel is 0 or 255, and their order matters: red 0 covers blue
// to green as well as black. Yellow (255, 255, 0) gives 0.6 - 0.2 = 0.4.
double ColorToLevel(const Color& colour) {
    const double r = colour.GetR(), g = colour.GetG(), b = colour.GetB();
    if (r == 0) {
        if (g == 255)
            return 0.6 + 0.2 * b / 255;
        return b == 0 ? 0.0 : 1 - 0.2 * g / 255;
    }
    if (g == 255)
        return 0.6 - 0.2 * r / 255;
    if (g == 0)
        return 0.2 * r / 255;
    return 0.2 + 0.2 * g / 255;
}

double CentralisationPosition(double ratio) {
    constexpr double kLimits[10] = {0, 0.3, 0.6, 1, 1.5, 2.5, 3, 5, 7, 10};
    const double s = ratio <= 0 ? 0.001 : std::min(ratio, 10.0);
    int k = 0;
    // The bound of 8 keeps k + 1 inside the table. A ratio of 2 stops at k = 4 and gives (4 + 0.5)
    // / 9 = 0.5.
    while (k < 8 && s > kLimits[k + 1])
        ++k;
    return (k + (s - kLimits[k]) / (kLimits[k + 1] - kLimits[k])) / 9;
}

Tone AcpBadgeTone(double acp) {
    if (acp > 300 || acp < 35)
        return Tone::Red;
    return acp > 145 ? Tone::Orange : Tone::Green;
}

float LowLfShare(const double (&bands)[12]) {
    const float low = static_cast<float>(bands[4]) + static_cast<float>(bands[5]);
    const float all = low + static_cast<float>(bands[6]) + static_cast<float>(bands[7]);
    return all > 0 ? 10 * low / all : 0.0f;
}

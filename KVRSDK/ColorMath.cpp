/*
 * Computes colours channel by channel in integers; the results are new colours that keep the
 * argument's alpha, except in SetColorAlpha.
 */
#include "KVRSDK/ColorMath.h"

#include <cstdlib>

int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    // The product can exceed int, so it is held in 64 bits.
    const long long product = static_cast<long long>(a) * b;
    // Adding half the divisor to the magnitude rounds halves away from zero: -5 × 1 ÷ 2 gives (5 +
    // 1) / 2 = 3, negated to -3.
    const long long half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

namespace {

using Gdiplus::Color;

template <typename Channel> Color mapChannels(const Color& color, Channel channel) {
    return Color(color.GetA(), channel(color.GetR()), channel(color.GetG()), channel(color.GetB()));
}

} // namespace

Color LightenColor(BYTE amount, const Color& color) {
    // For c = 100 and amount 51 the gain is 155 × 51 ÷ 255 = 31, giving 131.
    return mapChannels(color,
                       [amount](BYTE c) { return static_cast<BYTE>(c + MulDiv(255 - c, amount, 255)); });
}

Color DarkenColor(BYTE amount, const Color& color) {
    return mapChannels(color, [amount](BYTE c) { return static_cast<BYTE>(MulDiv(c, 255 - amount, 255)); });
}

Color SetColorAlpha(BYTE alpha, const Color& color) {
    return Color(alpha, color.GetR(), color.GetG(), color.GetB());
}

Color GrayColor(const Color& color) {
    const auto grey = static_cast<BYTE>((color.GetR() + color.GetG() + color.GetB()) / 3);
    return Color(color.GetA(), grey, grey, grey);
}

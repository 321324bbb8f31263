// Small arithmetic on 32-bit ARGB colours: lighter, darker, another alpha,
// grey of the same brightness.
#pragma once

#include "platform/gfx/Color.h"

// a × b ÷ c rounded to the nearest integer (halves away from zero), as the
// Windows MulDiv; -1 when c is 0.
int MulDiv(int a, int b, int c);

// Each of red, green and blue c becomes c + MulDiv(255 - c, amount, 255).
Gdiplus::Color LightenColor(BYTE amount, const Gdiplus::Color& color);
// Each of red, green and blue c becomes MulDiv(c, 255 - amount, 255).
Gdiplus::Color DarkenColor(BYTE amount, const Gdiplus::Color& color);
Gdiplus::Color SetColorAlpha(BYTE alpha, const Gdiplus::Color& color);
// Red, green and blue all (red + green + blue) ÷ 3.
Gdiplus::Color GrayColor(const Gdiplus::Color& color);

// The fixed colours of the five wave bands (delta, theta, alpha, beta,
// gamma): the main colour of the band view's gradient, the dark colour of
// its line and caption (window and report), and the translucent fill and the
// line colour of the frame-style-1 strips.
#pragma once

#include "platform/gfx/Gdiplus.h"

struct WaveBandColours {
    Gdiplus::Color main, dark, stripFill, stripLine;
};

inline const WaveBandColours kWaveBandColours[5] = {
    {Gdiplus::Color(255, 0, 0), Gdiplus::Color(128, 0, 0), Gdiplus::Color(128, 255, 0, 0),
     Gdiplus::Color(172, 75, 75)},
    {Gdiplus::Color(255, 200, 0), Gdiplus::Color(128, 100, 0), Gdiplus::Color(128, 255, 225, 0),
     Gdiplus::Color(172, 172, 75)},
    {Gdiplus::Color(0, 255, 0), Gdiplus::Color(0, 128, 0), Gdiplus::Color(128, 0, 255, 0),
     Gdiplus::Color(75, 172, 75)},
    {Gdiplus::Color(0, 0, 255), Gdiplus::Color(0, 0, 128), Gdiplus::Color(128, 0, 128, 255),
     Gdiplus::Color(75, 123, 172)},
    {Gdiplus::Color(255, 0, 255), Gdiplus::Color(128, 0, 128), Gdiplus::Color(128, 128, 0, 255),
     Gdiplus::Color(128, 75, 172)},
};

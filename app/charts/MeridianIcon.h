// The meridian icon of the cards and the clock's markers: a disc with a
// yin-yang half and a glow around it, turned by 65 degrees.
#pragma once

#include "platform/gfx/Gdiplus.h"

struct MeridianIconLook {
    Gdiplus::Color disc;
    Gdiplus::Color half;
    // The glow disc: a rim-to-centre blend through `glow` when gradientGlow,
    // else a solid fill of `glow`.
    Gdiplus::Color glow;
    bool gradientGlow;
};

// Draws the icon of diameter d around the centre; the transform is restored.
void DrawMeridianIcon(Gdiplus::Graphics* g, Gdiplus::PointF centre, float d, const MeridianIconLook& look);

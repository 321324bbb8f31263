// The rays-and-pies look of the index charts under frame style 1: rays
// through the plot's centre and circles beyond the pie radius in the grid
// colour, and pies drawn with a faint blue glow along their arc.
#pragma once

#include "platform/gfx/Gdiplus.h"
#include "platform/win/WinTypes.h"

struct PolarLayout {
    float cx, cy;  // the plot's centre
    float longest; // the plot's larger side
    float radius;  // the pies' radius: 0.7 of half the smaller side
};
PolarLayout PolarLayoutOf(const CRect& plot);

// `rays` lines through the centre at equal steps, each from −longest to
// +longest, and 17 circles from the pie radius outwards.
void DrawRaysAndCircles(Gdiplus::Graphics* g, const PolarLayout& layout, int rays,
                        const Gdiplus::Color& colour);

// A pie of `radius` around the centre, clockwise from `start` (degrees,
// 0 = right, 90 = down): ten glowing arcs, the fill, then its outline.
void DrawGlowingPie(Gdiplus::Graphics* g, const PolarLayout& layout, float start, float sweep,
                    const Gdiplus::Color& fill, const Gdiplus::Color& outline);

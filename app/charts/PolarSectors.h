// The spectral bands as sectors over a polar grid, as the spectrum chart's
// frame-style-1 layout, the sector spectrum chart and its report painter
// draw them: spokes every 3.6 degrees and circles from an inner radius out
// past the plot, then the VLF, LF and HF sectors one after the other, each
// as wide as its share of the circle and a little shorter the larger it is.
#pragma once

#include "platform/gfx/Gdiplus.h"

#include <array>

// One band's sector: start and sweep in degrees, clockwise from the positive
// x axis as arcs are measured; its radius.
struct BandSector {
    float start = 0;
    float sweep = 0;
    float radius = 0;
};

// The VLF, LF and HF sectors of shares in percent, the first from
// `startAngle`, each following where the one before ended; a share of s
// gives the radius r0 × (1 − s / 1000).
std::array<BandSector, 3> LayoutBandSectors(float vlf, float lf, float hf, float startAngle, float r0);

struct PolarGrid {
    float cx = 0, cy = 0; // centre
    float r0 = 0;         // the innermost circle
    float rmax = 0;       // spokes reach this far; the circles run out towards it
    int circles = 0;
};

// The grid centred on the plot: r0 is half the plot's smaller side times
// `radiusShare`, and the spokes reach the larger side.
PolarGrid PolarGridOnPlot(const Gdiplus::RectF& plot, float radiusShare, int circles);

// 100 spokes through the centre and `circles` circles of radius
// r0 + (rmax − r0) / circles × j, in the pen.
void DrawPolarGrid(Gdiplus::Graphics* g, const PolarGrid& grid, const Gdiplus::Pen& pen);

struct BandSectorLook {
    std::array<Gdiplus::Color, 3> fills; // VLF, LF, HF
    std::array<const Gdiplus::Pen*, 3> outlines;
    bool glow = false; // a soft blue glow along each sector's rim
};

// The sectors around (cx, cy), each a glow (when asked), its fill and its outline.
void DrawBandSectors(Gdiplus::Graphics* g, float cx, float cy, const std::array<BandSector, 3>& sectors,
                     const BandSectorLook& look);

// The window's translucent band fills and their outlines, VLF, LF, HF.
inline const std::array<Gdiplus::Color, 3> kBandSectorFills = {
    Gdiplus::Color(128, 255, 0, 0), Gdiplus::Color(128, 255, 225, 0), Gdiplus::Color(128, 0, 255, 0)};
inline const std::array<Gdiplus::Color, 3> kBandSectorOutlines = {
    Gdiplus::Color(172, 75, 75), Gdiplus::Color(172, 172, 75), Gdiplus::Color(75, 172, 75)};

// The window's look: glow, translucent fills and 1-pixel outlines. The
// outline pens live as long as the object.
class WindowBandLook {
public:
    WindowBandLook();
    const BandSectorLook& look() const { return m_look; }

private:
    Gdiplus::Pen m_vlf, m_lf, m_hf;
    BandSectorLook m_look;
};

// The three-dimensional pie of the spectrum chart and its report painter:
// the HF, LF and VLF shares as sectors of a flattened disc built up from
// layers, the lower layers in the side colours and the top one in the top
// colours.
#pragma once

#include "platform/gfx/Gdiplus.h"

struct SpectrumPieGeometry {
    float cx = 0, cy = 0;   // centre of the disc
    float radius = 0;       // horizontal radius; the disc is half as high
    float rimOffset = 0;    // rim and apex moved down by this much
    int layers = 0;         // number of layers, from the bottom
    float layerStep = 1;    // each layer this much above the one below
    Gdiplus::Color top[3];  // HF, LF, VLF
    Gdiplus::Color side[3]; // HF, LF, VLF
};

// The whole sweeps of the shares (percent): HF and LF cut to whole degrees,
// VLF the rest of the circle.
struct SpectrumSweeps {
    int hf, lf, vlf;
};
SpectrumSweeps SpectrumPieSweeps(float hf, float lf);

// The pie starts at 150 degrees (angles growing clockwise on the screen)
// with HF, then LF, then VLF.
void DrawSpectrumPie(Gdiplus::Graphics* g, const SpectrumPieGeometry& pie, float hf, float lf);

// The top faces HF, LF and VLF, in the window and on reports.
inline const Gdiplus::Color kSpectrumPieTop[3] = {Gdiplus::Color(64, 255, 64), Gdiplus::Color(255, 220, 64),
                                                  Gdiplus::Color(255, 64, 64)};

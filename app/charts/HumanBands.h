// The human spectrum chart's figure: the human outline filled from the top
// in three bands, HF, LF and VLF, each as tall as its share of the figure's
// height, then outlined; and the three share texts at the right edge (HF
// centred in the upper half, LF on the whole height, VLF in the lower half).
#pragma once

#include "platform/gfx/Gdiplus.h"

#include <QString>

struct BandShares {
    float hf, lf, vlf; // percent
};

// The figure 0.8 of the box's height high, 0.1 below its top, centred.
void DrawHumanBands(Gdiplus::Graphics* g, const Gdiplus::RectF& box, const BandShares& shares,
                    const Gdiplus::Pen& outline);
// The texts of IDS_FORMAT_HF, IDS_FORMAT_LF and IDS_FORMAT_VLF with the shares,
// right-aligned at the box's right edge.
void DrawBandShareTexts(Gdiplus::Graphics* g, const Gdiplus::RectF& box, const BandShares& shares,
                        const Gdiplus::Font& font);

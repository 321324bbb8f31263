// The colours of the spectrum chart's NN50 badge and marker: green for a
// count from 46 to 100, red otherwise.
#pragma once

#include "platform/gfx/Color.h"

struct IndexColors {
    Gdiplus::Color strong; // the badge's disc, the marker's ring
    Gdiplus::Color light;  // the badge's arc, the marker's fill
    Gdiplus::Color text;
};

IndexColors SpectrumIndexColors(float nn50);

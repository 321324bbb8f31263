// The plot background of the result and zoomable charts, chosen by frame
// style: the second colour under style 1, white under style 4, and otherwise
// a vertical gradient that is cream at the plot's top and bottom edges and
// nearly white along its middle.
#pragma once

#include "platform/gfx/Gdiplus.h"
#include "platform/win/WinTypes.h"

// The gradient's colours at its edges and in its middle.
inline const Gdiplus::Color kPlotCream(252, 240, 201);
inline const Gdiplus::Color kPlotMiddle(252, 251, 248);

// Fills the plot. The gradient is drawn with smoothing off, which stays set
// afterwards; gammaCorrection blends it in linear light.
void FillPlotBackground(Gdiplus::Graphics* g, const CRect& plot, int frameStyle,
                        const Gdiplus::Color& secondColor, bool gammaCorrection);

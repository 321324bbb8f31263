// The blue plot backgrounds of the body and energy diagram charts: a vertical
// gradient, dark at the plot's top and bottom edges and lighter along its
// middle, or one flat blue.
#pragma once

#include "platform/gfx/Gdiplus.h"
#include "platform/win/WinTypes.h"

inline const Gdiplus::Color kDiagramBlueEdge(0, 64, 96);
inline const Gdiplus::Color kDiagramBlue(0, 128, 192);

// Both fill the plot with smoothing off, which stays set afterwards.
void FillBluePlot(Gdiplus::Graphics* g, const CRect& plot);
void FillFlatBluePlot(Gdiplus::Graphics* g, const CRect& plot);

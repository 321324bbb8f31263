// Placement and text of the chart frame's axis labels: where the first X
// label falls on a canvas that starts at a sample origin, the label texts
// (numbers or minutes and seconds), the label boxes with their edge rules,
// and the overlap test that thins out crowded Y labels.
#pragma once

#include "platform/gfx/GdiplusEnums.h"
#include "platform/gfx/GdiplusTypes.h"
#include "platform/win/WinTypes.h"

#include <QString>

namespace axislabels {

// Canvas index of the first label: the first multiple of `step` at or after
// sample `origin`, counted from the canvas's first sample.
float FirstXLabel(UINT origin, float step);

// The text of the X label at canvas index x. With time labels the format
// gets minutes and seconds of the millisecond value (origin + x) × scale;
// otherwise one number, (origin + x) × scale + offset.
QString XLabelText(const QString& format, bool timeLabels, UINT origin, float x, float scale, float offset);

struct LabelBox {
    Gdiplus::RectF box;
    Gdiplus::StringAlignment alignment;
};

// The box of an X label of estimated width lw at pixel px: centred on px,
// or kept inside the plot's left or right edge (left- or right-aligned).
LabelBox XLabelBox(int px, float lw, const CRect& plot, int canvasWidth, int canvasHeight, int marginLeft,
                   int marginRight, int marginBottom);
// The box of a Y label at height py of line height lh: centred on py, or
// kept inside the plot's top or bottom edge; the alignment is vertical.
LabelBox YLabelBox(float py, float lh, const CRect& plot, int marginLeft);

// True when two boxes share area; boxes that only touch do not.
bool BoxesOverlap(const Gdiplus::RectF& a, const Gdiplus::RectF& b);

} // namespace axislabels

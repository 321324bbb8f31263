// Fitting a picture's size into a box, centred: inside it without
// enlarging, to its height (or width) exactly, or covering it.
#pragma once

#include "platform/gfx/GdiplusTypes.h"

// The source size shrunk to fit inside the box keeping its proportions;
// never enlarged.
void FitRectInside(float x, float y, float width, float height, float sourceWidth, float sourceHeight,
                   Gdiplus::RectF* out);
// The source scaled to the box height, or to the box width when that is
// wider than the box: enlarged or shrunk so that it just fits.
void FitRectToHeight(float x, float y, float width, float height, float sourceWidth, float sourceHeight,
                     Gdiplus::RectF* out);
// The source scaled so that it covers the box, overflowing on one axis.
// Returns the scale (fitted height ÷ source height).
float FitRectToFill(float x, float y, float width, float height, float sourceWidth, float sourceHeight,
                    Gdiplus::RectF* out);

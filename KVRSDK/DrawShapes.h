// The shared shapes every window draws with GDI+: rounded rectangles and
// raised panels, the slanted tab, the sunken frame around a field and a row
// of rating stars. A null pen or brush leaves out the outline or the fill;
// a null graphics draws nothing.
#pragma once

#include "platform/gfx/Brush.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Pen.h"
#include "platform/win/WinTypes.h"

// A closed figure along the box, clockwise from the top left, with a
// quarter circle of the radius at each corner that is to be round; filled,
// then outlined. Returns 0 without a graphics, else 1.
int DrawRoundRect(Gdiplus::Graphics* graphics, float x, float y, float width, float height, BOOL roundTopLeft,
                  BOOL roundTopRight, BOOL roundBottomRight, BOOL roundBottomLeft, float radius,
                  Gdiplus::Pen* pen, Gdiplus::Brush* brush);

// A raised panel: a white inner highlight, the fill inset by 2 pixels
// without smoothing, and the caller's outline. The smoothing mode is kept.
void DrawRoundRectPanel(Gdiplus::Graphics* graphics, float x, float y, float width, float height,
                        BOOL roundTopLeft, BOOL roundTopRight, BOOL roundBottomRight, BOOL roundBottomLeft,
                        float radius, Gdiplus::Pen* pen, Gdiplus::Brush* brush);

// A tab whose sides slant inwards by `slant` degrees, flaring out onto the
// edge it stands on (the top when flaresAtTop). Nothing for a width of 0 or
// a height below 2.
void DrawTabShape(Gdiplus::Graphics* graphics, float x, float y, float width, float height,
                  Gdiplus::Brush* brush, Gdiplus::Pen* pen, BOOL flaresAtTop, float slant, float radius);

// A sunken frame 2 pixels outside a control's rectangle, on white.
void DrawInsetFrame(Gdiplus::Graphics* graphics, const CRect& rect);

// `count` softly rounded five-pointed stars side by side on the bottom of
// the rectangle, the first `filled` ones in colorOn. The graphics' world
// transform is identity afterwards.
void DrawStarRating(Gdiplus::Graphics* graphics, const Gdiplus::RectF& rect, int count, int filled,
                    const Gdiplus::Color& colorOn, const Gdiplus::Color& colorOff, BOOL compact);

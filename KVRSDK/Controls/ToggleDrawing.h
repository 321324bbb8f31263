// The drawing blocks the toggle's looks share: the plain and the hover
// backgrounds, grey and silhouette drawing of a picture, the grey of a
// colour, and fitting a picture into a box.
#pragma once

#include "platform/gfx/Graphics.h"

namespace toggledraw {

// The four colours of a two-part background: the upper half runs from the
// first to the second, the lower half from the third to the fourth.
struct Stops {
    Gdiplus::Color c[4];
};

// One colour: the graphics is cleared with it. Three different colours: the
// upper half runs from top to middle and the lower half from middle to
// bottom, anti-aliased.
void FillPlainBackground(Gdiplus::Graphics& g, const Gdiplus::Color& top, const Gdiplus::Color& middle,
                         const Gdiplus::Color& bottom, int width, int height);
// The two halves of `stops` and a double 1-pixel frame (outer, inner).
void FillHoverFrame(Gdiplus::Graphics& g, const Stops& stops, const Gdiplus::Color& outer,
                    const Gdiplus::Color& inner, int width, int height);
// The double frame alone, drawn without anti-aliasing.
void DrawHoverBorder(Gdiplus::Graphics& g, const Gdiplus::Color& outer, const Gdiplus::Color& inner,
                     int width, int height);

// Luminance grey of a colour (0.299 red + 0.587 green + 0.114 blue, the
// fraction dropped); alpha kept.
Gdiplus::Color GreyOf(const Gdiplus::Color& color);
// The colour matrices of grey drawing (luminance in red, green and blue,
// alpha kept) and of a silhouette (every pixel takes the colour, its own
// alpha scaled by the colour's).
Gdiplus::ColorMatrix GreyMatrix();
Gdiplus::ColorMatrix SilhouetteMatrix(const Gdiplus::Color& color);
// The whole image drawn into the rectangle through the matrix.
void DrawImageThrough(Gdiplus::Graphics& g, Gdiplus::Image* image, const Gdiplus::RectF& dest,
                      const Gdiplus::ColorMatrix& matrix);
void DrawImageGrey(Gdiplus::Graphics& g, Gdiplus::Image* image, const Gdiplus::RectF& dest);

// The image's size fitted inside the box (never enlarged), centred.
Gdiplus::RectF FitImage(const Gdiplus::RectF& box, const Gdiplus::Image* image);
// The rectangle with each value cut to a whole number.
Gdiplus::RectF Truncated(const Gdiplus::RectF& rect);
// The image's size limited to the box's size, centred in it with integer
// arithmetic (a larger image is squeezed, not fitted).
Gdiplus::RectF SqueezeImage(int width, int height, const Gdiplus::Image* image);

} // namespace toggledraw

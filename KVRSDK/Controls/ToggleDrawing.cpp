/*
 * Paints two-part gradient backgrounds and frames, draws pictures through colour matrices, and
 * computes where a picture goes in a box. The drawing functions work directly on the caller's
 * Graphics and leave its smoothing mode as they last set it. The matrix builders and rectangle
 * functions draw nothing; their results are meant to be passed on to DrawImageThrough or another
 * draw call.
 */
#include "KVRSDK/Controls/ToggleDrawing.h"

#include "KVRSDK/RectFitting.h"

#include "platform/gfx/LinearGradientBrush.h"

#include <algorithm>

using namespace Gdiplus;

namespace toggledraw {

namespace {

void FillVertical(Graphics& g, const RectF& rect, const Color& from, const Color& to) {
    // The brush spans exactly the filled rectangle, so the gradient runs once from the first
    // colour to the second.
    LinearGradientBrush brush(rect, from, to, LinearGradientModeVertical);
    g.FillRectangle(&brush, rect);
}

} // namespace

void FillPlainBackground(Graphics& g, const Color& top, const Color& middle, const Color& bottom, int width,
                         int height) {
    // GetValue includes alpha, so colours that differ only in alpha still take the gradient path.
    // Clear ignores width and height and covers the whole drawing surface within the clip.
    if (top.GetValue() == middle.GetValue() && middle.GetValue() == bottom.GetValue()) {
        g.Clear(top);
        return;
    }
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    const REAL w = static_cast<REAL>(width);
    const REAL half = static_cast<REAL>(height) / 2.0f;
    // For a height of 40 the upper part covers -0.5 to 20 and the lower 19.5 to 40. The half-pixel
    // overlap keeps anti-aliased edges from leaving a seam in the middle.
    FillVertical(g, RectF(-0.5f, -0.5f, w + 0.5f, half + 0.5f), top, middle);
    FillVertical(g, RectF(-0.5f, half - 0.5f, w + 0.5f, half + 0.5f), middle, bottom);
}

void FillHoverFrame(Graphics& g, const Stops& stops, const Color& outer, const Color& inner, int width,
                    int height) {
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    const REAL w = static_cast<REAL>(width);
    const REAL half = static_cast<REAL>(height) / 2.0f;
    FillVertical(g, RectF(0.0f, 0.0f, w, half), stops.c[0], stops.c[1]);
    FillVertical(g, RectF(0.0f, half, w, half), stops.c[2], stops.c[3]);
    // The frame goes over the fill and leaves the smoothing mode at none.
    DrawHoverBorder(g, outer, inner, width, height);
}

void DrawHoverBorder(Graphics& g, const Color& outer, const Color& inner, int width, int height) {
    g.SetSmoothingMode(SmoothingModeNone);
    Pen outerPen(outer, 1.0f);
    Pen innerPen(inner, 1.0f);
    // DrawRectangle includes its far edge, so the size is reduced by one. At 100 by 40 the outer
    // frame runs from 0 to 99 and 0 to 39, the inner from 1 to 98 and 1 to 38.
    g.DrawRectangle(&outerPen, 0, 0, width - 1, height - 1);
    g.DrawRectangle(&innerPen, 1, 1, width - 3, height - 3);
}

Color GreyOf(const Color& color) {
    // For red 200, green 100, blue 50 the sum is 59.8 + 58.7 + 5.7 = 124.2, which gives grey 124.
    const float luminance = 0.299f * static_cast<float>(color.GetR()) +
                            0.587f * static_cast<float>(color.GetG()) +
                            0.114f * static_cast<float>(color.GetB());
    const BYTE grey = static_cast<BYTE>(std::clamp(static_cast<int>(luminance), 0, 255));
    return Color(color.GetA(), grey, grey, grey);
}

ColorMatrix GreyMatrix() {
    return ColorMatrix{{{0.299f, 0.299f, 0.299f, 0.0f, 0.0f},
                        {0.587f, 0.587f, 0.587f, 0.0f, 0.0f},
                        {0.114f, 0.114f, 0.114f, 0.0f, 0.0f},
                        {0.0f, 0.0f, 0.0f, 1.0f, 0.0f},
                        {0.0f, 0.0f, 0.0f, 0.0f, 1.0f}}};
}

ColorMatrix SilhouetteMatrix(const Color& color) {
    auto unit = [](BYTE v) { return static_cast<REAL>(v) / 255.0f; };
    ColorMatrix m{};
    // Rows are input channels and the last row is added to every pixel. The colour rows stay zero,
    // so the picture's own colours vanish; with a colour alpha of 128 an opaque pixel ends up at
    // alpha 128.
    m.m[3][3] = unit(color.GetA());
    m.m[4][0] = unit(color.GetR());
    m.m[4][1] = unit(color.GetG());
    m.m[4][2] = unit(color.GetB());
    m.m[4][4] = 1.0f;
    return m;
}

void DrawImageThrough(Graphics& g, Image* image, const RectF& dest, const ColorMatrix& matrix) {
    if (!image)
        return;
    ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix);
    g.DrawImage(image, dest, 0.0f, 0.0f, static_cast<REAL>(image->GetWidth()),
                static_cast<REAL>(image->GetHeight()), UnitPixel, &attributes);
}

void DrawImageGrey(Graphics& g, Image* image, const RectF& dest) {
    DrawImageThrough(g, image, dest, GreyMatrix());
}

// The image must not be null here, unlike in DrawImageThrough; the same holds for SqueezeImage.
RectF FitImage(const RectF& box, const Image* image) {
    RectF fit;
    FitRectInside(box.X, box.Y, box.Width, box.Height, static_cast<float>(image->GetWidth()),
                  static_cast<float>(image->GetHeight()), &fit);
    return fit;
}

RectF Truncated(const RectF& rect) {
    // The cast cuts toward zero: 10.9 becomes 10 and -0.5 becomes 0.
    auto cut = [](REAL v) { return static_cast<REAL>(static_cast<int>(v)); };
    return RectF(cut(rect.X), cut(rect.Y), cut(rect.Width), cut(rect.Height));
}

RectF SqueezeImage(int width, int height, const Image* image) {
    // Each side is limited on its own, so proportions can change. A 100 by 31 image in a 68 by 68
    // box becomes 68 by 31 at x 0, y 18.
    const int w = std::min(static_cast<int>(image->GetWidth()), width);
    const int h = std::min(static_cast<int>(image->GetHeight()), height);
    return RectF(static_cast<REAL>((width - w) / 2), static_cast<REAL>((height - h) / 2),
                 static_cast<REAL>(w), static_cast<REAL>(h));
}

} // namespace toggledraw

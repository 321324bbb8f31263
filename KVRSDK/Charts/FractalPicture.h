// The fractal chart's pictures: the alpha rule that makes the fractal's
// marker colours transparent, one computed animation frame, the bitmap of a
// frame and the rounded square painted behind every picture.
#pragma once

#include "platform/gfx/Gdiplus.h"

#include <atomic>
#include <cstdint>
#include <memory>

// The marker colour the chart hands to RenderFractalImage.
inline constexpr uint32_t kFractalMarkerColour = 0x00010101;

// A fractal colour word (0x00RRGGBB) as ARGB: the marker colour and pure blue
// stay fully transparent, every other colour becomes opaque.
inline uint32_t FractalAlpha(uint32_t word) {
    return word == kFractalMarkerColour || word == 0x000000FFu ? word : (word | 0xFF000000u);
}

// One frame of the animation: its index (0..100), its opacity (0..255) and
// its picture.
struct KVR_FRACTAL_FRAME {
    float index = 0.0f;
    float opacity = 0.0f;
    std::unique_ptr<Gdiplus::Bitmap> picture;
    // The picture at the size it is shown, made once per size so that a fade
    // step neither scales it nor recolours more pixels than it shows.
    std::unique_ptr<Gdiplus::Bitmap> shown;
};

// The frame's picture at width x height (made when the size changed).
Gdiplus::Bitmap* ShownPicture(KVR_FRACTAL_FRAME& frame, int width, int height);

// A width x height premultiplied bitmap of the picture for index, rendered
// straight into its locked bits; the transparent words are written as 0.
// Null when the bitmap cannot be made or locked, or when the stop flag was
// set while it was being rendered.
std::unique_ptr<Gdiplus::Bitmap> MakeFrameBitmap(int width, int height, double index,
                                                 const std::atomic<bool>* stop = nullptr);

// A side x side ARGB bitmap of colour words (rows of side words).
std::unique_ptr<Gdiplus::Bitmap> MakePictureBitmap(const uint32_t* colours, int side);

// A closed cardinal spline of tension 0.4 through eight points, each 0.2 of
// the width from a corner of the rectangle, filled with the brush.
void FillFractalSquare(Gdiplus::Graphics* g, const Gdiplus::RectF& rect, const Gdiplus::Brush& brush);

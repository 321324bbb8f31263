// Small helpers of the drawing tests: a canvas bitmap with its graphics and
// pixel reads as ARGB words.
#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Graphics.h"

#include <memory>

namespace kvrtest {

struct Canvas {
    Canvas(int width, int height, Gdiplus::ARGB background = 0)
        : bitmap(width, height, Gdiplus::PixelFormat32bppARGB),
          graphics(std::make_unique<Gdiplus::Graphics>(&bitmap)) {
        graphics->Clear(Gdiplus::Color(background));
    }
    Gdiplus::ARGB at(int x, int y) const { return pixel(bitmap, x, y); }
    static Gdiplus::ARGB pixel(const Gdiplus::Bitmap& image, int x, int y) {
        Gdiplus::Color color;
        image.GetPixel(x, y, &color);
        return color.GetValue();
    }

    Gdiplus::Bitmap bitmap;
    std::unique_ptr<Gdiplus::Graphics> graphics;
};

constexpr Gdiplus::ARGB kRed = 0xFFFF0000;
constexpr Gdiplus::ARGB kBlue = 0xFF0000FF;
constexpr Gdiplus::ARGB kClear = 0x00000000;

} // namespace kvrtest

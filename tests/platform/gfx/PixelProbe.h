// Helpers for drawing tests: a fresh bitmap with a Graphics on it, and
// sampling of its pixels as straight ARGB.
#pragma once

#include "platform/gfx/Gdiplus.h"

#include <cstdlib>
#include <memory>

namespace gfxtest {

struct Canvas {
    Canvas(int width, int height, Gdiplus::Color background = Gdiplus::Color(Gdiplus::Color::White))
        : bitmap(width, height, PixelFormat32bppARGB) {
        graphics = std::make_unique<Gdiplus::Graphics>(&bitmap);
        graphics->Clear(background);
    }
    Gdiplus::Color at(int x, int y) const {
        Gdiplus::Color c;
        bitmap.GetPixel(x, y, &c);
        return c;
    }
    // Ends drawing so that the pixels can be read back in full.
    void finish() { graphics.reset(); }

    Gdiplus::Bitmap bitmap;
    std::unique_ptr<Gdiplus::Graphics> graphics;
};

inline bool near(const Gdiplus::Color& a, const Gdiplus::Color& b, int tolerance = 3) {
    return std::abs(a.GetA() - b.GetA()) <= tolerance && std::abs(a.GetR() - b.GetR()) <= tolerance &&
           std::abs(a.GetG() - b.GetG()) <= tolerance && std::abs(a.GetB() - b.GetB()) <= tolerance;
}

inline bool isInk(const Gdiplus::Color& c) {
    return c.GetR() < 128 && c.GetG() < 128 && c.GetB() < 128;
}

} // namespace gfxtest

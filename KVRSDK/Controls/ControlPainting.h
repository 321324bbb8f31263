// Painting pieces shared by the owner-drawn list and menu: the framed
// selection look, vertical gradient fills and text in the generic sans-serif
// face with sizes in pixels.
#pragma once

#include "platform/gfx/Graphics.h"

#include <QString>

namespace kvrcontrols {

// Draws (x, y, w, h) with a 1-pixel (60,127,177) pen, then one pixel inside
// with a white pen, and answers the rectangle one more pixel inside.
Gdiplus::RectF DrawSelectionFrame(Gdiplus::Graphics* g, float x, float y, float w, float h);

// Fills the rectangle with a vertical gradient from `top` to `bottom`.
void FillVerticalGradient(Gdiplus::Graphics* g, const Gdiplus::RectF& rect, const Gdiplus::Color& top,
                          const Gdiplus::Color& bottom);

// Fills the upper half of the rectangle (height / 2, fraction dropped) with
// one gradient and the rest with the other.
void FillTwoGradients(Gdiplus::Graphics* g, const Gdiplus::RectF& rect, const Gdiplus::Color& top1,
                      const Gdiplus::Color& bottom1, const Gdiplus::Color& top2,
                      const Gdiplus::Color& bottom2);

void FillSolid(Gdiplus::Graphics* g, const Gdiplus::RectF& rect, const Gdiplus::Color& colour);

struct TextLook {
    float size = 12.0f; // pixels
    int style = 0;      // Gdiplus::FontStyle
    Gdiplus::Color colour{0, 0, 0};
    Gdiplus::StringAlignment horizontal = Gdiplus::StringAlignmentNear;
    Gdiplus::StringAlignment vertical = Gdiplus::StringAlignmentCenter;
    int flags = 0; // Gdiplus::StringFormatFlags
    Gdiplus::StringTrimming trimming = Gdiplus::StringTrimmingNone;
};

// Draws the text into the box in the generic sans-serif face.
void DrawText(Gdiplus::Graphics* g, const QString& text, const Gdiplus::RectF& box, const TextLook& look);

} // namespace kvrcontrols

// The picture of a short notice: a frame with rounded corners (a 2-pixel
// outline in the border colour, the fill colour inside) and the text in the
// text colour, 14-pixel sans-serif, vertically centred. Alignment is a GDI+
// string alignment: 1 centres the text in the whole picture, 0 (near) and 2
// (far) keep it 10 pixels away from every edge.
#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Color.h"

#include <QString>
#include <memory>

struct NoticeLook {
    Gdiplus::Color border;
    Gdiplus::Color fill;
    Gdiplus::Color text;
    int alignment = 1;
};

// A 32-bit premultiplied ARGB picture of (int)width × (int)height pixels,
// transparent outside the frame; null when either side is below 1.
std::unique_ptr<Gdiplus::Bitmap> DrawNoticePicture(const QString& text, const NoticeLook& look, float width,
                                                   float height);

// The notice font, for measuring a text before its picture is made.
constexpr float kNoticeFontPixels = 14.0f;

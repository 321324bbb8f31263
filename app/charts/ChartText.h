// Drawing one text aligned in a box, as the charts place their band texts,
// labels and captions.
#pragma once

#include "platform/gfx/Gdiplus.h"

#include <QString>

void DrawAlignedText(Gdiplus::Graphics* g, const QString& text, const Gdiplus::Font& font,
                     const Gdiplus::RectF& box, Gdiplus::StringAlignment horizontal,
                     Gdiplus::StringAlignment vertical, const Gdiplus::Color& colour);

// One tile of a chart's explanatory view: a rounded cream frame outlined in
// orange (left out when unframed), a picture fitted into the left 0.4 of the
// tile inside an inset of 5 pixels (left-aligned, centred vertically), and a
// text beside it, starting 5 pixels right of the drawn picture, left-aligned
// and centred vertically.
#pragma once

#include "platform/gfx/Gdiplus.h"
#include "platform/win/WinTypes.h"

#include <QString>

struct PictureTileLook {
    bool framed = true;
    Gdiplus::Color textColour;
    float fontSize = 12.0f; // pixels, generic sans-serif, regular
};

// A picture that does not load leaves the text the whole inset tile.
void DrawPictureTile(Gdiplus::Graphics* g, const Gdiplus::RectF& tile, UINT pictureId, const QString& text,
                     const PictureTileLook& look);

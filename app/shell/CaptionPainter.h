// The main frame's own non-client area: green borders, the caption band
// with its gloss, outlines and highlight, the program icon and title, and
// the four caption buttons in their states. Painted into a picture of the
// window's size whose client area stays transparent.
#pragma once

#include "app/shell/CaptionButtons.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Color.h"

#include <QImage>
#include <QString>

struct CaptionLayout {
    int width = 0;        // window width
    int height = 0;       // window height
    int sideBorder = 0;   // client left − window left
    int bottomBorder = 0; // window bottom − client bottom
    int caption = 0;      // the caption height
    bool maximised = false;
};

// The frame's base colour; the other shades derive from it.
inline constexpr Gdiplus::ARGB kFrameBaseColor = Gdiplus::Color::MakeARGB(255, 96, 192, 0);

// The whole non-client area as 32-bit premultiplied ARGB. A null icon
// leaves the title at twice the side border.
QImage PaintCaption(const CaptionLayout& layout, const CCaptionButtons& buttons, Gdiplus::Bitmap* icon,
                    const QString& title);

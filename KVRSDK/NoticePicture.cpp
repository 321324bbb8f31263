/*
 * Draws a notice into a new bitmap: first the rounded frame, then the text over it. The sizes are
 * cut to whole pixels for the bitmap, while the frame and the text box use the float values. The
 * caller owns the result and must expect null for a size that is too small.
 */
#include "KVRSDK/NoticePicture.h"

#include "KVRSDK/DrawShapes.h"

#include "platform/gfx/Brush.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/FontFamily.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Pen.h"
#include "platform/gfx/StringFormat.h"

namespace {
constexpr float kCornerRadius = 10.0f;
constexpr float kTextInset = 10.0f;
constexpr float kOutlineWidth = 2.0f;
} // namespace

std::unique_ptr<Gdiplus::Bitmap> DrawNoticePicture(const QString& text, const NoticeLook& look, float width,
                                                   float height) {
    const int pixelsWide = static_cast<int>(width);
    const int pixelsHigh = static_cast<int>(height);
    // Tested after truncation, so a width of 0.9 becomes 0 and gives null.
    if (pixelsWide < 1 || pixelsHigh < 1)
        return nullptr;
    auto picture = std::make_unique<Gdiplus::Bitmap>(pixelsWide, pixelsHigh, PixelFormat32bppPARGB);
    {
        // The inner scope ends the Graphics, and the pens, brushes and font used with it, before
        // the bitmap is handed to the caller.
        Gdiplus::Graphics graphics(picture.get());
        graphics.SetPageUnit(Gdiplus::UnitPixel);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);

        Gdiplus::StringFormat format;
        format.SetAlignment(static_cast<Gdiplus::StringAlignment>(look.alignment));
        format.SetLineAlignment(Gdiplus::StringAlignmentCenter);

        Gdiplus::Pen outline(look.border, kOutlineWidth);
        Gdiplus::SolidBrush fill(look.fill);
        DrawRoundRect(&graphics, 0.5f, 0.5f, width - 2, height - 2, TRUE, TRUE, TRUE, TRUE, kCornerRadius,
                      &outline, &fill);

        Gdiplus::RectF box(0, 0, width, height);
        // Text at an edge needs a margin; centred text does not. A 200 by 60 box becomes 180 by
        // 40, starting at (10, 10).
        if (look.alignment != Gdiplus::StringAlignmentCenter)
            box.Inflate(-kTextInset, -kTextInset);
        Gdiplus::Font font(Gdiplus::FontFamily::GenericSansSerif(), kNoticeFontPixels,
                           Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
        Gdiplus::SolidBrush textBrush(look.text);
        graphics.DrawString(text, -1, &font, box, &format, &textBrush);
    }
    return picture;
}

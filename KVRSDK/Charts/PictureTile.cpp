/*
 * Draws a tile in layers: the optional frame first, then a picture at the left and the text in the
 * space that remains, both inside a common inset.
 */
#include "KVRSDK/Charts/PictureTile.h"

#include "KVRSDK/DrawShapes.h"
#include "KVRSDK/ImageHelpers.h"

using namespace Gdiplus;

namespace {
constexpr float kInset = 5.0f;
}

void DrawPictureTile(Graphics* g, const RectF& tile, UINT pictureId, const QString& text,
                     const PictureTileLook& look) {
    if (!g)
        return;
    if (look.framed) {
        Pen outline(Color(200, 255, 128, 0), 2.0f);
        SolidBrush fill(Color(255, 254, 250, 237));
        DrawRoundRect(g, tile.X, tile.Y, tile.Width, tile.Height, TRUE, TRUE, TRUE, TRUE, 4.0f, &outline,
                      &fill);
    }
    const RectF r(tile.X + kInset, tile.Y + kInset, tile.Width - 2 * kInset, tile.Height - 2 * kInset);
    const RectF picture =
        DrawImageFitted(g, LoadPngResource(pictureId), r.X, r.Y, 0.4f * r.Width, r.Height, TRUE, FALSE, TRUE);
    // The text follows the width the picture really took. In a tile 110 wide the inner width is
    // 100; a picture of 40 puts the text 45 in with 55 left, and without a picture it gets all
    // 100.
    const float textLeft = picture.Width > 0 ? r.X + picture.Width + kInset : r.X;
    const Font font(FontFamily::GenericSansSerif(), look.fontSize, FontStyleRegular, UnitPixel);
    SolidBrush brush(look.textColour);
    StringFormat format;
    format.SetAlignment(StringAlignmentNear);
    format.SetLineAlignment(StringAlignmentCenter);
    g->DrawString(text, -1, &font, RectF(textLeft, r.Y, r.GetRight() - textLeft, r.Height), &format, &brush);
}

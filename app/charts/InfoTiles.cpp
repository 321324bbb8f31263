#include "app/charts/InfoTiles.h"

#include "KVRSDK/DrawShapes.h"
#include "KVRSDK/ImageHelpers.h"

using namespace Gdiplus;

namespace {

constexpr float kGap = 10.0f;  // around and between the tiles
constexpr float kInset = 5.0f; // inside a tile

int rowsOf(int count, int columns) {
    return (count + columns - 1) / columns;
}

} // namespace

RectF InfoTileRect(const CRect& plot, int index, int count, int columns) {
    const int rows = rowsOf(count, columns);
    const float width = (plot.Width() - 2 * kGap - (columns - 1) * kGap) / columns;
    const float height = (plot.Height() - 2 * kGap - (rows - 1) * kGap) / rows;
    const int column = index / rows;
    const int row = index % rows;
    return RectF(plot.left + kGap + column * (width + kGap), plot.top + kGap + row * (height + kGap), width,
                 height);
}

void DrawInfoTiles(Graphics* g, const CRect& plot, const std::vector<InfoTile>& tiles,
                   const InfoTilesLook& look) {
    if (!g || tiles.empty() || look.columns < 1)
        return;
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    Pen outline(Color(200, 255, 128, 0), 2.0f);
    SolidBrush fill(Color(255, 254, 250, 237));
    Font font(FontFamily::GenericSansSerif(), look.fontSize, FontStyleRegular, UnitPixel);
    SolidBrush textBrush(look.textColour);
    StringFormat format;
    format.SetAlignment(StringAlignmentNear);
    format.SetLineAlignment(StringAlignmentCenter);
    const int count = static_cast<int>(tiles.size());
    for (int i = 0; i < count; ++i) {
        const RectF tile = InfoTileRect(plot, i, count, look.columns);
        if (look.framed)
            DrawRoundRect(g, tile.X, tile.Y, tile.Width, tile.Height, TRUE, TRUE, TRUE, TRUE, 4.0f, &outline,
                          &fill);
        const RectF inner(tile.X + kInset, tile.Y + kInset, tile.Width - 2 * kInset,
                          tile.Height - 2 * kInset);
        const RectF picture = DrawImageFitted(g, LoadPngResource(tiles[i].pictureId), inner.X, inner.Y,
                                              inner.Width * 0.4f, inner.Height, TRUE, FALSE, TRUE);
        const float textLeft = inner.X + picture.Width + kInset;
        g->DrawString(tiles[i].text, -1, &font,
                      RectF(textLeft, inner.Y, inner.GetRight() - textLeft, inner.Height), &format,
                      &textBrush);
    }
}

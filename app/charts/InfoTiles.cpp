/*
 * Lays tiles out in a column-first grid and draws each as an optional frame, a fitted picture and
 * a text. The rectangle of a tile is computed from its index alone, so a caller can locate a tile
 * without drawing. The six-panel routine only builds a tile list and a look, then uses the general
 * drawing routine.
 */
#include "app/charts/InfoTiles.h"

#include "KVRSDK/DrawShapes.h"
#include "KVRSDK/ImageHelpers.h"

using namespace Gdiplus;

namespace {

constexpr float kMargin = 10.0f; // around the tiles

int rowsOf(int count, int columns) {
    // Rounds up, so a partly filled last column still fits: 5 tiles in 2 columns need (5 + 1) / 2
    // = 3 rows.
    return (count + columns - 1) / columns;
}

} // namespace

// Count and columns must be at least 1, since both rows and columns are divisors here. For 6 tiles
// in 2 columns there are 3 rows, and index 4 lands in column 1, row 1. With a plot 430 wide and a
// gap of 10, each tile is 200 wide and that column starts 220 from the plot's left.
RectF InfoTileRect(const CRect& plot, int index, int count, int columns, float gap) {
    const int rows = rowsOf(count, columns);
    const float width = (plot.Width() - 2 * kMargin - (columns - 1) * gap) / columns;
    const float height = (plot.Height() - 2 * kMargin - (rows - 1) * gap) / rows;
    const int column = index / rows;
    const int row = index % rows;
    return RectF(plot.left + kMargin + column * (width + gap), plot.top + kMargin + row * (height + gap),
                 width, height);
}

void DrawInfoTiles(Graphics* g, const CRect& plot, const std::vector<InfoTile>& tiles,
                   const InfoTilesLook& look) {
    // Besides the null check, this keeps zero rows and zero columns out of the divisions in
    // InfoTileRect.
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
        const RectF tile = InfoTileRect(plot, i, count, look.columns, look.gap);
        if (look.framed)
            DrawRoundRect(g, tile.X, tile.Y, tile.Width, tile.Height, TRUE, TRUE, TRUE, TRUE, 4.0f, &outline,
                          &fill);
        const float inset = look.inset;
        const RectF inner(tile.X + inset, tile.Y + inset, tile.Width - 2 * inset, tile.Height - 2 * inset);
        const RectF picture = DrawImageFitted(g, LoadPngResource(tiles[i].pictureId), inner.X, inner.Y,
                                              inner.Width * 0.4f, inner.Height, TRUE, FALSE, TRUE);
        // The text follows the width of the rectangle the picture call returned, not the full 0.4
        // share, so a narrower picture leaves more room for the text. Its right edge stays at the
        // inner edge either way.
        const float textLeft = inner.X + picture.Width + inset;
        g->DrawString(tiles[i].text, -1, &font,
                      RectF(textLeft, inner.Y, inner.GetRight() - textLeft, inner.Height), &format,
                      &textBrush);
    }
}

void DrawSixInfoPanels(Graphics* g, const CRect& plot, UINT firstPicture, const QString (&texts)[6],
                       Color colour, int frameStyle, float inset, double uiScale) {
    const bool plain = frameStyle == 1;
    std::vector<InfoTile> tiles;
    for (UINT i = 0; i < 6; ++i)
        tiles.push_back({firstPicture + i, texts[i]});
    InfoTilesLook look;
    // Six tiles in two columns make three rows, so texts 0 to 2 stand on the left and 3 to 5 on
    // the right.
    look.columns = 2;
    look.gap = 10.0f;
    look.framed = !plain;
    // At a UI scale of 1.5 the text is 16.5 pixels high in frames and 15 without them.
    look.fontSize = (plain ? 10.0f : 11.0f) * static_cast<float>(uiScale);
    look.textColour = colour;
    look.inset = inset;
    DrawInfoTiles(g, plot, tiles, look);
}

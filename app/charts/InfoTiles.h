// The explanatory tiles of the index charts: a grid of tiles filled column
// by column, each a picture fitted into the left 0.4 of the tile and a text
// beside it, in a rounded cream frame outlined in orange unless the look
// leaves the frame out.
#pragma once

#include "platform/gfx/Gdiplus.h"
#include "platform/win/WinTypes.h"

#include <QString>
#include <vector>

struct InfoTile {
    UINT pictureId; // PNG resource; a missing one leaves the text alone
    QString text;
};

struct InfoTilesLook {
    int columns = 1;
    float gap = 10.0f; // between the tiles; 10 pixels stay around them
    bool framed = true;
    float fontSize = 12.0f; // pixels
    Gdiplus::Color textColour{255, 64, 64, 64};
    float inset = 5.0f; // inside a tile, and between its picture and its text
};

// The tile rectangle of tile `index` among `count` tiles: 10 pixels around
// the tiles and `gap` between them; tile i stands in column i / rows and row
// i % rows.
Gdiplus::RectF InfoTileRect(const CRect& plot, int index, int count, int columns, float gap);

void DrawInfoTiles(Gdiplus::Graphics* g, const CRect& plot, const std::vector<InfoTile>& tiles,
                   const InfoTilesLook& look);

// The six panels of the neuro page's charts: two columns of three, pictures
// firstPicture to firstPicture + 5, texts in the colour at 11 x the UI scale
// (10 x under frame style 1, which also leaves the frames out).
void DrawSixInfoPanels(Gdiplus::Graphics* g, const CRect& plot, UINT firstPicture, const QString (&texts)[6],
                       Gdiplus::Color colour, int frameStyle, float inset, double uiScale);

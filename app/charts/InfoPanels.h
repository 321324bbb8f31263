// The explanatory view of a chart without data: cells of a picture fitted
// into the left 0.4 of the cell and a text beside it, in a rounded cream
// frame outlined in orange (left out under frame style 1). DrawInfoPanels
// lays out four of them from the top of the plot.
#pragma once

#include "platform/gfx/Gdiplus.h"
#include "platform/win/WinTypes.h"

#include <QString>

inline constexpr int kInfoPanelCount = 4;

struct InfoPanelsLook {
    bool framed = true;
    Gdiplus::Color textColour;
    double scale = 1.0; // the user-interface scale of the 12-pixel text
};

// One cell of an explanatory view: the frame (when framed), the picture at
// 5 pixels from the cell's left, no wider than 0.4 of the cell (a picture
// that does not load is left out) and the text beside it, centred vertically.
void DrawInfoCell(Gdiplus::Graphics* g, const Gdiplus::RectF& cell, UINT pictureId, const QString& text,
                  const InfoPanelsLook& look);
void DrawInfoPanels(Gdiplus::Graphics* g, const CRect& plot, const UINT (&pictureIds)[kInfoPanelCount],
                    const QString (&texts)[kInfoPanelCount], const InfoPanelsLook& look);

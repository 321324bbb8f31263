// The explanatory view of a chart without data: four panels from the top of
// the plot, each a picture fitted into the left 0.4 of the panel and a text
// beside it, in a rounded cream frame outlined in orange (left out under
// frame style 1).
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

void DrawInfoPanels(Gdiplus::Graphics* g, const CRect& plot, const UINT (&pictureIds)[kInfoPanelCount],
                    const QString (&texts)[kInfoPanelCount], const InfoPanelsLook& look);

// The explanation panel of the histogram and scatterogram charts in
// whole-range mode: rows of a picture and a text, dividing the panel's height
// evenly, each in a rounded cream frame outlined in orange (left out under
// frame style 1).
#pragma once

#include "platform/gfx/Gdiplus.h"
#include "platform/win/WinTypes.h"

#include <QString>
#include <vector>

struct ExplanationRow {
    QString text;
    UINT pictureId; // PNG resource; a missing one leaves the text alone
};

// The panel is the client rectangle less the margins, centred in the plot.
void DrawExplanationPanel(Gdiplus::Graphics* g, const CRect& plot, const CRect& panel,
                          const std::vector<ExplanationRow>& rows, bool framed);

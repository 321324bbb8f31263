// What the histogram and scatterogram report painters share: the style codes
// that draw, the split of a block into a label row and a drawing area, the
// font and pens of a fixed-scale plot, its ticks with labels, and the label
// row with the value. Lengths are in the units of the report page
// (millimetres).
#pragma once

#include "platform/gfx/Gdiplus.h"

#include <QString>

// Style codes 2, 3 and 4 draw; any other draws nothing.
bool ReportStyleDraws(int style);

struct ReportBlock {
    Gdiplus::RectF row;  // the label row at the top, 4 units high
    Gdiplus::RectF area; // the drawing below a band of 8 units
};
ReportBlock SplitReportBlock(float x, float y, float width, float height);

// Room left under a report plot for its X ticks and labels.
inline constexpr float kReportXLabelBand = 4.0f;

class ReportPlotLook {
public:
    ReportPlotLook();
    static constexpr float kFontSize = 2.0f; // mm
    static constexpr float kTick = 1.0f;

    Gdiplus::Font font;
    Gdiplus::Pen minor;
    Gdiplus::Pen major;
    Gdiplus::Pen tick;
    Gdiplus::Pen outline;
    Gdiplus::SolidBrush text;

    // A tick left of the plot at y with the label right-aligned before it.
    void yTick(Gdiplus::Graphics* g, float plotLeft, float y, const QString& label) const;
    // A tick below the plot at x with the label centred under it.
    void xTick(Gdiplus::Graphics* g, float x, float plotBottom, const QString& label) const;
};

// The label, ": " and the value in the label row, the given width wide.
void DrawReportLabelRow(Gdiplus::Graphics* g, const ReportBlock& block, float width, const QString& label,
                        const QString& value, bool inlineLayout);

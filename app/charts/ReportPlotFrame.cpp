/*
 * Provides the common parts of a report plot: splitting a block into plot area and label row, the
 * pens and font, and the axis ticks with their labels. SplitReportBlock has to come first, since
 * DrawReportLabelRow draws into the row it yields. Sizes are meant as millimetres, so the pen
 * widths and offsets need a Graphics whose page unit matches the font's.
 */
#include "app/charts/ReportPlotFrame.h"

#include "KVRSDK/Charts/KVRChart.h"
#include "KVRSDK/ColorMath.h"

#include <algorithm>

using namespace Gdiplus;

namespace {

const Color kGridBase(252, 240, 201);
const Color kBlack(0, 0, 0);
constexpr float kPenWidth = 0.15f;
constexpr float kRowHeight = 4.0f;

} // namespace

bool ReportStyleDraws(int style) {
    return style >= 2 && style <= 4;
}

ReportBlock SplitReportBlock(float x, float y, float width, float height) {
    ReportBlock block;
    // Area and row are passed by address for CKVRChart to fill, so the chart's own layout code
    // decides the split.
    CKVRChart::LayoutLabelRow(x, y, width, height, 1, kRowHeight, &block.area, &block.row, false);
    return block;
}

ReportPlotLook::ReportPlotLook()
    : font(FontFamily::GenericSansSerif(), kFontSize, FontStyleRegular, UnitMillimeter),
      minor(DarkenColor(2, kGridBase), kPenWidth), major(DarkenColor(6, kGridBase), kPenWidth),
      tick(kBlack, kPenWidth), outline(Color(128, 128, 128), kPenWidth), text(kBlack) {}

void ReportPlotLook::yTick(Graphics* g, float plotLeft, float y, const QString& label) const {
    g->DrawLine(&tick, plotLeft - kTick, y, plotLeft, y);
    StringFormat format;
    format.SetAlignment(StringAlignmentFar);
    format.SetLineAlignment(StringAlignmentCenter);
    // The box ends where the tick begins and reaches one font size above and below y. Far
    // alignment therefore sets labels of any length flush against the tick, centred on it.
    g->DrawString(label, -1, &font, RectF(plotLeft - kTick - 40, y - kFontSize, 40, 2 * kFontSize), &format,
                  &text);
}

void ReportPlotLook::xTick(Graphics* g, float x, float plotBottom, const QString& label) const {
    g->DrawLine(&tick, x, plotBottom, x, plotBottom + kTick);
    StringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentNear);
    // The box is centred on x and hangs from the tick's lower end, so the label grows equally to
    // both sides.
    g->DrawString(label, -1, &font, RectF(x - 20, plotBottom + kTick, 40, 2 * kFontSize), &format, &text);
}

void DrawReportLabelRow(Graphics* g, const ReportBlock& block, float width, const QString& label,
                        const QString& value, bool inlineLayout) {
    CKVRChart::DrawLabelText(g,
                             RectF(block.row.X, block.row.Y, width, std::min(kRowHeight, block.row.Height)),
                             label, value, inlineLayout);
}

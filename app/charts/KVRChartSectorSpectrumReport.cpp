// The sector spectrum chart's report painter, in the units of the report
// page (millimetres).
#include "app/charts/KVRChartSectorSpectrum.h"
#include "app/charts/PolarSectors.h"

using namespace Gdiplus;

namespace {

// Both shares of the plot are fixed, so the grid and the sectors laid out from its radius grow and
// shrink together with the page area.
constexpr float kRadiusShare = 0.95f;
constexpr int kGridCircles = 20;
constexpr float kStartAngle = 135.0f;

void drawTitle(Graphics* g, const QString& title, const Font& font, const RectF& row, const Color& colour) {
    StringFormat format(StringFormatFlagsNoClip);
    format.SetAlignment(StringAlignmentNear);
    format.SetLineAlignment(StringAlignmentCenter);
    format.SetTrimming(StringTrimmingEllipsisCharacter);
    SolidBrush brush(colour);
    g->DrawString(title, -1, &font, row, &format, &brush);
}

} // namespace

void CKVRChartSectorSpectrum::DrawReport(Graphics* g, float x, float y, float width, float height, float vlf,
                                         float lf, float hf, const ReportPens& pens, const Font* font,
                                         const ReportColors& colours, const QString& title,
                                         float labelWidth) {
    // A missing pen or font stops the painter before the first stroke, so the page never holds
    // half a chart.
    if (!g || !pens.grid || !pens.second || !pens.vlf || !pens.lf || !pens.hf || !font)
        return;
    const float fontSize = font->GetSize();
    if (labelWidth == 0.0f)
        labelWidth = 5.0f * fontSize;
    const float rowHeight = fontSize + 1.0f;
    // The label column, the title row and 2 units at the right and bottom come off the area. With
    // a font size of 3 and no label width, 100 x 80 gives labels of 15, a row of 4 and a plot of
    // 83 x 74.
    const RectF plot(x + labelWidth, y + rowHeight, width - labelWidth - 2.0f, height - rowHeight - 2.0f);
    drawTitle(g, title, *font, RectF(plot.X, y, plot.Width, rowHeight), colours.text);

    const PolarGrid grid = PolarGridOnPlot(plot, kRadiusShare, kGridCircles);
    // The clip keeps grid and sectors inside the plot. It is lifted before the frame is drawn,
    // because a centred pen lies half outside the rectangle and would lose that half.
    g->SetClip(plot);
    DrawPolarGrid(g, grid, *pens.grid);
    // Shares that add up to 0 leave nothing to divide, so only the bare grid is drawn.
    if (vlf + lf + hf != 0.0f) {
        BandSectorLook look;
        look.fills = {colours.vlf, colours.lf, colours.hf};
        look.outlines = {pens.vlf, pens.lf, pens.hf};
        DrawBandSectors(g, grid.cx, grid.cy, LayoutBandSectors(vlf, lf, hf, kStartAngle, grid.r0), look);
    }
    g->ResetClip();
    g->DrawRectangle(pens.grid, plot);
}

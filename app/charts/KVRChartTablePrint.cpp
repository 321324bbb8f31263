// The print painter of the index table: the rows in thin black lines with
// thicker edges, pictures in squares and texts, percentages in their band
// colour and values in their range colour made opaque; no fills.
#include "app/charts/KVRChartTable.h"
#include "app/charts/TableLayout.h"

#include <cmath>

using namespace Gdiplus;

namespace {

const Color kBlack(255, 0, 0, 0);
constexpr float kPrintFontPoints = 9.0f;

Color percentTextColour(int index) {
    if (index < 0 || index > 100)
        return kBlack;
    if (index <= 19)
        return Color(255, 255, 0, 0);
    if (index <= 59)
        return Color(255, 255, 200, 0);
    return Color(255, 0, 128, 0);
}

Color opaque(const Color& c) {
    return Color(255, c.GetR(), c.GetG(), c.GetB());
}

Color colourByKind(const CKVRChartTableCell& cell) {
    switch (cell.kind) {
    case CELL_PERCENT:
        return percentTextColour(cell.index);
    case CELL_VALUE_GRADIENT:
    case CELL_VALUE:
        return opaque(cell.background);
    default:
        return cell.textColor;
    }
}

// Paper has no fills, so a text in opaque white (a missing value or one of
// a range without limits, whose background is white) is printed in black.
Color printTextColour(const CKVRChartTableCell& cell) {
    const Color colour = colourByKind(cell);
    if (colour.GetValue() == Color(255, 255, 255, 255).GetValue())
        return kBlack;
    return colour;
}

void drawPrintedEdges(Graphics* g, const CKVRChartTableCell& cell, const RectF& r) {
    Pen thin(kBlack, 0.1f);
    g->DrawRectangle(&thin, r);
    Pen thick(kBlack, 0.5f);
    table_layout::DrawThickEdges(g, cell, r, thick);
}

void drawPrintedPicture(Graphics* g, const CKVRChartTableCell& cell, const RectF& r) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const bool wide = r.Width > r.Height;
    const float side = (wide ? r.Height : r.Width) - 6.0f;
    const float offset = wide ? (r.Width - r.Height) / 2.0f : 0.0f;
    if (side > 0.0f)
        g->DrawImage(cell.image.get(), r.X + 3.0f + offset, r.Y + 3.0f, side, side);
}

void drawPrintedText(Graphics* g, const CKVRChartTableCell& cell, const RectF& r,
                     const StringFormat& centred) {
    const QString text = table_layout::DisplayText(cell);
    float size = kPrintFontPoints;
    if (cell.autofit)
        size = std::trunc(r.Height * table_layout::AutofitFactor(r.Width, r.Height, text.size()));
    if (size <= 0.0f)
        return;
    Font font(QStringLiteral("Arial"), size, cell.fontStyle, UnitPoint);
    SolidBrush brush(printTextColour(cell));
    g->DrawString(text, -1, &font, r, &centred, &brush);
}

void printCell(Graphics* g, const CKVRChartTableCell& cell, const RectF& r, const StringFormat& centred) {
    if (cell.kind == CELL_EMPTY)
        return;
    drawPrintedEdges(g, cell, r);
    if (cell.image)
        drawPrintedPicture(g, cell, r);
    else
        drawPrintedText(g, cell, r, centred);
}

} // namespace

void CKVRChartTable::PaintTable(Graphics* g, float left, float top, float width, float height) {
    if (!g)
        return;
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetInterpolationMode(InterpolationModeHighQualityBicubic);
    StringFormat centred;
    centred.SetAlignment(StringAlignmentCenter);
    centred.SetLineAlignment(StringAlignmentCenter);
    std::lock_guard<std::recursive_mutex> guard(m_tableLock);
    table_layout::WalkCells(
        m_cells, m_rowCount, left, top, width, height,
        [g, &centred](const CKVRChartTableCell& cell, const RectF& r) { printCell(g, cell, r, centred); });
}

/*
 * Lays out a table kept as one flat cell list: each row is a header cell, whose index holds the
 * number of cells after it, followed by those cells. The walk hands every rectangle to a callback,
 * so the drawing stays with the caller. The other functions help to paint a single cell.
 */
#include "app/charts/TableLayout.h"

namespace table_layout {

void WalkCells(const std::vector<CKVRChartTableCell>& cells, int rowCount, float left, float top, float width,
               float height,
               const std::function<void(const CKVRChartTableCell&, const Gdiplus::RectF&)>& visit) {
    if (rowCount <= 0)
        return;
    const float rowHeight = (height - 3.0f) / static_cast<float>(rowCount);
    float y = top + 1.0f;
    std::size_t position = 0;
    while (position < cells.size()) {
        const CKVRChartTableCell& header = cells[position++];
        const std::size_t count = header.index > 0 ? static_cast<std::size_t>(header.index) : 0;
        // The position is already past the header, so the count is compared with the cells really
        // left and the subtraction cannot wrap.
        if (count > cells.size() - position)
            return;
        // The header's weight is the row's total: weight 4 over a width of 203 makes one unit 50.
        const float unit = header.widthWeight > 0.0f ? (width - 3.0f) / header.widthWeight : 0.0f;
        float x = left + 1.0f;
        for (std::size_t i = 0; i < count; ++i) {
            const CKVRChartTableCell& cell = cells[position++];
            const Gdiplus::RectF rect(x, y, unit * cell.widthWeight, rowHeight * cell.heightWeight);
            visit(cell, rect);
            x += unit * cell.widthWeight;
        }
        y += rowHeight;
    }
}

void DrawThickEdges(Gdiplus::Graphics* g, const CKVRChartTableCell& cell, const Gdiplus::RectF& r,
                    const Gdiplus::Pen& pen) {
    const float right = r.X + r.Width, bottom = r.Y + r.Height;
    if (cell.topEdge)
        g->DrawLine(&pen, r.X, r.Y, right, r.Y);
    if (cell.bottomEdge)
        g->DrawLine(&pen, r.X, bottom, right, bottom);
    if (cell.leftEdge)
        g->DrawLine(&pen, r.X, r.Y, r.X, bottom);
    if (cell.rightEdge)
        g->DrawLine(&pen, right, r.Y, right, bottom);
}

QString DisplayText(const CKVRChartTableCell& cell) {
    if (cell.kind == CELL_PERCENT && cell.index < 0)
        return QString(QChar(0x2014));
    return cell.text;
}

float AutofitFactor(float cellWidth, float cellHeight, qsizetype characters) {
    float k = 0.5f;
    if (characters <= 0 || cellHeight <= 0.0f)
        return k;
    // A cell 70 wide and 20 high with 5 characters gives 1.4 at 0.5 and about 1.56 at 0.45, so
    // 0.45 is taken.
    while (k > 0.1f) {
        if (cellWidth / (cellHeight * k * static_cast<float>(characters)) > 1.5f)
            break;
        k -= 0.05f;
    }
    return k;
}

} // namespace table_layout

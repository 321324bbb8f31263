// What the two painters of the index table share: the walk over the rows
// that gives each cell its rectangle, the text a cell shows and the font
// factor of an autofit text.
#pragma once

#include "app/charts/KVRChartTableCell.h"

#include <functional>
#include <vector>

namespace table_layout {

// Walks the rows of `cells` over the box: rows (height - 3) / rowCount high,
// each row's cells sharing (width - 3) from left + 1, the first row at
// top + 1. A cell higher than one row reaches into the rows below. Nothing
// for a row count of 0; a row header that claims more cells than there are
// ends the walk.
void WalkCells(const std::vector<CKVRChartTableCell>& cells, int rowCount, float left, float top, float width,
               float height,
               const std::function<void(const CKVRChartTableCell&, const Gdiplus::RectF&)>& visit);

// The thick lines of the edges whose flags the cell sets, with `pen`.
void DrawThickEdges(Gdiplus::Graphics* g, const CKVRChartTableCell& cell, const Gdiplus::RectF& r,
                    const Gdiplus::Pen& pen);

// A percent cell without an index shows a dash; every other cell its text.
QString DisplayText(const CKVRChartTableCell& cell);

// The factor of the cell height that an autofit text takes: from 0.5 down in
// steps of 0.05, the first for which the text's characters are narrow enough.
float AutofitFactor(float cellWidth, float cellHeight, qsizetype characters);

} // namespace table_layout

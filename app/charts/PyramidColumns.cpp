/*
 * Evaluates and draws a 26-column pyramid whose two halves are read from the outer ends inwards.
 * The sums, the free margin and the columns all work on the same array of levels, which must hold
 * kPyramidLevels entries. The badge functions take the total and the ratio from PyramidSums and
 * choose colours by fixed limits. Nothing is kept between calls.
 */
#include "app/charts/PyramidColumns.h"

#include <algorithm>

using namespace Gdiplus;

namespace {

constexpr int kMarginStart = -7;
constexpr float kLowRatio = 0.67f;
constexpr float kBalancedRatio = 0.85f;
constexpr float kHighRatio = 1.15f;
constexpr float kTotalLimit = 150.0f;

const PyramidBadgeColours kRed{Color(246, 125, 111), Color(254, 199, 175), Color(236, 58, 62)};
const PyramidBadgeColours kOrange{Color(246, 164, 0), Color(255, 200, 0), Color(200, 100, 0)};
const PyramidBadgeColours kGreen{Color(98, 194, 161), Color(169, 219, 199), Color(0, 123, 68)};

struct CellLook {
    Color top, bottom, light, dark;
};
const CellLook kBlueCell{Color(0, 100, 200), Color(0, 200, 255), Color(200, 220, 255), Color(0, 0, 64)};
const CellLook kRedCell{Color(200, 0, 0), Color(255, 0, 0), Color(255, 200, 200), Color(64, 0, 0)};

// Counts from -7 down by one per empty column until a column has waves,
// which turns it positive; a counter still negative at the end counts as
// its negation.
int marginOfHalf(const int* levels, int first, int step) {
    int counter = kMarginStart;
    for (int k = 0, i = first; k < kPyramidHalf; ++k, i += step) {
        if (counter >= 0)
            break;
        // The sign doubles as the stop flag. Levels 0, 0, 5 take the counter from -7 to -8 and -9,
        // then to 9, which ends the loop; a wave in the outermost column gives 7.
        counter = levels[i] > 0 ? -counter : counter - 1;
    }
    return counter < 0 ? -counter : counter;
}

void drawCell(Graphics* g, float x, float y, float c, float edge, const CellLook& look) {
    LinearGradientBrush fill(RectF(x, y, c, c), look.top, look.bottom, LinearGradientModeVertical);
    // The fill stops one edge short, which leaves the gap to the neighbouring cells, while the
    // gradient spans the whole cell. The dark lines are drawn after the light ones and win where
    // they cross.
    g->FillRectangle(&fill, x, y, c - edge, c - edge);
    Pen light(look.light, edge);
    Pen dark(look.dark, edge);
    g->DrawLine(&light, x, y, x, y + c);
    g->DrawLine(&light, x, y, x + c, y);
    g->DrawLine(&dark, x + c - edge, y, x + c - edge, y + c - edge);
    g->DrawLine(&dark, x, y + c - edge, x + c - edge, y + c - edge);
}

} // namespace

PyramidSums SumPyramidHalves(const int* levels) {
    PyramidSums sums;
    for (int i = 0; i < kPyramidLevels; ++i)
        (i < kPyramidHalf ? sums.left : sums.right) += static_cast<float>(levels[i]);
    return sums;
}

int PyramidFreeMargin(const int* levels) {
    // The right half is walked from the last level inwards, so both counts begin at the pyramid's
    // outer ends.
    return std::min(marginOfHalf(levels, 0, 1), marginOfHalf(levels, kPyramidLevels - 1, -1));
}

void DrawPyramidColumns(Graphics* g, const int* levels, float left, float bottom, float top, float cell,
                        float edge) {
    // A cell size of zero would keep y from ever reaching top and give the gradient brush an empty
    // rectangle.
    if (!g || cell <= 0.0f)
        return;
    for (int i = 0; i < kPyramidLevels; ++i) {
        const CellLook& look = i < kPyramidHalf ? kBlueCell : kRedCell;
        const float x = left + i * cell;
        for (int j = 0; j < levels[i]; ++j) {
            // y is the cell's upper edge, so a cell that would stick out above top is dropped
            // whole. With bottom 200, cell 10 and top 175, the cells at 190 and 180 are drawn and
            // the one at 170 ends the column.
            const float y = bottom - cell - j * cell;
            if (y < top)
                break;
            drawCell(g, x, y, cell, edge, look);
        }
    }
}

PyramidBadgeColours PyramidTotalColours(float total) {
    return total < kTotalLimit ? kRed : kGreen;
}

PyramidBadgeColours PyramidRatioColours(float ratio) {
    // Testing red first means the next test sees only ratios from 0.67 to 1.15; both of these
    // limits are inside. A ratio of 0, as without a left half, is red.
    if (ratio < kLowRatio || ratio > kHighRatio)
        return kRed;
    return ratio < kBalancedRatio ? kOrange : kGreen;
}

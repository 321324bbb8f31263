// The pyramid chart's report painter: the pyramid of the series filling the
// square of the section, its side sums and the total and ratio rows, in the
// units of the report page (millimetres).
#include "app/charts/ChartText.h"
#include "app/charts/KVRChartPyramid.h"

#include "KVRSDK/Numkit/WindowScores.h"
#include "platform/format/Format.h"

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

constexpr float kRowHeight = 4.0f;
constexpr float kEdge = 0.1f;
constexpr float kSumSize = 3.0f;

} // namespace

// Works from its arguments alone and leaves the chart's own levels, sums and lock untouched, so a
// report can show another series than the window does.
void CKVRChartPyramid::DrawReport(Graphics* g, RectF rect, const int* intervals, int count,
                                  QString totalLabel, QString ratioLabel, int inlineLabels, bool texts) {
    if (!g)
        return;
    RectF square, labels;
    LayoutLabelRow(rect.X, rect.Y, rect.Width, rect.Height, 2, kRowHeight, &square, &labels, true);
    int levels[kPyramidLevels] = {};
    // A null or short series leaves the levels at zero, and the sums with them; exactly
    // kWindowLength intervals still counts as short.
    if (intervals && count > kWindowLength)
        ComputePyramidLevels(intervals, count, levels, kPyramidLevels, 3);
    const PyramidSums sums = SumPyramidHalves(levels);

    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const float c = square.Width / kPyramidLevels;
    DrawPyramidColumns(g, levels, square.X, square.GetBottom(), square.Y, c, kEdge);
    if (!texts)
        return;

    const Font font(FontFamily::GenericSansSerif(), kSumSize, FontStyleRegular, UnitMillimeter);
    // The sums stand outside the square, the left one ending at its left edge and the right one
    // starting at its right edge. The width is not cut to a whole number here, since a page unit
    // is a millimetre rather than a pixel.
    const float width = c * PyramidFreeMargin(levels);
    DrawAlignedText(g, Sprintf(QStringLiteral("%.0f"), sums.left), font,
                    RectF(square.X - width, square.Y, width, square.Height), StringAlignmentCenter,
                    StringAlignmentCenter, Color(57, 57, 212));
    DrawAlignedText(g, Sprintf(QStringLiteral("%.0f"), sums.right), font,
                    RectF(square.GetRight(), square.Y, width, square.Height), StringAlignmentCenter,
                    StringAlignmentCenter, Color(212, 57, 57));

    const RectF row(labels.X, labels.Y, rect.Width, kRowHeight);
    DrawLabelText(g, row, totalLabel, Sprintf(QStringLiteral("%.0f"), sums.total()), inlineLabels != 0);
    // ratio() is consulted only with a positive left sum; otherwise the fixed text 0.0 is printed,
    // with one decimal instead of two.
    const QString ratio =
        sums.left > 0 ? Sprintf(QStringLiteral("%.2f"), sums.ratio()) : QStringLiteral("0.0");
    DrawLabelText(g, RectF(row.X, row.Y + kRowHeight, row.Width, row.Height), ratioLabel, ratio,
                  inlineLabels != 0);
}

// The lines chart's report painters (millimetres): the lines over a grid of
// 300 columns with percent labels, legend and score label; framed without
// labels; or the lines alone.
#include "KVRSDK/Charts/KVRChartLines.h"
#include "KVRSDK/Charts/PlotBackground.h"

#include "KVRSDK/ColorMath.h"
#include "platform/format/Format.h"

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

// The grid's unit is one column, plot width / 300. On a plot 150 mm wide a column is 0.5 mm, and a
// minor line every 5 columns gives squares of 2.5 mm.
constexpr int kGridColumns = 300;
constexpr float kLabelSize = 2.0f;

// The font size is fixed in millimetres while the box is in the page unit of g, so the two fit
// only when that unit is millimetres too.
void drawText(Graphics* g, const QString& text, const RectF& box, StringAlignment horizontal,
              StringAlignment vertical) {
    const Font font(FontFamily::GenericSansSerif(), kLabelSize, FontStyleRegular, UnitMillimeter);
    StringFormat format;
    format.SetAlignment(horizontal);
    format.SetLineAlignment(vertical);
    SolidBrush black(Color(0, 0, 0));
    g->DrawString(text, -1, &font, box, &format, &black);
}

// The plot and the label row of a report block.
void splitBlock(const RectF& rect, RectF* plot, RectF* labelRow) {
    // Two rows of 4 mm plus one spare row make 12 mm above the plot. A block 60 mm high gives a
    // plot of 48 mm and a label row of 8 mm.
    CKVRChart::LayoutLabelRow(rect.X, rect.Y, rect.Width, rect.Height, 2, 4.0f, plot, labelRow, false);
}

// The percent labels in the left 6 mm of the plot, which then narrows.
void drawPercentLabels(Graphics* g, RectF* plot) {
    // The cell must be taken before the plot is narrowed. It is as tall as the plot with its text
    // at the bottom, so moving it up by a quarter of the height per step puts 0% at the plot's
    // foot and 100% near its top.
    RectF cell(plot->X, plot->Y + 1.0f, 6.0f, plot->Height);
    plot->X += 6.0f;
    plot->Width -= 6.0f;
    for (unsigned percent = 0; percent <= 100; percent += 25) {
        drawText(g, Sprintf(QStringLiteral("%u%% "), percent), cell, StringAlignmentFar, StringAlignmentFar);
        cell.Y -= plot->Height / 4;
    }
}

// Rows are counted from the bottom with the same spacing as the columns. The plot must be wider
// than 0, or the row position would stay at 0 and the loop would not end.
void drawReportGrid(Graphics* g, const RectF& plot) {
    const float c = plot.Width / kGridColumns;
    Pen minor(DarkenColor(5, kPlotCream), 0.1f);
    Pen major(DarkenColor(20, kPlotCream), 0.1f);
    const float bottom = plot.Y + plot.Height;
    const float right = plot.X + plot.Width;
    for (int i = 0; 5 * c * i < plot.Height; ++i)
        g->DrawLine(i % 10 == 0 ? &major : &minor, plot.X, bottom - 5 * c * i, right, bottom - 5 * c * i);
    // The height need not be a multiple of the row spacing, so the top edge gets a line of its
    // own.
    g->DrawLine(&major, plot.X, plot.Y, right, plot.Y);
    for (int i = 0; i < kGridColumns; ++i) {
        const float x = plot.X + c * i;
        if (i % 50 == 0) {
            g->DrawLine(&major, x, bottom, x, plot.Y);
            const QString label = Sprintf(QStringLiteral("%u"), static_cast<unsigned>(i));
            if (i == 0)
                drawText(g, label, RectF(x, bottom, 10, 3.0f), StringAlignmentNear, StringAlignmentCenter);
            else if (kGridColumns - i > 25)
                drawText(g, label, RectF(x - 5, bottom, 10, 3.0f), StringAlignmentCenter,
                         StringAlignmentCenter);
        } else if (i % 5 == 0) {
            g->DrawLine(&minor, x, bottom, x, plot.Y);
        }
    }
    g->DrawLine(&major, right, bottom, right, plot.Y);
    drawText(g, Sprintf(QStringLiteral("%d"), kGridColumns), RectF(right - 10, bottom, 10, 3.0f),
             StringAlignmentFar, StringAlignmentCenter);
}

} // namespace

// A legendStep of 0 draws the lines without a legend. Each legend entry is two steps wide with one
// step between entries, and the callers divide the width by 3 * lines + 1 to match: two lines on
// 140 mm give a step of 20, with entries at 20 to 60 and 80 to 120.
void CKVRChartLines::drawReportLines(Graphics* g, const RectF& plot, float legendY, float legendStep,
                                     float legendX) const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    for (size_t i = 0; i < m_lines.size(); ++i) {
        m_lines[i]->DrawReport(g, plot.X, plot.Y, plot.Width, plot.Height, i == 0);
        if (legendStep > 0) {
            m_lines[i]->DrawReportLegend(g, legendX, legendY, 2 * legendStep, 5.0f);
            legendX += 3 * legendStep;
        }
    }
}

// The order matters: the percent labels narrow the plot, and the grid, the legend step and the
// lines must all use the narrowed one.
void CKVRChartLines::DrawReport(Graphics* g, RectF rect, double /*unused*/, double score, const QString& high,
                                const QString& middle, const QString& low, bool inlineLabel) {
    if (!g)
        return;
    RectF plot, labelRow;
    splitBlock(rect, &plot, &labelRow);
    drawPercentLabels(g, &plot);
    drawReportGrid(g, plot);
    const float step = plot.Width / (LineCount() * 3 + 1);
    drawReportLines(g, plot, labelRow.Y + 5.0f, step, plot.X + step);
    const float size = std::min(4.0f, labelRow.Height);
    // Exactly 70 and 85 count as middle. The text is rounded but the choice is not, so 85.4 prints
    // as 85% and takes the high label.
    const QString& label = score > 85 ? high : score < 70 ? low : middle;
    DrawLabelText(g, RectF(labelRow.X, labelRow.Y, rect.Width, size), label,
                  Sprintf(QStringLiteral("%.0f%%"), score), inlineLabel);
}

// The lowest 9 mm stay outside the frame: 4 mm of space, then the legend, 5 mm high.
void CKVRChartLines::DrawReportFramed(Graphics* g, float x, float y, float w, float h) {
    if (!g)
        return;
    Pen frame(Color(0, 0, 0), 0.1f);
    g->DrawRectangle(&frame, x, y, w, h - 9);
    const float step = w / (3 * LineCount() + 1);
    drawReportLines(g, RectF(x, y, w, h - 9), y + h - 5, step, x + step);
}

// The plot takes the same place as in DrawReport, so the lines fall on the same positions in both
// forms.
void CKVRChartLines::DrawReportPlain(Graphics* g, RectF rect, double /*unused*/) {
    if (!g)
        return;
    RectF plot, labelRow;
    splitBlock(rect, &plot, &labelRow);
    plot.X += 6.0f; // the percent labels' place, left empty
    plot.Width -= 6.0f;
    drawReportLines(g, plot, 0, 0, 0);
}

// The bar chart's two pictures: the explanatory cells and the bars with
// their stepped outline, ring and caption.
#include "app/charts/ChartText.h"
#include "app/charts/InfoPanels.h"
#include "app/charts/KVRChartBar.h"

#include "platform/format/Format.h"

#include <algorithm>

using namespace Gdiplus;

namespace {

// Paints the bar chart's plot under the chart's lock, as either a grid of picture cells or the
// bars. Bars are painted incrementally: DrawContent raises m_paintedCount to m_barCount after a
// paint, and the next call draws just the bars added since. m_lastX and m_lastY carry the end of
// the outline from one call to the next, so bars have to be painted in index order. The ring and
// its caption go on top of the bars when a caption is set.
constexpr float kCellMargin = 10.0f; // around and between the explanatory cells
const Color kOutline(128, 0, 0, 0);

struct RingColours {
    Color disc, arc, text;
};

// Red above 100, green otherwise.
RingColours ringColours(float value) {
    // The test is strict, so a value of exactly 100 still gets green.
    if (value > 100.0f)
        return {Color(246, 125, 111), Color(254, 199, 175), Color(236, 58, 62)};
    return {Color(98, 194, 161), Color(169, 219, 199), Color(0, 123, 68)};
}

} // namespace

void CKVRChartBar::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    CRect painted;
    if (g) {
        g->SetClip(Rect(plot.left, plot.top, plot.Width(), plot.Height()));
        if (!m_hasBars || m_data != 0) {
            if (hasModeToggle())
                drawInfoView(g, plot);
        } else if (m_haveArrays) {
            drawBars(g, plot, &painted);
        }
        g->ResetClip();
        // The count moves on only after drawing to a Graphics; a call without one leaves the new
        // bars due for the next paint.
        m_paintedCount = m_barCount;
    }
    if (dirty)
        *dirty = painted;
}

void CKVRChartBar::drawInfoView(Graphics* g, const CRect& plot) {
    if (m_infoPictures.empty())
        return;
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetInterpolationMode(InterpolationModeHighQualityBicubic);
    // The window's plot area, centred on the (possibly larger) canvas plot.
    CRect client;
    GetClientRect(&client);
    // Without a window the size is rebuilt from the plot plus the margins, so the area below comes
    // out equal to the plot itself.
    if (!GetSafeHwnd())
        client.SetRect(0, 0, plot.Width() + m_marginLeft + m_marginRight,
                       plot.Height() + m_marginTop + m_marginBottom);
    const float areaW = static_cast<float>(client.Width() - m_marginLeft - m_marginRight);
    const float areaH = static_cast<float>(client.Height() - m_marginTop - m_marginBottom);
    const float areaX = plot.left + (plot.Width() - areaW) / 2;
    const float areaY = plot.top + (plot.Height() - areaH) / 2;
    // One margin at each end and one between neighbours: 200 high with 2 rows gives (200 - 20 -
    // 10) / 2 = 85 per cell. Rows and columns must not be zero.
    const float cellH = (areaH - 2 * kCellMargin - (m_infoRows - 1) * kCellMargin) / m_infoRows;
    const float cellW = (areaW - 2 * kCellMargin - (m_infoColumns - 1) * kCellMargin) / m_infoColumns;
    InfoPanelsLook look;
    look.textColour = m_colour;
    look.scale = GetUIScale();
    for (size_t i = 0; i < m_infoPictures.size(); ++i) {
        // Cells fill column by column: with 3 rows, picture 4 lands in row 1 of column 1.
        // m_infoTexts needs an entry for each picture.
        const int row = static_cast<int>(i) % m_infoRows;
        const int column = static_cast<int>(i) / m_infoRows;
        const RectF cell(areaX + kCellMargin + (cellW + kCellMargin) * column,
                         areaY + kCellMargin + (cellH + kCellMargin) * row, cellW, cellH);
        DrawInfoCell(g, cell, m_infoPictures[i], m_infoTexts[i], look);
    }
}

// The bars from the painted count on. Each bar fills one of X count equal
// slotCount of the plot's width.
void CKVRChartBar::drawBars(Graphics* g, const CRect& plot, CRect* dirty) {
    g->SetSmoothingMode(SmoothingModeNone);
    // A full repaint starts the outline again at the plot's lower left corner.
    if (m_paintedCount == 0) {
        m_lastX = plot.left;
        m_lastY = plot.bottom;
    }
    const long long width = plot.Width();
    const double height = plot.Height();
    const long long slotCount = std::max<long long>(m_xCount, 1);
    const double ySteps = m_yCount > 1 ? m_yCount - 1.0 : 1.0;
    const long long yEnd = std::max(0LL, static_cast<long long>(m_yTo));
    Pen outline(kOutline, 1.0f);
    int firstX = -1;
    for (UINT i = m_paintedCount; i < m_barCount && i < m_heights.size(); ++i) {
        const long long v = std::min<long long>(m_heights[i], yEnd);
        // Both edges come from the same formula in 64 bits, so neighbours meet without gaps: 100
        // pixels in 3 slots give edges at 0, 33, 66 and 100.
        const int x1 = plot.left + static_cast<int>(i * width / slotCount);
        const int x2 = std::min(plot.left + static_cast<int>((i + 1LL) * width / slotCount),
                                static_cast<int>(plot.right));
        // With height 101 and 11 Y steps, a value of 5 rises 5 * 100 / 10 = 50 pixels above the
        // bottom.
        const int y = plot.bottom - static_cast<int>(static_cast<double>(v) * (height - 1) / ySteps);
        SolidBrush fill(m_colours[i]);
        g->FillRectangle(&fill, x1, y, x2 - x1, plot.bottom - y);
        if (i != 0)
            g->DrawLine(&outline, m_lastX, m_lastY, m_lastX, y);
        // Ends one pixel before x2, the column where the next bar's vertical step is drawn.
        g->DrawLine(&outline, m_lastX, y, x2 - 1, y);
        m_lastX = x2;
        m_lastY = y;
        if (firstX < 0)
            firstX = x1;
    }
    if (firstX >= 0)
        dirty->SetRect(firstX, plot.top, m_lastX + 1, plot.bottom);
    if (!m_caption.isEmpty())
        drawRing(g, plot);
}

void CKVRChartBar::drawRing(Graphics* g, const CRect& plot) {
    const float w = static_cast<float>(plot.Width());
    const float h = static_cast<float>(plot.Height());
    const RingColours colours = ringColours(m_value);
    const float size = 0.18f * h;
    // In a plot of 1000 by 500 the ring is 90 wide and starts at 710; the caption's box below ends
    // at 700, leaving a gap of 10.
    DrawSignedRing(
        g, plot.right - 0.2f * w - size, plot.top + 10.0f, size, colours.disc, colours.arc, colours.text,
        platform::format::Sprintf(QStringLiteral("%.0f"), static_cast<double>(m_value)), m_value / 2.0f, 0);
    const Font font(FontFamily::GenericSansSerif(), static_cast<REAL>(14.0 * GetUIScale()), FontStyleRegular,
                    UnitPixel);
    DrawAlignedText(g, m_caption, font,
                    RectF(plot.left, plot.top + 10.0f, 0.8f * w - size - 10.0f, h - 20.0f),
                    StringAlignmentFar, StringAlignmentNear, m_colour);
}

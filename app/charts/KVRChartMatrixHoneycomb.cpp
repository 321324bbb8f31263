// The matrix chart's honeycomb view (frame style 1): drawn hexagons coloured
// from the window levels, a legend of the 14 palette cells with the shares
// above it (only with a title font), and the value marker with its caption.
#include "app/charts/KVRChartMatrix.h"

#include "platform/format/Format.h"

#include <algorithm>

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

constexpr float kMargin = 45.0f;
// Stands in for the title font's size when there is no such font; the honeycomb derives its bottom
// reserve from it.
constexpr float kDefaultT = 30.0f;
constexpr float kDiscDiameter = 7.0f;

// The palette index of a window score: 0 for none, else 1 to 13.
int paletteIndexOf(float score) {
    // Level 17 is score 100: 12 + 0.5 is cut to 12, giving index 13, the last palette entry, so
    // levels must not exceed 17. Level 1 is score 5.9: 0.7 + 0.5 is cut to 1, giving index 2. The
    // exact comparison works because level 0 divides to exactly 0.
    return score == 0.0f ? 0 : 1 + static_cast<int>(score * 0.12f + 0.5f);
}

void drawText(Graphics* g, const QString& text, const Font* font, const RectF& box,
              StringAlignment horizontal, const Color& colour) {
    StringFormat format;
    format.SetAlignment(horizontal);
    format.SetLineAlignment(StringAlignmentCenter);
    // Text stays on one line; if the box is too narrow, an ellipsis replaces its middle part.
    format.SetFormatFlags(StringFormatFlagsNoWrap);
    format.SetTrimming(StringTrimmingEllipsisPath);
    SolidBrush brush(colour);
    g->DrawString(text, -1, font, box, &format, &brush);
}

} // namespace

void CKVRChartMatrix::drawPaletteHexagon(Graphics* g, float x, float y, float w, float h, int index,
                                         float penWidth) {
    // The index is not checked, so callers must pass 0 to kPaletteSize - 1.
    SolidBrush fill(m_fillColours[index]);
    Pen outline(m_outlineColours[index], penWidth);
    outline.SetStartCap(LineCapRound);
    outline.SetEndCap(LineCapRound);
    outline.SetLineJoin(LineJoinRound);
    DrawHexagon(g, x, y, w, h, nullptr, &fill);
    // The outline is inset by 6% of the width and 7% of the height on each side, which leaves a
    // rim of the fill colour around it. That is why fill and outline need two calls with different
    // boxes.
    DrawHexagon(g, x + 0.06f * w, y + 0.07f * h, 0.88f * w, 0.86f * h, &outline, nullptr);
}

void CKVRChartMatrix::drawHoneycomb(Graphics* g, const CRect& plot) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const float t = m_barFont ? m_barFont->GetSize() : kDefaultT;
    // Neighbouring columns overlap by a quarter of a cell, so n columns span (0.75n + 0.25) cells:
    // five columns would take 4. Solving for the cell width makes the comb fill the plot between
    // its margins.
    const float u = (plot.Width() - 2 * kMargin) / (kMosaicColumns * 0.75f + 0.25f);
    const float cellHeight = 0.85f * u;
    // Each hexagon takes 95% of its cell, leaving a thin gap between neighbours; firstX and the
    // first rowY centre it in the cell.
    const float hw = 0.95f * u;
    const float hh = 0.95f * cellHeight;
    const float firstX = plot.left + kMargin + (u - hw) / 2;
    int k = 0;
    // Rows start half a cell low because every second column is shifted up by that much. They stop
    // 3t above the bottom, where the legend goes. The test on u matters in a narrow plot: with u
    // at zero or below, rowY would not advance and the loop might not end.
    for (float rowY = plot.top + kMargin + (cellHeight - hh) / 2 + cellHeight / 2;
         rowY + hh < plot.bottom - 3 * t && u > 0; rowY += cellHeight) {
        float x = firstX;
        float y = rowY;
        for (int column = 0; column < kMosaicColumns; ++column, ++k) {
            // The index runs on across the rows. The plot's height decides how many rows fit, so a
            // tall plot starts again at the first window and a low one shows only the beginning.
            const float score = m_levels.levels[k % kMatrixWindows] / 0.17f;
            drawPaletteHexagon(g, x, y, hw, hh, paletteIndexOf(score), 0.03f * hw);
            x += 0.75f * u;
            // Even columns step up and odd ones back down, which makes the zigzag that interlocks
            // the cells.
            y += column % 2 == 0 ? -cellHeight / 2 : cellHeight / 2;
        }
    }
    // The legend uses the title font without testing it, so this check must come first.
    if (m_barFont && plot.Width() - 2 * kMargin > 70)
        drawHoneycombLegend(g, plot, kMargin, t);
    drawHoneycombBadge(g, plot);
}

void CKVRChartMatrix::drawHoneycombLegend(Graphics* g, const CRect& plot, float margin, float t) {
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    const float room = plot.Width() - 2 * margin;
    float cw = t / 0.85f;
    float ch = t;
    // The 6t are 3t at either end for the 0% and 100% labels. With t at 30 the row needs about 494
    // + 180; in a room of 600 the cells shrink to (600 - 180) / 14 = 30 wide and 25.5 high.
    if (kPaletteSize * cw + 6 * t > room) {
        cw = (room - 6 * t) / kPaletteSize;
        ch = 0.85f * cw;
    }
    const float rowX = plot.left + margin + (room - kPaletteSize * cw) / 2;
    const float rowY = plot.bottom - 1.5f * t;
    for (int i = 0; i < kPaletteSize; ++i)
        drawPaletteHexagon(g, rowX + i * cw, rowY, cw, ch, i, 0.03f * cw);
    const float middle = rowY + ch / 2;
    const Font* font = m_barFont.get();
    drawText(g, QStringLiteral("0%"), font, RectF(rowX - 3 * t, middle - 0.75f * t, 3 * t, 1.5f * t),
             StringAlignmentFar, m_titleColor);
    drawText(g, QStringLiteral("100%"), font,
             RectF(rowX + kPaletteSize * cw, middle - 0.75f * t, 3 * t, 1.5f * t), StringAlignmentNear,
             m_titleColor);

    // From the centre of the first cell to that of the last are 13 cell widths, split into three
    // equal spans for the shares.
    const float span = 13.0f / 3.0f * cw;
    // Halfway down the share texts' boxes, so discs and percentages stand on one line.
    const float discY = plot.bottom - 2.25f * t;
    SolidBrush disc(m_axisColor);
    const float shares[3] = {m_levels.lowShare, m_levels.middleShare, m_levels.highShare};
    for (int k = 0; k <= 3; ++k) {
        const float cx = rowX + cw / 2 + k * span;
        g->FillEllipse(&disc, cx - kDiscDiameter / 2, discY - kDiscDiameter / 2, kDiscDiameter,
                       kDiscDiameter);
        // The fourth disc only closes the last span and has no share of its own.
        if (k < 3)
            drawText(g, Sprintf(QStringLiteral("%.0f%%"), shares[k]), font,
                     RectF(cx, plot.bottom - 3 * t, span, 1.5f * t), StringAlignmentCenter, m_titleColor);
    }
}

void CKVRChartMatrix::drawHoneycombBadge(Graphics* g, const CRect& plot) {
    const float height = static_cast<float>(plot.Height());
    const BadgeColours colours = badgeColours(m_value);
    // The marker takes the inner colour before the ring colour, the reverse of the mosaic's ring
    // badge.
    DrawValueMarker(g, plot.left + 5.0f, plot.top + 5.0f, 0.2f * height, colours.inner, colours.ring,
                    colours.text, Sprintf(QStringLiteral("%.0f"), m_value * 100), m_value * 100, 0);
    // The size follows the plot's height, 20.4 pixels at 400, and is held at 1 or more because a
    // font needs a positive size.
    const Font font(QStringLiteral("Arial"), std::max(0.051f * height, 1.0f), FontStyleRegular, UnitPixel);
    StringFormat format;
    SolidBrush brush(m_colour);
    // The caption starts to the right of the marker: at a height of 400, 90 pixels from the plot's
    // left edge.
    const float left = plot.left + 0.2f * height + 10;
    g->DrawString(m_valueText, -1, &font, RectF(left, plot.top + 5.0f, plot.right - left, height - 10),
                  &format, &brush);
}

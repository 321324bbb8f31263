// The pyramid chart's window views: the six info panels, the pyramid with
// its captions, badges and side sums, and the tiled view of frame style 1.
#include "app/charts/ChartText.h"
#include "app/charts/InfoTiles.h"
#include "app/charts/KVRChartPyramid.h"

#include "platform/format/Format.h"

#include <algorithm>

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

// The pyramid stands seven cells from the plot's left edge.
constexpr float kLeftCells = 7.0f;
constexpr float kTileMargin = 5.0f;

QString wholeText(float v) {
    return Sprintf(QStringLiteral("%.0f"), v);
}

QString ratioText(float v) {
    return Sprintf(QStringLiteral("%.2f"), v);
}

RectF rectOf(const CRect& r) {
    return RectF(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.Width()),
                 static_cast<float>(r.Height()));
}

void drawTile(Graphics* g, float x, float y, float size, const Color& fill, const Color& outline) {
    SolidBrush brush(fill);
    g->FillRectangle(&brush, x, y, size, size);
    Pen pen(outline, 0.03f * size);
    g->DrawRectangle(&pen, x + 0.06f * size, y + 0.07f * size, 0.88f * size, 0.86f * size);
}

} // namespace

// The info view wins over the frame style when the data word is non-zero or the sums are not
// positive, so an empty pyramid does not reach the column and tile code. On a chart without the
// mode toggle that case draws nothing, yet dirty still grows by the plot.
void CKVRChartPyramid::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    if (!g)
        return;
    std::lock_guard<std::recursive_mutex> guard(m_pyramidLock);
    if (m_sums.total() <= 0.0f || m_data != 0) {
        if (hasModeToggle())
            drawInfoView(g, plot);
    } else if (m_frameStyle == 1) {
        drawTiles(g, plot);
    } else {
        drawPyramid(g, plot);
    }
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}

void CKVRChartPyramid::drawInfoView(Graphics* g, const CRect& plot) {
    DrawSixInfoPanels(g, plot, kFirstInfoPicture, m_infoTexts, m_colour, m_frameStyle, 5.0f, GetUIScale());
}

void CKVRChartPyramid::drawPyramid(Graphics* g, const CRect& plot) {
    g->SetSmoothingMode(SmoothingModeNone);
    const float c = (plot.Width() - 1) / kCellsAcross;
    DrawPyramidColumns(g, m_levels, plot.left + kLeftCells * c, static_cast<float>(plot.bottom),
                       static_cast<float>(plot.top), c, 1.0f);
    drawBadges(g, plot);

    const auto scale = static_cast<float>(GetUIScale());
    const Font font(FontFamily::GenericSansSerif(), 20.0f * scale, FontStyleRegular, UnitPixel);
    // The free margin is counted in cells and cut to whole pixels: 10.4 pixels a cell and 3 free
    // cells give 31. Both sums use this width, one from the plot's left edge and one ending at its
    // right edge.
    const auto width = static_cast<float>(static_cast<int>(c * PyramidFreeMargin(m_levels)));
    const auto height = static_cast<float>(plot.Height());
    // The box starts 50 pixels down but keeps the plot's full height, which puts the centred text
    // 50 pixels below the plot's middle: a plot from 0 to 400 centres it at 250.
    DrawAlignedText(g, wholeText(m_sums.left), font, RectF(plot.left, plot.top + 50.0f, width, height),
                    StringAlignmentCenter, StringAlignmentCenter, Color(200, 0, 0, 200));
    DrawAlignedText(g, wholeText(m_sums.right), font,
                    RectF(plot.right - width, plot.top + 50.0f, width, height), StringAlignmentCenter,
                    StringAlignmentCenter, Color(200, 200, 0, 0));
}

void CKVRChartPyramid::drawBadges(Graphics* g, const CRect& plot) {
    const auto scale = static_cast<float>(GetUIScale());
    const Font font(FontFamily::GenericSansSerif(), 14.0f * scale, FontStyleRegular, UnitPixel);
    RectF inner = rectOf(plot);
    inner.Inflate(-10.0f, -10.0f);
    DrawAlignedText(g, m_labels[0], font, inner, StringAlignmentNear, StringAlignmentNear, m_colour);
    DrawAlignedText(g, m_labels[1], font, inner, StringAlignmentFar, StringAlignmentNear, m_colour);

    const float height = static_cast<float>(plot.Height());
    const float size = 0.18f * height;
    const float y = plot.top + 0.24f * height;
    const float total = m_sums.total();
    const PyramidBadgeColours t = PyramidTotalColours(total);
    // Dividing by 6 turns a total of 600 into 100, the figure the ratio badge passes whatever its
    // ratio.
    DrawSignedRing(g, plot.left + 10.0f, y, size, t.ring, t.inner, t.text, wholeText(total), total / 6, 0);
    const float ratio = m_sums.ratio();
    const PyramidBadgeColours r = PyramidRatioColours(ratio);
    DrawSignedRing(g, plot.right - 10.0f - size, y, size, r.ring, r.inner, r.text, ratioText(ratio), 100.0f,
                   0);
}

void CKVRChartPyramid::drawTiles(Graphics* g, const CRect& plot) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    const float c = (plot.Width() - 2 * kTileMargin) / 36.0f;
    const float size = 0.95f * c;
    // A plot 730 wide gives cells of 20 and tiles of 19. The last term centres a tile in its cell,
    // so the first column starts at left + 365 - 260 + 0.5 = left + 105.5.
    const float firstX = plot.left + plot.Width() / 2.0f - 13 * c + 0.025f * c;
    const float baseY = plot.bottom - kTileMargin - 0.025f * c - size;
    const float top = plot.top + kTileMargin;
    // A plot no wider than its two margins gives a cell of zero or less. The rows would then not
    // climb towards the top and the height test below could not cut a column short, so c > 0 skips
    // the tiles altogether.
    for (int i = 0; i < kPyramidLevels && c > 0; ++i) {
        const bool left = i < kPyramidHalf;
        const Color fill = left ? Color(150, 255, 76) : Color(255, 141, 76);
        const Color outline = left ? Color(13, 173, 43) : Color(173, 13, 13);
        // Columns are cut at whole tiles: with cells of 20 in a plot 400 high, the bottom tile
        // starts at 375.5 and the nineteenth at 15.5; a twentieth would pass the top margin at 5.
        for (int j = 0; j < m_levels[i] && baseY - j * c >= top; ++j)
            drawTile(g, firstX + i * c, baseY - j * c, size, fill, outline);
    }
    drawTileTexts(g, plot);
}

void CKVRChartPyramid::drawTileTexts(Graphics* g, const CRect& plot) {
    const float height = static_cast<float>(plot.Height());
    RectF inner = rectOf(plot);
    inner.Inflate(-10.0f, -10.0f);
    // The font sizes here follow the plot's height, not the UI scale; the floor of 1 keeps them
    // positive on a plot of almost no height.
    const Font caption(QStringLiteral("Arial"), std::max(0.051f * height, 1.0f), FontStyleRegular, UnitPixel);
    DrawAlignedText(g, m_labels[0], caption, inner, StringAlignmentNear, StringAlignmentNear, m_colour);
    DrawAlignedText(g, m_labels[1], caption, inner, StringAlignmentFar, StringAlignmentNear, m_colour);

    const float size = 0.2f * height;
    const float y = inner.Y + 0.22f * inner.Height;
    const float total = m_sums.total();
    const PyramidBadgeColours t = PyramidTotalColours(total);
    DrawValueMarker(g, inner.X, y, size, t.inner, t.ring, t.text, wholeText(total), total / 6, 0);
    const float ratio = m_sums.ratio();
    const PyramidBadgeColours r = PyramidRatioColours(ratio);
    DrawValueMarker(g, inner.GetRight() - size, y, size, r.inner, r.ring, r.text, ratioText(ratio), 100.0f,
                    0);

    const Font sum(QStringLiteral("Arial"), std::max(0.08f * height, 1.0f), FontStyleRegular, UnitPixel);
    // Only the upper edge matters, as the text is aligned near: the sums start at the middle of
    // the inset box, though this rectangle runs on past its bottom.
    const RectF lower(inner.X, inner.Y + inner.Height / 2, inner.Width, inner.Height);
    DrawAlignedText(g, wholeText(m_sums.left), sum, lower, StringAlignmentNear, StringAlignmentNear,
                    Color(0, 128, 0));
    DrawAlignedText(g, wholeText(m_sums.right), sum, lower, StringAlignmentFar, StringAlignmentNear,
                    Color(170, 30, 90));
}

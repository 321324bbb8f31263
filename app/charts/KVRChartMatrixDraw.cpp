// The matrix chart's window views: the six info panels, and the bead mosaic
// with its colour legend, its shares and the value badge with its caption.
#include "app/charts/ChartText.h"
#include "app/charts/InfoTiles.h"
#include "app/charts/KVRChartMatrix.h"

#include "platform/format/Format.h"

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

// Bead pixels are scaled by this factor times the UI scale, so a UI scale of 2 gives 1.3.
constexpr float kBeadScale = 0.65f;
constexpr float kBeadFrame = 2.0f;
constexpr float kBarHeight = 5.0f;
constexpr float kTickLength = 10.0f;
const Color kLegendGrey(255, 128, 128, 128);
const Color kBlack(255, 0, 0, 0);

// The legend's six segments, each a gradient from its colour to the next.
const Color kLegendStops[7] = {Color(0, 0, 0),     Color(255, 0, 0), Color(255, 255, 0),  Color(0, 255, 0),
                               Color(0, 255, 255), Color(0, 0, 255), Color(255, 255, 255)};

// The shares are percentages already, unlike the badge value, which is a fraction and is
// multiplied by 100 before it is printed.
QString shareText(float share) {
    return Sprintf(QStringLiteral("%.0f%%"), share);
}

} // namespace

CKVRChartMatrix::BadgeColours CKVRChartMatrix::badgeColours(float value) {
    // The unrounded value decides: 0.496 is still red although it prints as 50.
    if (value < 0.5f)
        return {Color(246, 125, 111), Color(254, 199, 175), Color(236, 58, 62)};
    return {Color(98, 194, 161), Color(169, 219, 199), Color(0, 123, 68)};
}

void CKVRChartMatrix::drawInfoView(Graphics* g, const CRect& plot) {
    DrawSixInfoPanels(g, plot, kFirstInfoPicture, m_infoTexts, m_colour, m_frameStyle,
                      m_frameStyle == 1 ? 3.0f : 5.0f, GetUIScale());
}

// Draws the beads, then hands the same mosaic width and gap to the legend and the badge, so all
// three line up.
void CKVRChartMatrix::drawMosaic(Graphics* g, const CRect& plot) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    // The plot rectangle is in pixels, so the page unit has to match before anything is placed.
    g->SetPageUnit(UnitPixel);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    const auto scale = static_cast<float>(GetUIScale());
    // The mosaic's size follows from the bead pictures and the scale, not from the plot: a larger
    // window gives wider margins, not larger beads.
    const BeadMosaicGeometry geometry = BeadMosaicGeometry::For(m_beads, kBeadScale * scale);
    const float width = geometry.width();
    const float height = geometry.height();
    const float x0 = plot.left + (plot.Width() - width) / 2;
    const float y0 = plot.top + (plot.Height() - height) / 2;
    DrawBeadMosaic(g, m_beads, geometry, x0, y0, kBeadFrame, m_levels.levels.data());
    // The free strip above and below the centred mosaic. The legend goes into the lower one and
    // the caption into the upper one.
    const float gap = (plot.Height() - height) / 2;
    drawLegend(g, plot, width, gap);
    drawBadge(g, plot, gap);
}

void CKVRChartMatrix::drawLegend(Graphics* g, const CRect& plot, float width, float gap) {
    const float f = 9.0f * static_cast<float>(GetUIScale());
    const float x = plot.left + (plot.Width() - width) / 2;
    // Centres the bar and one line of text in the lower strip. With the bottom at 500, a gap of 60
    // and f at 9, y is 440 + (60 - 5 - 9) / 2 = 463.
    const float y = plot.bottom - gap + (gap - kBarHeight - f) / 2;
    Pen grey(kLegendGrey, 1.0f);
    // Without smoothing the ticks stay sharp and the gradient segments meet without blended seams.
    g->SetSmoothingMode(SmoothingModeNone);
    // Four ticks enclose the three shares. They start at the bar's top and are twice its height,
    // so the lower half shows beneath the bar and separates the share texts.
    for (int k = 0; k <= 3; ++k) {
        const float tickX = x + k * width / 3;
        g->DrawLine(&grey, tickX, y, tickX, y + kTickLength);
    }
    const float segment = width / 6;
    // Neighbouring segments share a stop, so the colours join without a jump; six segments
    // therefore need seven stops.
    for (int i = 0; i < 6; ++i) {
        const float left = x + i * segment;
        LinearGradientBrush brush(PointF(left, y), PointF(left + segment, y), kLegendStops[i],
                                  kLegendStops[i + 1]);
        g->FillRectangle(&brush, left, y, segment, kBarHeight);
    }
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    // The frame comes after the gradients, which would otherwise cover its edges.
    g->DrawRectangle(&grey, x, y, width, kBarHeight);

    const Font font(FontFamily::GenericSansSerif(), f, FontStyleRegular, UnitPixel);
    // Reaches f above and f below the bar, so text centred in it is level with the bar's middle.
    const RectF labelBox(x, y - f, width, kBarHeight + 2 * f);
    // The low label is right-aligned and ends 5 pixels before the bar; the high label below
    // mirrors it, starting 5 pixels after the bar.
    DrawAlignedText(g, m_labels[1], font, RectF(labelBox.X - width - 5, labelBox.Y, width, labelBox.Height),
                    StringAlignmentFar, StringAlignmentCenter, kBlack);
    DrawAlignedText(g, m_labels[2], font, RectF(labelBox.X + width + 5, labelBox.Y, width, labelBox.Height),
                    StringAlignmentNear, StringAlignmentCenter, kBlack);
    const float shares[3] = {m_levels.lowShare, m_levels.middleShare, m_levels.highShare};
    for (int i = 0; i < 3; ++i)
        DrawAlignedText(g, shareText(shares[i]), font,
                        RectF(x + i * width / 3, y + kBarHeight, width / 3, 2 * f), StringAlignmentCenter,
                        StringAlignmentNear, kBlack);
}

void CKVRChartMatrix::drawBadge(Graphics* g, const CRect& plot, float gap) {
    // The caption also switches the badge: without text neither is drawn, as after a summary that
    // could not be read.
    if (m_valueText.isEmpty())
        return;
    const float height = static_cast<float>(plot.Height());
    const BadgeColours colours = badgeColours(m_value);
    // The printed text and the ring both get the value in percent, so 0.63 gives 63 for each.
    DrawSignedRing(g, plot.left + 10.0f, plot.top + 0.13f * height, 0.18f * height, colours.ring,
                   colours.inner, colours.text, Sprintf(QStringLiteral("%.0f"), m_value * 100), m_value * 100,
                   0);
    const Font font(FontFamily::GenericSansSerif(), 14.0f * static_cast<float>(GetUIScale()),
                    FontStyleRegular, UnitPixel);
    // The box is as high as the upper strip, which centres the caption between the plot's top and
    // the mosaic.
    DrawAlignedText(
        g, m_valueText, font,
        RectF(plot.left + 10.0f, static_cast<float>(plot.top), static_cast<float>(plot.Width()), gap),
        StringAlignmentNear, StringAlignmentCenter, m_colour);
}

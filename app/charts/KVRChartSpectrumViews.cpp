// The spectrum chart's three pictures: the explanatory panels, the pie view
// and the sectors over a polar grid of frame style 1.
#include "app/charts/ChartText.h"
#include "app/charts/InfoPanels.h"
#include "app/charts/KVRChartSpectrum.h"
#include "app/charts/PolarSectors.h"
#include "app/charts/SpectrumIndexColors.h"
#include "app/charts/SpectrumPie.h"

#include "KVRSDK/ColorMath.h"
#include "platform/format/Format.h"

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

constexpr float kTextInset = 10.0f; // the band texts and the badge keep this far from the plot's edges
constexpr float kPieDepth = 15.0f;  // pixels at scale 1

// Takes the inset off all four sides, so the width and height shrink by twice its amount: a 200 x
// 100 plot with an inset of 10 leaves a 180 x 80 box.
RectF deflated(const CRect& plot, float by) {
    return RectF(plot.left + by, plot.top + by, plot.Width() - 2 * by, plot.Height() - 2 * by);
}

// The pie view and the sector view share the text layout below and differ only in these colours
// and the font they pass.
struct BandTextLook {
    Color hf, lf, vlf;
};

// HF at the bottom left, LF at the top right, VLF at the bottom right.
void drawBandTexts(Graphics* g, const RectF& box, const Font& font, const QString (&formats)[4], float hf,
                   float lf, float vlf, const BandTextLook& look) {
    // Each of the formats 1 to 3 receives a single double, so it may hold at most one
    // floating-point conversion. Entry 0 is not read here.
    DrawAlignedText(g, Sprintf(formats[1], static_cast<double>(hf)), font, box, StringAlignmentNear,
                    StringAlignmentFar, look.hf);
    DrawAlignedText(g, Sprintf(formats[2], static_cast<double>(lf)), font, box, StringAlignmentFar,
                    StringAlignmentNear, look.lf);
    DrawAlignedText(g, Sprintf(formats[3], static_cast<double>(vlf)), font, box, StringAlignmentFar,
                    StringAlignmentFar, look.vlf);
}

} // namespace

void CKVRChartSpectrum::drawInfoView(Graphics* g, const CRect& plot) {
    InfoPanelsLook look;
    // Frame style 1 is the one style whose panels come without frames.
    look.framed = m_frameStyle != 1;
    look.textColour = m_colour;
    look.scale = GetUIScale();
    DrawInfoPanels(g, plot, kInfoPictures, m_infoTexts, look);
}

void CKVRChartSpectrum::drawPieView(Graphics* g, const CRect& plot) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetPageUnit(UnitPixel);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    const float s = static_cast<float>(GetUIScale());
    const float w = static_cast<float>(plot.Width());
    const float h = static_cast<float>(plot.Height());

    SpectrumPieGeometry pie;
    pie.cx = plot.left + w / 2;
    pie.cy = plot.top + h / 2;
    // The radius is limited by both directions so that the pie fits a wide or a narrow plot: 400 x
    // 200 gives min(114, 100) = 100, 300 x 200 gives 85.5.
    pie.radius = std::min(w * 0.285f, h * 0.5f);
    // Depth follows the UI scale. At scale 1 there are 15 layers one pixel apart and an offset of
    // 7.5; at 1.5 the offset is 11.25 and 22.5 is cut to 22 layers.
    pie.rimOffset = kPieDepth * s / 2;
    pie.layers = static_cast<int>(kPieDepth * s);
    pie.layerStep = 1.0f;
    for (int band = 0; band < 3; ++band) {
        pie.top[band] = kSpectrumPieTop[band];
        // The side is derived from the top colour, so changing a band's top colour keeps the two
        // matched.
        pie.side[band] = DarkenColor(64, kSpectrumPieTop[band]);
    }
    DrawSpectrumPie(g, pie, m_hf, m_lf);

    const RectF box = deflated(plot, kTextInset);
    const Font font(FontFamily::GenericSansSerif(), 14.0f * s, FontStyleRegular, UnitPixel);
    drawBandTexts(g, box, font, m_bandTexts, m_hf, m_lf, m_vlf,
                  {Color(0, 128, 0), Color(168, 140, 0), Color(200, 0, 0)});

    // The badge grows with the plot height and not with the UI scale; a plot 200 high gives 36.
    const float badge = h * 0.18f;
    const IndexColors colours = SpectrumIndexColors(m_indexValue);
    DrawSignedRing(g, box.X, box.Y, badge, colours.strong, colours.light, colours.text,
                   Sprintf(QStringLiteral("%.2f"), static_cast<double>(m_indexValue)), m_indexValue, 0);
    // The label's box starts 10 beyond the inset plus the badge size, which keeps it clear of the
    // badge, and ends at the plot's right edge.
    DrawAlignedText(g, m_indexLabel, font,
                    RectF(plot.left + badge + 20, plot.top + 10, w - badge - 20, h - 20), StringAlignmentNear,
                    StringAlignmentNear, m_colour);
}

void CKVRChartSpectrum::DrawBands(Graphics* g, const CRect& plot) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const float w = static_cast<float>(plot.Width());
    const float h = static_cast<float>(plot.Height());
    const PolarGrid grid = PolarGridOnPlot(RectF(plot.left, plot.top, w, h), 0.7f, 17);
    // Only the grid and the sectors are clipped to the plot; the marker and the texts are drawn
    // after the clip is lifted.
    g->SetClip(Rect(plot.left, plot.top, plot.Width(), plot.Height()));
    DrawPolarGrid(g, grid, Pen(m_majorGridColor, 1.0f));
    // With a zero sum there are no shares to lay out, so the sectors are left out while the grid,
    // marker and texts still appear.
    if (m_vlf + m_lf + m_hf != 0.0f)
        DrawBandSectors(g, grid.cx, grid.cy, LayoutBandSectors(m_vlf, m_lf, m_hf, 135.0f, grid.r0),
                        WindowBandLook().look());
    g->ResetClip();

    const RectF box = deflated(plot, kTextInset);
    const float marker = h * 0.2f;
    const IndexColors colours = SpectrumIndexColors(m_indexValue);
    DrawValueMarker(g, box.X, box.Y, marker, colours.light, colours.strong, colours.text,
                    Sprintf(QStringLiteral("%.0f"), static_cast<double>(m_indexValue)), m_indexValue, 0);
    // Both fonts here follow the plot height, unlike the pie view's font: at 200 high the label is
    // 10.6 pixels and the band texts are 16.
    const Font labelFont(QStringLiteral("Arial"), h * 0.053f, FontStyleRegular, UnitPixel);
    DrawAlignedText(g, m_indexLabel, labelFont,
                    RectF(plot.left + marker + 20, plot.top + 10, w - marker - 20, h - 20),
                    StringAlignmentNear, StringAlignmentNear, m_colour);
    const Font bandFont(QStringLiteral("Arial"), h * 0.08f, FontStyleRegular, UnitPixel);
    drawBandTexts(g, box, bandFont, m_bandTexts, m_hf, m_lf, m_vlf,
                  {Color(0, 150, 0), Color(200, 128, 0), Color(224, 64, 64)});
}

// The spectrum chart's three pictures: the explanatory panels, the pie view
// and the sectors over a polar grid of frame style 1.
#include "app/charts/ChartText.h"
#include "app/charts/InfoPanels.h"
#include "app/charts/KVRChartSpectrum.h"
#include "app/charts/SpectrumIndexColors.h"
#include "app/charts/SpectrumPie.h"

#include "KVRSDK/ColorMath.h"
#include "platform/format/Format.h"

#include <cmath>
#include <numbers>

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

constexpr float kTextInset = 10.0f; // the band texts and the badge keep this far from the plot's edges
constexpr float kPieDepth = 15.0f;  // pixels at scale 1

RectF deflated(const CRect& plot, float by) {
    return RectF(plot.left + by, plot.top + by, plot.Width() - 2 * by, plot.Height() - 2 * by);
}

struct BandTextLook {
    Color hf, lf, vlf;
};

// HF at the bottom left, LF at the top right, VLF at the bottom right.
void drawBandTexts(Graphics* g, const RectF& box, const Font& font, const QString (&formats)[4], float hf,
                   float lf, float vlf, const BandTextLook& look) {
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
    pie.radius = std::min(w * 0.285f, h * 0.5f);
    pie.rimOffset = kPieDepth * s / 2;
    pie.layers = static_cast<int>(kPieDepth * s);
    pie.layerStep = 1.0f;
    for (int band = 0; band < 3; ++band) {
        pie.top[band] = kSpectrumPieTop[band];
        pie.side[band] = DarkenColor(64, kSpectrumPieTop[band]);
    }
    DrawSpectrumPie(g, pie, m_hf, m_lf);

    const RectF box = deflated(plot, kTextInset);
    const Font font(FontFamily::GenericSansSerif(), 14.0f * s, FontStyleRegular, UnitPixel);
    drawBandTexts(g, box, font, m_bandTexts, m_hf, m_lf, m_vlf,
                  {Color(0, 128, 0), Color(168, 140, 0), Color(200, 0, 0)});

    const float badge = h * 0.18f;
    const IndexColors colours = SpectrumIndexColors(m_indexValue);
    DrawSignedRing(g, box.X, box.Y, badge, colours.strong, colours.light, colours.text,
                   Sprintf(QStringLiteral("%.2f"), static_cast<double>(m_indexValue)), m_indexValue, 0);
    DrawAlignedText(g, m_indexLabel, font,
                    RectF(plot.left + badge + 20, plot.top + 10, w - badge - 20, h - 20), StringAlignmentNear,
                    StringAlignmentNear, m_colour);
}

void CKVRChartSpectrum::drawBandsGrid(Graphics* g, float cx, float cy, float r0, float rmax) {
    Pen pen(m_majorGridColor, 1.0f);
    for (int i = 0; i < 50; ++i) {
        const double a = i * 7.2 * std::numbers::pi / 180;
        const float dx = static_cast<float>(rmax * std::sin(a));
        const float dy = static_cast<float>(rmax * std::cos(a));
        g->DrawLine(&pen, cx + dx, cy - dy, cx - dx, cy + dy);
    }
    for (int j = 0; j < 17; ++j) {
        const float r = r0 + (rmax - r0) / 17 * j;
        g->DrawEllipse(&pen, cx - r, cy - r, 2 * r, 2 * r);
    }
}

void CKVRChartSpectrum::DrawBands(Graphics* g, const CRect& plot) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const float w = static_cast<float>(plot.Width());
    const float h = static_cast<float>(plot.Height());
    const float cx = plot.left + w / 2;
    const float cy = plot.top + h / 2;
    float r0 = w > h ? h / 2 : w / 2;
    const float rmax = w > h ? w : h;
    r0 *= 0.7f;
    g->SetClip(Rect(plot.left, plot.top, plot.Width(), plot.Height()));
    drawBandsGrid(g, cx, cy, r0, rmax);

    if (m_vlf + m_lf + m_hf != 0.0f) {
        const float shares[3] = {m_vlf, m_lf, m_hf};
        const Color fills[3] = {Color(128, 255, 0, 0), Color(128, 255, 225, 0), Color(128, 0, 255, 0)};
        const Color outlines[3] = {Color(172, 75, 75), Color(172, 172, 75), Color(75, 172, 75)};
        float start = 135.0f;
        for (int band = 0; band < 3; ++band) {
            const float sweep = shares[band] * 3.6f;
            const float r = r0 * (1.0f - shares[band] * 0.001f);
            const RectF square(cx - r, cy - r, 2 * r, 2 * r);
            for (int m = 0; m < 10; ++m) {
                Pen glow(Color(2, 0, 0, 255), static_cast<REAL>(11 - m));
                g->DrawPie(&glow, square, start, sweep);
            }
            SolidBrush fill(fills[band]);
            g->FillPie(&fill, square, start, sweep);
            Pen outline(outlines[band], 1.0f);
            g->DrawPie(&outline, square, start, sweep);
            start += sweep;
        }
    }
    g->ResetClip();

    const RectF box = deflated(plot, kTextInset);
    const float marker = h * 0.2f;
    const IndexColors colours = SpectrumIndexColors(m_indexValue);
    DrawValueMarker(g, box.X, box.Y, marker, colours.light, colours.strong, colours.text,
                    Sprintf(QStringLiteral("%.0f"), static_cast<double>(m_indexValue)), m_indexValue, 0);
    const Font labelFont(QStringLiteral("Arial"), h * 0.053f, FontStyleRegular, UnitPixel);
    DrawAlignedText(g, m_indexLabel, labelFont,
                    RectF(plot.left + marker + 20, plot.top + 10, w - marker - 20, h - 20),
                    StringAlignmentNear, StringAlignmentNear, m_colour);
    const Font bandFont(QStringLiteral("Arial"), h * 0.08f, FontStyleRegular, UnitPixel);
    drawBandTexts(g, box, bandFont, m_bandTexts, m_hf, m_lf, m_vlf,
                  {Color(0, 150, 0), Color(200, 128, 0), Color(224, 64, 64)});
}

// The wave-band chart's three pictures: the explanatory rows, the band view
// with its gradients and captions, and the frame-style-1 strips.
#include "app/charts/BandCurve.h"
#include "app/charts/ChartText.h"
#include "app/charts/KVRChartWaveSpectrum.h"
#include "app/charts/WaveBandColours.h"

#include "KVRSDK/DrawShapes.h"
#include "platform/format/Format.h"

#include <algorithm>
#include <vector>

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

// A band's top (its largest value's height) and its sum.
struct BandExtent {
    double largest = 0.0;
    double sum = 0.0;
};

// The two loops cover different ranges on purpose. The peak looks at every point drawn, which may
// include the next band's first value, while the sum stays with the band's own seven so that the
// shares add up to 100. With eight points the band must not be the last, as index 35 is past the
// end of m_values.
BandExtent extentOf(const double* values, int band, int points) {
    BandExtent e;
    for (int k = 0; k < points; ++k)
        e.largest = std::max(e.largest, values[band * CKVRChartWaveSpectrum::kValuesPerBand + k]);
    for (int k = 0; k < CKVRChartWaveSpectrum::kValuesPerBand; ++k)
        e.sum += values[band * CKVRChartWaveSpectrum::kValuesPerBand + k];
    return e;
}

} // namespace

// Holds the lock for the whole drawing, so the values cannot be replaced under it by SetBandData.
// The explanation is tested first, so both band painters run only with a positive total.
void CKVRChartWaveSpectrum::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (g) {
        g->SetClip(Rect(plot.left, plot.top, plot.Width(), plot.Height()));
        if (m_data != 0 || total() <= 0.0)
            drawExplanation(g, plot);
        else if (m_frameStyle == 1)
            DrawBands(g, plot);
        else
            drawBandView(g, plot);
        g->ResetClip();
    }
    // The dirty rectangle grows by the plot even when there is no Graphics to draw on.
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}

void CKVRChartWaveSpectrum::drawExplanation(Graphics* g, const CRect& plot) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const auto w = static_cast<float>(plot.Width());
    const auto h = static_cast<float>(plot.Height());
    // Only the other frame styles get the rounded card with black text; under frame style 1 the
    // rows stand directly on the frame and use m_colour.
    if (m_frameStyle != 1) {
        Pen outline(Color(200, 255, 128, 0), 2.0f);
        SolidBrush fill(Color(254, 250, 237));
        DrawRoundRect(g, plot.left + 10.0f, plot.top + 10.0f, w - 20, h - 20, TRUE, TRUE, TRUE, TRUE, 4.0f,
                      &outline, &fill);
    }
    const Font font(FontFamily::GenericSansSerif(), static_cast<REAL>(12.0 * GetUIScale()), FontStyleRegular,
                    UnitPixel);
    const Color textColour = m_frameStyle == 1 ? m_colour : Color(0, 0, 0);
    // Sizes are fractions of the plot. At 400 by 200 the first row starts 40 right and 20 down,
    // and each next one 32 lower, so the fifth starts at 148 and still fits.
    RectF row(plot.left + 0.1f * w, plot.top + 0.1f * h, 0.5f * w, 0.1f * h);
    for (int i = 0; i < kBands; ++i) {
        SolidBrush dot(kWaveBandColours[i].main);
        g->FillEllipse(&dot, row.X, row.Y + 0.2f * row.Height, 0.1f * h, 0.1f * h);
        DrawAlignedText(g, m_legendTexts[i], font,
                        RectF(row.X + 0.1f * w, row.Y + 0.5f * row.Height, row.Width, row.Height),
                        StringAlignmentNear, StringAlignmentNear, textColour);
        row.Y += 0.16f * h;
    }
}

void CKVRChartWaveSpectrum::drawBandView(Graphics* g, const CRect& plot) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetPageUnit(UnitPixel);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    const auto w = static_cast<float>(plot.Width());
    const auto h = static_cast<float>(plot.Height());
    const auto left = static_cast<float>(plot.left);
    const auto bottom = static_cast<float>(plot.bottom);
    const double largest = *std::max_element(m_values, m_values + kValueCount);
    const double all = total();
    // The highest value reaches half the plot's height.
    const double yScale = largest != 0.0 ? h / largest * 0.5 : 0.0;
    const Font font(FontFamily::GenericSansSerif(), static_cast<REAL>(12.0 * GetUIScale()), FontStyleRegular,
                    UnitPixel);
    for (int b = 0; b < kBands; ++b) {
        // Every band but the last also draws the first value of its right neighbour, so the
        // polygons meet without a gap: band 0 covers indices 0 to 7 and band 1 starts at 7. The
        // last one stops at index 34, which falls on the right edge because x is divided by 34.
        const int points = b == kBands - 1 ? kValuesPerBand : kValuesPerBand + 1;
        std::vector<PointF> polygon;
        polygon.reserve(static_cast<size_t>(points) + 2);
        const float firstX = left + static_cast<float>(kValuesPerBand * b) * w / (kValueCount - 1);
        const float lastX =
            left + static_cast<float>(kValuesPerBand * b + points - 1) * w / (kValueCount - 1);
        polygon.emplace_back(firstX, bottom);
        for (int k = 0; k < points; ++k) {
            const int i = kValuesPerBand * b + k;
            polygon.emplace_back(left + static_cast<float>(i) * w / (kValueCount - 1),
                                 bottom - static_cast<float>(yScale * m_values[i]));
        }
        polygon.emplace_back(lastX, bottom);

        const BandExtent extent = extentOf(m_values, b, points);
        const float top = bottom - static_cast<float>(yScale * extent.largest);
        const Color main = kWaveBandColours[b].main;
        // Fades from transparent at the band's peak to the full colour at the bottom. The extra
        // pixel above the peak and the minimum width keep the brush rectangle from being empty,
        // which GDI+ does not accept, when a band is flat.
        LinearGradientBrush gradient(
            RectF(firstX, top - 1.0f, std::max(1.0f, lastX - firstX), bottom - top + 1.0f),
            Color(0, main.GetR(), main.GetG(), main.GetB()), main, LinearGradientModeVertical);
        g->FillPolygon(&gradient, polygon.data(), static_cast<INT>(polygon.size()));
        Pen line(kWaveBandColours[b].dark, 1.0f);
        // Skips the two baseline corners, so only the curve is outlined and not the sides of the
        // polygon.
        g->DrawLines(&line, polygon.data() + 1, points);

        const double share = all != 0.0 ? extent.sum * 100.0 / all : 0.0;
        DrawAlignedText(g, Sprintf(m_formats[b], share), font,
                        RectF(firstX, bottom - h, lastX - firstX, h / 5), StringAlignmentCenter,
                        StringAlignmentCenter, kWaveBandColours[b].dark);
    }
}

void CKVRChartWaveSpectrum::DrawBands(Graphics* g, const CRect& plot) {
    // With a count below 2 the units below would divide by zero.
    if (m_xCount < 2 || m_yCount < 2)
        return;
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const auto w = static_cast<float>(plot.Width());
    const auto h = static_cast<float>(plot.Height());
    const auto left = static_cast<float>(plot.left);
    const auto bottom = static_cast<float>(plot.bottom);
    const float xu = (w - 1) / static_cast<float>(m_xCount - 1);
    const float yu = (h - 1) / static_cast<float>(m_yCount - 1);

    // Holds a baseline corner at the left, the 35 values, and a corner under the last value that
    // closes the shape. Value i sits at x unit i + 1, so the curve rises from the axis origin.
    std::vector<PointF> points(kValueCount + 2);
    points[0] = PointF(left, bottom);
    for (int i = 0; i < kValueCount; ++i)
        points[i + 1] =
            PointF(left + static_cast<float>(i + 1) * xu, bottom - yu * static_cast<float>(m_values[i]));
    points[kValueCount + 1] = PointF(points[kValueCount].X, bottom);
    // Leaves out the closing corner, so the line includes the rise from the axis but not a drop at
    // the right end.
    const std::span<const PointF> line(points.data(), kValueCount + 1);
    DrawCurveGlow(g, line);
    if (*std::max_element(m_values, m_values + kValueCount) == 0.0)
        return;

    const double all = total();
    const Font font(FontFamily::GenericSansSerif(), 0.08f * h, FontStyleRegular, UnitPixel);
    const RectF plotF(left, static_cast<float>(plot.top), w, h);
    for (int b = 0; b < kBands; ++b) {
        // Strips start at units 0, 7, 14, 21 and 28. Band 1 runs from 7 to 14 and holds its values
        // at 8 to 14, in keeping with the shift by one above. The last strip is stretched to the
        // plot's right edge.
        const float from = left + static_cast<float>(kValuesPerBand * b) * xu;
        const float to =
            b == kBands - 1 ? left + w : left + static_cast<float>(kValuesPerBand * (b + 1)) * xu;
        const BandStrip strip{from, to, kWaveBandColours[b].stripFill, kWaveBandColours[b].stripLine};
        // The whole curve is passed each time with a single strip.
        DrawBandedCurve(g, plotF, points, line, {&strip, 1});
        // Only the sum is used here, so seven points are enough and the last band stays inside the
        // array.
        const double share = all != 0.0 ? extentOf(m_values, b, kValuesPerBand).sum * 100.0 / all : 0.0;
        const QString text = all != 0.0 ? Sprintf(QStringLiteral("%.0f%%"), share) : QStringLiteral("0%");
        DrawAlignedText(g, text, font, RectF(from, plotF.Y, to - from, 0.2f * h), StringAlignmentCenter,
                        StringAlignmentCenter, kWaveBandColours[b].stripLine);
    }
}

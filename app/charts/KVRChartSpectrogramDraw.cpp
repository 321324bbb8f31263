// The spectrum curve chart's two pictures: the banded curve of detail mode
// and the legend panels of whole-range mode.
#include "KVRSDK/Charts/PictureTile.h"
#include "app/charts/BandCurve.h"
#include "app/charts/KVRChartSpectrogram.h"

#include <algorithm>
#include <vector>

using namespace Gdiplus;

namespace {

constexpr int kLegendPanels = 3;
constexpr float kPanelGap = 10.0f;

// The band borders in bins, chosen so that with 512 samples and the label
// scale 1/1280 they fall on the labels 0.04, 0.15 and 0.4.
constexpr float kVlfEnd = 51.1f;
// Divided by 1280, the three borders read 51.1 -> 0.0399, 191.625 -> 0.1497 and 511 -> 0.3992. The
// last is also the index of the final one of 512 samples.
constexpr float kLfEnd = 191.625f;
constexpr float kHfEnd = 511.0f;

// Cutting to a whole pixel gives neighbouring strips the same sharp border. With left at 35 and 2
// pixels per bin, the VLF border is 35 + 102.2 = 137.2, drawn at 137.
float borderAt(int left, float bins, float xs) {
    return static_cast<float>(static_cast<int>(static_cast<float>(left) + bins * xs));
}

} // namespace

// Three outcomes: the curve when the data word is 0 and values exist, otherwise the legend if the
// frame style has a toggle, otherwise nothing. The dirty rectangle is set even without a graphics
// object.
void CKVRChartSpectrogram::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (dirty)
        *dirty = plot;
    if (!g)
        return;
    if (m_data == 0 && !m_values.empty())
        drawCurve(g, plot);
    else if (hasModeToggle())
        drawLegend(g, plot);
}

void CKVRChartSpectrogram::drawCurve(Graphics* g, const CRect& plot) {
    const size_t n = m_values.size();
    // A count of 1 would make one of the divisors below 0.
    if (n < 2 || m_xCount < 2 || m_yCount < 2)
        return;
    const float largest = *std::max_element(m_values.begin(), m_values.end());
    if (largest == 0.0f)
        return;
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    // Pixels per sample, from n samples having n - 1 gaps: sample 0 falls on the left edge and the
    // last on the plot's last pixel column.
    const float xs = static_cast<float>(plot.Width() - 1) / static_cast<float>(m_xCount - 1);
    const float ys = static_cast<float>(plot.Height() - 1) / static_cast<float>(m_yCount - 1);
    const auto left = static_cast<float>(plot.left);
    const auto bottom = static_cast<float>(plot.bottom);

    // The outline is a closed area: a corner on the baseline, the n curve points, and a corner
    // straight below the last of them.
    std::vector<PointF> outline(n + 2);
    for (size_t i = 0; i < n; ++i)
        outline[i + 1] = PointF(left + static_cast<float>(i) * xs, bottom - ys * m_values[i]);
    outline[0] = PointF(left, bottom);
    outline[n + 1] = PointF(outline[n].X, bottom);
    // The line is a view of the same points without the two corners, so that the baseline isn't
    // stroked. The vector must not be resized while the view is in use.
    const std::span<const PointF> line(outline.data() + 1, n);

    const float x1 = borderAt(plot.left, kVlfEnd, xs);
    const float x2 = borderAt(plot.left, kLfEnd, xs);
    const float x3 = borderAt(plot.left, kHfEnd, xs);
    const BandStrip strips[3] = {
        {left, x1, kVlfFill, kVlfLine}, {x1, x2, kLfFill, kLfLine}, {x2, x3, kHfFill, kHfLine}};
    // Values above the Y range give points above the plot, and the clip cuts them off.
    g->SetClip(Rect(plot.left, plot.top, plot.Width(), plot.Height()));
    DrawCurveGlow(g, line);
    DrawBandedCurve(g,
                    RectF(left, static_cast<float>(plot.top), static_cast<float>(plot.Width()),
                          static_cast<float>(plot.Height())),
                    outline, line, strips);
}

void CKVRChartSpectrogram::drawLegend(Graphics* g, const CRect& plot) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    // The 50 pixels taken off are 10 above, two gaps of 10 and 20 below. A height of 350 leaves
    // panels of 100, starting 10, 120 and 230 below the top.
    const float ph = (static_cast<float>(plot.Height()) - 20.0f - 30.0f) / kLegendPanels;
    const float pw = static_cast<float>(plot.Width()) - 2 * kPanelGap;
    const float x0 = static_cast<float>(plot.left) + kPanelGap;
    const float y0 = static_cast<float>(plot.top) + kPanelGap;
    PictureTileLook look;
    look.textColour = m_legendColour;
    look.fontSize = 12.0f * static_cast<float>(GetUIScale());
    for (int k = 0; k < kLegendPanels; ++k) {
        const float y = y0 + static_cast<float>(k) * (ph + kPanelGap);
        DrawPictureTile(g, RectF(x0, y, pw, ph), static_cast<UINT>(m_legendPictures[k]), m_legendTexts[k],
                        look);
    }
}

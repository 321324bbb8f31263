// The histogram chart's pictures: the explanation panel, and the zones and
// bars of detail mode.
#include "app/charts/KVRChartHistogram.h"

using namespace Gdiplus;

namespace {

// A horizontal gradient over the zone, from its left edge to one pixel past
// its right edge.
void fillZone(Graphics* g, float left, float right, float top, float height, const Color& from,
              const Color& to) {
    // A zone width of 0 or less ends here and draws nothing.
    if (right <= left)
        return;
    // A gradient brush repeats past its end point by default; the extra pixel keeps the start
    // colour from reappearing in the zone's last column.
    LinearGradientBrush brush(PointF(left, top), PointF(right + 1, top), from, to);
    g->FillRectangle(&brush, RectF(left, top, right - left, height));
}

void dashedLine(Graphics* g, float x, float top, float bottom, const Color& colour) {
    Pen pen(colour, 2.0f);
    pen.SetDashStyle(DashStyleDash);
    g->DrawLine(&pen, x, top, x, bottom);
}

} // namespace

void CKVRChartHistogram::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Set before the test for a graphics object, so a caller without one still learns the area.
    if (dirty)
        *dirty = plot;
    if (!g)
        return;
    if (!InDetailMode() || m_bins.empty()) {
        DrawExplanationPanel(g, plot, ClientPlotRect(), m_markers, m_frameStyle != 1);
        return;
    }
    g->SetClip(Rect(plot.left, plot.top, plot.Width(), plot.Height()));
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    // The order is the stacking: the zones first, the bars over them, with the colours settled in
    // between.
    drawZones(g, plot);
    applyFrameStyleColours();
    drawBars(g, plot);
    g->ResetClip();
}

void CKVRChartHistogram::drawZones(Graphics* g, const CRect& plot) {
    const float width = static_cast<float>(plot.Width());
    const float span = static_cast<float>(m_xCount) - 1.0f;
    const float left = static_cast<float>(plot.left);
    const float top = static_cast<float>(plot.top);
    const float height = static_cast<float>(plot.Height());
    // The same as width * zone / span. With 2040 units the span is 2039, so a left zone of 680 on
    // a plot 1000 pixels wide ends 333.5 pixels from the left. The right zone is measured back
    // from the end of the axis: 1000 means that it starts at 1039 ms, not at 1000.
    const float leftEdge = left + width / (span / m_leftZone);
    const float rightEdge = left + width - width / (span / m_rightZone);
    // The schemes add up: 1 draws only the dashed limits, 2 puts fading fills beneath them, 3 and
    // above lay stronger fills and a green middle under those, and 0 draws nothing.
    if (m_colorScheme >= 3) {
        fillZone(g, left, leftEdge, top, height, Color(96, 255, 0, 0), Color(34, 255, 0, 0));
        SolidBrush between(Color(34, 0, 255, 0));
        // The middle strip starts one pixel after the left limit and ends two pixels before the
        // right one.
        g->FillRectangle(&between, RectF(leftEdge + 1, top, rightEdge - 2 - (leftEdge + 1), height));
        fillZone(g, rightEdge, left + width, top, height, Color(34, 0, 0, 255), Color(96, 0, 0, 255));
    }
    if (m_colorScheme >= 2) {
        fillZone(g, left, leftEdge, top, height, Color(64, 255, 0, 0), Color(2, 255, 0, 0));
        fillZone(g, rightEdge, left + width, top, height, Color(2, 0, 0, 255), Color(64, 0, 0, 255));
    }
    if (m_colorScheme >= 1) {
        dashedLine(g, leftEdge, top, top + height, Color(64, 255, 0, 0));
        dashedLine(g, rightEdge, top, top + height, Color(64, 0, 0, 255));
    }
}

void CKVRChartHistogram::applyFrameStyleColours() {
    // Writes into m_bar itself, so it has to run before drawBars. Other frame styles keep the
    // colours of the constructor or of SetBarColors.
    switch (m_frameStyle) {
    case 2:
    case 3:
        m_bar = {Color(2, 255, 255, 255), Color(128, 128, 128), Color(246, 246, 246),
                 Color(128, 255, 255, 255), Color(128, 128, 128, 128)};
        break;
    case 4:
        m_bar = {Color(0, 0, 0, 0), Color(149, 180, 198), Color(149, 180, 198), Color(255, 255, 255, 255),
                 Color(128, 128, 128, 128)};
        break;
    default:
        break;
    }
}

void CKVRChartHistogram::drawBars(Graphics* g, const CRect& plot) {
    // Pixels per bin: 1000 pixels over 2039 / 40 = 50.975 bins make about 19.6. The last of the 51
    // bins ends slightly past the plot's right edge, where the clip set in DrawContent cuts it.
    const float binPixels = plot.Width() / ((static_cast<float>(m_xCount) - 1.0f) / m_binWidth);
    const float bottom = static_cast<float>(plot.bottom);
    // One less on both sides, since the first pixel row and the count 0 share the baseline: a Y
    // count of 222 on 222 pixels makes one pixel per count.
    const float scale = (plot.Height() - 1.0f) / (static_cast<float>(m_yCount) - 1.0f);
    for (size_t i = 0; i < m_bins.size(); ++i) {
        // An empty bin would have its top on the baseline, leaving the fill gradient with two
        // equal end points and a glow along the axis.
        if (m_bins[i] == 0)
            continue;
        const float height = static_cast<float>(m_bins[i]) * scale;
        drawBar(g, plot.left + i * binPixels, bottom - height, binPixels, bottom);
    }
}

void CKVRChartHistogram::drawBar(Graphics* g, float x, float top, float width, float bottom) {
    const PointF outline[4] = {PointF(x, bottom), PointF(x, top), PointF(x + width, top),
                               PointF(x + width, bottom)};
    // Ten strokes from wide to narrow lie over each other. With a nearly transparent glow colour
    // they add up towards the outline, which makes the soft edge. The outline is open at the
    // bottom, so the baseline gets no stroke.
    for (int w = 11; w >= 2; --w) {
        Pen glow(m_bar.glow, static_cast<REAL>(w));
        g->DrawLines(&glow, outline, 4);
    }
    LinearGradientBrush fill(PointF(x, top), PointF(x, bottom), m_bar.top, m_bar.bottom);
    g->FillRectangle(&fill, RectF(x, top, width, bottom - top));
    Pen highlight(m_bar.highlight, 1.0f);
    g->DrawLine(&highlight, x + 1, bottom, x + 1, top);
    Pen shadow(m_bar.shadow, 1.0f);
    g->DrawLine(&shadow, x + width, top + 1, x + width, bottom);
}

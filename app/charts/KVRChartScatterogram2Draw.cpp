// The scatterogram chart's pictures: the explanation panel, and the identity
// line and the point sets of detail mode. Every point of a set looks the same,
// so it is drawn once into a small picture that is then stamped at each point.
#include "app/charts/KVRChartScatterogram2.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

// One point (glow, centre and outline) drawn into a bitmap, stamped at each
// point's pixel.
class CKVRChartScatterogram2::PointStamp {
public:
    PointStamp(const PointLook& look, float size) {
        const float widest = (10 * 0.6f + 1) * size;
        m_side = static_cast<int>(std::ceil(widest)) + 3;
        m_bitmap = std::make_unique<Bitmap>(m_side, m_side, PixelFormat32bppPARGB);
        Graphics g(m_bitmap.get());
        g.Clear(Color(0, 0, 0, 0));
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        const float c = m_side / 2.0f;
        SolidBrush glow(look.glow);
        for (int i = 0; i < 10; ++i) {
            const float d = ((i + 1) * 0.6f + 1) * size;
            g.FillEllipse(&glow, c - d / 2 + 0.5f, c - d / 2 + 0.5f, d, d);
        }
        SolidBrush centre(look.centre);
        g.FillEllipse(&centre, c - size / 2, c - size / 2, size, size);
        Pen outline(look.outline, 1.0f);
        g.DrawEllipse(&outline, c - size / 2, c - size / 2, size, size);
    }
    void stamp(Graphics* g, float x, float y) const {
        g->DrawImage(m_bitmap.get(), static_cast<INT>(std::lround(x - m_side / 2.0f)),
                     static_cast<INT>(std::lround(y - m_side / 2.0f)));
    }

private:
    int m_side = 0;
    std::unique_ptr<Bitmap> m_bitmap;
};

void CKVRChartScatterogram2::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (dirty)
        *dirty = plot;
    if (!g)
        return;
    if (!InDetailMode() || m_first.empty()) {
        DrawExplanationPanel(g, plot, ClientPlotRect(), m_info, m_frameStyle != 1);
        return;
    }
    g->SetClip(Rect(plot.left, plot.top, plot.Width(), plot.Height()));
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const float scaleX = (plot.Width() - 1.0f) / (static_cast<float>(m_xCount) - 1.0f);
    const float size = std::min(4 * scaleX, 10.0f);
    Pen identity(Color(64, 255, 0, 0), 1.0f);
    identity.SetDashStyle(DashStyleDash);
    g->DrawLine(&identity, static_cast<REAL>(plot.left), static_cast<REAL>(plot.bottom),
                static_cast<REAL>(plot.right), static_cast<REAL>(plot.top));
    drawSet(g, plot, m_first, m_firstLook, size);
    if (m_secondShown && !m_second.empty())
        drawSet(g, plot, m_second, m_secondLook, size);
    g->ResetClip();
}

void CKVRChartScatterogram2::drawSet(Graphics* g, const CRect& plot, const std::vector<std::uint16_t>& set,
                                     const PointLook& look, float size) {
    const float scaleX = (plot.Width() - 1.0f) / (static_cast<float>(m_xCount) - 1.0f);
    const float scaleY = (plot.Height() - 1.0f) / (static_cast<float>(m_yCount) - 1.0f);
    const PointStamp stamp(look, size);
    for (size_t k = 0; k + 1 < set.size(); k += 2)
        stamp.stamp(g, plot.left + set[k] * scaleX, plot.bottom - set[k + 1] * scaleY);
}

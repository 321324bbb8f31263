#include "KVRSDK/Charts/KVRResultChart.h"

#include "KVRSDK/Charts/PlotBackground.h"

using namespace Gdiplus;

void CKVRResultChart::DrawFrame(Graphics* g, CRect plot, CRect dirty) {
    if (!g || dirty.IsRectEmpty())
        return;
    CRect covered;
    covered.IntersectRect(plot, dirty);
    if (!covered.IsRectEmpty() && covered == plot)
        DrawBackground(g, plot);
    CKVRChart::DrawFrame(g, plot, dirty);
}

void CKVRResultChart::DrawBackground(Graphics* g, const CRect& plot) {
    FillPlotBackground(g, plot, m_frameStyle, m_secondColor, true);
}

void CKVRResultChart::Render() {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        CRect plot;
        GetPlotRect(&plot);
        m_dirty.UnionRect(m_dirty, plot);
    }
    CKVRChart::Render();
}

void CKVRResultChart::OnTimer(UINT_PTR id) {
    if (id == kStartTimer) {
        KillTimer(kStartTimer);
        SetTimer(kFrameTimer, kFrameIntervalMs, nullptr);
    } else if (id == kFrameTimer) {
        // Killed first and started again after the render, so renders never
        // overlap and the next tick counts from the end of this one.
        KillTimer(kFrameTimer);
        Render();
        SetTimer(kFrameTimer, kFrameIntervalMs, nullptr);
    }
    CKVRChart::OnTimer(id);
}

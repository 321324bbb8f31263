// The curve chart's window life and mouse: the highlight timer, clicks and
// double clicks reported to the parent, the amplitude zoom by right-button
// drag and by the wheel, and the canvas window following a pan.
#include "KVRSDK/Charts/KVRChartCurve.h"

#include "platform/win/WinMessages.h"

#include <algorithm>

int CKVRChartCurve::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRChart::OnCreate(createStruct) == -1)
        return -1;
    // The first tick goes through the same path as the end of a highlight: it clears the flag and
    // renders once.
    SetTimer(kHighlightTimer, 300);
    return 0;
}

// The buffers are released under the lock so that a draw in progress on another thread keeps its
// data. A later draw would find no samples and stop mapping at once.
void CKVRChartCurve::OnDestroy() {
    CKVRChart::OnDestroy();
    KillTimer(kHighlightTimer);
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_samples.clear();
    m_samples.shrink_to_fit();
    m_columns.clear();
    m_columnSet.clear();
    m_curvePen.reset();
    m_readoutTitleFont.reset();
    m_readoutValueFont.reset();
    m_readoutLabelFont.reset();
}

void CKVRChartCurve::OnSize(UINT type, int cx, int cy) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Columns were computed for the old plot width. Resetting the position before the base class
    // handles the size makes the next content pass map the trace anew.
    m_drawnPos = 0;
    CKVRChart::OnSize(type, cx, cy);
}

void CKVRChartCurve::OnTimer(UINT_PTR id) {
    if (id != kHighlightTimer) {
        CKVRChart::OnTimer(id);
        return;
    }
    // Windows timers repeat, so it is stopped on its first tick to act as a one-shot.
    KillTimer(kHighlightTimer);
    m_highlight = FALSE;
    Render();
}

void CKVRChartCurve::Highlight(BOOL render) {
    m_highlight = TRUE;
    // Setting the same timer id again restarts its period, so a second call within 500 ms prolongs
    // the highlight.
    SetTimer(kHighlightTimer, 500);
    RenderIf(render);
}

void CKVRChartCurve::NotifyParent(UINT code) {
    CWnd* parent = GetParent();
    if (!parent)
        return;
    NMHDR header{};
    header.hwndFrom = GetSafeHwnd();
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    header.code = code;
    // SendMessage returns only after the parent has handled the notification, which is why the
    // header can live on the stack.
    parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&header));
}

void CKVRChartCurve::OnLButtonDown(UINT flags, CPoint point) {
    m_mouseDown = point;
    CKVRChart::OnLButtonDown(flags, point);
}

void CKVRChartCurve::OnLButtonUp(UINT flags, CPoint point) {
    ShiftCanvasWindow();
    // A click needs the release at exactly the pressed point; a move of even one pixel counts as a
    // drag.
    if (point == m_mouseDown)
        NotifyParent(NM_CLICK);
    CKVRChart::OnLButtonUp(flags, point);
}

void CKVRChartCurve::OnLButtonDblClk(UINT flags, CPoint point) {
    NotifyParent(NM_DBLCLK);
    CKVRChart::OnLButtonDblClk(flags, point);
}

void CKVRChartCurve::OnRButtonDown(UINT flags, CPoint point) {
    CKVRChart::OnRButtonDown(flags, point);
    // Capture keeps the drag's moves and release coming when the pointer leaves the window.
    SetCapture();
    m_dragOrigin = point;
}

void CKVRChartCurve::OnRButtonUp(UINT flags, CPoint point) {
    CKVRChart::OnRButtonUp(flags, point);
    // Capture may have passed to another window meanwhile, and that one must not lose it.
    if (GetCapture() == this)
        ReleaseCapture();
}

// Never narrower than a tenth of the Y count, never below 0.
void CKVRChartCurve::ZoomAmplitude(float from, float to) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Clamped before the width is measured, so the part below 0 does not count towards the
    // minimum.
    from = std::max(from, 0.0f);
    const auto minimum = static_cast<float>(m_yCount / 10);
    // The missing width is split over both ends. With a Y count of 4096 the minimum is 409, so
    // 1000 to 1200 becomes 895.5 to 1304.5.
    if (to - from < minimum) {
        const float shortfall = minimum - (to - from);
        from -= shortfall / 2.0f;
        to += shortfall / 2.0f;
    }
    // Widening can push the lower end below 0 again.
    from = std::max(from, 0.0f);
    SetAmplitudeRange(from, to);
    FitTimeScale();
}

void CKVRChartCurve::OnMouseMove(UINT flags, CPoint point) {
    if (!(flags & MK_RBUTTON)) {
        CKVRChart::OnMouseMove(flags, point);
        return;
    }
    CRect client;
    GetClientRect(&client);
    const int plotHeight = client.Height() - m_marginTop - m_marginBottom;
    if (plotHeight <= 0)
        return;
    // Pixels become counts: 10 pixels down on a 400-pixel plot with a Y count of 4096 give 102.4,
    // so each end moves out by 51.2. Dragging up narrows the range.
    const float d = static_cast<float>(point.y - m_dragOrigin.y) * static_cast<float>(m_yCount) /
                    static_cast<float>(plotHeight);
    // Each move is measured from the previous one, so the steps do not add up twice.
    m_dragOrigin = point;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    ZoomAmplitude(m_yFrom - d / 2.0f, m_yTo + d / 2.0f);
}

BOOL CKVRChartCurve::OnMouseWheel(UINT flags, short delta, CPoint point) {
    // Wheel messages carry screen coordinates, and the base class still gets the original point.
    CPoint local = point;
    ScreenToClient(&local);
    CRect inner;
    GetClientRect(&inner);
    inner.DeflateRect(m_marginLeft, m_marginTop, m_marginRight, m_marginBottom);
    if (GetFocus() == this && inner.PtInRect(local)) {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // One notch forward (120) on a range of 2000 gives -50, which pulls both ends in by 50.
        const float d = (-static_cast<float>(delta) / 120.0f) * (m_yTo - m_yFrom) * 0.025f;
        ZoomAmplitude(m_yFrom - d, m_yTo + d);
    }
    return CKVRChart::OnMouseWheel(flags, delta, point);
}

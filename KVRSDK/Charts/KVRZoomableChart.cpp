/*
 * Turns right-button drags, wheel turns and mode clicks into a new visible range and a canvas
 * drawn for it. Both gestures compute a signed change in units, hold it to the minimum span with
 * limitChange, apply it through zoomed and call ResizeToClient. Their arithmetic takes both range
 * ends as inclusive, so a span is to - from + 1. Render draws under m_lock and invalidates the
 * window after leaving its locked block. The mutex has to be recursive, since SetVisibleRange and
 * the mode toggle hold it while Resize takes it again.
 */
#include "KVRSDK/Charts/KVRZoomableChart.h"

#include "KVRSDK/Charts/ChartMath.h"
#include "KVRSDK/Charts/LabelStep.h"
#include "KVRSDK/Charts/PlotBackground.h"

using namespace Gdiplus;

namespace {

// Margins (left, top, right, bottom) of whole-range mode; detail mode keeps
// top and right and has its own left and bottom.
constexpr int kWholeMargin = 9;
constexpr int kTopMargin = 30;
constexpr int kDetailBottomMargin = 20;

// A change that would leave fewer than minSpan units is cut to leave minSpan.
float limitChange(float change, float span, float minSpan) {
    // A positive change narrows. With span 10 and minSpan 4, a change of 8 becomes 6. A span
    // already under the minimum gives a negative result: 3 units with minSpan 4 give -1, which
    // widens the range back to 4.
    return minSpan > span - change ? span - minSpan : change;
}

float truncated(float value) {
    return static_cast<float>(static_cast<long long>(value));
}

} // namespace

CKVRZoomableChart::CKVRZoomableChart(const ZoomSettings& settings) : m_zoom(settings) {}

BOOL CKVRZoomableChart::SetVisibleRange(float from, float to) {
    if (from > to)
        return FALSE;
    // A unique_lock, because the pan branch releases it before InvalidateRect; the other branch
    // holds it through ResizeToClient.
    std::unique_lock<std::recursive_mutex> guard(m_lock);
    // Widths are compared in whole units, so 0..9.6 and 1..10.9 both count as 9 and take the pan
    // branch, which keeps the canvas.
    const UINT oldWidth = chartmath::truncToUInt(static_cast<double>(m_xTo) - m_xFrom);
    const UINT newWidth = chartmath::truncToUInt(static_cast<double>(to) - from);
    const float last = static_cast<float>(m_xCount) - 1.0f;
    if (newWidth == oldWidth) {
        // Only the whole part of the end is held to the last unit. With 100 units, 95.5..104.5
        // moves back by 5 to 90.5..99.5 and keeps its fraction.
        const float end = truncated(to);
        if (end > last) {
            from -= end - last;
            to -= end - last;
        }
        m_xFrom = from;
        m_xTo = to;
        guard.unlock();
        if (GetSafeHwnd())
            InvalidateRect(nullptr, FALSE);
        return TRUE;
    }
    if (to > last) {
        if (newWidth > oldWidth) {
            const float excess = to - last;
            // When moving back would push the start below 0, the whole data is shown instead. With
            // 100 units, a widening to 50..120 becomes 29..99, while 10..120 becomes 0..99.
            if (excess > from) {
                from = 0.0f;
                to = last;
            } else {
                from -= excess;
                to -= excess;
            }
        } else {
            const float excess = truncated(to) - last;
            from -= excess;
            to -= excess;
        }
    }
    m_xFrom = from;
    m_xTo = to;
    ResizeToClient();
    return TRUE;
}

void CKVRZoomableChart::SetRange(float xFrom, float xTo, float yFrom, float yTo) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    CKVRChart::SetRange(xFrom, xTo, yFrom, yTo);
    SetXCount(m_xCount);
}

void CKVRZoomableChart::Resize(int cx, int cy) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    CKVRChart::Resize(cx, cy);
}

void CKVRZoomableChart::Render() {
    CRect invalid;
    bool wholeWindow = false;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        Bitmap* canvas = GetCanvas();
        if (!canvas)
            return;
        CRect plot;
        GetPlotRect(&plot);
        {
            Graphics g(canvas);
            DrawFrame(&g, plot, m_dirty);
            // Starts as the dirty area, and DrawContent may change it. It is cut to the plot and
            // then joined with m_dirty, so that dirty parts outside the plot, such as the margins,
            // are still invalidated.
            CRect reported = m_dirty;
            DrawContent(&g, plot, &reported);
            reported &= plot;
            invalid = m_dirty | reported;
        }
        // With m_dirty empty, the next pass skips the frame in DrawFrame but still calls
        // DrawContent, unless an area is marked dirty before then.
        m_dirty.SetRectEmpty();
        CRect client;
        if (ThreadSafeHandle())
            GetClientRect(&client);
        // Canvas coordinates are window coordinates only while the canvas
        // has the window's size; a zoomed canvas is shown shifted.
        wholeWindow = static_cast<int>(canvas->GetWidth()) != client.Width() ||
                      static_cast<int>(canvas->GetHeight()) != client.Height();
    }
    if (!ThreadSafeHandle() || invalid.IsRectEmpty())
        return;
    InvalidateRect(wholeWindow ? nullptr : &invalid, FALSE);
}

void CKVRZoomableChart::DrawFrame(Graphics* g, CRect plot, CRect dirty) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!g || dirty.IsRectEmpty())
        return;
    CRect covered;
    covered.IntersectRect(plot, dirty);
    if (covered == plot)
        FillPlotBackground(g, plot, m_frameStyle, m_secondColor, m_zoom.gammaBackground);
    AdaptLabelSteps();
    CKVRChart::DrawFrame(g, plot, dirty);
}

// The sizes are zero or negative when the margins fill the client area, so a caller that divides
// by them has to test them first, as OnMouseMove does.
void CKVRZoomableChart::plotSize(float* width, float* height) const {
    CRect client;
    GetClientRect(&client);
    *width = static_cast<float>(client.Width() - m_marginLeft - m_marginRight);
    *height = static_cast<float>(client.Height() - m_marginTop - m_marginBottom);
}

void CKVRZoomableChart::AdaptXLabels(float unit) {
    float width = 0.0f, height = 0.0f;
    plotSize(&width, &height);
    m_xLabelStep = AdaptXLabelStep(
        {width, m_xFrom, m_xTo, unit, m_labelFontSize, m_xLabelStep, static_cast<float>(m_xMajorStep)});
}

void CKVRZoomableChart::AdaptYLabels(float unit) {
    float width = 0.0f, height = 0.0f;
    plotSize(&width, &height);
    m_yLabelStep = AdaptYLabelStep(
        {height, m_yFrom, m_yTo, unit, m_labelFontSize, m_yLabelStep, static_cast<float>(m_yMajorStep)});
}

void CKVRZoomableChart::ResizeToClient() {
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    Resize(client.Width(), client.Height());
}

void CKVRZoomableChart::SetXCountWithinData(UINT n) {
    CKVRChart::SetXCount(n);
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_xTo >= static_cast<float>(n))
        m_xTo = static_cast<float>(n - 1);
}

CRect CKVRZoomableChart::ClientPlotRect() const {
    CRect plot;
    GetClientRect(&plot);
    plot.DeflateRect(m_marginLeft, m_marginTop, m_marginRight, m_marginBottom);
    return plot;
}

void CKVRZoomableChart::OnDetailToggleClick() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Only the way into detail mode is refused without data; the switch to whole-range mode does
    // not ask for any.
    if (!HasDetailData() && m_data == 1)
        return;
    m_data = m_data == 0 ? 1 : 0;
    if (m_data == 1) {
        if (m_frameStyle != 1)
            SetMargins(kWholeMargin, kTopMargin, kWholeMargin, kWholeMargin);
        const float yEnd = static_cast<float>(m_yCount) - (m_zoom.wholeRangeYToCount ? 0.0f : 1.0f);
        SetRange(0.0f, static_cast<float>(m_xCount), 0.0f, yEnd);
        SetGridSteps(0, 0, 0, 0);
        m_xLabelStep = 0.0f;
        m_yLabelStep = 0.0f;
    } else {
        if (m_frameStyle != 1)
            SetMargins(m_zoom.detailLeftMargin, kTopMargin, kWholeMargin, kDetailBottomMargin);
        SetDetailGrid();
        FitToData();
    }
    // The range and the margins changed: a canvas of the new zoom, drawn whole.
    ResizeToClient();
}

// --- messages ---

int CKVRZoomableChart::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRChart::OnCreate(createStruct) == -1)
        return -1;
    if (m_zoom.yCount != 0)
        SetYCount(m_zoom.yCount);
    if (m_zoom.xCount != 0)
        SetXCount(m_zoom.xCount);
    return 0;
}

void CKVRZoomableChart::OnSize(UINT type, int cx, int cy) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    CKVRChart::OnSize(type, cx, cy);
}

void CKVRZoomableChart::OnRButtonDown(UINT flags, CPoint point) {
    CKVRChart::OnRButtonDown(flags, point);
    if (!InDetailMode())
        return;
    SetFocus();
    // Capture keeps the move messages coming when the drag leaves the window, until OnRButtonUp
    // releases it.
    SetCapture();
    m_dragOrigin = point;
}

void CKVRZoomableChart::OnRButtonUp(UINT flags, CPoint point) {
    CKVRChart::OnRButtonUp(flags, point);
    if (InDetailMode() && GetCapture() == this)
        ReleaseCapture();
}

CKVRZoomableChart::Span CKVRZoomableChart::zoomed(float from, float to, float change, float lowShare,
                                                  UINT count) {
    // A negative change widens. From 2..20, change -10 and lowShare -5 give -3..25; the start then
    // moves to 0 and carries the end along to 28, and a count of 25 cuts the end to 24.
    Span s{from + lowShare, to - (change - lowShare)};
    if (s.from < 0.0f) {
        s.to -= s.from;
        s.from = 0.0f;
    }
    const float last = static_cast<float>(count) - 1.0f;
    if (s.to > last)
        s.to = last;
    return s;
}

void CKVRZoomableChart::OnMouseMove(UINT flags, CPoint point) {
    if ((flags & MK_RBUTTON) && InDetailMode()) {
        const CSize d = point - m_dragOrigin;
        // Moving the origin along makes each message add only its own movement to a range that is
        // already zoomed.
        m_dragOrigin = point;
        float width = 0.0f, height = 0.0f;
        plotSize(&width, &height);
        if (width > 0.0f) {
            // Dragging right narrows. On a plot 200 pixels wide showing 0..99, a move of 20 pixels
            // is a change of 10 units, half from each end, which gives 5..94.
            const float span = m_xTo - m_xFrom + 1.0f;
            const float change = limitChange(static_cast<float>(d.cx) * span / width, span, m_zoom.minSpanX);
            const Span x = zoomed(m_xFrom, m_xTo, change, change / 2.0f, m_xCount);
            m_xFrom = x.from;
            m_xTo = x.to;
        }
        if (m_zoom.zoomsY && height > 0.0f) {
            // Dragging up narrows.
            const float span = m_yTo - m_yFrom + 1.0f;
            const float change =
                limitChange(-static_cast<float>(d.cy) * span / height, span, m_zoom.minSpanY);
            // With keepFrom only the upper end's half of the change is applied: a change of 10
            // turns 0..99 into 0..94 instead of 5..94. Widening still moves both ends.
            const bool keepFrom = m_zoom.keepsYFromOnZoomIn && change >= 0.0f;
            const Span y = keepFrom ? zoomed(m_yFrom, m_yTo, change / 2.0f, 0.0f, m_yCount)
                                    : zoomed(m_yFrom, m_yTo, change, change / 2.0f, m_yCount);
            m_yFrom = y.from;
            m_yTo = y.to;
        }
        ResizeToClient();
    }
    CKVRChart::OnMouseMove(flags, point);
}

BOOL CKVRZoomableChart::OnMouseWheel(UINT flags, short delta, CPoint point) {
    // A wheel turn refused here does not reach the base handler, while one outside the plot still
    // does.
    if ((m_zoom.wheelNeedsFocus && !m_hasFocus) || (!m_zoom.wheelInWholeRange && !InDetailMode()))
        return 0;
    const CRect plot = ClientPlotRect();
    CPoint cursor = point;
    ScreenToClient(&cursor);
    if (plot.PtInRect(cursor)) {
        // Each notch changes the span by 10 %; a forward notch narrows it
        // around the point under the cursor, which stays in place.
        const float z = static_cast<float>(delta) / 120.0f * 0.1f;
        const float width = static_cast<float>(plot.Width());
        const float height = static_cast<float>(plot.Height());
        const float xSpan = m_xTo - m_xFrom + 1.0f;
        const float xChange = limitChange(xSpan * z, xSpan, m_zoom.minSpanX);
        // The start gives up whole units in proportion to the cursor's place. One forward notch on
        // 0..99 is a change of 10; at pixel 50 of 200 the share of 2.5 becomes 2, and the range
        // becomes 2..91.
        const float left = truncated(static_cast<float>(cursor.x - m_marginLeft) * xChange / width);
        const Span x = zoomed(m_xFrom, m_xTo, truncated(xChange), left, m_xCount);
        m_xFrom = x.from;
        m_xTo = x.to;
        if (m_zoom.zoomsY) {
            const float ySpan = m_yTo - m_yFrom + 1.0f;
            const float yChange = limitChange(ySpan * z, ySpan, m_zoom.minSpanY);
            // The top of the plot is the upper end of the Y range.
            const float upper = truncated(static_cast<float>(cursor.y - m_marginTop) * yChange / height);
            // The lower end takes what the upper end does not: a change of 10 with the cursor a
            // quarter of the way down gives upper 2 and lower 8. Zeroing lower leaves upper as it
            // is, so the range then narrows by 2 only.
            float lower = truncated(yChange) - upper;
            if (m_zoom.keepsYFromOnZoomIn && lower >= 0.0f)
                lower = 0.0f;
            const Span y = zoomed(m_yFrom, m_yTo, lower + upper, lower, m_yCount);
            m_yFrom = y.from;
            m_yTo = y.to;
        }
        ResizeToClient();
    }
    return CKVRChart::OnMouseWheel(flags, delta, point);
}

BOOL CKVRZoomableChart::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == NM_CLICK && header->idFrom == ID_KVRCHART_MODE_TOGGLE) {
        OnDetailToggleClick();
        if (result)
            *result = 0;
        return TRUE;
    }
    return CKVRChart::OnNotify(wParam, lParam, result);
}

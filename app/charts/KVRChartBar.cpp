// The bar chart's data, its modes, the right-drag of the view end and the
// scroll animation.
#include "app/charts/KVRChartBar.h"

#include "KVRSDK/Charts/ChartMath.h"
#include "KVRSDK/Controls/KVRToggle.h"
#include "platform/win/SystemMetrics.h"
#include "platform/win/TimerService.h"

#include <algorithm>
#include <new>

using namespace Gdiplus;

namespace {

const Color kBlack(255, 0, 0, 0);
const Color kDefaultBarColour(64, 0, 0, 0);
// Passed to the scroll value together with the seconds measured since the last step, so the pace
// follows the clock and not the timer.
constexpr float kScrollRate = 0.8f;
constexpr UINT kScrollIntervalMs = 1;

} // namespace

// Static because the constructor calls it for the base's argument, before this object's own
// members exist.
CKVRZoomableChart::ZoomSettings CKVRChartBar::zoomSettings() {
    ZoomSettings s;
    s.detailLeftMargin = 25;
    return s;
}

CKVRChartBar::CKVRChartBar() : CKVRZoomableChart(zoomSettings()) {}

void CKVRChartBar::SetColor(Color colour) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_colour = colour;
}

void CKVRChartBar::SetCaptionValue(const QString& caption, float value) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_caption = caption;
    m_value = value;
}

void CKVRChartBar::SetInfoItems(const std::vector<UINT>& pictures, const std::vector<QString>& texts,
                                int columns, int rows) {
    // Lists of different length are dropped before anything is stored, so pictures and texts stay
    // in step.
    if (pictures.size() != texts.size())
        return;
    m_infoPictures = pictures;
    m_infoTexts = texts;
    const int n = static_cast<int>(pictures.size());
    m_infoColumns = columns > 0 ? columns : 1;
    // The row count shrinks when the grid is not full: 4 pictures in 2 columns and 3 rows need 4 /
    // 2 = 2 rows, while 6 pictures keep 3. A row count of 0 or less gives one row per picture.
    if (rows > 0)
        m_infoRows = n < rows * m_infoColumns ? n / m_infoColumns : rows;
    else
        m_infoRows = n;
    // Fewer pictures than columns would leave no row (and cells of no height).
    m_infoRows = std::max(m_infoRows, 1);
}

// Gives the memory back, since clear alone would keep it. The counts are reset with the arrays
// because they index into them. m_xCount is left alone, so the callers set it.
void CKVRChartBar::freeBars() {
    m_heights.clear();
    m_heights.shrink_to_fit();
    m_colours.clear();
    m_colours.shrink_to_fit();
    m_haveArrays = false;
    m_barCount = 0;
    m_paintedCount = 0;
}

// Makes n empty slots. If either array cannot be had, both are released, so the pair is complete
// or absent. m_barCount is not raised: slots are room, not bars.
bool CKVRChartBar::allocateBars(UINT n) {
    try {
        m_heights.assign(n, 0);
        m_colours.assign(n, kBlack);
    } catch (const std::bad_alloc&) {
        freeBars();
        return false;
    }
    m_haveArrays = true;
    return true;
}

// Adds one slot. If memory runs out, the counts and the view are unchanged and a later call can
// try again. With 33 bars and a view end of 41 it leaves an X count of 34 and a view end of 42.
bool CKVRChartBar::growBars() {
    try {
        m_heights.resize(m_barCount + 1, 0);
        m_colours.resize(m_barCount + 1, kBlack);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_xCount = m_barCount + 1;
    m_xTo += 1.0f;
    // The view has changed, so the bars painted so far no longer count and the whole canvas is
    // marked dirty.
    m_paintedCount = 0;
    GetCanvasRect(&m_dirty);
    return true;
}

void CKVRChartBar::SetXCount(UINT n) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    freeBars();
    m_hasBars = FALSE;
    // The visible span counts both ends: 9 to 41 gives 33. It remains the X count if n is 0 or the
    // allocation fails, and the first AddBar then allocates that many slots.
    m_xCount = chartmath::truncToUInt(static_cast<double>(m_xTo) - m_xFrom + 1.0);
    if (n != 0 && allocateBars(n))
        m_xCount = n;
    ResizeToClient();
}

void CKVRChartBar::SetRange(float xFrom, float xTo, float yFrom, float yTo) {
    CKVRChart::SetRange(xFrom, xTo, yFrom, yTo);
}

BOOL CKVRChartBar::AddBar(uint16_t height, Color colour) {
    bool scrolled = false;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // Room is made on the first bar, not earlier. Both checks return before the bar is stored.
        if (!m_haveArrays && !allocateBars(m_xCount))
            return FALSE;
        if (m_barCount >= m_xCount && !growBars())
            return FALSE;
        m_heights[m_barCount] = height;
        m_colours[m_barCount] = colour;
        ++m_barCount;
        m_hasBars = TRUE;
        Render();
        // Read while the lock is held; the window is invalidated after the lock has been released.
        scrolled = m_xFrom > 0.0f;
    }
    if (scrolled && GetSafeHwnd())
        InvalidateRect(nullptr, FALSE);
    return TRUE;
}

BOOL CKVRChartBar::SetBars(const uint16_t* heights, UINT count, const Color* colours) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The old bars go first, so a failed call leaves the chart empty. It also means that heights
    // and colours must not point into this chart's own arrays.
    freeBars();
    m_xCount = chartmath::truncToUInt(static_cast<double>(m_xTo) - m_xFrom + 1.0);
    bool installed = false;
    if (heights && count != 0 && allocateBars(count)) {
        std::copy(heights, heights + count, m_heights.begin());
        if (colours)
            std::copy(colours, colours + count, m_colours.begin());
        else
            std::fill(m_colours.begin(), m_colours.end(), kDefaultBarColour);
        m_xCount = count;
        m_barCount = count;
        m_hasBars = TRUE;
        m_data = 0;
        installed = true;
    }
    ResizeToClient();
    return installed ? TRUE : FALSE;
}

BOOL CKVRChartBar::SetVisibleRange(float from, float to) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Widths are compared as whole units. Moving from 0..50 to 1..51 keeps the width 50, so the
    // bars already painted still count; 0..40 starts painting afresh. The count has to be reset
    // before the base call applies the new range.
    const UINT oldWidth = chartmath::truncToUInt(static_cast<double>(m_xTo) - m_xFrom);
    const UINT newWidth = chartmath::truncToUInt(static_cast<double>(to) - from);
    // A zoom makes a new canvas, on which every bar is painted again.
    if (from <= to && newWidth != oldWidth)
        m_paintedCount = 0;
    return CKVRZoomableChart::SetVisibleRange(from, to);
}

void CKVRChartBar::OnToggleClick() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // 1 selects the whole-range view, 0 the detail mode. Either way a fixed range is set, so an
    // earlier zoom or pan is lost.
    m_data = m_data == 0 ? 1 : 0;
    if (m_data == 1) {
        SetMargins(9, 30, 9, 9);
        SetRange(0.0f, 50.0f, 0.0f, 150.0f);
        SetGridSteps(0, 0, 0, 0);
        SetXLabels(0.0f, 0.0f);
        SetYLabels(0.0f, 0.0f);
    } else {
        SetMargins(25, 30, 9, 20);
        SetRange(9.0f, 41.0f, 0.0f, 150.0f);
        SetGridSteps(5, 1, 25, 5);
        SetXLabels(5.0f, 0.04f);
        SetYLabels(25.0f, 1.0f);
    }
    // Has to come before ResizeToClient, so that painting on the resized canvas starts from the
    // first bar.
    m_paintedCount = 0;
    ResizeToClient();
}

// --- messages ---

int CKVRChartBar::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRZoomableChart::OnCreate(createStruct) == -1)
        return -1;
    m_value = 0.0f;
    return 0;
}

void CKVRChartBar::OnDestroy() {
    CKVRZoomableChart::OnDestroy();
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    freeBars();
}

void CKVRChartBar::OnSize(UINT type, int cx, int cy) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Reset before the base handles the size, so that drawing it sets off begins with the first
    // bar.
    m_paintedCount = 0;
    CKVRZoomableChart::OnSize(type, cx, cy);
}

void CKVRChartBar::OnRButtonDown(UINT flags, CPoint point) {
    CKVRChart::OnRButtonDown(flags, point);
    if (!InDetailMode())
        return;
    // The capture keeps the moves coming when the pointer leaves the window during the drag.
    SetCapture();
    m_dragOrigin = point;
}

void CKVRChartBar::OnMouseMove(UINT flags, CPoint point) {
    // In detail mode a move with the right button down ends here and does not reach the base's own
    // mouse handling.
    if ((flags & MK_RBUTTON) && InDetailMode()) {
        dragViewEnd(point);
        return;
    }
    CKVRChart::OnMouseMove(flags, point);
}

// The view keeps its start and moves its end, so dragging right narrows it;
// a range whose canvas would be wider than the window plus two screens is
// refused.
void CKVRChartBar::dragViewEnd(CPoint point) {
    const CSize d = point - m_dragOrigin;
    // Moved on before the checks below, so the distance of a refused move is dropped and does not
    // add up for the next one.
    m_dragOrigin = point;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    CRect client;
    GetClientRect(&client);
    const float margins = static_cast<float>(m_marginLeft + m_marginRight);
    const float plotWidth = static_cast<float>(client.Width()) - margins;
    if (plotWidth <= 0.0f)
        return;
    const float count = static_cast<float>(m_xCount);
    // Pixels become units by the whole X count over the plot width, not by the visible span. With
    // 50 bars on 500 pixels, dragging 20 to the right moves the end by 2 units, from 41 to 39.
    const float newTo = m_xTo - static_cast<float>(d.cx) * count / plotWidth;
    const float units = newTo - m_xFrom + 1.0f;
    // Written as a negation so that a NaN is refused too.
    if (!(units > 0.0f))
        return;
    // The width the canvas would need to show `units` across the plot. In the example 9..39 is 31
    // units, so 500 · 50 / 31 is about 806 pixels plus the margins. The fewer units, the wider the
    // canvas, hence the upper limit.
    const float canvasWidth = plotWidth * count / units + margins;
    const float widest = static_cast<float>(client.Width() + 2 * GetSystemMetrics(SM_CXSCREEN));
    if (canvasWidth > widest)
        return;
    SetVisibleRange(m_xFrom, newTo);
}

BOOL CKVRChartBar::OnMouseWheel(UINT flags, short delta, CPoint point) {
    return CKVRChart::OnMouseWheel(flags, delta, point);
}

BOOL CKVRChartBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == NM_CLICK && header->idFrom == ID_KVRCHART_MODE_TOGGLE) {
        OnToggleClick();
        if (result)
            *result = 0;
        return TRUE;
    }
    return CKVRChart::OnNotify(wParam, lParam, result);
}

void CKVRChartBar::OnTimer(UINT_PTR id) {
    if (id == kScrollStartTimer) {
        // The tick must be set before the first step, or that step would count the time since some
        // earlier scroll.
        m_lastTick = GetTickCount();
        SetTimer(kScrollStepTimer, kScrollIntervalMs, nullptr);
    } else if (id == kScrollStepTimer) {
        // Makes the timer a one-shot: stepScroll sets it again while there is still way to go, and
        // otherwise the animation ends.
        KillTimer(kScrollStepTimer);
        stepScroll();
    }
    CKVRZoomableChart::OnTimer(id);
}

// One step of the scroll animation: the visible range, its span kept, starts
// at the animated position.
void CKVRChartBar::stepScroll() {
    // The unsigned difference of two ticks stays correct when the tick counter wraps round to 0.
    const DWORD now = GetTickCount();
    const float before = m_scroll.GetCurrent();
    const float current = m_scroll.Step(static_cast<float>(now - m_lastTick) / 1000.0f, kScrollRate);
    m_lastTick = now;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // Taken before m_xFrom changes; afterwards the old span could not be recovered.
        const float span = m_xTo - m_xFrom;
        m_xFrom = current;
        m_xTo = current + span;
    }
    InvalidateRect(nullptr, FALSE);
    // Counts as arrived within the last whole unit before the target: for a target of 20, a
    // position of 19.3 is enough, as 19 + 1 = 20. A position that reaches 20 itself fails this
    // test and is stopped by the check on movement.
    const bool arrived = static_cast<long long>(m_scroll.GetTarget()) == static_cast<long long>(current) + 1;
    // A position that no longer moves has nowhere left to go.
    if (!arrived && current != before)
        SetTimer(kScrollStepTimer, kScrollIntervalMs, nullptr);
}

bool CKVRChartBar::hasModeToggle() const {
    // The pointer is tested first, so a toggle that does not exist is not asked for its window.
    return m_modeToggle && m_modeToggle->GetSafeHwnd();
}

// The pyramid chart's data, its render pass, its timers and the zoom and
// visible range of the horizontal scale.
#include "app/charts/KVRChartPyramid.h"

#include "KVRSDK/Controls/KVRToggle.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "KVRSDK/Numkit/WindowScores.h"
#include "platform/win/SystemMetrics.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace Gdiplus;
using V = CKVRVariantChart;

namespace {

// Keeps the pyramid's levels and half sums, renders them and manages the horizontal range.
// SetRecord computes levels and hands them to SetLevels, which stores them and has the canvas
// resized. OnSize sets the scale for square cells, while right-button moves go through zoomBy to
// SetVisibleRange. The chart lock covers the canvas and scale, the pyramid lock the levels, sums
// and range update; where both are needed the chart lock comes first.
constexpr int kPyramidStart = 3;
constexpr float kYCellValue = 1000.0f;
constexpr float kYScale = 40000.0f;

} // namespace

CKVRChartPyramid::CKVRChartPyramid()
    : CKVRVariantChart(
          {V::RenderVariant::Own, V::FrameVariant::CreamPlot, V::TimerVariant::Own, V::DataSwitch::Base}) {}

void CKVRChartPyramid::SetInfoTexts(QString t1, QString t2, QString t3, QString t4, QString t5, QString t6) {
    QString* texts[kInfoPanelCount] = {&t1, &t2, &t3, &t4, &t5, &t6};
    for (int i = 0; i < kInfoPanelCount; ++i)
        m_infoTexts[i] = std::move(*texts[i]);
}

void CKVRChartPyramid::SetLabels(QString totalCaption, QString ratioCaption) {
    m_labels[0] = std::move(totalCaption);
    m_labels[1] = std::move(ratioCaption);
}

PyramidSums CKVRChartPyramid::sums() const {
    std::lock_guard<std::recursive_mutex> guard(m_pyramidLock);
    return m_sums;
}

BOOL CKVRChartPyramid::SetLevels(const int* levels) {
    {
        std::lock_guard<std::recursive_mutex> guard(m_pyramidLock);
        // A null pointer resets the sums but leaves m_levels and the current view as they were.
        m_sums = PyramidSums();
        if (levels) {
            std::copy(levels, levels + kPyramidLevels, m_levels);
            m_sums = SumPyramidHalves(m_levels);
        }
    }
    if (levels)
        m_data = 0;
    // Called after the guard's scope has ended, because the pyramid lock must not be held when the
    // chart lock is taken.
    resizeToClient();
    return levels ? TRUE : FALSE;
}

void CKVRChartPyramid::SetRecord(const QString& recordPath, float /*minuteOfDay*/) {
    // An empty path or a failed load passes on 26 zeros, not a null pointer, so the previous
    // record's levels are overwritten.
    int levels[kPyramidLevels] = {};
    std::vector<int> rr;
    if (!recordPath.isEmpty() && GetCleanRR(recordPath.toStdString(), &rr))
        ComputePyramidLevels(rr.data(), static_cast<int>(rr.size()), levels, kPyramidLevels, kPyramidStart);
    SetLevels(levels);
}

void CKVRChartPyramid::resizeToClient() {
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    Resize(client.Width(), client.Height());
}

bool CKVRChartPyramid::hasModeToggle() const {
    return m_modeToggle && m_modeToggle->GetSafeHwnd();
}

void CKVRChartPyramid::Render() {
    CRect invalid;
    bool zoomed = false;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        Bitmap* canvas = GetCanvas();
        if (!canvas)
            return;
        CRect plot;
        GetPlotRect(&plot);
        // Declared after the guard, the Graphics is destroyed before the lock opens, so no other
        // holder of the lock meets a canvas still in use.
        Graphics g(canvas);
        DrawFrame(&g, plot, m_dirty);
        // DrawContent may enlarge this copy. The union with the stored rectangle is what the
        // window must repaint, and it is taken before the stored one is emptied.
        CRect copy = m_dirty;
        DrawContent(&g, plot, &copy);
        invalid = m_dirty | copy;
        m_dirty.SetRectEmpty();
        // A range of 0 to 19 shows 20 positions; with a count of 40 that is zoomed and the whole
        // window is invalidated.
        zoomed = m_xTo - m_xFrom + 1.0f < static_cast<float>(m_xCount);
    }
    if (!ThreadSafeHandle() || invalid.IsRectEmpty())
        return;
    // While a zoomed canvas is panned its coordinates are not the window's.
    InvalidateRect(zoomed ? nullptr : &invalid, FALSE);
}

int CKVRChartPyramid::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRVariantChart::OnCreate(createStruct) == -1)
        return -1;
    std::lock_guard<std::recursive_mutex> guard(m_pyramidLock);
    // Creating the window resets the sums, so levels must be set after it for their sums to last.
    m_sums = PyramidSums();
    return 0;
}

void CKVRChartPyramid::OnTimer(UINT_PTR id) {
    // The start timer stops itself and starts the frame timer, which in turn is stopped on its
    // tick. The base still receives both ids.
    if (id == kStartTimer) {
        KillTimer(kStartTimer);
        SetTimer(kFrameTimer, kFrameIntervalMs);
    } else if (id == kFrameTimer) {
        KillTimer(kFrameTimer);
    }
    CKVRVariantChart::OnTimer(id);
}

// Every resize shows 40 square cells across the plot again.
void CKVRChartPyramid::OnSize(UINT type, int cx, int cy) {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        const int plotWidth = cx - m_marginLeft - m_marginRight;
        const int plotHeight = cy - m_marginTop - m_marginBottom;
        if (plotWidth > 0 && plotHeight > 0) {
            // A plot of 800 by 600 gives 0.75, so Y runs to 30000, or 30 cells of 1000. Each cell
            // is then 800 / 40 = 600 / 30 = 20 pixels both ways. A plot without area would divide
            // by zero and keeps the old scale.
            const float ratio = static_cast<float>(plotHeight) / static_cast<float>(plotWidth);
            SetRange(0.0f, kCellsAcross, 0.0f, kYScale * ratio);
            SetYCount(static_cast<UINT>(kYScale * ratio));
            SetGridSteps(0, 1, 0, static_cast<UINT>(kYCellValue));
        }
    }
    CKVRVariantChart::OnSize(type, cx, cy);
}

void CKVRChartPyramid::OnRButtonDown(UINT flags, CPoint point) {
    CKVRVariantChart::OnRButtonDown(flags, point);
    // Capture keeps the moves and the button release coming when the pointer leaves the window
    // during the drag.
    SetCapture();
    m_rightDragPoint = point;
}

void CKVRChartPyramid::OnRButtonUp(UINT flags, CPoint point) {
    CKVRVariantChart::OnRButtonUp(flags, point);
    if (GetCapture() == this)
        ReleaseCapture();
}

void CKVRChartPyramid::OnMouseMove(UINT flags, CPoint point) {
    if (flags & MK_RBUTTON)
        zoomBy(point);
    else
        CKVRVariantChart::OnMouseMove(flags, point);
}

// A drag to the right narrows the visible range, one to the left widens it,
// while the canvas it needs stays within the client and two screen widths.
void CKVRChartPyramid::zoomBy(CPoint point) {
    const int dx = point.x - m_rightDragPoint.x;
    // The reference point advances with every move, even when the range is then refused, so dx is
    // only the latest step.
    m_rightDragPoint = point;
    CRect client;
    GetClientRect(&client);
    float first = 0.0f;
    float last = 0.0f;
    float width = 0.0f;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        CRect plot;
        GetPlotRect(&plot);
        if (plot.Width() <= 0)
            return;
        const auto count = static_cast<float>(m_xCount);
        first = m_xFrom;
        // Pixels become scale units: with a count of 40 and a plot 400 wide, 50 pixels right turn
        // 0..39 into 0..34. For a client of 500 with margins of 100 the canvas then needs 400 * 40
        // / 35 + 100, about 557.
        last = m_xTo - static_cast<float>(dx) * count / static_cast<float>(plot.Width());
        const auto margins = static_cast<float>(m_marginLeft + m_marginRight);
        width = (static_cast<float>(client.Width()) - margins) * count / (last - first + 1.0f) + margins;
    }
    if (width <= static_cast<float>(client.Width() + 2 * GetSystemMetrics(SM_CXSCREEN)))
        SetVisibleRange(first, last);
}

BOOL CKVRChartPyramid::SetVisibleRange(float first, float last) {
    if (first > last)
        return FALSE;
    bool resize = true;
    {
        std::lock_guard<std::recursive_mutex> guard(m_pyramidLock);
        const int oldSpan = static_cast<int>(m_xTo - m_xFrom);
        const int newSpan = static_cast<int>(last - first);
        const auto lastIndex = static_cast<float>(m_xCount) - 1.0f;
        // Spans are compared as whole numbers, so a pan with rounding noise still counts as a pan
        // and needs no new canvas. With a count of 40, a pan to 25..44 is shifted by 5 to 20..39.
        if (newSpan == oldSpan) {
            resize = false;
            const int whole = static_cast<int>(last);
            if (static_cast<float>(whole) > lastIndex) {
                const auto shift = static_cast<float>(whole) - lastIndex;
                first -= shift;
                last -= shift;
            }
        } else if (last > lastIndex) {
            if (newSpan > oldSpan) {
                const float excess = last - lastIndex;
                // A widened range past the end slides left if there is room: 10..44 becomes 5..39.
                // With 3..44 there is not, so the full 0..39 is shown.
                if (first < excess) {
                    first = 0.0f;
                    last = lastIndex;
                } else {
                    first -= excess;
                    last -= excess;
                }
            } else {
                // A narrowed range moves by whole positions only: 30..41.5 becomes 28..39.5.
                const auto shift = static_cast<float>(static_cast<int>(last - lastIndex));
                first -= shift;
                last -= shift;
            }
        }
        m_xFrom = first;
        m_xTo = last;
    }
    // A changed span needs a canvas of another width; a pan only shows another part of the present
    // one. The lock is already released here.
    if (resize)
        resizeToClient();
    else if (GetSafeHwnd())
        InvalidateRect(nullptr, FALSE);
    return TRUE;
}

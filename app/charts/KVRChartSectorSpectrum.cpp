// The sector spectrum chart in its window: loading a record, the shares,
// the diagram and the rotation by right-drag.
#include "app/charts/KVRChartSectorSpectrum.h"

#include "app/charts/PolarSectors.h"

#include "KVRSDK/Numkit/RRSpectrum.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"

#include <vector>

using namespace Gdiplus;

namespace {

constexpr float kNoData = -1.0f;
constexpr UINT kCount = 1000; // X and Y units of the whole diagram
constexpr float kMinSpan = 200.0f;
constexpr UINT kGridStep = 1000;
constexpr int kGridCircles = 10;

} // namespace

// Static, because its result is an argument of the base constructor and is needed before the
// object exists.
CKVRZoomableChart::ZoomSettings CKVRChartSectorSpectrum::zoomSettings() {
    ZoomSettings s;
    s.zoomsY = true;
    s.minSpanX = kMinSpan;
    s.minSpanY = kMinSpan;
    s.xCount = kCount;
    s.yCount = kCount;
    s.wheelInWholeRange = true;
    return s;
}

CKVRChartSectorSpectrum::CKVRChartSectorSpectrum() : CKVRZoomableChart(zoomSettings()) {
    m_frameStyle = 1;
    m_xMajorStep = kGridStep;
    m_yMajorStep = kGridStep;
}

void CKVRChartSectorSpectrum::SetRecord(const QString& recordPath, float /*minuteOfDay*/) {
    double vlf = kNoData, lf = kNoData, hf = kNoData, total = kNoData;
    std::vector<int> rr;
    // The tests run from left to right, so the record is read only for a non-empty path, and the
    // powers are computed only from a series with values.
    if (!recordPath.isEmpty() && GetCleanRR(recordPath.toStdString(), &rr) && !rr.empty()) {
        ComputeBandPowers(rr, vlf, lf, hf, total);
        BandPowersToPercent(vlf, lf, hf, total);
        SetShares(static_cast<float>(vlf), static_cast<float>(lf), static_cast<float>(hf));
    } else {
        // Zero shares clear the sectors of the previous record, and DrawContent then leaves the
        // grid alone.
        SetShares(0.0f, 0.0f, 0.0f);
    }
}

BOOL CKVRChartSectorSpectrum::SetShares(float vlf, float lf, float hf) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const float sum = vlf + lf + hf;
    // Any common scale will do as input: 1, 1 and 2 become 25, 25 and 50. The test for a zero sum
    // avoids a division by zero, which would put NaN into the shares.
    m_vlf = sum == 0.0f ? 0.0f : vlf / sum * 100.0f;
    m_lf = sum == 0.0f ? 0.0f : lf / sum * 100.0f;
    m_hf = sum == 0.0f ? 0.0f : hf / sum * 100.0f;
    m_yFrom = 0.0f;
    // Positions run from 0 to the count minus 1, so 1000 units give 0 to 999. The full range is
    // stored before ResizeToClient so that the call works with it.
    m_yTo = static_cast<float>(m_yCount) - 1.0f;
    m_xFrom = 0.0f;
    m_xTo = static_cast<float>(m_xCount) - 1.0f;
    ResizeToClient();
    return TRUE;
}

void CKVRChartSectorSpectrum::ClearShares(BOOL redraw) {
    // Unlike SetShares with three zeros, this keeps the zoom range.
    m_vlf = m_lf = m_hf = 0.0f;
    if (!redraw)
        return;
    CRect plot;
    GetPlotRect(&plot);
    // The area is marked before Render so that this pass covers the whole plot.
    SetDirtyRect(plot);
    Render();
}

void CKVRChartSectorSpectrum::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (dirty)
        *dirty = plot;
    if (!g)
        return;
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const PolarGrid grid = PolarGridOnPlot(RectF(plot.left, plot.top, plot.Width(), plot.Height()),
                                           m_radiusFactor, kGridCircles);
    // A zoomed diagram can be larger than the plot, so circles and sectors are cut off at its edge
    // until the clip is reset below.
    g->SetClip(Rect(plot.left, plot.top, plot.Width(), plot.Height()));
    DrawPolarGrid(g, grid, Pen(m_majorGridColor, 1.0f));
    // With no shares there is nothing to divide the circle by, and only the grid is drawn.
    if (m_vlf + m_lf + m_hf != 0.0f)
        DrawBandSectors(g, grid.cx, grid.cy, LayoutBandSectors(m_vlf, m_lf, m_hf, m_startAngle, grid.r0),
                        WindowBandLook().look());
    g->ResetClip();
}

void CKVRChartSectorSpectrum::OnMouseMove(UINT flags, CPoint point) {
    if ((flags & MK_RBUTTON) && InDetailMode()) {
        const CSize d = point - m_dragOrigin;
        // Moving the origin along makes each message add only the distance since the last one.
        m_dragOrigin = point;
        CRect client;
        GetClientRect(&client);
        const float plotWidth = static_cast<float>(client.Width() - m_marginLeft - m_marginRight);
        // A very narrow or minimised window can leave no plot width, and the division below needs
        // a positive one.
        if (plotWidth > 0.0f) {
            // A drag around the centre in the clockwise sense turns the
            // diagram clockwise.
            const float perPixel = 360.0f / plotWidth / 2.0f;
            const bool leftHalf = point.x < client.Width() / 2;
            const bool upperHalf = point.y < client.Height() / 2;
            // The sign depends on the side of the centre. At 0.45 degrees per pixel, 10 pixels
            // down add 4.5 degrees in the right half and take off 4.5 in the left.
            m_startAngle += (leftHalf ? -1.0f : 1.0f) * static_cast<float>(d.cy) * perPixel;
            // Sideways movement works the same way: to the right adds in the upper half and
            // subtracts in the lower.
            m_startAngle += (upperHalf ? 1.0f : -1.0f) * static_cast<float>(d.cx) * perPixel;
        }
        ResizeToClient();
    }
    // Goes directly to CKVRChart, past the immediate base CKVRZoomableChart, and runs whether or
    // not the diagram was turned.
    CKVRChart::OnMouseMove(flags, point);
}

BOOL CKVRChartSectorSpectrum::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return CKVRChart::OnNotify(wParam, lParam, result);
}

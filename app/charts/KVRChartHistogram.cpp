// The histogram chart's data: loading a record, the bins, the fit to the mode
// and the ring value.
#include "app/charts/KVRChartHistogram.h"

#include "app/charts/BinCounts.h"

#include "KVRSDK/Controls/KVRToggle.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "KVRSDK/Numkit/SpectralIndices.h"
#include "platform/format/Format.h"

#include <algorithm>

using namespace Gdiplus;

namespace {

// A free function, because the settings go to the base constructor before any member of the chart
// exists.
CKVRZoomableChart::ZoomSettings histogramZoom() {
    CKVRZoomableChart::ZoomSettings s;
    s.minSpanX = 200.0f;
    s.xCount = CKVRChartHistogram::kXCount;
    s.yCount = CKVRChartHistogram::kYCount;
    s.detailLeftMargin = 25;
    return s;
}

// The mode's bin with ten bins on either side.
constexpr int kWindowBins = 21;

} // namespace

CKVRChartHistogram::CKVRChartHistogram() : CKVRZoomableChart(histogramZoom()) {
    // The order is that of BarColours: glow, top, bottom, highlight, shadow.
    m_bar = {Color(2, 0, 0, 255), Color(0, 128, 255), Color(237, 246, 255), Color(128, 255, 255, 255),
             Color(128, 0, 128, 255)};
    SetFrameStyle(1);
    SetDetailGrid();
}

void CKVRChartHistogram::SetDetailGrid() {
    SetGridSteps(200, 40, 50, 10);
    SetXLabels(200, 0.001f);
    SetYLabels(50, 1.0f);
}

void CKVRChartHistogram::AdaptLabelSteps() {
    AdaptXLabels(static_cast<float>(m_binWidth));
}

void CKVRChartHistogram::showModeToggle(int command) {
    if (m_modeToggle && m_modeToggle->GetSafeHwnd())
        m_modeToggle->ShowWindow(command);
}

void CKVRChartHistogram::SetRecord(const QString& recordPath, float /*minuteOfDay*/) {
    // The range, the bins and the index are reset before the path is looked at, so each early
    // return leaves an empty chart and nothing of the previous record. An empty path also leaves
    // the mode toggle as it was, while an unreadable series hides it.
    SetVisibleRange(0, kXCount - 1);
    ClearBins(TRUE);
    SetIndexValue(0, QStringLiteral("%.0f"));
    if (recordPath.isEmpty())
        return;
    std::vector<int> rr;
    if (!GetCleanRR(recordPath.toStdString(), &rr)) {
        showModeToggle(SW_HIDE);
        return;
    }
    // These buffers and the other indices only receive the call's results; of them all, just
    // fineBinRatio is used further on.
    double positions[100];
    uint32_t colours[100];
    int32_t pairCount = 0, nn50 = 0;
    double rmssd = 0, pnn50 = 0;
    uint32_t fineBinRatio = 0; // an empty series leaves it untouched
    ComputeHistogramIndices(rr, positions, colours, pairCount, rmssd, nn50, pnn50, fineBinRatio);
    SetIndexValue(fineBinRatio, QStringLiteral("%.0f"));
    SetIntValues(rr.data(), static_cast<UINT>(rr.size()), TRUE);
    showModeToggle(SW_SHOW);
}

BOOL CKVRChartHistogram::SetIntValues(const int* values, UINT count, BOOL fit) {
    // The lock is recursive because FitToData takes it again on the same thread while it is held
    // here.
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_bins.empty())
        return FALSE;
    const bool counted = values && count != 0;
    // The number of bins stays as SetXCount left it; only the counts are replaced, so nothing adds
    // up over several calls.
    m_bins = CountIntoBins(counted ? values : nullptr, count, m_binWidth, m_bins.size());
    if (counted && fit)
        FitToData();
    // The handler is used as a switch in both directions: the data setters call it only outside
    // detail mode, ClearBins only inside it. Without the test, a second data set would leave
    // detail mode again.
    if (!InDetailMode())
        OnDetailToggleClick();
    ResizeToClient();
    return TRUE;
}

BOOL CKVRChartHistogram::SetValues(const std::vector<double>& values, BOOL fit) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_bins.empty())
        return FALSE;
    std::fill(m_bins.begin(), m_bins.end(), 0u);
    for (double v : values) {
        const double bin = v / m_binWidth;
        // The range is tested on the double, before the cast. A bin of -0.5 would otherwise be cut
        // to 0 and counted; NaN fails the comparison and is dropped as well. With 51 bins of 40, a
        // value of 2039 goes into bin 50 and 2040 is dropped.
        if (bin >= 0 && bin < static_cast<double>(m_bins.size()))
            ++m_bins[static_cast<size_t>(bin)];
    }
    if (!values.empty() && fit)
        FitToData();
    if (!InDetailMode())
        OnDetailToggleClick();
    ResizeToClient();
    return TRUE;
}

void CKVRChartHistogram::ClearBins(BOOL render) {
    {
        // The inner block ends the lock before Render is called; the dirty rectangle is still set
        // under it.
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        std::fill(m_bins.begin(), m_bins.end(), 0u);
        if (InDetailMode())
            OnDetailToggleClick();
        if (render)
            GetCanvasRect(&m_dirty);
    }
    if (render)
        Render();
}

bool CKVRChartHistogram::HasDetailData() const {
    return std::any_of(m_bins.begin(), m_bins.end(), [](std::uint32_t c) { return c != 0; });
}

void CKVRChartHistogram::SetXCount(UINT n) {
    if (n == 0)
        return;
    SetXCountWithinData(n);
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The division rounds up so that a partly covered last bin exists: 2040 with a width of 40
    // gives 2039 / 40 = 50 and a remainder, so 51 bins. An n of 1 gives no bins, and the data
    // setters then return FALSE. The width is never 0 here, as SetBinWidth raises it to 1.
    const UINT binCount = (n - 1) / m_binWidth + ((n - 1) % m_binWidth != 0 ? 1 : 0);
    // The first counts are kept; all are recounted only by the next data setter.
    m_bins.resize(binCount, 0u);
    ResizeToClient();
}

void CKVRChartHistogram::SetBinWidth(UINT width) {
    m_binWidth = std::max(1u, width);
    // Runs the bin count through SetXCount again with the same extent: a width of 20 over 2040
    // gives 102 bins.
    SetXCount(m_xCount);
}

void CKVRChartHistogram::FitToData() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_bins.empty())
        return;
    const size_t mode = FirstModalBin(m_bins);
    const std::uint32_t modeCount = m_bins[mode];
    // With all counts at 0 there is no mode to zoom to, so the range and the Y axis stay as they
    // are.
    if (modeCount == 0)
        return;
    const size_t bins = m_bins.size();
    // The window is 21 bins wide and last is exclusive. With 51 bins, mode 5 keeps 0 to 21, mode
    // 20 gives 10 to 31, and mode 45 is pushed back to 30 to 51. Times a width of 40, mode 20
    // shows 400 to 1240 ms.
    size_t first = 0, last = kWindowBins;
    if (mode >= 10 && mode + 10 > bins - 1) {
        first = bins - kWindowBins;
        last = bins;
    } else if (mode >= 10) {
        first = mode - 10;
        last = mode + 11;
    }
    SetVisibleRange(static_cast<float>(first * m_binWidth), static_cast<float>(last * m_binWidth));
    // About 10 % of headroom above the tallest bar.
    m_yTo = static_cast<float>(modeCount + modeCount / 10 + 1);
    // The count is one more than the top value because the axis includes 0. A mode count of 200
    // gives a top of 221, a count of 222, minor steps of 14, and major and label steps of 70.
    m_yCount = static_cast<UINT>(m_yTo) + 1;
    // The lower limit matters for short series: a mode count of 5 gives a top of 6, and 6 / 15
    // would be a step of 0.
    m_yMinorStep = std::max(1u, static_cast<UINT>(m_yTo) / 15);
    m_yMajorStep = 5 * m_yMinorStep;
    m_yLabelStep = static_cast<float>(m_yMajorStep);
}

void CKVRChartHistogram::SetMarkerPair(const QString& text1, UINT picture1, const QString& text2,
                                       UINT picture2) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_markers = {{text1, picture1}, {text2, picture2}};
}

void CKVRChartHistogram::SetMarkers(const QStringList& texts, const std::vector<UINT>& pictureIds) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_markers.clear();
    // The shorter list decides; texts or pictures beyond it are ignored.
    const size_t n = std::min(static_cast<size_t>(texts.size()), pictureIds.size());
    for (size_t i = 0; i < n; ++i)
        m_markers.push_back({texts[static_cast<qsizetype>(i)], pictureIds[i]});
}

void CKVRChartHistogram::SetIndexValue(double value, const QString& format) {
    m_indexValue = value;
    const QString text = platform::format::Sprintf(format, value);
    const Color caption(36, 126, 191);
    // The ring runs at two percent per unit, so an index of 25 fills half of it and 50 reaches
    // 100.
    const auto percent = static_cast<float>(value * 2);
    // Both outer ranges are tested first, so the next test only needs its upper bound. Below 11 or
    // above 50 is red, 11 up to but not including 20 is amber, 20 to 50 is green. The 0 set for a
    // cleared chart is therefore red.
    if (value < 11 || value > 50)
        SetRingColors(Color(246, 125, 111), Color(254, 199, 175), Color(236, 58, 62), caption, text, percent);
    else if (value < 20)
        SetRingColors(Color(246, 164, 0), Color(255, 200, 0), Color(200, 100, 0), caption, text, percent);
    else
        SetRingColors(Color(98, 194, 161), Color(169, 219, 199), Color(0, 123, 68), caption, text, percent);
}

void CKVRChartHistogram::SetZoneWidths(float left, float right, BOOL render) {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_leftZone = left;
        m_rightZone = right;
        if (render)
            GetCanvasRect(&m_dirty);
    }
    if (render)
        Render();
}

void CKVRChartHistogram::SetBarColors(Color top, Color bottom, Color highlight, Color shadow, Color glow) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The glow comes first in the struct but last in the parameters. Under frame styles 2 to 4
    // these colours last only until the next detail drawing, when applyFrameStyleColours replaces
    // them.
    m_bar = {glow, top, bottom, highlight, shadow};
}

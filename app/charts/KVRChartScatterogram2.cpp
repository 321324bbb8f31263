// The scatterogram chart's data: loading a record, the point sets, the fit to
// the most frequent interval and the ring value.
#include "app/charts/KVRChartScatterogram2.h"

#include "app/charts/BinCounts.h"

#include "KVRSDK/Controls/KVRToggle.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "platform/format/Format.h"

using namespace Gdiplus;

namespace {

// A free function, because the base constructor needs the settings before any member of the chart
// exists.
CKVRZoomableChart::ZoomSettings scatterZoom() {
    CKVRZoomableChart::ZoomSettings s;
    s.zoomsY = true;
    s.minSpanX = 120.0f;
    s.minSpanY = 120.0f;
    s.xCount = CKVRChartScatterogram2::kCount;
    s.yCount = CKVRChartScatterogram2::kCount;
    s.detailLeftMargin = 40;
    s.wholeRangeYToCount = true;
    return s;
}

// The pairs of a series: an odd last value is dropped, each value keeps its
// low 16 bits.
std::vector<std::uint16_t> pairsOf(const int* values, UINT count) {
    // Integer division rounds down to whole pairs: 7 values give 6, and 1 gives an empty set.
    std::vector<std::uint16_t> set(count / 2 * 2);
    for (size_t i = 0; i < set.size(); ++i)
        set[i] = static_cast<std::uint16_t>(values[i]);
    return set;
}

// 400 below the start of the 40 wide modal bin and 440 above it, which leaves 400 free on either
// side of the bin.
constexpr float kFitSpan = 840.0f;

} // namespace

CKVRChartScatterogram2::CKVRChartScatterogram2() : CKVRZoomableChart(scatterZoom()) {
    m_firstLook = {Color(0, 128, 255), Color(2, 0, 128, 255), Color(255, 255, 255)};
    SetFrameStyle(1);
    // During construction this virtual call runs this class's version, even for a derived chart.
    SetDetailGrid();
}

CKVRChartScatterogram2::~CKVRChartScatterogram2() = default;

void CKVRChartScatterogram2::SetDetailGrid() {
    SetGridSteps(200, 40, 200, 40);
    // The factor 0.001 turns the millisecond values into seconds on the labels.
    SetXLabels(200, 0.001f);
    SetYLabels(200, 0.001f);
}

void CKVRChartScatterogram2::AdaptLabelSteps() {
    AdaptXLabels(static_cast<float>(m_xMinorStep));
    AdaptYLabels(static_cast<float>(m_yMinorStep));
}

void CKVRChartScatterogram2::SetRecord(const QString& recordPath, float /*minuteOfDay*/) {
    // Clearing comes first, so an empty path or an unreadable record leaves an empty chart with
    // index 0 instead of the previous record's points.
    ClearPoints(TRUE);
    SetIndexValue(0);
    if (recordPath.isEmpty())
        return;
    const std::string path = recordPath.toStdString();
    std::vector<int> rr;
    if (!GetCleanRR(path, &rr))
        return;
    KVR_SUMMARY summary;
    summary.rangeToMode = -1.0; // stays marked as missing when the summary cannot be read
    GetRecordSummary(path, &summary);
    std::vector<KVR_BEAT> beats;
    // The beat file is read only once the second set has colours, so SetSecondPointColors has to
    // come before SetRecord for the flagged beats to appear.
    if (m_secondShown && GetBeatArray(path, &beats)) {
        std::vector<int> flagged;
        for (const KVR_BEAT& beat : beats)
            if (beat.flag != 0)
                flagged.push_back(beat.rr);
        // With fewer than two flagged beats SetPoints keeps the second set, which the ClearPoints
        // call above has already emptied.
        SetPoints(rr.data(), static_cast<UINT>(rr.size()), TRUE, flagged.data(),
                  static_cast<UINT>(flagged.size()));
    } else {
        SetPoints(rr.data(), static_cast<UINT>(rr.size()), TRUE, nullptr, 0);
    }
    // A summary that could not be read passes -1 on, which shows as "-1.00" in the red colours.
    SetIndexValue(summary.rangeToMode);
    if (m_modeToggle && m_modeToggle->GetSafeHwnd())
        m_modeToggle->ShowWindow(SW_SHOW);
}

BOOL CKVRChartScatterogram2::SetPoints(const int* first, UINT firstCount, BOOL fit, const int* second,
                                       UINT secondCount) {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        if (second && secondCount > 1)
            m_second = pairsOf(second, secondCount);
        m_first.clear();
        if (first && firstCount > 1) {
            m_first = pairsOf(first, firstCount);
            // FitToData reads m_first, so the new pairs must be in place before this call.
            if (fit)
                FitToData();
        }
        // The handler toggles, so the mode is tested first; a second call to SetPoints would
        // otherwise leave detail mode again. With an empty first set DrawContent still shows the
        // explanation panel.
        if (!InDetailMode())
            OnDetailToggleClick();
        GetCanvasRect(&m_dirty);
    }
    Render();
    return TRUE;
}

void CKVRChartScatterogram2::ClearPoints(BOOL render) {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_first.clear();
        m_second.clear();
        // The same toggle in the other direction, called only when detail mode is on.
        if (InDetailMode())
            OnDetailToggleClick();
        if (render)
            GetCanvasRect(&m_dirty);
    }
    if (render)
        Render();
}

void CKVRChartScatterogram2::SetXCount(UINT n) {
    if (n == 0)
        return;
    SetXCountWithinData(n);
    ResizeToClient();
}

void CKVRChartScatterogram2::FitToData() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_first.empty())
        return;
    std::vector<int> values(m_first.begin(), m_first.end());
    // The bin number times 40 gives the start of the modal bin in ms; the 51 bins of 40 span the
    // 2040 units of kCount.
    const float a = 40.0f * FirstModalBin(CountIntoBins(values.data(), values.size(), 40, 51));
    float from = 0.0f, to = kFitSpan;
    // With 2040 units, bin 20 gives a = 800 and the window 400 to 1240. Bin 5 gives a = 200 and
    // keeps 0 to 840, as there is no room for 400 below it. Bin 45 gives a = 1800, too near the
    // end, so the window is moved down to 1199 to 2039.
    if (a >= 400 && a + 400 > static_cast<float>(m_xCount) - 1) {
        to = static_cast<float>(m_xCount) - 1;
        from = to - kFitSpan;
    } else if (a >= 400) {
        from = a - 400;
        to = a + 440;
    }
    // Both axes get the same range, which makes the corner-to-corner line in DrawContent the line
    // where X equals Y.
    SetRange(from, to, from, to);
}

void CKVRChartScatterogram2::SetPointColors(Color outline, Color glow, Color centre) {
    m_firstLook = {outline, glow, centre};
}

void CKVRChartScatterogram2::SetSecondPointColors(Color outline, Color glow, Color centre) {
    m_secondLook = {outline, glow, centre};
    m_secondShown = true;
}

void CKVRChartScatterogram2::SetInfoTexts(const QString& text1, UINT picture1, const QString& text2,
                                          UINT picture2, const QString& text3, UINT picture3) {
    m_info = {{text1, picture1}, {text2, picture2}, {text3, picture3}};
}

void CKVRChartScatterogram2::SetIndexValue(double value) {
    m_indexValue = value;
    const QString text = platform::format::Sprintf(QStringLiteral("%.2f"), value);
    // Scaled so that 0.6 fills the ring: 0.3 gives 50 and 0.9 gives 150, as nothing is clamped
    // here.
    const auto percent = static_cast<float>(value * 100 / 0.6);
    const Color caption(36, 126, 191);
    // The upper limit is the single-precision 0.6, a hair above the double.
    if (value > static_cast<double>(0.6f) || value < 0.25)
        SetRingColors(Color(246, 125, 111), Color(254, 199, 175), Color(236, 58, 62), caption, text, percent);
    else
        SetRingColors(Color(98, 194, 161), Color(169, 219, 199), Color(0, 123, 68), caption, text, percent);
}

// The spectrum curve chart's data: loading a record, the values and their
// autoscale, the badge, the label steps and the mode toggle.
#include "app/charts/KVRChartSpectrogram.h"

#include "KVRSDK/Charts/LabelStep.h"
#include "KVRSDK/Numkit/RRSpectrum.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "platform/format/Format.h"

#include <algorithm>
#include <new>

using namespace Gdiplus;

namespace {

// Used twice: as the smallest zoom span on both axes and as the least number of Y steps that
// autoscaling leaves.
constexpr float kMinSpan = 100.0f;
// Margins (left, top, right, bottom) of the two modes under frame styles 2 to 4.
constexpr int kDetailMargins[4] = {35, 30, 9, 20};
constexpr int kLegendMargins[4] = {9, 30, 9, 9};
// The badge is green for a total power within this norm (ms²).
constexpr double kNormLow = 2385.0;
constexpr double kNormHigh = 4545.0;

CKVRZoomableChart::ZoomSettings spectrogramZoom() {
    CKVRZoomableChart::ZoomSettings s;
    s.zoomsY = true;
    s.minSpanX = kMinSpan;
    s.minSpanY = kMinSpan;
    s.xCount = CKVRChartSpectrogram::kXCount;
    s.yCount = CKVRChartSpectrogram::kYCount;
    s.detailLeftMargin = kDetailMargins[0];
    s.gammaBackground = false;
    s.wheelInWholeRange = true;
    s.keepsYFromOnZoomIn = true;
    return s;
}

} // namespace

CKVRChartSpectrogram::CKVRChartSpectrogram() : CKVRZoomableChart(spectrogramZoom()) {
    // Under style 1 hasModeToggle() is false, so SetValues and ClearValues leave the data word
    // alone until a style from 2 to 4 is chosen.
    SetFrameStyle(1);
    SetDetailGrid();
}

void CKVRChartSpectrogram::SetDetailGrid() {
    SetGridSteps(64, 32, 50, 10);
    // A label every 64 bins at this scale advances by 64 / 1280 = 0.05.
    SetXLabels(64.0f, 1.0f / 1280.0f);
    SetYLabels(50.0f, 1.0f);
}

void CKVRChartSpectrogram::SetAxisTexts(const QString& xFormat, const QString& yFormat) {
    m_xFormat = xFormat;
    m_yFormat = yFormat;
    SetXCaption(xFormat, false);
    SetYCaption(yFormat);
}

void CKVRChartSpectrogram::SetBands(const int (&pictureIds)[kBandCount], const QString (&texts)[kBandCount]) {
    std::copy(std::begin(pictureIds), std::end(pictureIds), m_legendPictures);
    std::copy(std::begin(texts), std::end(texts), m_legendTexts);
}

void CKVRChartSpectrogram::SetRecord(const QString& recordPath, float /*minuteOfDay*/) {
    double vlfLow = 0, vlfHigh = 0, lf = 0, hf = 0, total = 0;
    std::vector<double> spectrum;
    std::vector<int> rr;
    if (!recordPath.isEmpty() && GetCleanRR(recordPath.toStdString(), &rr) && !rr.empty())
        ComputeRRSpectrum(rr.data(), static_cast<int>(rr.size()), &spectrum, vlfLow, vlfHigh, lf, hf, total);
    // The total keeps its starting 0 when the path is empty, the series can't be read or it holds
    // no beats, so this one test covers those cases as well as a spectrum without power.
    if (total == 0.0) {
        ClearValues(TRUE);
        return;
    }
    SetValues(spectrum.data(), static_cast<UINT>(spectrum.size()), TRUE);
    SetTotalPower(total, QStringLiteral("%.0f"));
}

BOOL CKVRChartSpectrogram::SetValues(const double* values, UINT count, BOOL autoscale) {
    // The mutex has to be recursive: OnDetailToggleClick, called below with the lock held, takes
    // it again.
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_values.empty())
        return FALSE;
    // Zeroing first leaves the bins past a short input at 0. With null or a count of 0 the curve
    // becomes flat and the axis ranges stay as they were.
    std::fill(m_values.begin(), m_values.end(), 0.0f);
    if (hasModeToggle()) {
        // The word is set to the opposite mode so that the toggle flips it to 0, the detail mode.
        // Going through the toggle also brings the margins and captions along, which setting 0
        // directly would not.
        m_data = 1;
        OnDetailToggleClick();
    }
    if (values && count != 0) {
        const size_t n = std::min<size_t>(count, m_values.size());
        std::transform(values, values + n, m_values.begin(), [](double v) { return static_cast<float>(v); });
        if (autoscale) {
            // Kept inside what the count can hold; a spectrum has no negative power.
            const float largest =
                std::clamp(*std::max_element(m_values.begin(), m_values.end()), 0.0f, 1.0e9f);
            // A tenth of headroom goes above the peak. A peak of 2000 gives a top of 2200, a minor
            // step of 275 and a major step of 550. A peak of 50 gives 55, which is raised to 99,
            // with steps of 12 and 24.
            UINT top = static_cast<UINT>(largest * 1.1f);
            if (static_cast<float>(top) < kMinSpan - 1.0f)
                top = static_cast<UINT>(kMinSpan - 1.0f);
            m_yFrom = 0.0f;
            m_yTo = static_cast<float>(top);
            // The range includes both 0 and the top, hence one more step than the top value;
            // drawCurve divides by this count less 1.
            m_yCount = top + 1;
            m_xFrom = 0.0f;
            m_xTo = static_cast<float>(m_xCount) - 1.0f;
            m_yMinorStep = std::max(1u, top / 8);
            m_yMajorStep = 2 * m_yMinorStep;
            m_yLabelStep = static_cast<float>(m_yMajorStep);
        }
    }
    ResizeToClient();
    return TRUE;
}

void CKVRChartSpectrogram::ClearValues(BOOL redraw) {
    std::fill(m_values.begin(), m_values.end(), 0.0f);
    if (hasModeToggle()) {
        // The reverse of SetValues: starting from 0, the toggle lands on 1, the legend, with its
        // margins and empty captions.
        m_data = 0;
        OnDetailToggleClick();
    }
    if (redraw) {
        {
            // Only reading the plot rectangle needs the lock; it is released again before Render
            // runs.
            std::lock_guard<std::recursive_mutex> guard(m_lock);
            GetPlotRect(&m_dirty);
        }
        Render();
    }
}

void CKVRChartSpectrogram::SetTotalPower(double totalPower, const QString& format) {
    m_totalPower = totalPower;
    const QString text = platform::format::Sprintf(format, totalPower);
    const auto percent = static_cast<float>(totalPower / 2);
    const Color caption(36, 126, 191);
    // Both limits belong to the norm: 2385 and 4545 are still green, 2384.9 is already red.
    if (totalPower < kNormLow || totalPower > kNormHigh)
        SetRingColors(Color(246, 125, 111), Color(254, 199, 175), Color(236, 58, 62), caption, text, percent);
    else
        SetRingColors(Color(98, 194, 161), Color(169, 219, 199), Color(0, 123, 68), caption, text, percent);
}

void CKVRChartSpectrogram::SetXCount(UINT n) {
    // Refusing 0 keeps a chart that has values from losing them through this call.
    if (n == 0)
        return;
    SetXCountWithinData(n);
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    try {
        // Existing values keep their bins when the count grows, and the new bins start at 0; a
        // smaller count cuts off the upper end.
        m_values.resize(n, 0.0f);
    } catch (const std::bad_alloc&) {
        // The chart goes on without values: it shows the legend.
        m_values.clear();
        // clear() alone keeps the capacity, so this asks for the memory back. From here SetValues
        // returns FALSE until a later call manages to allocate.
        m_values.shrink_to_fit();
    }
    ResizeToClient();
}

// The steps fit only the plot width and X range read here, so a resize or a zoom calls for another
// run.
void CKVRChartSpectrogram::AdaptLabelSteps() {
    const CRect plot = ClientPlotRect();
    m_xLabelStep = ThreeLevelXLabelStep({static_cast<float>(plot.Width()), m_xFrom, m_xTo,
                                         static_cast<float>(m_xMinorStep), m_labelFontSize, m_xLabelStep,
                                         static_cast<float>(m_xMajorStep)});
    AdaptYLabels(static_cast<float>(m_yMinorStep));
}

void CKVRChartSpectrogram::OnDetailToggleClick() {
    if (!hasModeToggle())
        return;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Any word other than 0 goes back to 0, so the chart can't get stuck on an unexpected value.
    m_data = m_data == 0 ? 1 : 0;
    // The legend has no axis labels, so its left margin falls from 35 to 9 and its bottom margin
    // from 20 to 9.
    const int(&margins)[4] = m_data == 1 ? kLegendMargins : kDetailMargins;
    SetMargins(margins[0], margins[1], margins[2], margins[3]);
    // The legend blanks both captions; the formats kept by SetAxisTexts bring them back in detail
    // mode.
    SetXCaption(m_data == 1 ? QString() : m_xFormat, false);
    SetYCaption(m_data == 1 ? QString() : m_yFormat);
    ResizeToClient();
}

BOOL CKVRChartSpectrogram::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Both the code and the sender must match, since other controls send clicks too; everything
    // else goes on to the base class.
    if (header && header->code == NM_CLICK && header->idFrom == ID_KVRCHART_MODE_TOGGLE) {
        OnDetailToggleClick();
        if (result)
            *result = 0;
        return TRUE;
    }
    return CKVRZoomableChart::OnNotify(wParam, lParam, result);
}

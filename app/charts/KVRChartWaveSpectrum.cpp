// The wave-band chart's data: loading a record, the band values, the
// frame-style-1 autoscale and saved grid, the label steps and the toggle.
#include "app/charts/KVRChartWaveSpectrum.h"

#include "KVRSDK/Charts/LabelStep.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "KVRSDK/Numkit/WaveBandPowers.h"

#include <algorithm>
#include <numeric>
#include <vector>

using namespace Gdiplus;

// Turns a record's clean RR series into the 35 values the chart draws and decides which view shows
// them. SetRecord computes the spectrum and hands it to SetBandData, which stores the values;
// under frame style 1 it also scales them, matches the view to the data through
// OnDetailToggleClick and refits the y axis. m_data selects the view, 0 for the bands and 1 for
// the explanation. m_lock is held while data are installed and while the chart is drawn, and it
// has to be recursive because SetBandData calls the toggle with the lock already taken.
void CKVRChartWaveSpectrum::SetInfoTexts(const QString& first, const QString& second) {
    m_infoTexts[0] = first;
    m_infoTexts[1] = second;
}

void CKVRChartWaveSpectrum::SetAltInfoTexts(const QString (&texts)[kBands]) {
    std::copy(std::begin(texts), std::end(texts), m_legendTexts);
}

void CKVRChartWaveSpectrum::SetBandNames(const QString (&formats)[kBands]) {
    std::copy(std::begin(formats), std::end(formats), m_formats);
}

QString CKVRChartWaveSpectrum::BandName(const QString& format) {
    const qsizetype end = format.indexOf(QLatin1Char('\n'));
    if (end < 0)
        return {};
    QString name = format.left(end);
    // Searching for LF alone finds both kinds of line break; after CR LF the CR is still at the
    // end of the name and is cut here.
    if (name.endsWith(QLatin1Char('\r')))
        name.chop(1);
    return name;
}

double CKVRChartWaveSpectrum::BandShare(const double* values, int band) {
    const double all = std::accumulate(values, values + kValueCount, 0.0);
    if (all == 0.0)
        return 0.0;
    // The band is not range-checked and must be 0 to 4. With 35 equal values each band gets 7 *
    // 100 / 35 = 20 per cent.
    const double* first = values + band * kValuesPerBand;
    return std::accumulate(first, first + kValuesPerBand, 0.0) * 100.0 / all;
}

double CKVRChartWaveSpectrum::total() const {
    return std::accumulate(m_values, m_values + kValueCount, 0.0);
}

void CKVRChartWaveSpectrum::SetRecord(const QString& recordPath, float /*minuteOfDay*/) {
    // Starts as zeros, so an empty path, a failed read or an empty series installs a flat
    // spectrum, which brings up the explanatory view.
    double spectrum[kWaveSpectrumPoints] = {};
    std::vector<int> rr;
    if (!recordPath.isEmpty() && GetCleanRR(recordPath.toStdString(), &rr) && !rr.empty())
        ComputeWaveBandPowers(rr, spectrum);
    SetBandData(spectrum);
}

void CKVRChartWaveSpectrum::SetBandData(const double* values) {
    static const double kNone[kValueCount] = {};
    if (!values)
        values = kNone;
    // Outside frame style 1 the values are stored unscaled and the band view is selected again.
    // The inner block releases the lock before Render.
    if (m_frameStyle != 1) {
        {
            std::lock_guard<std::recursive_mutex> guard(m_lock);
            std::copy(values, values + kValueCount, m_values);
            m_data = 0;
        }
        Render();
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    std::transform(values, values + kValueCount, m_values, [](double v) { return v * 1000.0; });
    const double sum = total();
    // Makes the view follow the data: a zero total leaves the bands for the explanation, and a
    // positive total returns to the bands, even if the user had opened the explanation.
    if ((sum <= 0.0 && m_data == 0) || (sum > 0.0 && m_data == 1))
        OnDetailToggleClick();
    // Must come after the toggle: returning to the bands restores the saved y steps, which would
    // overwrite the ones computed here.
    if (sum > 0.0)
        autoscale();
    if (GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        Resize(client.Width(), client.Height());
    }
}

void CKVRChartWaveSpectrum::autoscale() {
    // Kept inside what the count can hold.
    const double largest = std::clamp(*std::max_element(m_values, m_values + kValueCount), 0.0, 1.0e9);
    const UINT floor = static_cast<UINT>(m_yFloor - 1.0f);
    // Leaves 30 per cent of headroom, but with the default m_yFloor the top is at least 99. A
    // largest value of 200 gives top 260, count 261, minor step 32 and major step 64; the count is
    // one more than the top because it includes both ends.
    const UINT top = std::max(static_cast<UINT>(largest * 1.3), floor);
    m_xFrom = 0.0f;
    m_xTo = static_cast<float>(m_xCount) - 1.0f;
    m_yFrom = 0.0f;
    m_yTo = static_cast<float>(top);
    m_yCount = top + 1;
    // At least 1, since a top below 8 would otherwise give a step of 0.
    m_yMinorStep = std::max(1u, top / 8);
    m_yMajorStep = 2 * m_yMinorStep;
    m_yLabelStep = static_cast<float>(m_yMajorStep);
}

int CKVRChartWaveSpectrum::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRResultChart::OnCreate(createStruct) == -1)
        return -1;
    SetRange(0.0f, static_cast<float>(kValueCount - 1), 0.0f, 15.0f);
    // A vertical grid line at every band boundary.
    SetGridSteps(0, kValuesPerBand, 0, 1);
    std::fill(std::begin(m_values), std::end(m_values), 0.0);
    return 0;
}

void CKVRChartWaveSpectrum::OnDetailToggleClick() {
    if (m_frameStyle != 1) {
        SetData(m_data == 0 ? 1 : 0);
        return;
    }
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // The band view needs data.
        if (total() <= 0.0 && m_data == 1)
            return;
        m_data = m_data == 0 ? 1 : 0;
        if (m_data == 1) {
            // The initialisers follow the field order of SavedSteps. The steps must be saved
            // before they are zeroed, as they are what brings the grid back on the next toggle.
            m_saved = {m_xMajorStep, m_xMinorStep, m_xLabelStep, m_yMajorStep, m_yMinorStep, m_yLabelStep};
            m_xMajorStep = m_xMinorStep = m_yMajorStep = m_yMinorStep = 0;
            m_xLabelStep = m_yLabelStep = 0.0f;
        } else {
            m_xMajorStep = m_saved.xMajor;
            m_xMinorStep = m_saved.xMinor;
            m_xLabelStep = m_saved.xLabel;
            m_yMajorStep = m_saved.yMajor;
            m_yMinorStep = m_saved.yMinor;
            m_yLabelStep = m_saved.yLabel;
        }
        GetCanvasRect(&m_dirty);
    }
    Render();
}

BOOL CKVRChartWaveSpectrum::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == NM_CLICK && header->idFrom == ID_KVRCHART_MODE_TOGGLE) {
        OnDetailToggleClick();
        if (result)
            *result = 0;
        return TRUE;
    }
    return CKVRResultChart::OnNotify(wParam, lParam, result);
}

void CKVRChartWaveSpectrum::adaptLabelSteps() {
    CRect plot;
    GetClientRect(&plot);
    plot.DeflateRect(m_marginLeft, m_marginTop, m_marginRight, m_marginBottom);
    // The current label step goes in with the range and grid steps, so each call starts from the
    // previous result.
    m_xLabelStep = ThreeLevelXLabelStep({static_cast<float>(plot.Width()), m_xFrom, m_xTo,
                                         static_cast<float>(m_xMinorStep), m_labelFontSize, m_xLabelStep,
                                         static_cast<float>(m_xMajorStep)});
    m_yLabelStep =
        AdaptYLabelStep({static_cast<float>(plot.Height()), m_yFrom, m_yTo, static_cast<float>(m_yMinorStep),
                         m_labelFontSize, m_yLabelStep, static_cast<float>(m_yMajorStep)});
}

void CKVRChartWaveSpectrum::DrawFrame(Graphics* g, CRect plot, CRect dirty) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Runs before the base class draws the frame, so that the labels use steps fitted to the
    // current window size.
    if (m_frameStyle == 1)
        adaptLabelSteps();
    CKVRResultChart::DrawFrame(g, plot, dirty);
}

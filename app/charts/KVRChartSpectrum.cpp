// The spectrum chart's data: setters, loading a record and the choice of view.
#include "app/charts/KVRChartSpectrum.h"

#include "KVRSDK/Controls/KVRToggle.h"
#include "KVRSDK/Numkit/RRSpectrum.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "KVRSDK/Numkit/SpectralIndices.h"

#include <vector>

using namespace Gdiplus;

void CKVRChartSpectrum::SetBandNames(const QString& label, const QString& hfFormat, const QString& lfFormat,
                                     const QString& vlfFormat) {
    m_bandTexts[0] = label;
    m_bandTexts[1] = hfFormat;
    m_bandTexts[2] = lfFormat;
    m_bandTexts[3] = vlfFormat;
}

void CKVRChartSpectrum::SetInfoTexts(const QString& first, const QString& second, const QString& third,
                                     const QString& fourth) {
    m_infoTexts[0] = first;
    m_infoTexts[1] = second;
    m_infoTexts[2] = third;
    m_infoTexts[3] = fourth;
}

void CKVRChartSpectrum::SetIndex(const QString& label, float value) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_indexLabel = label;
    m_indexValue = value;
}

void CKVRChartSpectrum::SetShares(float hf, float lf, float vlf) {
    {
        // The inner block ends the lock before Render, while the three shares and the data word
        // still change as one step for DrawContent, which takes the same lock.
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_hf = hf;
        m_lf = lf;
        m_vlf = vlf;
        m_data = 0;
    }
    Render();
}

void CKVRChartSpectrum::SetRecord(const QString& recordPath, float /*minuteOfDay*/) {
    // Starting at kNoData means that a path which skips the computation hands negative shares to
    // SetShares, and these select the info view.
    double vlf = kNoData, lf = kNoData, hf = kNoData, total = kNoData;
    // The previous record's label and count go first, so they can't remain beside a record without
    // data.
    SetIndex(QString(), 0.0f);
    std::vector<int> rr;
    if (!recordPath.isEmpty() && GetCleanRR(recordPath.toStdString(), &rr) && !rr.empty()) {
        ComputeBandPowers(rr, vlf, lf, hf, total);
        // The powers are turned into percentages in place, so this must follow the computation and
        // run once.
        BandPowersToPercent(vlf, lf, hf, total);
        double positions[100];
        uint32_t colours[100];
        int32_t pairCount = 0, fineBinRatio = 0;
        double rmssd = 0, nn50 = 0, pnn50 = 0;
        ComputeSpectralIndices(rr, positions, colours, pairCount, rmssd, nn50, pnn50, fineBinRatio);
        // Of all the indices computed, only the NN50 count is kept; the other variables just
        // receive the call's results.
        SetIndex(m_bandTexts[0], static_cast<float>(nn50));
    }
    SetShares(static_cast<float>(hf), static_cast<float>(lf), static_cast<float>(vlf));
}

int CKVRChartSpectrum::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRResultChart::OnCreate(createStruct) == -1)
        return -1;
    // Set again here so that a window created anew on the same object starts without data.
    m_hf = m_lf = m_vlf = kNoData;
    m_indexValue = 0.0f;
    return 0;
}

// The pointer alone isn't enough: the toggle counts only once its window exists.
bool CKVRChartSpectrum::hasModeToggle() const {
    return m_modeToggle && m_modeToggle->GetSafeHwnd();
}

void CKVRChartSpectrum::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (g) {
        // One negative share is enough to count as no data, while a share of 0 is valid. Without a
        // toggle this case draws nothing.
        if (m_hf < 0 || m_lf < 0 || m_vlf < 0 || m_data != 0) {
            if (hasModeToggle())
                drawInfoView(g, plot);
        } else if (m_frameStyle == 1) {
            DrawBands(g, plot);
        } else {
            drawPieView(g, plot);
        }
    }
    // The plot is added to what the caller passed in, so the rectangle must hold a meaningful
    // value, if only an empty one, on entry.
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}

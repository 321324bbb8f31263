// The index quadrant chart's data: setters, loading a record and the choice
// of view.
#include "app/charts/KVRChartABCD.h"

#include "KVRSDK/Controls/KVRToggle.h"
#include "KVRSDK/Numkit/RRSpectrum.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"

#include <vector>

using namespace Gdiplus;

namespace {

// A value strictly between 0 and 1 is shown as 1.
double raisedBelowOne(double v) {
    // 0.4 becomes 1 and 0 stays 0. Negative values pass unchanged, so kNoData still leads
    // DrawContent to the tiles.
    return v > 0 && v < 1 ? 1.0 : v;
}

} // namespace

// The slots are in the order A, B, C, D, which the drawing code relies on. Nothing is rendered, so
// new formats appear with the next paint.
void CKVRChartABCD::SetValueFormats(const QString& a, const QString& b, const QString& c, const QString& d) {
    m_formats[0] = a;
    m_formats[1] = b;
    m_formats[2] = c;
    m_formats[3] = d;
}

void CKVRChartABCD::SetInfoTexts(const QString& t1, const QString& t2, const QString& t3, const QString& t4,
                                 const QString& t5, const QString& t6) {
    const QString texts[kTileCount] = {t1, t2, t3, t4, t5, t6};
    for (int i = 0; i < kTileCount; ++i)
        m_infoTexts[i] = texts[i];
}

void CKVRChartABCD::SetValues(double a, double b, double c, double d) {
    m_a = a;
    m_b = b;
    m_c = c;
    m_d = d;
    m_data = 0;
    Render();
}

// A record without usable intervals only switches the mode. Otherwise the summary's scores are
// used, and the spectrum is computed just when a score is below 1.
void CKVRChartABCD::SetRecord(const QString& recordPath, float /*minuteOfDay*/) {
    if (recordPath.isEmpty()) {
        SetData(1);
        return;
    }
    const std::string path = recordPath.toStdString();
    KVR_SUMMARY summary;
    // The result of GetRecordSummary is not checked; fields it leaves unwritten stay at kNoData
    // and fail the test for 1 below.
    summary.amplitudeScore = summary.spreadScore = summary.areaVariabilityScore = summary.envelopeScore =
        summary.totalScore = kNoData;
    GetRecordSummary(path, &summary);
    std::vector<int> rr;
    if (!GetCleanRR(path, &rr) || rr.empty()) {
        SetData(1);
        return;
    }
    const double v[4] = {summary.amplitudeScore, summary.spreadScore, summary.areaVariabilityScore,
                         summary.envelopeScore};
    // The total score takes part in this test but is not displayed.
    if (v[0] >= 1 && v[1] >= 1 && v[2] >= 1 && v[3] >= 1 && summary.totalScore >= 1) {
        SetValues(v[0], v[1], v[2], v[3]);
        return;
    }
    double vlf = 0, lf = 0, hf = 0, total = 0;
    ComputeBandPowers(rr, vlf, lf, hf, total);
    // No band power reaches 1, so the disc is shown with four zeros. Otherwise scores of 40, 55,
    // 0.6 and 70 become 40, 55, 1 and 70, and a score still at -1 brings up the tiles.
    if (vlf < 1 && lf < 1 && hf < 1 && total < 1)
        SetValues(0, 0, 0, 0);
    else
        SetValues(raisedBelowOne(v[0]), raisedBelowOne(v[1]), raisedBelowOne(v[2]), raisedBelowOne(v[3]));
}

// Values set before the window is created are discarded here.
int CKVRChartABCD::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRResultChart::OnCreate(createStruct) == -1)
        return -1;
    m_a = m_b = m_c = m_d = kNoData;
    return 0;
}

bool CKVRChartABCD::hasModeToggle() const {
    return m_modeToggle && m_modeToggle->GetSafeHwnd();
}

void CKVRChartABCD::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (g) {
        // One negative value is enough for the tiles, and without a mode toggle nothing is drawn
        // in that case.
        if (m_data != 0 || m_a < 0 || m_b < 0 || m_c < 0 || m_d < 0) {
            if (hasModeToggle())
                drawTiles(g, plot);
        } else if (m_frameStyle == 1) {
            drawRaysAndPies(g, plot);
        } else {
            drawDisc(g, plot);
        }
    }
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}

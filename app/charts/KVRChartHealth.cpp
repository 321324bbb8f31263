// The health scale chart's data: setters, loading a record, the age norm and
// the choice of view.
#include "app/charts/KVRChartHealth.h"

#include "KVRSDK/Controls/KVRToggle.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "KVRSDK/PatientAge.h"

using namespace Gdiplus;

void CKVRChartHealth::SetInfoTexts(const QString& t1, const QString& t2) {
    m_infoTexts[0] = t1;
    m_infoTexts[1] = t2;
}

void CKVRChartHealth::SetValues(float value, float norm) {
    // Only an exact 0 is replaced. A negative value passes through and makes DrawContent show the
    // tiles.
    m_value = value == 0.0f ? 1.0f : value;
    m_norm = norm;
    m_data = 0;
    Render();
}

float CKVRChartHealth::GetAgeNorm(const QString& recordPath) {
    return GetAgeReferenceValue(GetPatientAgeForRecord(recordPath));
}

void CKVRChartHealth::SetRecord(const QString& recordPath, float /*minuteOfDay*/) {
    KVR_SUMMARY summary;
    // Preset so that a summary whose score isn't filled in leads to the tiles: -1 isn't 0, so
    // SetValues keeps it.
    summary.totalScore = kNoData;
    GetRecordSummary(recordPath.toStdString(), &summary);
    SetValues(static_cast<float>(summary.totalScore), GetAgeNorm(recordPath));
}

int CKVRChartHealth::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRResultChart::OnCreate(createStruct) == -1)
        return -1;
    // Makes a new window start on the tiles until SetValues brings a value.
    m_value = kNoData;
    return 0;
}

bool CKVRChartHealth::hasModeToggle() const {
    return m_modeToggle && m_modeToggle->GetSafeHwnd();
}

void CKVRChartHealth::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (g) {
        // A missing value or a set mode comes before the frame style. If the toggle has no window
        // either, nothing is drawn in the plot.
        if (m_value < 0 || m_data != 0) {
            if (hasModeToggle())
                drawTiles(g, plot);
        } else if (m_frameStyle == 1) {
            drawRaysAndPie(g, plot);
        } else {
            drawCylinder(g, plot);
        }
    }
    // Extended even without graphics, so the caller still learns which area the chart covers.
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}

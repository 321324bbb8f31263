// The bio-age chart's data: loading a record, the ages, the first size and
// the plot background.
#include "app/charts/KVRChartBioAge.h"

#include "KVRSDK/Charts/PlotBackground.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "KVRSDK/PatientAge.h"
#include "platform/format/Format.h"

using namespace Gdiplus;

// Holds the chart's inputs and turns them into what the drawing code reads. SetRecord looks up a
// score and an age and hands them to SetAgeValues, which derives the biological age, marks the
// plot dirty and renders. The text setters just store their strings, so a change shows with the
// next paint. OnCreate empties m_firstSize, OnSize then fills it once, and sizeFactor measures the
// canvas against it to scale the fonts.
void CKVRChartBioAge::SetInfoTexts(const QString& ageCaption, const QString& bioCaption,
                                   const QString& ageFormat, const QString& noBirthDate) {
    m_ageTexts[0] = ageCaption;
    m_ageTexts[1] = bioCaption;
    m_ageTexts[2] = ageFormat;
    m_ageTexts[3] = noBirthDate;
}

void CKVRChartBioAge::SetLabels(const QString& first, const QString& second, const QString& third) {
    m_tileTexts[0] = first;
    m_tileTexts[1] = second;
    m_tileTexts[2] = third;
}

void CKVRChartBioAge::SetRecord(const QString& recordPath, float /*minuteOfDay*/) {
    // These defaults stay when the path is empty or the summary can't be read; age 0 with a
    // negative value makes DrawContent show the info view.
    int age = 0;
    float value = -1.0f;
    KVR_SUMMARY summary;
    if (!recordPath.isEmpty() && GetRecordSummary(recordPath.toStdString(), &summary)) {
        value = static_cast<float>(summary.totalScore);
        age = GetPatientAgeForRecord(recordPath);
    }
    SetAgeValues(age, value);
}

void CKVRChartBioAge::SetAgeValues(int age, float value) {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_age = age;
        m_value = value;
        m_bioAge = ComputeBiologicalAge(age, value);
        // In this style the curve starts at age 20, so up to that age there is no biological age
        // to show; 0 makes drawBandTexts stop after the chronological age.
        if (m_frameStyle == 1 && age <= 20)
            m_bioAge = 0;
        CRect plot;
        GetPlotRect(&plot);
        m_dirty.UnionRect(m_dirty, plot);
        // New values switch the info view off, even if it was toggled on.
        m_data = 0;
    }
    Render();
}

QString CKVRChartBioAge::DifferenceText(int age, int bioAge) {
    // The sign is turned round to read as biological minus chronological: age 50 against 45 gives
    // "-5".
    const int d = age - bioAge;
    if (d > 0)
        return platform::format::Sprintf(QStringLiteral("-%d"), d);
    if (d < 0)
        return platform::format::Sprintf(QStringLiteral("+%d"), -d);
    return QStringLiteral("0");
}

int CKVRChartBioAge::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRResultChart::OnCreate(createStruct) == -1)
        return -1;
    m_value = -1.0f;
    m_bioAge = 0;
    m_age = 0;
    m_firstSize.SetRectEmpty();
    return 0;
}

void CKVRChartBioAge::OnSize(UINT type, int cx, int cy) {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // A zero size leaves the rectangle empty, so the next real size becomes the reference.
        if (m_firstSize.IsRectEmpty())
            m_firstSize = CRect(0, 0, cx, cy);
        const int width = cx - m_marginLeft - m_marginRight;
        const int height = cy - m_marginTop - m_marginBottom;
        // The X range spans the ages 0 to 100 over the plot's width.
        if (width > 0 && height > 0) {
            // A plot of 400 by 200 has the ratio 0.5, giving a Y range of 0 to 5000.
            const float ratio = static_cast<float>(height) / static_cast<float>(width);
            SetRange(0.0f, 100.0f, 0.0f, 10000.0f * ratio);
            SetYCount(static_cast<UINT>(10000.0f * ratio));
        }
    }
    CKVRResultChart::OnSize(type, cx, cy);
}

void CKVRChartBioAge::Render() {
    // Only what the content reports is repainted.
    CKVRChart::Render();
}

float CKVRChartBioAge::sizeFactor() const {
    CRect canvas;
    GetCanvasRect(&canvas);
    // The first size is still empty while the base renders in WM_CREATE.
    if (m_firstSize.IsRectEmpty() || canvas.IsRectEmpty())
        return 1.0f;
    // The smaller ratio wins, so text fits both ways: from 400 by 300 to 800 by 450 the factor is
    // 1.5, not 2.
    return std::min(static_cast<float>(canvas.Width()) / static_cast<float>(m_firstSize.Width()),
                    static_cast<float>(canvas.Height()) / static_cast<float>(m_firstSize.Height()));
}

void CKVRChartBioAge::DrawBackground(Graphics* g, const CRect& plot) {
    if (m_frameStyle == 1 || m_frameStyle == 4) {
        CKVRResultChart::DrawBackground(g, plot);
        return;
    }
    g->SetSmoothingMode(SmoothingModeNone);
    LinearGradientBrush brush(Point(plot.left, plot.top), Point(plot.right, plot.top), kPlotMiddle,
                              kPlotCream);
    const Color colours[3] = {kPlotMiddle, kPlotMiddle, kPlotCream};
    // The first fifth keeps one colour and the fade to cream fills the rest. These stops replace
    // the brush's two constructor colours.
    const REAL positions[3] = {0.0f, 0.2f, 1.0f};
    brush.SetInterpolationColors(colours, positions, 3);
    brush.SetGammaCorrection(TRUE);
    g->FillRectangle(&brush, RectF(static_cast<REAL>(plot.left), static_cast<REAL>(plot.top),
                                   static_cast<REAL>(plot.Width()), static_cast<REAL>(plot.Height())));
}

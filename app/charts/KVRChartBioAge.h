// CKVRChartBioAge: the patient's chronological age against a biological age
// computed from the record's total score. The life curve over the ages 0 to
// 99 is drawn twice, once for the age (blue) and once stretched by the ratio
// of the ages (green when biologically younger, red when older), with both
// ages marked, their signed difference in a round marker and both ages as
// captions. Frame style 1 draws both ages as lines along a falling band. An
// info view of two tiles shows without data or with the mode toggle on.
// Fonts grow with the window from its first size. DrawReport draws the
// curves onto a report page.
#pragma once

#include "KVRSDK/Charts/KVRResultChart.h"
#include "platform/datetime/OleDateTime.h"

#include <QString>

class CKVRChartBioAge : public CKVRResultChart {
public:
    // The info tiles' pictures: a younger and an older life curve.
    static constexpr UINT kTilePictures[2] = {285, 286};

    CKVRChartBioAge() = default;

    // The captions of the chronological and the biological age, the format
    // of an age (one integer) and the text for a patient without a birth date.
    void SetInfoTexts(const QString& ageCaption, const QString& bioCaption, const QString& ageFormat,
                      const QString& noBirthDate);
    // The texts of the two info tiles; the third is kept, not drawn.
    void SetLabels(const QString& first, const QString& second, const QString& third);
    void SetColor(Gdiplus::Color colour) { m_colour = colour; }
    // The record's total score and the patient's age at its time.
    void SetRecord(const QString& recordPath, float minuteOfDay) override;
    // Both inputs directly; computes the biological age and shows the curves.
    void SetAgeValues(int age, float value);

    void Render() override;
    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;

    // The report painter (millimetres): the age scale, the curves with the
    // ages marked and, when asked, the two caption rows; only the scale and
    // the no-birth-date text without a birth date.
    static void DrawReport(Gdiplus::Graphics* g, Gdiplus::RectF rect, const COleDateTime& birth,
                           const QString& recordPath, double value, const QString& scaleFormat,
                           const QString& ageFormat, const QString& ageCaption, const QString& bioCaption,
                           const QString& noBirthDate, bool inlineLayout, bool captionRows);

    int age() const { return m_age; }
    int bioAge() const { return m_bioAge; }
    float value() const { return m_value; }
    // The difference text of the marker: "-5", "0" or "+10".
    static QString DifferenceText(int age, int bioAge);

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnSize(UINT type, int cx, int cy) override;
    void DrawBackground(Gdiplus::Graphics* g, const CRect& plot) override;

    float m_value = -1.0f; // the record's total score in per cent; below 0: none
    int m_age = 0;         // 0: no birth date
    int m_bioAge = 0;

private:
    float sizeFactor() const;
    void drawInfoView(Gdiplus::Graphics* g, const CRect& plot, float s);
    void drawCurveView(Gdiplus::Graphics* g, const CRect& plot, float s);
    void drawCurveTexts(Gdiplus::Graphics* g, const CRect& plot, float r, const Gdiplus::Color& bioColour);
    void DrawBands(Gdiplus::Graphics* g, const CRect& plot);
    void drawBandTexts(Gdiplus::Graphics* g, const CRect& plot, const Gdiplus::Color& bioColour);

    QString m_ageTexts[4];
    QString m_tileTexts[3];
    CRect m_firstSize;
    Gdiplus::Color m_colour{255, 64, 64, 64};
};

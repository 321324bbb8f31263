// CKVRChartSpectrum: how the power of an examination's RR series divides
// between the very low, low and high frequency bands. Its chart view draws
// the three shares as a three-dimensional pie with one text per band and a
// ring badge with the NN50 count (under frame style 1, sectors over a polar
// grid instead); without data, or with the mode toggle pressed, it shows four
// explanatory panels. DrawReport draws the pie, the band texts and the LF/HF
// ratio onto a report page.
#pragma once

#include "KVRSDK/Charts/KVRResultChart.h"

#include <QString>

class CKVRChartSpectrum : public CKVRResultChart {
public:
    // The explanatory panels' pictures, from the top.
    static constexpr UINT kInfoPictures[4] = {553, 552, 551, 554};
    // Shares below 0 mean no data.
    static constexpr float kNoData = -1.0f;

    CKVRChartSpectrum() = default;

    // The colour of the info texts and the index label (no lock, no render).
    void SetColor(Gdiplus::Color colour) { m_colour = colour; }
    // The NN50 label, then the formats of the HF, LF and VLF shares (each one
    // floating-point conversion of the share in percent).
    void SetBandNames(const QString& label, const QString& hfFormat, const QString& lfFormat,
                      const QString& vlfFormat);
    // The texts of the four explanatory panels, from the top.
    void SetInfoTexts(const QString& first, const QString& second, const QString& third,
                      const QString& fourth);
    // Reads the record's clean RR series, computes the band shares and the
    // NN50 count, and shows them (or the info view when there are none).
    void SetRecord(const QString& recordPath, float minuteOfDay) override;
    // The label beside the badge and the NN50 count; no render.
    void SetIndex(const QString& label, float value);
    // The shares in percent; back to the chart view, then a render.
    void SetShares(float hf, float lf, float vlf);

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;

    // The report painter. rr, count: the clean RR series in milliseconds; the
    // double, the second series and the title are not read. With inlineLabel
    // the ratio's label and value share one line from the left; without
    // texts only the pie is drawn.
    static void DrawReport(Gdiplus::Graphics* g, Gdiplus::RectF rect, const int* rr, int count, double unused,
                           const int* secondRR, int secondCount, const QString& title,
                           const QString& hfFormat, const QString& lfFormat, const QString& vlfFormat,
                           bool inlineLabel, bool texts);

    float hfShare() const { return m_hf; }
    float lfShare() const { return m_lf; }
    float vlfShare() const { return m_vlf; }
    float indexValue() const { return m_indexValue; }
    const QString& indexLabel() const { return m_indexLabel; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;

private:
    void drawInfoView(Gdiplus::Graphics* g, const CRect& plot);
    void drawPieView(Gdiplus::Graphics* g, const CRect& plot);
    // The frame-style-1 layout: the shares as sectors over a polar grid.
    void DrawBands(Gdiplus::Graphics* g, const CRect& plot);
    bool hasModeToggle() const;

    QString m_bandTexts[4];
    QString m_infoTexts[4];
    float m_indexValue = 0.0f;
    float m_hf = kNoData;
    float m_lf = kNoData;
    float m_vlf = kNoData;
    QString m_indexLabel;
    Gdiplus::Color m_colour{255, 64, 64, 64};
};

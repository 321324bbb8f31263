// CKVRChartSpectrogram: the power spectrum of an examination's clean RR
// series as a filled curve over frequency, the VLF, LF and HF bands shaded
// red, yellow and green, with the total power in the base's ring badge
// (green within the norm). A zoomable chart: in detail mode (data word 0) the
// curve, zoomed with the right button and the wheel; in whole-range mode, or
// without a spectrum, three legend panels of the bands (frame styles 2 to 4).
// The X labels use the scale 1/1280 while bin k stands for k/1024, so that
// the band borders fall on the labels 0.04, 0.15 and 0.4. DrawReport draws
// the same spectrum onto a report page.
#pragma once

#include "KVRSDK/Charts/KVRZoomableChart.h"

#include <QString>
#include <vector>

class CKVRChartSpectrogram : public CKVRZoomableChart {
public:
    static constexpr UINT kXCount = 512;
    static constexpr UINT kYCount = 150;
    static constexpr int kBandCount = 4; // the fourth picture and text are kept, not shown

    CKVRChartSpectrogram();

    // The colour of the legend texts (no lock, no render).
    void SetColor(Gdiplus::Color colour) { m_legendColour = colour; }
    // The tick-label formats, kept so the mode toggle can restore them.
    void SetAxisTexts(const QString& xFormat, const QString& yFormat);
    // The legend's pictures (PNG ids) and texts.
    void SetBands(const int (&pictureIds)[kBandCount], const QString (&texts)[kBandCount]);
    // The spectrum of the record's clean RR series, or the legend without one.
    void SetRecord(const QString& recordPath, float minuteOfDay) override;
    // Copies up to the X count of values (the rest 0); with autoscale the Y
    // range fits the largest. FALSE, nothing changed, before the values exist.
    BOOL SetValues(const double* values, UINT count, BOOL autoscale);
    // All values 0; under frame styles 2 to 4 the legend.
    void ClearValues(BOOL redraw);
    // The ring badge's text by the format and its colours by the norm.
    void SetTotalPower(double totalPower, const QString& format);

    void SetXCount(UINT n) override;
    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;

    // What the report painter draws with. All pointers must be set.
    struct ReportLook {
        Gdiplus::Pen* axis = nullptr;
        Gdiplus::Pen* grid = nullptr;
        Gdiplus::Pen* vlfLine = nullptr;
        Gdiplus::Pen* lfLine = nullptr;
        Gdiplus::Pen* hfLine = nullptr;
        Gdiplus::Font* font = nullptr;
        Gdiplus::Color text, vlfFill, lfFill, hfFill;
    };
    // The spectrum (at most 512 values) with its title, five Y and nine X
    // labels, in the units of the page. A label width of 0 is made from the
    // width of the Y format's text for 12345.
    static void DrawReport(Gdiplus::Graphics* g, Gdiplus::RectF area, const std::vector<double>& spectrum,
                           const ReportLook& look, const QString& title, const QString& yFormat,
                           const QString& xFormat, float labelWidth);

    const std::vector<float>& values() const { return m_values; }
    double totalPower() const { return m_totalPower; }

protected:
    void AdaptLabelSteps() override;
    void SetDetailGrid() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // The mode toggle: only under frame styles 2 to 4.
    void OnDetailToggleClick();

private:
    bool hasModeToggle() const { return m_frameStyle >= 2 && m_frameStyle <= 4; }
    void drawCurve(Gdiplus::Graphics* g, const CRect& plot);
    void drawLegend(Gdiplus::Graphics* g, const CRect& plot);

    std::vector<float> m_values; // one per X sample; empty until the first SetXCount
    double m_totalPower = 0.0;
    Gdiplus::Color m_legendColour;
    QString m_xFormat;
    QString m_yFormat;
    int m_legendPictures[kBandCount] = {0, 0, 0, 0};
    QString m_legendTexts[kBandCount];
};

// CKVRChartWaveSpectrum: the wave spectrum of an examination's clean RR
// series as five coloured bands named after the brain waves (delta, theta,
// alpha, beta, gamma), seven spectrum values each, every band captioned with
// its share of the total in per cent. A result chart: the band view while
// there are data and the data word is 0, else an explanatory view of five
// coloured rows. Under frame style 1 the bands are translucent strips under
// one curve over a grid that autoscales, and the grid is hidden while the
// explanatory view is on. DrawReport draws the bands onto a report page.
#pragma once

#include "KVRSDK/Charts/KVRResultChart.h"

#include <QString>

class CKVRChartWaveSpectrum : public CKVRResultChart {
public:
    static constexpr int kBands = 5;
    static constexpr int kValuesPerBand = 7;
    static constexpr int kValueCount = kBands * kValuesPerBand; // 35

    CKVRChartWaveSpectrum() = default;

    // The chart colour: the legend texts under frame style 1.
    void SetColor(Gdiplus::Color colour) { m_colour = colour; }
    // Two explanatory texts; kept, not drawn.
    void SetInfoTexts(const QString& first, const QString& second);
    // The rows of the explanatory view.
    void SetAltInfoTexts(const QString (&texts)[kBands]);
    // The caption formats, each with one floating conversion for the share
    // in per cent; the report names a band by its first line.
    void SetBandNames(const QString (&formats)[kBands]);
    // The first 35 values of the record's wave spectrum (zeros without a
    // readable, non-empty series).
    void SetRecord(const QString& recordPath, float minuteOfDay) override;
    // Installs 35 values and shows them (times 1000 and autoscaled under
    // frame style 1).
    void SetBandData(const double* values);

    void DrawFrame(Gdiplus::Graphics* g, CRect plot, CRect dirty) override;
    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;

    // The report painter: the wave spectrum of the clean RR series (ms), flat
    // for 57 intervals or fewer, its shares, the fixed labels of the fifths
    // and the bands' names, in the units of the page (millimetres).
    static void DrawReport(Gdiplus::Graphics* g, Gdiplus::RectF area, const int* rr, int count,
                           const QString (&formats)[kBands]);

    // The name of a band in the report: its format's text before the first
    // line break (LF or CR LF); empty when the text has none.
    static QString BandName(const QString& format);
    // Band b's share of the total in per cent; 0 for a total of 0.
    static double BandShare(const double* values, int band);

    const double* bandValues() const { return m_values; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnDetailToggleClick();

private:
    struct SavedSteps {
        UINT xMajor = 0, xMinor = 0;
        float xLabel = 0.0f;
        UINT yMajor = 0, yMinor = 0;
        float yLabel = 0.0f;
    };
    double total() const;
    void autoscale();
    void adaptLabelSteps();
    void drawExplanation(Gdiplus::Graphics* g, const CRect& plot);
    void drawBandView(Gdiplus::Graphics* g, const CRect& plot);
    void DrawBands(Gdiplus::Graphics* g, const CRect& plot);

    QString m_formats[kBands];
    QString m_infoTexts[2];
    QString m_legendTexts[kBands];
    float m_yFloor = 100.0f;
    SavedSteps m_saved;
    double m_values[kValueCount] = {};
    Gdiplus::Color m_colour{255, 64, 64, 64};
};

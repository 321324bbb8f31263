// CKVRChartHistogram: the distribution of a record's RR intervals as bars over
// an axis in milliseconds, with optional zones for short and long intervals
// and the record's histogram index in the ring overlay. A zoomable chart: in
// detail mode the bars, zoomed to the mode; in whole-range mode (or without
// data) an explanation panel of text rows with pictures. The counts are kept
// in 32 bits, so a day-long record cannot wrap a bin. DrawReport draws a
// fixed-scale form of it onto a report page.
#pragma once

#include "KVRSDK/Charts/KVRZoomableChart.h"
#include "app/charts/ExplanationPanel.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class CKVRChartHistogram : public CKVRZoomableChart {
public:
    static constexpr UINT kXCount = 2040;
    static constexpr UINT kYCount = 150;

    CKVRChartHistogram();

    // Clears the chart, then reads the record's clean RR series, shows its
    // histogram index and its histogram zoomed to the mode. Without a
    // readable series the explanation panel stays and the mode toggle hides.
    void SetRecord(const QString& recordPath, float minuteOfDay) override;
    // Counts the values (ms) into the bins; values past the last bin (and
    // negative ones) are dropped. With fit, zooms to the mode. FALSE before
    // the bins exist.
    BOOL SetIntValues(const int* values, UINT count, BOOL fit);
    BOOL SetValues(const std::vector<double>& values, BOOL fit);
    // Zeroes the bins; leaves detail mode; with render, renders.
    void ClearBins(BOOL render);
    // The X extent; re-bins, keeping the counts of the first bins.
    void SetXCount(UINT n) override;
    // 1 or more; then re-bins with the current X count.
    void SetBinWidth(UINT width);
    void SetMarkerPair(const QString& text1, UINT picture1, const QString& text2, UINT picture2);
    // Rows of the explanation panel: texts and picture ids of the same length.
    void SetMarkers(const QStringList& texts, const std::vector<UINT>& pictureIds);
    // The ring value, its text by the format, and its colours by range.
    void SetIndexValue(double value, const QString& format);
    void SetColorScheme(int scheme) { m_colorScheme = scheme; }
    void SetZoneWidths(float left, float right, BOOL render);
    void SetBarColors(Gdiplus::Color top, Gdiplus::Color bottom, Gdiplus::Color highlight,
                      Gdiplus::Color shadow, Gdiplus::Color glow);

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;

    // The report painter (style codes 2 to 4 draw; others nothing): the
    // label row over a fixed-scale histogram of 21 bins around the mode.
    static void DrawReport(Gdiplus::Graphics* g, float x, float y, float width, float height,
                           const std::vector<int>& rr, int style, const QString& yFormat,
                           const QString& xFormat, const QString& label, double value, BYTE flag);

    const std::vector<std::uint32_t>& bins() const { return m_bins; }
    UINT binWidth() const { return m_binWidth; }
    double indexValue() const { return m_indexValue; }

protected:
    void AdaptLabelSteps() override;
    void SetDetailGrid() override;
    void FitToData() override;
    bool HasDetailData() const override;

private:
    struct BarColours {
        Gdiplus::Color glow, top, bottom, highlight, shadow;
    };
    void drawZones(Gdiplus::Graphics* g, const CRect& plot);
    void drawBars(Gdiplus::Graphics* g, const CRect& plot);
    void drawBar(Gdiplus::Graphics* g, float x, float top, float width, float bottom);
    void applyFrameStyleColours();
    void showModeToggle(int command);

    std::vector<ExplanationRow> m_markers;
    float m_leftZone = 680.0f;
    float m_rightZone = 1000.0f;
    std::vector<std::uint32_t> m_bins;
    UINT m_binWidth = 40;
    BarColours m_bar;
    int m_colorScheme = 2;
    double m_indexValue = -1.0;
};

// CKVRChartScatterogram2: a record's RR intervals as a scatter diagram, each
// point one interval as X and the next as Y (values 2k and 2k + 1), against a
// dashed identity line, with a second point set for the beats the beat file
// marks abnormal (drawn once a page has set its colours). The ring overlay
// shows the record's variation range over its mode. A two-axis zoomable
// chart: detail mode shows the scatter zoomed to the most frequent interval,
// whole-range mode (or no data) an explanation panel of three rows.
// DrawReport draws a fixed-scale form of it onto a report page.
#pragma once

#include "KVRSDK/Charts/KVRZoomableChart.h"
#include "app/charts/ExplanationPanel.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class CKVRChartScatterogram2 : public CKVRZoomableChart {
public:
    static constexpr UINT kCount = 2040;

    CKVRChartScatterogram2();
    ~CKVRChartScatterogram2() override;

    // Clears the chart, then reads the record's clean RR series (and, with
    // the second set on, its flagged beats) and shows the scatter and the
    // summary's range-to-mode value.
    void SetRecord(const QString& recordPath, float minuteOfDay) override;
    // Replaces the point sets (values in ms, read in pairs; an odd last value
    // is dropped and each value keeps its low 16 bits). A second series of
    // fewer than two values leaves the second set as it was; the first set is
    // always replaced. With fit, zooms to the most frequent interval.
    BOOL SetPoints(const int* first, UINT firstCount, BOOL fit, const int* second, UINT secondCount);
    // Drops both sets; leaves detail mode; with render, renders.
    void ClearPoints(BOOL render);
    void SetPointColors(Gdiplus::Color outline, Gdiplus::Color glow, Gdiplus::Color centre);
    // The second set's colours; from now on the second set is drawn.
    void SetSecondPointColors(Gdiplus::Color outline, Gdiplus::Color glow, Gdiplus::Color centre);
    void SetInfoTexts(const QString& text1, UINT picture1, const QString& text2, UINT picture2,
                      const QString& text3, UINT picture3);
    // The ring value ("%.2f"), green from 0.25 to 0.6.
    void SetIndexValue(double value);
    void SetXCount(UINT n) override;

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;

    // The report painter (style codes 2 to 4 draw): the label row over a
    // fixed-scale scatter of 840 ms around the most frequent interval.
    static void DrawReport(Gdiplus::Graphics* g, float x, float y, float width, float height,
                           const std::vector<int>& rr, int style, const QString& yFormat,
                           const QString& xFormat, const QString& label, double value, BYTE flag);

    const std::vector<std::uint16_t>& firstSet() const { return m_first; }
    const std::vector<std::uint16_t>& secondSet() const { return m_second; }
    double indexValue() const { return m_indexValue; }

protected:
    void AdaptLabelSteps() override;
    void SetDetailGrid() override;
    void FitToData() override;
    bool HasDetailData() const override { return !m_first.empty(); }

private:
    struct PointLook {
        Gdiplus::Color outline, glow, centre;
    };
    class PointStamp;
    void drawSet(Gdiplus::Graphics* g, const CRect& plot, const std::vector<std::uint16_t>& set,
                 const PointLook& look, float size);

    double m_indexValue = -1.0;
    PointLook m_firstLook;
    bool m_secondShown = false;
    PointLook m_secondLook;
    std::vector<std::uint16_t> m_second;
    std::vector<std::uint16_t> m_first;
    std::vector<ExplanationRow> m_info;
};

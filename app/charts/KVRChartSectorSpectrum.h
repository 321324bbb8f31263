// CKVRChartSectorSpectrum: the VLF, LF and HF shares of an examination's RR
// spectrum as three sectors over a polar grid, each as wide as its share of
// the circle and a little shorter the larger it is, with a soft blue glow
// along its rim. A right-button drag turns the diagram, the wheel zooms it
// and the left button pans it. DrawReport draws the same diagram with a
// title into a block of a report page.
#pragma once

#include "KVRSDK/Charts/KVRZoomableChart.h"

#include <QString>

class CKVRChartSectorSpectrum : public CKVRZoomableChart {
public:
    CKVRChartSectorSpectrum();

    // Reads the record's clean RR series and shows its band shares; an
    // empty path, an unreadable record or an empty series shows the grid alone.
    void SetRecord(const QString& recordPath, float minuteOfDay) override;
    // Stores the shares as percent of their sum (all 0 when the sum is 0)
    // and shows the whole diagram, undoing any zoom. Always TRUE.
    BOOL SetShares(float vlf, float lf, float hf);
    // All shares 0; with redraw the plot is rendered again.
    void ClearShares(BOOL redraw);
    // The share of half the smaller plot side that the sectors may reach
    // (no lock, no render).
    void SetRadiusFactor(float factor) { m_radiusFactor = factor; }

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;

    // The report painter: a title row, then the grid and the sectors (no
    // glow) in the plot below it. Nothing when the graphics, a pen or the
    // font is missing. `secondPen` must be given but is not drawn with. A
    // label width of 0 means five times the font size.
    struct ReportPens {
        const Gdiplus::Pen* grid;
        const Gdiplus::Pen* second;
        const Gdiplus::Pen* vlf;
        const Gdiplus::Pen* lf;
        const Gdiplus::Pen* hf;
    };
    struct ReportColors {
        Gdiplus::Color text, vlf, lf, hf;
    };
    static void DrawReport(Gdiplus::Graphics* g, float x, float y, float width, float height, float vlf,
                           float lf, float hf, const ReportPens& pens, const Gdiplus::Font* font,
                           const ReportColors& colours, const QString& title, float labelWidth);

    float vlfShare() const { return m_vlf; }
    float lfShare() const { return m_lf; }
    float hfShare() const { return m_hf; }
    float startAngle() const { return m_startAngle; }
    float radiusFactor() const { return m_radiusFactor; }

protected:
    void SetDetailGrid() override {}
    // Right-drag turns the diagram; the base's left-button pan follows.
    void OnMouseMove(UINT flags, CPoint point) override;
    // The mode toggle, if a page makes one, only flips the data word.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    static ZoomSettings zoomSettings();

    float m_radiusFactor = 0.9f;
    float m_startAngle = 135.0f;
    float m_vlf = 0.0f;
    float m_lf = 0.0f;
    float m_hf = 0.0f;
};

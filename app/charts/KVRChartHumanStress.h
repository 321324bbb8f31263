// CKVRChartHumanStress: the stress index of one examination as a standing
// human figure filled green in the normal zone, orange when the index is too
// low or moderately high and red when it is very high, with a badge of the
// value and its caption in the top-left corner. Without a result, or with
// the mode toggle pressed, it shows three explanatory tiles. DrawReport
// draws the figure and a labelled row onto a report page.
#pragma once

#include "KVRSDK/Charts/KVRResultChart.h"

#include <QString>

class CKVRChartHumanStress : public CKVRResultChart {
public:
    // The tiles' pictures: the figure in green, orange and red.
    static constexpr UINT kFirstTilePicture = 2312;
    static constexpr int kTileCount = 3;
    static constexpr float kNoData = -1.0f;

    CKVRChartHumanStress() = default;

    // The caption's colour (no lock, no render).
    void SetColor(Gdiplus::Color colour) { m_colour = colour; }
    // Reads the record's clean RR series and summary and shows the stress
    // index; either one unreadable shows the tiles.
    void SetRecord(const QString& recordPath, float minuteOfDay) override;

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;

    // The report painter: the figure in a square below one label row with
    // the stress index. The series is not read: the picture depends only on
    // the stress index and the area.
    static void DrawReport(Gdiplus::Graphics* g, float x, float y, float width, float height, const int* rr,
                           int count, double stressIndex, bool inlineLabel);

    float stressIndex() const { return m_stressIndex; }
    float hfShare() const { return m_hf; }
    float lfShare() const { return m_lf; }
    float vlfShare() const { return m_vlf; }
    const QString& caption() const { return m_caption; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    // The badge caption and the stress index; no render.
    void SetValueText(const QString& caption, float stressIndex);
    // The band shares; back to the figure, then a render.
    void SetValues(float hf, float lf, float vlf);

private:
    void drawTiles(Gdiplus::Graphics* g, const CRect& plot);
    void drawFigure(Gdiplus::Graphics* g, const CRect& plot);

    float m_stressIndex = 0.0f;
    float m_hf = kNoData;
    float m_lf = kNoData;
    float m_vlf = kNoData;
    QString m_caption;
    Gdiplus::Color m_colour{255, 64, 64, 64};
};

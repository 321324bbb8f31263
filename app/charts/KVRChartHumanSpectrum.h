// CKVRChartHumanSpectrum: the spectral make-up of one examination's rhythm
// as a standing human figure filled from the head down in three bands, HF
// (green), LF (yellow) and VLF (blue), each as tall as its share of the
// total power, with the shares at the right edge and a ring with the
// record's stress index. Without shares it shows the six tiles of the index
// quadrant chart. DrawReport draws the figure and a labelled row onto a
// report page from a series of RR intervals.
#pragma once

#include "KVRSDK/Charts/KVRResultChart.h"

#include <QString>

class CKVRChartHumanSpectrum : public CKVRResultChart {
public:
    static constexpr float kNoData = -1.0f;

    CKVRChartHumanSpectrum() = default;

    // The colour of the caption and the tile texts (no lock, no render).
    void SetColor(Gdiplus::Color colour) { m_colour = colour; }
    // The base's caption setter stays callable beside this one.
    using CKVRChart::SetCaption;
    // The ring's caption and value; no render.
    void SetCaption(const QString& text, float value);
    // The shares in percent; the data word back to 0, then a render.
    void SetValues(float hf, float lf, float vlf);
    // Reads the record's clean RR series and summary and shows the shares;
    // an empty path or an unreadable series shows the tiles.
    void SetRecord(const QString& recordPath, float minuteOfDay) override;

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;

    // The report painter: the figure in a square below one label row with
    // the value. The shares come from the spectrum of all intervals but the
    // last three when there are more than 57, else they are 0.
    static void DrawReport(Gdiplus::Graphics* g, float x, float y, float width, float height, const int* rr,
                           int count, double value, bool inlineLabel);

    float hfShare() const { return m_hf; }
    float lfShare() const { return m_lf; }
    float vlfShare() const { return m_vlf; }
    float captionValue() const { return m_captionValue; }
    const QString& captionText() const { return m_captionText; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;

private:
    bool hasModeToggle() const;
    void drawTiles(Gdiplus::Graphics* g, const CRect& plot);
    void drawFigure(Gdiplus::Graphics* g, const CRect& plot);

    float m_captionValue = 0.0f;
    float m_hf = kNoData;
    float m_lf = kNoData;
    float m_vlf = kNoData;
    QString m_captionText;
    Gdiplus::Color m_colour{255, 64, 64, 64};
};

// CKVRChartMatrix: how a short-window score varies along one record. The
// clean RR series is cut into 378 overlapping windows whose levels the chart
// draws as a mosaic of coloured beads, with a colour legend carrying the
// shares of low, middle and high windows and a ring badge with the record's
// area variability index. Without data, or with the info toggle pressed, it
// shows six explanatory panels; under frame style 1 a honeycomb of drawn
// hexagons replaces the beads. DrawReport draws the mosaic onto a report
// page.
#pragma once

#include "app/charts/BeadMosaic.h"
#include "app/charts/KVRVariantChart.h"
#include "app/charts/MatrixLevels.h"

#include <QString>

class CKVRChartMatrix : public CKVRVariantChart {
public:
    static constexpr int kInfoPanelCount = 6;
    static constexpr unsigned kFirstInfoPicture = 293;
    static constexpr int kPaletteSize = 14;

    CKVRChartMatrix();

    // Colour of the value caption and of the info texts; no lock, no repaint.
    void SetColor(Gdiplus::Color colour) { m_colour = colour; }
    void SetInfoTexts(QString t1, QString t2, QString t3, QString t4, QString t5, QString t6);
    // The value's caption and the legend's low and high labels.
    void SetLabels(QString caption, QString lowLabel, QString highLabel);
    // An empty text shows no badge and no caption; no lock, no repaint.
    void SetValueText(QString text, float value);
    // Copies the 378 levels and the shares, leaves the info view and renders.
    void SetLevels(const std::uint8_t* levels, float lowShare, float middleShare, float highShare);
    void SetRecord(const QString& recordPath, float minuteOfDay) override;

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;

    // A hexagon with corners at the middles of the box's sides and at a
    // quarter of its width; fills with the brush, then outlines with the pen
    // (either may be null).
    static void DrawHexagon(Gdiplus::Graphics* g, float x, float y, float w, float h, const Gdiplus::Pen* pen,
                            const Gdiplus::Brush* brush);

    // The report painter: the mosaic of the series' windows under a colour
    // bar with its labels and shares, and one label row with the value (in
    // percent, raised to 1). The graphics' smoothing, page unit and text hint
    // stay as the painter sets them.
    static void DrawReport(Gdiplus::Graphics* g, Gdiplus::RectF rect, const int* intervals, int count,
                           double value, QString lowLabel, QString highLabel, QString valueLabel,
                           int inlineLabel, bool hpaScale);

    const MatrixLevels& levels() const { return m_levels; }
    float value() const { return m_value; }
    const QString& valueText() const { return m_valueText; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnDestroy() override;

private:
    // The badge's ring, inner pie (or marker fill) and text: red below one
    // half, green from it on.
    struct BadgeColours {
        Gdiplus::Color ring, inner, text;
    };
    static BadgeColours badgeColours(float value);

    void initPalettes();
    void drawInfoView(Gdiplus::Graphics* g, const CRect& plot);
    void drawMosaic(Gdiplus::Graphics* g, const CRect& plot);
    void drawLegend(Gdiplus::Graphics* g, const CRect& plot, float mosaicWidth, float gap);
    void drawBadge(Gdiplus::Graphics* g, const CRect& plot, float gap);
    void drawHoneycomb(Gdiplus::Graphics* g, const CRect& plot);
    void drawHoneycombLegend(Gdiplus::Graphics* g, const CRect& plot, float margin, float t);
    void drawHoneycombBadge(Gdiplus::Graphics* g, const CRect& plot);
    void drawPaletteHexagon(Gdiplus::Graphics* g, float x, float y, float w, float h, int index,
                            float penWidth);

    QString m_labels[3];
    QString m_infoTexts[kInfoPanelCount];
    float m_value = 0.0f;
    Gdiplus::Color m_colour{255, 0, 0, 0};
    QString m_valueText;
    BeadImages m_beads;
    MatrixLevels m_levels;
    Gdiplus::Color m_fillColours[kPaletteSize];
    Gdiplus::Color m_outlineColours[kPaletteSize];
};

// CKVRChartABCD: the four indices A, B, C and D of one examination as a
// round three-dimensional disc cut into quarters, each filled to the share
// of its value, with the values in the corners and arrows around the rim
// (under frame style 1, pies over rays instead). Without values, or with the
// mode toggle pressed, it shows six explanatory tiles. DrawReport draws the
// disc and four labelled rows onto a report page.
#pragma once

#include "KVRSDK/Charts/KVRResultChart.h"

#include <QString>

class CKVRChartABCD : public CKVRResultChart {
public:
    static constexpr int kTileCount = 6;
    // The tiles' pictures: 311 + i.
    static constexpr UINT kFirstTilePicture = 311;
    static constexpr double kNoData = -1.0;

    CKVRChartABCD() = default;

    // The colour of the tile texts (no lock, no render).
    void SetColor(Gdiplus::Color colour) { m_colour = colour; }
    // The formats of A, B, C and D, each one floating-point conversion.
    void SetValueFormats(const QString& a, const QString& b, const QString& c, const QString& d);
    void SetInfoTexts(const QString& t1, const QString& t2, const QString& t3, const QString& t4,
                      const QString& t5, const QString& t6);
    // Reads the record's summary (and, when a value is missing or small, its
    // spectrum) and shows the indices; an empty path or a record without
    // clean intervals shows the tiles and keeps the values.
    void SetRecord(const QString& recordPath, float minuteOfDay) override;
    // Stores the values, back to the disc, then a render.
    void SetValues(double a, double b, double c, double d);

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;

    // The report painter: the disc in a square below four label rows (A to
    // D, each value as "%.0f%%"); inlineLabel is handed to DrawLabelText.
    static void DrawReport(Gdiplus::Graphics* g, float x, float y, float width, float height, double a,
                           double b, double c, double d, const QString& labelA, const QString& labelB,
                           const QString& labelC, const QString& labelD, bool inlineLabel);

    double valueA() const { return m_a; }
    double valueB() const { return m_b; }
    double valueC() const { return m_c; }
    double valueD() const { return m_d; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;

private:
    bool hasModeToggle() const;
    void drawTiles(Gdiplus::Graphics* g, const CRect& plot);
    void drawRaysAndPies(Gdiplus::Graphics* g, const CRect& plot);
    void drawDisc(Gdiplus::Graphics* g, const CRect& plot);

    double m_a = kNoData;
    double m_b = kNoData;
    double m_c = kNoData;
    double m_d = kNoData;
    QString m_infoTexts[kTileCount];
    QString m_formats[4];
    Gdiplus::Color m_colour{255, 64, 64, 64};
};

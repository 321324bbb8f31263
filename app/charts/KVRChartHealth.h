// CKVRChartHealth: the health value of one examination against the age
// norm of the patient, as a three-dimensional cylinder filled to the value
// on a plate that marks the norm, with the value above it, "HEALTH" below
// it and a ring with the distance to the norm (under frame style 1, a pie
// over rays instead). Without a value, or with the mode toggle pressed, it
// shows two explanatory tiles. DrawReport draws the cylinder and two
// labelled rows onto a report page; GetAgeNorm gives the norm of a record.
#pragma once

#include "KVRSDK/Charts/KVRResultChart.h"

#include <QString>

class CKVRChartHealth : public CKVRResultChart {
public:
    static constexpr UINT kTilePictures[2] = {500, 501};
    static constexpr float kNoData = -1.0f;

    CKVRChartHealth() = default;

    // The colour of the tile texts and of the value under frame style 1.
    void SetColor(Gdiplus::Color colour) { m_colour = colour; }
    void SetInfoTexts(const QString& t1, const QString& t2);
    // Reads the record's health value and the patient's age norm and shows
    // them; a record without a summary shows the tiles.
    void SetRecord(const QString& recordPath, float minuteOfDay) override;
    // A value of exactly 0 is stored as 1; back to the cylinder, then a render.
    void SetValues(float value, float norm);

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;

    // The reference level of the patient's age at the record, in percent.
    static float GetAgeNorm(const QString& recordPath);
    // The report painter: the cylinder with the value above it, below two
    // label rows (the value and its difference to the norm).
    static void DrawReport(Gdiplus::Graphics* g, float x, float y, float width, float height, double value,
                           float norm, const QString& label1, const QString& label2, bool inlineLabel);

    float value() const { return m_value; }
    float norm() const { return m_norm; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;

private:
    bool hasModeToggle() const;
    void drawTiles(Gdiplus::Graphics* g, const CRect& plot);
    void drawRaysAndPie(Gdiplus::Graphics* g, const CRect& plot);
    void drawCylinder(Gdiplus::Graphics* g, const CRect& plot);

    QString m_infoTexts[2];
    float m_value = kNoData;
    float m_norm = 0.0f;
    Gdiplus::Color m_colour{255, 64, 64, 64};
};

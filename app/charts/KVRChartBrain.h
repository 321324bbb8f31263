// CKVRChartBrain: an examination as a brain seen from above, tinted by two
// colour maps computed from the record's clean RR series (the scores of the
// first and the last 25 of 50 overlapping windows). The chart fades back and
// forth between the two maps, one step per frame of its render loop, and shows
// a colour scale and the psych index in a ring. Without maps, or with the mode
// toggle pressed, it shows six explanatory cells. DrawReport paints a still
// picture of the first map onto a report page.
#pragma once

#include "KVRSDK/Charts/KVRResultChart.h"
#include "KVRSDK/Numkit/BrainMap.h"
#include "KVRSDK/Numkit/RecordStructs.h"
#include "app/charts/BrainTint.h"

#include <QString>
#include <memory>
#include <mutex>
#include <vector>

class CKVRChartBrain : public CKVRResultChart {
public:
    static constexpr int kInfoCells = 6;
    static constexpr UINT kFirstInfoPicture = 305;
    static constexpr float kPhaseStep = 0.025f;
    static constexpr int kMapValues = 2 * kBrainPictureCells; // map 1 then map 2

    CKVRChartBrain();
    ~CKVRChartBrain() override;

    // The colour of the caption and the explanatory texts (no lock, no render).
    void SetColor(Gdiplus::Color colour) { m_colour = colour; }
    void SetInfoTexts(const QString& first, const QString& second, const QString& third,
                      const QString& fourth, const QString& fifth, const QString& sixth);
    // The value caption and the texts at the low and the high end of the scale.
    void SetLabels(const QString& caption, const QString& low, const QString& high);
    // Loads the record's clean RR series and installs its maps and psych index
    // (or none, for an empty path, an unreadable record or 57 values or fewer).
    void SetRecord(const QString& recordPath, float minuteOfDay) override;
    // The maps and the value of a clean series already read: no maps for 57
    // values or fewer, and no value display without a summary.
    void SetSeries(const std::vector<int>& rr, const KVR_SUMMARY* summary);
    // The caption of the value display (empty: no display) and the index as a
    // fraction.
    void SetCaptionValue(const QString& caption, float value);
    // Installs 80,080 map values (map 1 then map 2) and starts the animation,
    // or with null frees the maps and shows the explanatory view.
    void SetMapData(const uint16_t* maps, float meanScore);

    // Recolours the brain for the current phase, then the base render pass.
    void Render() override;
    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;

    // The report painter, in the page's units (millimetres). rr, count: the
    // clean RR series; value: the psych index in percent; without texts only
    // the map and its scale are drawn.
    static void DrawReport(Gdiplus::Graphics* g, Gdiplus::RectF area, const int* rr, int count, double value,
                           const QString& lowText, const QString& highText, bool inlineLabel, bool drawTexts);

    // The generator that varies full window scores; seeded once per chart.
    BrainMapRandom& random() { return m_random; }
    float phase() const { return m_phase; }
    float phaseStep() const { return m_phaseStep; }
    bool hasMaps() const;
    float value() const { return m_value; }
    const QString& caption() const { return m_caption; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnDestroy() override;
    void OnTimer(UINT_PTR id) override;

    void stepPhase();
    void makeMapBitmaps();
    bool hasModeToggle() const;
    void drawInfoView(Gdiplus::Graphics* g, const CRect& plot);
    void drawMapView(Gdiplus::Graphics* g, const CRect& plot);
    void drawValueRing(Gdiplus::Graphics* g, const CRect& plot, float pictureHeight);
    void DrawContentStyle1(Gdiplus::Graphics* g, const CRect& plot);
    void drawStyle1Maps(Gdiplus::Graphics* g, const Gdiplus::RectF& ellipse);
    void drawStyle1Scale(Gdiplus::Graphics* g, const CRect& plot, float margin);
    void drawStyle1Value(Gdiplus::Graphics* g, const CRect& plot);

    // Protected so tests can read the state.
    QString m_labels[3];
    QString m_infoTexts[kInfoCells];
    float m_value = 0.0f;
    Gdiplus::Color m_colour{255, 64, 64, 64};
    QString m_caption;
    float m_phase = 0.0f;
    float m_phaseStep = kPhaseStep;
    std::vector<uint16_t> m_maps; // empty: no maps
    std::unique_ptr<Gdiplus::Bitmap> m_tinted;
    std::unique_ptr<Gdiplus::Bitmap> m_mapBitmaps[2];
    BrainMapRandom m_random;
    // Guards the maps, the tinted picture and the map bitmaps; never held
    // together with the chart lock.
    mutable std::recursive_mutex m_mapLock;
};

// CKVRChartACP: the rhythm of one examination as a coloured disc, the RR
// histogram of its clean series turned into up to 100 concentric colour
// rings and drawn as a shallow cylinder seen from above, with the ACP value
// in a badge, two gradient scales (the histogram shape index and the low
// share of the LF band) and the centralisation bar (under frame style 1, the
// rings as a polar picture instead). Without a result, or with the mode
// toggle pressed, it shows six explanatory tiles. DrawReport draws the disc,
// a palette bar and five labelled rows onto a report page.
#pragma once

#include "KVRSDK/Charts/KVRResultChart.h"
#include "KVRSDK/Numkit/RecordStructs.h"

#include <QString>
#include <cstdint>
#include <vector>

class CKVRChartACP : public CKVRResultChart {
public:
    static constexpr int kMaxRings = 100;
    static constexpr int kTileCount = 6;
    static constexpr UINT kFirstTilePicture = 287;
    // The radius of the disc's outer edge in ring units.
    static constexpr double kOuterRadius = 70.5;

    // One record's result; a ring count of 0 means none.
    struct Result {
        int ringCount = 0;
        uint32_t ringColours[kMaxRings] = {}; // COLORREF, red in the low byte
        double ringRadii[kMaxRings] = {};     // from kOuterRadius down
        double shapeIndex = 0;
        double centralisation = 0; // (LF% + HF%) / VLF%
        float lfShare = 0;         // 0..10
    };

    CKVRChartACP() = default;

    // The colour of every text of the chart (no lock, no render).
    void SetColor(Gdiplus::Color colour) { m_colour = colour; }
    // The badge caption, the bar's left and right captions, the name in the
    // centralisation text, three texts kept for the page, and the captions
    // of the right and the left scale.
    void SetLabels(const QString& acp, const QString& left, const QString& right,
                   const QString& centralisation, const QString& sdnn, const QString& minimum,
                   const QString& maximum, const QString& shapeScale, const QString& lfScale);
    void SetInfoTexts(const QString& t1, const QString& t2, const QString& t3, const QString& t4,
                      const QString& t5, const QString& t6);
    // Reads the record's clean series, summary and beats and shows the
    // result; an empty path or an unreadable series shows the tiles.
    void SetRecord(const QString& recordPath, float minuteOfDay) override;

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;

    // The report painter. rr, count: the clean RR series (ms); beats: the
    // beat array; the texts name the palette's ends and the five rows.
    static void DrawReport(Gdiplus::Graphics* g, float x, float y, float width, float height, const int* rr,
                           int count, double acp, const KVR_BEAT* beats, int beatCount,
                           const QString& minimum, const QString& maximum, const QString& acpName,
                           const QString& shapeName, const QString& centralisationName,
                           const QString& sdnnName, const QString& lfName, bool inlineLabel,
                           double centralisation, double sdnn);

    // The rings, shape index, centralisation ratio and LF share of a clean
    // series and its beats (no beats: a shape index of 0).
    static Result ComputeResult(const std::vector<int>& rr, const KVR_BEAT* beats, int beatCount);

    const Result& result() const { return m_result; }
    double acpValue() const { return m_acp; }
    const QString& badgeCaption() const { return m_badgeCaption; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    // The badge caption and the ACP value; no render.
    void SetValueText(const QString& caption, double acp);
    // The result; back to the disc, then a render.
    void SetValues(const Result& result);

private:
    void drawTiles(Gdiplus::Graphics* g, const CRect& plot);
    void drawDiscView(Gdiplus::Graphics* g, const CRect& plot);
    void drawCentralisationBar(Gdiplus::Graphics* g, const CRect& plot);
    void drawBadge(Gdiplus::Graphics* g, const CRect& plot);
    void DrawPolarView(Gdiplus::Graphics* g, const CRect& plot);

    QString m_infoTexts[kTileCount];
    QString m_labels[9];
    double m_acp = 0;
    Gdiplus::Color m_colour{255, 64, 64, 64};
    QString m_badgeCaption;
    Result m_result;
};

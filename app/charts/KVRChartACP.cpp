// The ACP disc chart's data: setters, loading a record, the result's
// computation, the choice of view and the explanatory tiles.
#include "app/charts/KVRChartACP.h"

#include "app/charts/AcpMeasures.h"
#include "app/charts/InfoTiles.h"

#include "KVRSDK/Numkit/HistogramMeasures.h"
#include "KVRSDK/Numkit/RRSpectrum.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "KVRSDK/Numkit/SpectralIndices.h"

#include <algorithm>

using namespace Gdiplus;

// Loads a record, computes what the disc shows and chooses the picture to paint. SetRecord reads
// intervals, summary and beats, passes them through ComputeResult and hands the outcome to
// SetValues, which renders; DrawContent then picks tiles, polar view or disc. The lock covers the
// result and the badge while they are stored and painted. Labels have to be set before SetRecord,
// because the badge caption is copied from them at that moment.
void CKVRChartACP::SetLabels(const QString& acp, const QString& left, const QString& right,
                             const QString& centralisation, const QString& sdnn, const QString& minimum,
                             const QString& maximum, const QString& shapeScale, const QString& lfScale) {
    const QString labels[9] = {acp, left, right, centralisation, sdnn, minimum, maximum, shapeScale, lfScale};
    std::copy(std::begin(labels), std::end(labels), m_labels);
}

void CKVRChartACP::SetInfoTexts(const QString& t1, const QString& t2, const QString& t3, const QString& t4,
                                const QString& t5, const QString& t6) {
    const QString texts[kTileCount] = {t1, t2, t3, t4, t5, t6};
    std::copy(std::begin(texts), std::end(texts), m_infoTexts);
}

// Does not render, so a change shows with the next paint; SetRecord therefore calls it ahead of
// SetValues.
void CKVRChartACP::SetValueText(const QString& caption, double acp) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_badgeCaption = caption;
    m_acp = acp;
}

void CKVRChartACP::SetValues(const Result& result) {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_result = result;
        // The count is limited even though ComputeResult does so too, since callers can pass a
        // Result of their own. A negative count becomes 0 and so leads to the tiles.
        m_result.ringCount = std::clamp(result.ringCount, 0, kMaxRings);
        m_data = 0;
    }
    // Runs after the block above has released its lock.
    Render();
}

CKVRChartACP::Result CKVRChartACP::ComputeResult(const std::vector<int>& rr, const KVR_BEAT* beats,
                                                 int beatCount) {
    Result result;
    double vlf = 0, lf = 0, hf = 0, total = 0;
    ComputeBandPowers(rr, vlf, lf, hf, total);
    BandPowersToPercent(vlf, lf, hf, total);
    // Powers of 30 and 45 against a vlf of 25 give 3. Without vlf power the ratio is set to 0 to
    // avoid dividing by zero.
    result.centralisation = vlf > 0 ? (lf + hf) / vlf : 0;
    int32_t count = 0;
    ComputeHistogramIndex(rr, result.ringRadii, result.ringColours, count);
    result.ringCount = std::clamp(static_cast<int>(count), 0, kMaxRings);
    // Missing beats are allowed and give a shape index of 0.
    result.shapeIndex = beats && beatCount > 0 ? ComputeHistogramShapeIndex(beats, beatCount) : 0;
    double bands[12] = {};
    // On failure lfShare keeps the value a new Result has.
    if (ComputeTwelveBandPowers(rr.data(), static_cast<int>(rr.size()), bands))
        result.lfShare = LowLfShare(bands);
    return result;
}

void CKVRChartACP::SetRecord(const QString& recordPath, float /*minuteOfDay*/) {
    // Clears the badge first, so that a failed load cannot leave the previous record's number
    // beside the new picture.
    SetValueText(QString(), 0.0);
    const std::string path = recordPath.toStdString();
    std::vector<int> rr;
    if (path.empty() || !GetCleanRR(path, &rr)) {
        SetValues(Result());
        return;
    }
    // A summary that cannot be read leaves the badge out; the disc still shows.
    KVR_SUMMARY summary;
    if (GetRecordSummary(path, &summary))
        SetValueText(m_labels[0], summary.amoToRange);
    std::vector<KVR_BEAT> beats;
    // Drops whatever a failed read may have left, so ComputeResult sees a count of 0.
    if (!GetBeatArray(path, &beats))
        beats.clear();
    SetValues(ComputeResult(rr, beats.data(), static_cast<int>(beats.size())));
}

// Resets the result and the badge value, so a record has to be set after the window is created.
int CKVRChartACP::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRResultChart::OnCreate(createStruct) == -1)
        return -1;
    m_result = Result();
    m_result.ringRadii[0] = kOuterRadius;
    m_acp = 0.0;
    return 0;
}

void CKVRChartACP::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (g) {
        // An empty result takes precedence over the frame style: without rings the tiles appear in
        // either style.
        if (m_result.ringCount == 0 || m_data != 0)
            drawTiles(g, plot);
        else if (m_frameStyle == 1)
            DrawPolarView(g, plot);
        else
            drawDiscView(g, plot);
    }
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}

void CKVRChartACP::drawTiles(Graphics* g, const CRect& plot) {
    std::vector<InfoTile> tiles;
    for (int i = 0; i < kTileCount; ++i)
        tiles.push_back({kFirstTilePicture + i, m_infoTexts[i]});
    InfoTilesLook look;
    look.columns = 2;
    // The gap stays at 5 while the font follows the UI scale, so at scale 2 the sizes are 20 or
    // 24.
    look.gap = 5.0f;
    look.framed = m_frameStyle != 1;
    look.fontSize = static_cast<float>((m_frameStyle == 1 ? 10.0 : 12.0) * GetUIScale());
    look.textColour = m_colour;
    DrawInfoTiles(g, plot, tiles, look);
}

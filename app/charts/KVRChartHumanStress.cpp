// The human stress chart: loading a record, the tiles and the figure.
#include "app/charts/KVRChartHumanStress.h"

#include "app/charts/ChartText.h"
#include "app/charts/HumanFigure.h"
#include "app/charts/InfoTiles.h"
#include "app/charts/RimEllipse.h"
#include "app/charts/ValueTones.h"

#include "KVRSDK/Numkit/RRSpectrum.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"
#include "platform/format/Format.h"

#include <vector>

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

// The badge shares the figure's zones.
Tone toneOf(StressZone zone) {
    // Normal leaves the switch and meets the return below it, as would a value outside the three
    // zones, so green is the fallback.
    switch (zone) {
    case StressZone::High:
        return Tone::Red;
    case StressZone::Warning:
        return Tone::Orange;
    case StressZone::Normal:
        break;
    }
    return Tone::Green;
}

} // namespace

// Writes the caption and index under the lock that DrawContent also takes, so a paint cannot pair
// a new caption with an old index. Nothing is drawn here; SetRecord relies on the SetValues call
// that follows to show the change.
void CKVRChartHumanStress::SetValueText(const QString& caption, float stressIndex) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_caption = caption;
    m_stressIndex = stressIndex;
}

void CKVRChartHumanStress::SetValues(float hf, float lf, float vlf) {
    {
        // The inner block ends this lock before Render is called, so the picture is not rebuilt
        // while this method still holds it.
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_hf = hf;
        m_lf = lf;
        m_vlf = vlf;
        // DrawContent shows the figure only while m_data is 0, so new values also end the tile
        // view.
        m_data = 0;
    }
    Render();
}

// The caption is cleared and the shares start at kNoData, so a failure at any step simply falls
// through to SetValues with -1 and ends in the tiles. The previous record's caption and index
// cannot survive a failed load.
void CKVRChartHumanStress::SetRecord(const QString& recordPath, float /*minuteOfDay*/) {
    SetValueText(QString(), 0.0f);
    double vlf = kNoData, lf = kNoData, hf = kNoData;
    const std::string path = recordPath.toStdString();
    std::vector<int> rr;
    KVR_SUMMARY summary;
    // A summary that cannot be read counts as a missing result, like an
    // unreadable series, rather than a figure of stress index 0.
    if (!path.empty() && GetCleanRR(path, &rr) && GetRecordSummary(path, &summary)) {
        double total = 0;
        // The powers come first and are then turned into percentages against the total, which has
        // no further use.
        ComputeBandPowers(rr, vlf, lf, hf, total);
        BandPowersToPercent(vlf, lf, hf, total);
        SetValueText(g_languageTable.GetString(IDS_TEXT_SPECTRUM), static_cast<float>(summary.stressIndex));
    }
    // Runs on success and failure alike. SetValues takes hf first, the reverse of the vlf, lf, hf
    // order used by the two calls above.
    SetValues(static_cast<float>(hf), static_cast<float>(lf), static_cast<float>(vlf));
}

int CKVRChartHumanStress::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRResultChart::OnCreate(createStruct) == -1)
        return -1;
    // A negative share means no result, so a newly created window opens on the tiles.
    m_hf = m_lf = m_vlf = kNoData;
    m_stressIndex = 0.0f;
    return 0;
}

void CKVRChartHumanStress::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (g) {
        // One negative share is enough for the tiles. The shares serve only as this test; the
        // figure itself is drawn from the stress index.
        if (m_hf < 0 || m_lf < 0 || m_vlf < 0 || m_data != 0)
            drawTiles(g, plot);
        else
            drawFigure(g, plot);
    }
    // The whole plot is reported as changed, even when no graphics was given.
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}

void CKVRChartHumanStress::drawTiles(Graphics* g, const CRect& plot) {
    std::vector<InfoTile> tiles;
    // Picture and string are both found by adding i, so the three picture ids (2312 to 2314) and
    // the three string ids must stay consecutive and in the same order.
    for (int i = 0; i < kTileCount; ++i)
        tiles.push_back({kFirstTilePicture + i, g_languageTable.GetString(IDS_INFO_HUMAN_STRESS_1 + i)});
    InfoTilesLook look;
    look.textColour = Color(255, 0, 100, 200);
    DrawInfoTiles(g, plot, tiles, look);
}

void CKVRChartHumanStress::drawFigure(Graphics* g, const CRect& plot) {
    SetIndexViewModes(g);
    const float w = static_cast<float>(plot.Width());
    const float h = static_cast<float>(plot.Height());
    const HumanPolygon figure =
        PlaceHumanOutline(RectF(static_cast<REAL>(plot.left), static_cast<REAL>(plot.top), w, h), 0.8f);
    const StressZone zone = StressZoneOf(m_stressIndex);
    FillHumanOutline(g, figure, SolidBrush(StressFill(zone)));
    DrawHumanOutline(g, figure, Pen(Color(128, 0, 0, 0), 1.0f));
    // An empty caption suppresses the badge as well as the caption, leaving the bare figure.
    if (m_caption.isEmpty())
        return;

    const ValueTones badge = TonesOf(toneOf(zone));
    // The text shows the index rounded to a whole number, while the ring gets half of it: an index
    // of 150 prints "150" and passes 75.
    DrawSignedRing(g, plot.left + 10.0f, plot.top + 0.2f * h, 0.18f * h, badge.strong, badge.light,
                   badge.text, Sprintf(QStringLiteral("%.0f"), static_cast<double>(m_stressIndex)),
                   m_stressIndex / 2, 0);
    const Font font(FontFamily::GenericSansSerif(), static_cast<REAL>(14 * GetUIScale()), FontStyleRegular,
                    UnitPixel);
    DrawAlignedText(g, m_caption, font, RectF(plot.left + 10.0f, plot.top + 10.0f, w - 20, h - 20),
                    StringAlignmentNear, StringAlignmentNear, m_colour);
}

// Static, and fed with the index as an argument, so it needs neither a window nor the lock. It
// sets no page unit itself: the pen width and row height count in the unit the caller has chosen.
void CKVRChartHumanStress::DrawReport(Graphics* g, float x, float y, float width, float height,
                                      const int* /*rr*/, int /*count*/, double stressIndex,
                                      bool inlineLabel) {
    if (!g)
        return;
    constexpr float kRowHeight = 4.0f;
    RectF square, row;
    LayoutLabelRow(x, y, width, height, 1, kRowHeight, &square, &row, true);
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const HumanPolygon figure = PlaceHumanOutline(square, 0.9f);
    FillHumanOutline(g, figure, SolidBrush(StressFill(StressZoneOf(static_cast<float>(stressIndex)))));
    DrawHumanOutline(g, figure, Pen(Color(128, 128, 128), 0.1f));
    // The label may use the full section width rather than the row's own, but its height never
    // exceeds what the layout left for the row.
    DrawLabelValue(g, RectF(row.X, row.Y, width, std::min(kRowHeight, row.Height)), IDS_P_HSPEC_PRM,
                   Sprintf(QStringLiteral("%.0f"), stressIndex), inlineLabel);
}

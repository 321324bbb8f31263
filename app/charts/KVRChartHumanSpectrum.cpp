// The human spectrum chart: loading a record, the tiles and the figure.
#include "app/charts/KVRChartHumanSpectrum.h"

#include "app/charts/ChartText.h"
#include "app/charts/HumanBands.h"
#include "app/charts/InfoTiles.h"
#include "app/charts/KVRChartABCD.h"
#include "app/charts/RimEllipse.h"
#include "app/charts/ValueTones.h"

#include "KVRSDK/Controls/KVRToggle.h"
#include "KVRSDK/Numkit/RRSpectrum.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"
#include "platform/format/Format.h"

#include <vector>

using namespace Gdiplus;
using platform::format::Sprintf;

void CKVRChartHumanSpectrum::SetCaption(const QString& text, float value) {
    m_captionText = text;
    m_captionValue = value;
}

void CKVRChartHumanSpectrum::SetValues(float hf, float lf, float vlf) {
    m_hf = hf;
    m_lf = lf;
    m_vlf = vlf;
    m_data = 0;
    // Rendering comes last, so a caption set just before, as SetRecord does, appears in the same
    // picture as the shares.
    Render();
}

void CKVRChartHumanSpectrum::SetRecord(const QString& recordPath, float /*minuteOfDay*/) {
    // Cleared first, so that the previous record's ring cannot stay when the series or the summary
    // is unreadable.
    SetCaption(QString(), 0.0f);
    // These values survive when the path is empty or the series unreadable; being negative, they
    // make DrawContent choose the tiles.
    double vlf = kNoData, lf = kNoData, hf = kNoData;
    const std::string path = recordPath.toStdString();
    std::vector<int> rr;
    if (!path.empty() && GetCleanRR(path, &rr)) {
        double total = 0;
        ComputeBandPowers(rr, vlf, lf, hf, total);
        BandPowersToPercent(vlf, lf, hf, total);
        // Without a readable summary there is no ring.
        KVR_SUMMARY summary;
        if (GetRecordSummary(path, &summary))
            SetCaption(g_languageTable.GetString(IDS_TEXT_SPECTRUM), static_cast<float>(summary.stressIndex));
    }
    // SetValues takes HF first, while the two spectrum calls above take VLF first. All three are
    // plain numbers, so the compiler would not notice a swap.
    SetValues(static_cast<float>(hf), static_cast<float>(lf), static_cast<float>(vlf));
}

int CKVRChartHumanSpectrum::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRResultChart::OnCreate(createStruct) == -1)
        return -1;
    // Shares and a caption value set before the window was created are dropped here; the caption
    // text is kept.
    m_hf = m_lf = m_vlf = kNoData;
    m_captionValue = 0.0f;
    return 0;
}

bool CKVRChartHumanSpectrum::hasModeToggle() const {
    return m_modeToggle && m_modeToggle->GetSafeHwnd();
}

void CKVRChartHumanSpectrum::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (g) {
        // One negative share is enough to leave the figure out, while 0 counts as data. The tiles
        // also need an existing toggle window; without it nothing is drawn.
        if (m_hf < 0 || m_lf < 0 || m_vlf < 0) {
            if (hasModeToggle())
                drawTiles(g, plot);
        } else {
            drawFigure(g, plot);
        }
    }
    // The plot is added to the caller's rectangle, so an area marked there earlier is kept.
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}

void CKVRChartHumanSpectrum::drawTiles(Graphics* g, const CRect& plot) {
    std::vector<InfoTile> tiles;
    // Pictures and texts are both found by adding i to a first id, so the ids of each group must
    // stay consecutive and in the same order.
    for (int i = 0; i < CKVRChartABCD::kTileCount; ++i)
        tiles.push_back(
            {CKVRChartABCD::kFirstTilePicture + i, g_languageTable.GetString(IDS_INFO_ABCD_1 + i)});
    InfoTilesLook look;
    look.columns = 2;
    look.fontSize = static_cast<float>(12 * GetUIScale());
    look.textColour = m_colour;
    DrawInfoTiles(g, plot, tiles, look);
}

void CKVRChartHumanSpectrum::drawFigure(Graphics* g, const CRect& plot) {
    SetIndexViewModes(g);
    const float s = static_cast<float>(GetUIScale());
    const RectF box(static_cast<REAL>(plot.left), static_cast<REAL>(plot.top),
                    static_cast<REAL>(plot.Width()), static_cast<REAL>(plot.Height()));
    // The clip holds only for the figure and is lifted before the ring and the texts are drawn.
    g->SetClip(box);
    DrawHumanBands(g, box, {m_hf, m_lf, m_vlf}, Pen(Color(128, 0, 0, 0), 1.0f));
    g->ResetClip();

    const Font font(FontFamily::GenericSansSerif(), 14 * s, FontStyleRegular, UnitPixel);
    // The text decides whether there is a ring, as a caption value of 0 could also be a real one.
    if (!m_captionText.isEmpty()) {
        // Exactly 100 is still green; red starts above it.
        const ValueTones tones = TonesOf(m_captionValue > 100 ? Tone::Red : Tone::Green);
        // The ring starts a fifth of the height down, leaving the top corner to the caption. Half
        // the value is passed as its percentage, so an index of 100 fills half the ring, and the
        // sign is 0 because there is no norm to compare with.
        DrawSignedRing(g, box.X + 10, box.Y + 0.2f * box.Height, 0.18f * box.Height, tones.strong,
                       tones.light, tones.text,
                       Sprintf(QStringLiteral("%.0f"), static_cast<double>(m_captionValue)),
                       m_captionValue / 2, 0);
        DrawAlignedText(g, m_captionText, font,
                        RectF(box.X + 10, box.Y + 10, box.Width - 20, box.Height - 20), StringAlignmentNear,
                        StringAlignmentNear, m_colour);
    }
    // The area is 10 pixels narrower than the plot, which keeps the shares off its right edge.
    DrawBandShareTexts(g, RectF(box.X, box.Y, box.Width - 10, box.Height), {m_hf, m_lf, m_vlf}, font);
}

void CKVRChartHumanSpectrum::DrawReport(Graphics* g, float x, float y, float width, float height,
                                        const int* rr, int count, double value, bool inlineLabel) {
    if (!g)
        return;
    constexpr float kRowHeight = 4.0f;
    constexpr int kFewestIntervals = 58;
    RectF square, row;
    LayoutLabelRow(x, y, width, height, 1, kRowHeight, &square, &row, true);
    double vlf = 0, lf = 0, hf = 0;
    // With a null or short series the shares stay 0, and the figure is drawn all the same; the
    // report has no tiles to fall back on.
    if (rr && count >= kFewestIntervals) {
        double total = 0;
        // The end pointer leaves out the last three intervals: of 300 the first 297 are used, and
        // the smallest accepted count of 58 leaves 55.
        ComputeBandPowers(std::vector<int>(rr, rr + count - 3), vlf, lf, hf, total);
        BandPowersToPercent(vlf, lf, hf, total);
    }
    const BandShares shares{static_cast<float>(hf), static_cast<float>(lf), static_cast<float>(vlf)};
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    DrawHumanBands(g, square, shares, Pen(Color(128, 128, 128), 0.1f));
    DrawBandShareTexts(g, square, shares,
                       Font(FontFamily::GenericSansSerif(), 2.0f, FontStyleRegular, UnitMillimeter));
    // The row spans the full block width, not just the figure's square, and is lowered when less
    // than 4 mm of height is left.
    DrawLabelValue(g, RectF(row.X, row.Y, width, std::min(kRowHeight, row.Height)), IDS_P_HSPEC_PRM,
                   Sprintf(QStringLiteral("%.0f"), value), inlineLabel);
}

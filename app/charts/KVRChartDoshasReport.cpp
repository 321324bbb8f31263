// The dosha chart's report painters: the still diagram for report pages.
#include "app/charts/KVRChartDoshas.h"

#include "KVRSDK/ImageHelpers.h"
#include "KVRSDK/Numkit/LevelIndices.h"
#include "KVRSDK/StartupGlobals.h"

#include <algorithm>

using namespace Gdiplus;

namespace {

constexpr float kDiagramShare = 0.6f;
constexpr float kReportFontFactor = 6.0f;
constexpr float kReportPenWidth = 3.0f;
constexpr float kAdviceFontMm = 3.0f;

} // namespace

std::array<float, kLevelIndexCount> CKVRChartDoshas::LevelIndicesOf(const std::vector<int>* rr) {
    // The outputs carry over from level to level, as a failing level leaves
    // them untouched.
    double index = -1.0;
    double rise = -1.0;
    double fall = -1.0;
    std::array<float, kLevelIndexCount> levels;
    for (int i = 0; i < kLevelIndexCount; ++i) {
        // Only the index is kept; rise and fall just satisfy the call. If level 0 gives 40 and
        // level 1 fails, level 1 is 40 too; failures before the first success, or null intervals,
        // give -1.
        if (rr)
            ComputeLevelIndices(*rr, i, index, rise, fall, nullptr, 1);
        levels[static_cast<std::size_t>(i)] = static_cast<float>(index);
    }
    return levels;
}

void CKVRChartDoshas::DrawReport(Graphics* g, RectF box, const std::vector<int>* rr, const int sums[3]) {
    if (!g || !sums)
        return;
    const std::array<float, kLevelIndexCount> levels = LevelIndicesOf(rr);
    // Uses the report's own derivation, not the DeriveDoshaValues of the window. Without a result
    // the page area stays untouched.
    const std::optional<DoshaDerivation> derived = DeriveReportDoshaValues(sums, levels.data());
    if (!derived)
        return;
    DrawDiagram(g, box, derived->shares.data(), derived->adviceTextId);
}

void CKVRChartDoshas::DrawDiagram(Graphics* g, RectF box, const float shares[kDoshaMemberCount],
                                  UINT adviceTextId) {
    if (!g || !shares)
        return;
    // Without advice the diagram takes the full height. With it, a box 1000 high gives 600 to the
    // diagram and the lower 400 to the text.
    const float diagramHeight = adviceTextId != 0 ? kDiagramShare * box.Height : box.Height;
    // The smaller ratio wins so that labels fit both ways: a diagram of 512 × 600 gives 0.5 from
    // the width and 0.78 from the height, so s is 0.5 and the label scale below is 3.
    const float s = static_cast<float>(
        std::min(static_cast<double>(box.Width) / 1024.0, static_cast<double>(diagramHeight) / 768.0));
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    const RectF diagram(box.X, box.Y, box.Width, diagramHeight);
    DoshaShares memberShares;
    // The caller's array must hold kDoshaMemberCount values; nothing here can check its length.
    std::copy(shares, shares + kDoshaMemberCount, memberShares.begin());
    DrawDoshaLines(g, diagram, kReportPenWidth);
    // These own the bitmaps until the method returns, which keeps the plain pointers in views
    // valid for DrawDoshaOrbs.
    std::array<std::unique_ptr<Bitmap>, kDoshaMemberCount> orbs;
    DoshaPictures views{};
    for (std::size_t i = 0; i < orbs.size(); ++i) {
        orbs[i].reset(LoadPngResource(kDoshaOrbPictureIds[i]));
        views[i] = orbs[i].get();
    }
    DrawDoshaOrbs(g, diagram, memberShares, views);
    DrawDoshaLabels(g, diagram, memberShares, LoadDoshaNames(), Color(255, 0, 0, 0), s * kReportFontFactor);
    if (adviceTextId == 0)
        return;
    const RectF adviceBox(box.X, box.Y + kDiagramShare * box.Height, box.Width,
                          (1 - kDiagramShare) * box.Height);
    // Sized in millimetres, so the advice prints equally large whatever the box size, unlike the
    // labels, which follow s. Long text wraps within adviceBox.
    Font font(FontFamily::GenericSansSerif(), kAdviceFontMm, FontStyleRegular, UnitMillimeter);
    StringFormat format;
    format.SetAlignment(StringAlignmentNear);
    format.SetLineAlignment(StringAlignmentCenter);
    SolidBrush black(Color(255, 0, 0, 0));
    g->DrawString(g_languageTable.GetString(adviceTextId), -1, &font, adviceBox, &format, &black);
}

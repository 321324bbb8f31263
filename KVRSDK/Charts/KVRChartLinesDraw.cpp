// The lines chart's content: the lines and bands in list order and the
// score badge.
#include "KVRSDK/Charts/KVRChartLines.h"

#include "platform/format/Format.h"

using namespace Gdiplus;

// Paints the plot in one pass under the chart lock: lines in list order, later ones over earlier
// ones, then the badge on top. One threshold lookup gives the badge both its colours and the slot
// of its caption. Both limits belong to the middle look: 85.5 gives slot 0, 85 and 70 give slot 1,
// and 69.9 gives slot 2.
ScoreBadgeLook ScoreBadgeLookOf(double score) {
    if (score > 85)
        return {Color(169, 219, 199), Color(98, 194, 161), Color(0, 123, 68), 0};
    if (score < 70)
        return {Color(254, 199, 175), Color(246, 125, 111), Color(236, 58, 62), 2};
    return {Color(255, 200, 0), Color(246, 164, 0), Color(200, 100, 0), 1};
}

void CKVRChartLines::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    if (!g)
        return;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Keeps curves and markers out of the margins. The reset at the end drops clipping altogether,
    // including a clip set by the caller.
    g->SetClip(Rect(plot.left, plot.top, plot.Width(), plot.Height()));
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetPageUnit(UnitPixel);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const CKVRLine& line = *m_lines[i];
        if (line.Band() && i + 1 < m_lines.size()) {
            line.DrawBand(m_lines[i + 1].get(), g, plot.left, plot.top, plot.right, plot.bottom, dirty);
            ++i; // the partner is drawn with the band
        } else {
            line.Draw(g, plot.left, plot.top, plot.right, plot.bottom, dirty);
        }
    }
    // Zero is a valid score and is shown; the initial -1 means no badge.
    if (m_badgeScore >= 0)
        drawScoreBadge(g, plot);
    g->ResetClip();
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}

void CKVRChartLines::drawScoreBadge(Graphics* g, const CRect& plot) {
    const float margin = 10.0f;
    // A plot 200 pixels high gives a badge of 74 pixels in frame style 1 and 70 otherwise.
    const float size = plot.Height() * (m_frameStyle == 1 ? 0.37f : 0.35f);
    const float x = plot.left + margin - 1;
    const float y = m_badgePosition > 50 ? plot.bottom - margin - size : plot.top + margin - 1;
    const ScoreBadgeLook look = ScoreBadgeLookOf(m_badgeScore);
    // The text is rounded but the look is not: 85.4 reads "85%" in the high colours.
    const QString text = platform::format::Sprintf(QStringLiteral("%.0f%%"), m_badgeScore);
    const float percent = static_cast<float>(m_badgeScore);
    if (m_frameStyle == 1)
        DrawValueMarker(g, x, y, size, look.light, look.middle, look.dark, text, percent, 0);
    else
        DrawArcBadge(g, x, y, size, look.middle, text, percent);
    const Font fallback(FontFamily::GenericSansSerif(), 14.0f, FontStyleRegular, UnitPixel);
    StringFormat format;
    format.SetAlignment(StringAlignmentNear);
    format.SetLineAlignment(StringAlignmentCenter);
    SolidBrush brush(Color(0, 100, 200));
    const float left = x + size + 10;
    g->DrawString(m_badgeCaptions[look.caption], -1, m_captionFont ? m_captionFont.get() : &fallback,
                  RectF(left, y, plot.Width() - left, size), &format, &brush);
}

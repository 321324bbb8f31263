/*
 * Fills in the hooks that CKVRChartQuest calls: building a block creates the selectors here, a
 * resize computes the bands here, and drawing the questionnaire ends with the outlines.
 * LayOutBands stores the header and footer rectangles that DrawOutlines later strokes, so a resize
 * has to come before the first useful drawing.
 */
#include "app/charts/KVRChartQuest2.h"

#include <algorithm>

using namespace Gdiplus;

namespace {

// Each side of the plot gives up this share of its width.
constexpr float kSideInset = 0.13f;
constexpr float kHeaderShare = 0.16f;
constexpr float kFooterShare = 0.11f;
constexpr float kTextColumnShare = 0.79f;
constexpr float kOutlineWidth = 2.0f;
const Color kTextOutline(255, 255, 0, 0);
const Color kSelectorOutline(255, 0, 128, 0);
const Color kFooterOutline(255, 255, 255, 255);

} // namespace

void CKVRChartQuest2::SetTexts(const QString& text1, const QString& text2, const QString& text3,
                               const QString& text4, const QString& text5) {
    // The base call takes the same recursive lock again and starts the redraw, so all five texts
    // change under one hold.
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_text3 = text3;
    m_text4 = text4;
    m_text5 = text5;
    CKVRChartQuest::SetTexts(text1, text2);
}

std::unique_ptr<CSelectorBase> CKVRChartQuest2::CreateSelector(UINT id) {
    auto selector = std::make_unique<CSelector2>();
    selector->Create(QString(), QStringLiteral("CSelector2"), WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(),
                     this, id);
    selector->SetSelection(0);
    return selector;
}

// With zero margins, a client of 1000 by 800 and eight items, the content is 740 wide from x 130,
// the header 128 high and the footer 88 high from y 712; the rows share 583, or 72.875 each, and
// selectors are 153.4 wide.
CKVRChartQuest::RowGeometry CKVRChartQuest2::LayOutBands(int cx, int cy) {
    const float plotWidth = static_cast<float>(cx - m_marginLeft - m_marginRight);
    const float x = static_cast<float>(m_marginLeft) + kSideInset * plotWidth;
    const float y = static_cast<float>(m_marginTop);
    const float width = plotWidth - 2 * kSideInset * plotWidth;
    const float height = static_cast<float>(cy - m_marginTop - m_marginBottom);
    m_footer = RectF(x, y + height - kFooterShare * height, width, kFooterShare * height);
    m_header = RectF(x, y, width - 2, kHeaderShare * height);

    const float n = static_cast<float>(std::max(1, ItemCount()));
    const float h = (height - kHeaderShare * height - kFooterShare * height - 1) / n;
    const float t = kTextColumnShare * width;
    const float s = width - t - 2;
    // No inset: the selector window sits at the top left of its cell. Headings and questions start
    // at the same x.
    return {y + kHeaderShare * height, h, x, t + s, x, t, x + t, s, SizeF(s, s / 6 * 2), PointF(0, 0)};
}

void CKVRChartQuest2::DrawOutlines(Graphics* g) {
    Pen textPen(kTextOutline, kOutlineWidth);
    Pen selectorPen(kSelectorOutline, kOutlineWidth);
    for (const auto& item : m_items) {
        g->DrawRectangle(&textPen, item->textRect);
        g->DrawRectangle(&selectorPen, item->selectorRect);
    }
    g->DrawRectangle(&textPen, m_header);
    Pen footerPen(kFooterOutline, kOutlineWidth);
    g->DrawRectangle(&footerPen, m_footer);
}

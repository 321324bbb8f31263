/*
 * Builds a block of text rows with selector windows beside the questions, lays it out, stores the
 * answers and paints it. SetQuestions fills the items and sends a resize; OnSize then turns the
 * client size into row geometry and places the text boxes and windows, which the drawing later
 * uses as they stand. A selector reports a change to this window, which stores it in the item and
 * starts the check timer. Replacing, laying out and drawing the items take one lock, recursive
 * because these methods call each other while holding it.
 */
#include "app/charts/KVRChartQuest.h"

#include "app/charts/ChartText.h"
#include "app/charts/QuestInfoView.h"

#include <algorithm>
#include <mutex>

using namespace Gdiplus;

namespace {

// In a full block of eight, rows 0 and 4 are headings, which leaves six questions.
bool isHeading(int index) {
    return index % 4 == 0;
}

} // namespace

CKVRChartQuest::CKVRChartQuest()
    : CKVRVariantChart({RenderVariant::LockedPlotDirty, FrameVariant::BluePlot, TimerVariant::Questionnaire,
                        DataSwitch::Questionnaire}) {}

CKVRChartQuest::~CKVRChartQuest() = default;

void CKVRChartQuest::SetColor(ARGB colour) {
    m_textColour = Color(colour);
}

void CKVRChartQuest::SetTexts(const QString& title, const QString& subtitle) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_title = title;
    m_subtitle = subtitle;
    SetTimer(kFrameTimer, kFrameIntervalMs, nullptr);
}

// --- the block ---

void CKVRChartQuest::clearItems() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_items.clear(); // each item destroys its selector window
}

std::unique_ptr<CSelectorBase> CKVRChartQuest::CreateSelector(UINT id) {
    auto selector = std::make_unique<CSelector>();
    selector->Create(QString(), QStringLiteral("CSelector"), WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(),
                     this, id);
    selector->SetValue2(0, FALSE);
    selector->SetSelection(0);
    return selector;
}

// Takes texts from the front, so a caller can go block by block: ten texts and a count of 8 leave
// two for the next call. A list that runs out early just makes a shorter block.
LRESULT CKVRChartQuest::SetQuestions(QStringList& texts, int count) {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        clearItems();
        // A ninth answer would be shifted out of the message's second word.
        count = std::min(count, kMaxItems);
        for (int i = 0; i < count && !texts.isEmpty(); ++i) {
            auto item = std::make_unique<CKVRQuestItem>();
            if (!isHeading(i))
                item->selector = CreateSelector(kFirstSelectorId + static_cast<UINT>(i));
            item->text = texts.takeFirst();
            m_items.push_back(std::move(item));
        }
    }
    CRect client;
    GetClientRect(&client);
    // Sent rather than posted, so the new rows are laid out before this returns. With a client
    // size of zero OnSize does nothing and they wait for a real size.
    return SendMessage(WM_SIZE, SIZE_RESTORED,
                       MAKELPARAM(static_cast<WORD>(client.Width()), static_cast<WORD>(client.Height())));
}

// --- layout ---

CKVRChartQuest::RowGeometry CKVRChartQuest::LayOutBands(int cx, int cy) {
    // With zero margins, a client of 800 by 800 and eight items, the header is 136 high from y 24,
    // rows start at 160 and are 79.875 high, question text runs from x 72 to 560 and the selector
    // column from 560 to 798.
    const float left = static_cast<float>(m_marginLeft);
    const float top = static_cast<float>(m_marginTop);
    const float width = static_cast<float>(cx - m_marginLeft - m_marginRight);
    const float height = static_cast<float>(cy - m_marginTop - m_marginBottom);
    const float e = 0.03f * height;
    const float band = 0.2f * height;
    m_header = RectF(left, top + e, width - 2, band - e);

    // An empty block counts as one row, which avoids a division by zero.
    const float n = static_cast<float>(std::max(1, ItemCount()));
    const float h = (height - band - 1) / n;
    const float t = 0.7f * width;
    const float s = width - t - 2;
    const float w = 0.7f * s;
    // Six cells across, each twice as high as wide: a width of 166.6 gives a height of 55.5.
    const float v = w / 6 * 2;
    // The values fill RowGeometry by position and the first eight are plain floats, so a changed
    // field order would still compile and misplace the rows.
    return {top + band, h,        left + e, t + s - e,   left + 3 * e,
            t - 3 * e,  left + t, s,        SizeF(w, v), PointF((s - w) / 2, (h - v) / 2)};
}

void CKVRChartQuest::LayOutRows(const RowGeometry& rows) {
    float y = rows.top;
    for (int i = 0; i < ItemCount(); ++i) {
        CKVRQuestItem& item = *m_items[i];
        if (isHeading(i)) {
            item.textRect = RectF(rows.headingLeft, y, rows.headingWidth, rows.rowHeight);
        } else {
            item.textRect = RectF(rows.textLeft, y, rows.textWidth, rows.rowHeight);
            item.selectorRect = RectF(rows.selectorLeft, y, rows.selectorColumn, rows.rowHeight);
        }
        // Headings have no selector. The running y stays a float and only the window's place is
        // cut to pixels, so rounding does not add up down the rows.
        if (item.selector && item.selector->GetSafeHwnd()) {
            item.selector->MoveWindow(static_cast<int>(rows.selectorLeft + rows.selectorInset.X),
                                      static_cast<int>(y + rows.selectorInset.Y),
                                      static_cast<int>(rows.selectorSize.Width),
                                      static_cast<int>(rows.selectorSize.Height), TRUE);
        }
        y += rows.rowHeight;
    }
}

void CKVRChartQuest::OnSize(UINT type, int cx, int cy) {
    if (cx == 0 || cy == 0)
        return;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    CKVRVariantChart::OnSize(type, cx, cy);
    LayOutRows(LayOutBands(cx, cy));
    SetTimer(kFrameTimer, kFrameIntervalMs, nullptr);
}

// --- answers ---

LRESULT CKVRChartQuest::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SELECTOR_CHANGED) {
        onSelectorChanged(wParam, lParam);
        return 0;
    }
    return CKVRVariantChart::WindowProc(message, wParam, lParam);
}

void CKVRChartQuest::onSelectorChanged(WPARAM id, LPARAM selection) {
    // Signed arithmetic makes an id below the first selector's negative, so the range test rejects
    // it instead of meeting a wrapped large number; id 11005 is item 5.
    const long long index = static_cast<long long>(id) - kFirstSelectorId;
    if (index >= 0 && index < ItemCount() && m_items[index])
        m_items[index]->answer = static_cast<BYTE>(selection & 0xFF);
    SetTimer(kQuestCheckTimer, kFrameIntervalMs, nullptr);
}

void CKVRChartQuest::OnDestroy() {
    clearItems();
    CKVRVariantChart::OnDestroy();
}

// --- drawing ---

void CKVRChartQuest::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    if (!g)
        return;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    g->SetClip(Rect(plot.left, plot.top, plot.Width(), plot.Height()));
    const double scale = GetUIScale();
    if (m_data == 0)
        drawQuestionnaire(g, scale);
    else
        DrawQuestInfoView(g, static_cast<float>(plot.left), static_cast<float>(plot.top),
                          static_cast<float>(plot.Width()), static_cast<float>(plot.Height()), m_textColour,
                          scale);
    g->ResetClip();
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}

void CKVRChartQuest::drawQuestionnaire(Graphics* g, double scale) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetPageUnit(UnitPixel);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    const auto font = [scale](double points) {
        return Font(FontFamily::GenericSansSerif(), static_cast<REAL>(points * scale), FontStyleRegular,
                    UnitPoint);
    };

    // The title is raised by a tenth of the header's height, away from the subtitle at the bottom
    // of the same band.
    RectF raised = m_header;
    raised.Y -= 0.1f * m_header.Height;
    DrawAlignedText(g, m_title, font(15), raised, StringAlignmentCenter, StringAlignmentNear, m_textColour);
    DrawAlignedText(g, m_subtitle, font(11), m_header, StringAlignmentCenter, StringAlignmentFar,
                    m_textColour);

    Pen line(Color(255, 255, 255, 255), 2.0f);
    g->DrawLine(&line, m_header.X, m_header.GetBottom(), m_header.GetRight(), m_header.GetBottom());

    const Font itemFont = font(14);
    for (const auto& item : m_items)
        DrawAlignedText(g, item->text, itemFont, item->textRect, StringAlignmentNear, StringAlignmentCenter,
                        m_textColour);
    DrawOutlines(g);
}

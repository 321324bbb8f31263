// CKVRChartQuest: the dosha questionnaire, one block at a time. A header
// band with a title and a subtitle, then one row per item in groups of four
// (a heading and three questions, each question with a six-cell selector).
// When every question of the block has an answer the parent hears all of
// them in one KVR_MSG_QUEST_ANSWER. While the data word is non-zero the
// information view is drawn instead. CKVRChartQuest2 changes only the
// selector class, the layout, its texts and outlines, through the hooks below.
#pragma once

#include "app/charts/KVRQuestItem.h"
#include "app/charts/KVRVariantChart.h"

#include <QStringList>
#include <memory>
#include <vector>

class CKVRChartQuest : public CKVRVariantChart {
public:
    // A question's selector has control id kFirstSelectorId + its index.
    static constexpr UINT kFirstSelectorId = 11000;
    // Two groups: the answer message holds three answers per word.
    static constexpr int kMaxItems = 8;

    CKVRChartQuest();
    ~CKVRChartQuest() override;

    void SetColor(Gdiplus::ARGB colour);
    void SetTexts(const QString& title, const QString& subtitle);
    // Replaces the block with up to `count` texts taken (and removed) from
    // the head of `texts`; returns the answer to the resize it sends itself.
    LRESULT SetQuestions(QStringList& texts, int count);

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;

    int ItemCount() const { return static_cast<int>(m_items.size()); }
    const CKVRQuestItem* Item(int index) const { return m_items[index].get(); }
    Gdiplus::RectF HeaderRect() const { return m_header; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Where the rows go: headings span the text and selector columns from
    // headingLeft; a question's text starts at textLeft; its selector cell is
    // selectorColumn wide from selectorLeft, the window sized selectorSize and
    // moved by selectorInset inside the cell.
    struct RowGeometry {
        float top, rowHeight;
        float headingLeft, headingWidth;
        float textLeft, textWidth;
        float selectorLeft, selectorColumn;
        Gdiplus::SizeF selectorSize;
        Gdiplus::PointF selectorInset;
    };
    // The layout of a client size (with margins applied); sets the header
    // band (and the twin's footer) on the way.
    virtual RowGeometry LayOutBands(int cx, int cy);
    virtual std::unique_ptr<CSelectorBase> CreateSelector(UINT id);
    // Drawn over the questionnaire view; nothing here.
    virtual void DrawOutlines(Gdiplus::Graphics* /*g*/) {}

    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;
    int QuestItemCount() const override { return ItemCount(); }
    const KVRQuestItemView* QuestItemAt(int index) const override { return m_items[index].get(); }

    // Under the chart lock, every row's window moved to its place.
    void LayOutRows(const RowGeometry& rows);

    Gdiplus::Color m_textColour{255, 0, 0, 0};
    QString m_title;
    QString m_subtitle;
    Gdiplus::RectF m_header;
    std::vector<std::unique_ptr<CKVRQuestItem>> m_items;

private:
    void clearItems();
    void onSelectorChanged(WPARAM id, LPARAM selection);
    void drawQuestionnaire(Gdiplus::Graphics* g, double scale);
};

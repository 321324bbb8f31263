// CKVRChartCeltrix: the item value chart. A short list of named items, each
// with two edit controls beside its name (a code and a count) that the parent
// reads itself, and a save and a print button in the top margin whose clicks
// go to the parent with the chart's own control id. An empty list shows a
// hint text.
#pragma once

#include "app/charts/KVRVariantChart.h"

#include <QStringList>
#include <memory>
#include <vector>

class CKVREdit;
class CKVRToggle;

class CKVRChartCeltrix : public CKVRVariantChart {
public:
    static constexpr UINT kSaveButtonId = 777;
    static constexpr UINT kPrintButtonId = 778;
    static constexpr UINT kSaveMessage = WM_USER + 30;
    static constexpr UINT kPrintMessage = WM_USER + 31;
    static constexpr UINT kSavePicture = 804;
    static constexpr UINT kPrintPicture = 794;
    // The first column's ids start at 9200, the second's at 9230, so the
    // list holds at most 30 items.
    static constexpr UINT kCodeEditBase = 9200;
    static constexpr UINT kCountEditBase = 9230;
    static constexpr int kMaxItems = 30;

    CKVRChartCeltrix();
    ~CKVRChartCeltrix() override;

    // Removes every item and its edit controls, then renders.
    void ClearItems();
    // Adds an item with its two values and lays the chart out; FALSE (and
    // nothing added) when the list already holds kMaxItems.
    BOOL AddItem(const QString& name, const QString& codeText, const QString& countText);

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;

    int GetItemCount() const;
    Gdiplus::RectF GetNameRect(int index) const;
    CKVREdit* GetCodeEdit(int index) const;
    CKVREdit* GetCountEdit(int index) const;
    CKVRToggle* GetButton(UINT id) const;

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // The list's box inside the margins: its left, top and right edges and width.
    struct ListBox {
        float x0, y0, x1, width;
    };
    ListBox listBox(const CRect& client) const;
    std::unique_ptr<CKVREdit> createEdit(UINT id, const QString& text);
    void layoutItems(const CRect& client);
    void drawEditFrame(Gdiplus::Graphics* g, const CKVREdit& edit) const;

    QStringList m_names;
    std::vector<Gdiplus::RectF> m_nameRects;
    std::vector<std::unique_ptr<CKVREdit>> m_codeEdits;
    std::vector<std::unique_ptr<CKVREdit>> m_countEdits;
    std::unique_ptr<CKVRToggle> m_saveButton;
    std::unique_ptr<CKVRToggle> m_printButton;
};

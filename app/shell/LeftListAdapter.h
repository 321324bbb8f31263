// The left pane's list control as the rows the patient store fills and
// empties: one CLeftWndItem attached to each row as its data.
#pragma once

#include "app/LeftListRows.h"

#include <functional>

class CKVRListCtrl;

class CLeftListAdapter : public CLeftListRows {
public:
    // `fitColumn` sets the column width to the list's client width.
    CLeftListAdapter(CKVRListCtrl& list, std::function<void()> fitColumn)
        : m_list(list), m_fitColumn(std::move(fitColumn)) {}

    int GetItemCount() const override;
    CLeftWndItem* GetItemData(int row) const override;
    void InsertItem(int row, const QString& text, CLeftWndItem* item) override;
    void DeleteAllItems() override;
    void FitColumn() override { m_fitColumn(); }

private:
    CKVRListCtrl& m_list;
    std::function<void()> m_fitColumn;
};

// The rows of the left pane's list control as the patient store fills and
// empties them. The control attaches one item per row; items of kind 0 and
// 3 belong to the rows and are deleted by CPatientStore::FreeListItems,
// kind 2 items belong to the history list.
#pragma once

#include "app/LeftWndItem.h"

#include <QString>

class CLeftListRows {
public:
    virtual ~CLeftListRows() = default;
    virtual int GetItemCount() const = 0;
    virtual CLeftWndItem* GetItemData(int row) const = 0;
    // Inserts a row with the text before `row` and attaches the item.
    virtual void InsertItem(int row, const QString& text, CLeftWndItem* item) = 0;
    virtual void DeleteAllItems() = 0;
    // Sets the only column's width to the list's client width.
    virtual void FitColumn() = 0;
};

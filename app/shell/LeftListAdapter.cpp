/*
 * Passes the patient store's row operations on to the list control; counting and clearing also
 * work while the control has no window.
 */
#include "app/shell/LeftListAdapter.h"

#include "KVRSDK/Controls/KVRListCtrl.h"

int CLeftListAdapter::GetItemCount() const {
    return m_list.GetSafeHwnd() ? m_list.GetItemCount() : 0;
}

CLeftWndItem* CLeftListAdapter::GetItemData(int row) const {
    // Every row's data is a CLeftWndItem put there by InsertItem.
    return reinterpret_cast<CLeftWndItem*>(m_list.GetItemData(row));
}

void CLeftListAdapter::InsertItem(int row, const QString& text, CLeftWndItem* item) {
    const int index = m_list.InsertItem(row, text);
    // The data goes to the index the control returned; a negative one means no row.
    if (index >= 0)
        m_list.SetItemData(index, reinterpret_cast<DWORD_PTR>(item));
}

void CLeftListAdapter::DeleteAllItems() {
    if (m_list.GetSafeHwnd())
        m_list.DeleteAllItems();
}

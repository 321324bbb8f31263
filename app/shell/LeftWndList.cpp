// The left pane's patient view: refill, sort order, list notifications and
// keys.
#include "app/shell/LeftWnd.h"

#include "app/ExaminationPositions.h"
#include "app/shell/LeftListAdapter.h"

#include "KVRSDK/StartupGlobals.h"

#include "platform/win/Edit.h"

namespace {
constexpr int kPatientRowHeight = 40;
constexpr UINT kCommandNewPatient = 1710;
constexpr UINT kCommandDelete = 1685;

const CLeftWndItem* ItemOf(LPARAM data) {
    return reinterpret_cast<const CLeftWndItem*>(data);
}
} // namespace

// Rows without an item come first, then those without a path, then those without a name. The rest
// follow character codes, so "Z" stands before "a".
int CLeftWnd::CompareItems(LPARAM item1, LPARAM item2, LPARAM) {
    const CLeftWndItem* a = ItemOf(item1);
    const CLeftWndItem* b = ItemOf(item2);
    if (!a)
        return -1;
    if (!b)
        return 1;
    if (a->pszPath.isEmpty())
        return -1;
    if (b->pszPath.isEmpty())
        return 1;
    if (a->pszName.isEmpty())
        return -1;
    if (b->pszName.isEmpty())
        return 1;
    return a->pszName.compare(b->pszName, Qt::CaseSensitive);
}

// Newest first: the later date returns -1. Rows without an item go ahead of dated ones.
int CLeftWnd::CompareDates(LPARAM item1, LPARAM item2, LPARAM) {
    const CLeftWndItem* a = ItemOf(item1);
    const CLeftWndItem* b = ItemOf(item2);
    if (!a)
        return -1;
    if (!b)
        return 1;
    if (a->date == b->date)
        return 0;
    return a->date > b->date ? -1 : 1;
}

void CLeftWnd::CloseMainWindow() {
    // Posted, so the caller finishes its own work before the main window handles the close.
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_CLOSE);
}

void CLeftWnd::SortList() {
    m_list.SortItems(&CLeftWnd::CompareItems, reinterpret_cast<LPARAM>(&m_list));
}

void CLeftWnd::RecreateList(int rowHeight) {
    // The items are freed while the old list still exists; after this, pointers taken from the
    // rows are no longer valid.
    m_store.FreeListItems(m_rows.get());
    m_list.SetItemHeight(rowHeight);
    // The old window's place is read before it is destroyed and handed to the new one. Without an
    // old window the rectangle stays empty.
    CRect rect;
    if (m_list.GetSafeHwnd()) {
        m_list.GetWindowRect(&rect);
        ScreenToClient(&rect);
        m_list.DestroyWindow();
    }
    CreateList(rect);
}

void CLeftWnd::ReloadList() {
    g_clickSound.Play();
    BeginWaitCursor();
    RecreateList(kPatientRowHeight);
    m_store.FillPatientList(m_rows.get());
    SortList();
    m_list.SetFocus();
    const int count = m_list.GetItemCount();
    if (count > 0) {
        int row = 0;
        if (m_pCurrentItem) {
            // Rows are matched by folder because the refill made new items. m_pCurrentItem is the
            // pane's own copy, so it outlives the freed rows. If no folder matches, row 0 is
            // taken.
            const QString folder = PatientFolderOf(*m_pCurrentItem);
            for (int i = 0; i < count; ++i) {
                const CLeftWndItem* item = m_rows->GetItemData(i);
                if (item && item->pszPath.compare(folder, Qt::CaseInsensitive) == 0) {
                    row = i;
                    break;
                }
            }
        }
        // Giving the row the focus raises LVN_ITEMCHANGED, and through it OnItemChanged loads the
        // card.
        SelectRow(row);
        m_list.EnsureVisible(row, FALSE);
    }
    EndWaitCursor();
}

BOOL CLeftWnd::OnListNotify(NMHDR* header, LRESULT* result) {
    switch (header->code) {
    case LVN_ITEMCHANGED:
        OnItemChanged(*reinterpret_cast<const NMLISTVIEW*>(header));
        return TRUE;
    case NM_CLICK:
        // A click beside the rows can clear the selection; this puts it back on the marked row.
        EnsureSelection();
        return TRUE;
    case NM_DBLCLK:
        EnsureSelection();
        ToggleCard();
        return TRUE;
    case NM_RCLICK:
        OnSettingsMenu();
        return TRUE;
    case NM_ITEMRBUTTONDOWN:
        *result = 0;
        return TRUE;
    case NM_KEYDOWN:
        OnListKeyDown(reinterpret_cast<const NMKEY*>(header)->nVKey);
        return TRUE;
    default:
        return FALSE;
    }
}

void CLeftWnd::FocusNameEdit() {
    m_editName.SetFocus();
    m_editName.SetSel(255, 0);
}

void CLeftWnd::OnListKeyDown(UINT key) {
    switch (key) {
    case VK_TAB:
        // A closed card hides its fields, so Tab goes to the search field instead.
        if (m_bCardOpen)
            FocusNameEdit();
        else
            m_editSearch.SetFocus();
        break;
    case VK_RETURN:
        ExpandCard();
        FocusNameEdit();
        break;
    case VK_LEFT:
        // Left and Right act as Home and End. The key is posted, so the list handles it after this
        // notification has returned.
        m_list.PostMessage(WM_KEYDOWN, VK_HOME);
        break;
    case VK_RIGHT:
        m_list.PostMessage(WM_KEYDOWN, VK_END);
        break;
    case VK_INSERT:
        SendMessage(WM_COMMAND, kCommandNewPatient);
        break;
    case VK_DELETE:
        SendMessage(WM_COMMAND, kCommandDelete);
        break;
    default:
        break;
    }
}

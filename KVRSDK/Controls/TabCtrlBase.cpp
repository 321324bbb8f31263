/*
 * Keeps a row of equal-sized tabs as a list of texts plus one selected index, and turns left
 * clicks into selection changes. Geometry comes from tabRect alone, which both GetItemRect and
 * HitTest use, so what is measured and what is clicked agree. The selected index is -1 exactly
 * while the list is empty.
 */
#include "KVRSDK/Controls/TabCtrlBase.h"

#include <algorithm>

int CTabCtrlBase::InsertItem(int index, const QString& text) {
    if (index < 0)
        return -1;
    // With three tabs, an index of 9 becomes 3 and the tab is appended. If tab 1 was selected and
    // a tab goes in at 1, the selection moves to 2 and stays on the same text.
    index = std::min(index, GetItemCount());
    m_texts.insert(m_texts.begin() + index, text);
    if (m_current < 0)
        m_current = 0;
    else if (index <= m_current)
        ++m_current;
    if (GetSafeHwnd())
        Invalidate(FALSE);
    return index;
}

BOOL CTabCtrlBase::DeleteAllItems() {
    m_texts.clear();
    m_current = -1;
    if (GetSafeHwnd())
        Invalidate(FALSE);
    return TRUE;
}

QString CTabCtrlBase::GetItemText(int index) const {
    return index >= 0 && index < GetItemCount() ? m_texts[static_cast<size_t>(index)] : QString();
}

int CTabCtrlBase::SetCurSel(int index) {
    if (index < 0 || index >= GetItemCount())
        return -1;
    const int previous = m_current;
    m_current = index;
    if (GetSafeHwnd())
        Invalidate(FALSE);
    return previous;
}

CSize CTabCtrlBase::SetItemSize(CSize size) {
    const CSize previous = m_itemSize;
    m_itemSize = size;
    if (GetSafeHwnd())
        Invalidate(FALSE);
    return previous;
}

int CTabCtrlBase::SetMinTabWidth(int width) {
    const int previous = m_minTabWidth;
    m_minTabWidth = width;
    return previous;
}

// With the default 68 by 68 size and no minimum width, tab 2 spans 138 to 206 across and 2 to 70
// down.
CRect CTabCtrlBase::tabRect(int index) const {
    const int width = std::max(m_itemSize.cx, static_cast<LONG>(m_minTabWidth));
    const int left = kRowOffset + index * width;
    return CRect(left, kRowOffset, left + width, kRowOffset + m_itemSize.cy);
}

BOOL CTabCtrlBase::GetItemRect(int index, RECT* rect) const {
    if (!rect || index < 0 || index >= GetItemCount())
        return FALSE;
    *rect = tabRect(index);
    return TRUE;
}

int CTabCtrlBase::HitTest(CPoint point) const {
    // PtInRect leaves out the right and bottom edges, so with the default size x = 70 belongs to
    // tab 1, not tab 0.
    for (int i = 0; i < GetItemCount(); ++i)
        if (tabRect(i).PtInRect(point))
            return i;
    return -1;
}

void CTabCtrlBase::OnLButtonDown(UINT flags, CPoint point) {
    const int hit = HitTest(point);
    if (hit >= 0 && hit != m_current && NotifyParent(TCN_SELCHANGING) == 0) {
        // The selection must change before TCN_SELCHANGE goes out, since the sheet reads GetCurSel
        // while handling it.
        m_current = hit;
        Invalidate(FALSE);
        NotifyParent(TCN_SELCHANGE);
    }
    CWnd::OnLButtonDown(flags, point);
}

// CTabCtrlBase: the behaviour of the platform's tab control that the tab
// strip builds on, which the window layer does not provide: a row of tabs of
// one size starting at the top-left corner, the selection, hit testing, and
// a change of tab by a left click that asks the parent first.
//
// A click on another tab sends TCN_SELCHANGING to the parent (a non-zero
// answer refuses the change), then selects the tab, repaints and sends
// TCN_SELCHANGE. Both go out as WM_NOTIFY, which the parent first reflects
// back to this window (OnChildNotify), as Windows reflects them to the
// control. SetCurSel selects by program and sends nothing.
#pragma once

#include "platform/win/Wnd.h"

#include <QString>
#include <vector>

constexpr UINT TCN_FIRST = 0U - 550U;
constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;

class CTabCtrlBase : public CWnd {
public:
    // The offset of the first tab from the client's top-left corner.
    static constexpr int kRowOffset = 2;

    CTabCtrlBase() = default;

    // Inserts a tab before `index` (at the end when it is past the last);
    // answers its index, -1 for a negative index. The selection stays on
    // its tab; the first tab inserted becomes the selected one.
    int InsertItem(int index, const QString& text);
    BOOL DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(m_texts.size()); }
    QString GetItemText(int index) const;

    // The selected tab, -1 when there is none.
    int GetCurSel() const { return m_current; }
    // Selects a tab without notifying; answers the previous selection, or
    // -1 (and changes nothing) for an index outside the tabs.
    int SetCurSel(int index);

    // Every tab is max(item width, minimum width) wide and the item height
    // high. Answers the previous item size.
    CSize SetItemSize(CSize size);
    int SetMinTabWidth(int width);
    // The rectangle of tab `index` in client coordinates; FALSE outside the
    // tabs.
    BOOL GetItemRect(int index, RECT* rect) const;
    // The tab under a client point, -1 when none.
    int HitTest(CPoint point) const;

protected:
    void OnLButtonDown(UINT flags, CPoint point) override;

private:
    CRect tabRect(int index) const;

    std::vector<QString> m_texts;
    int m_current = -1;
    CSize m_itemSize{68, 68};
    int m_minTabWidth = 0;
};

// CListCtrl: the list-view control in report mode with one column, as the
// program uses it. Rows are painted by the owner (DrawItem) or as plain
// text; selection changes go through LVN_ITEMCHANGING (refusable) and
// LVN_ITEMCHANGED, key presses are announced with LVN_KEYDOWN before the
// list's own keyboard handling, and a vertical scroll bar appears when the
// rows do not fit. Notifications go to the parent and are reflected to the
// list first (OnChildNotify), as MFC reflects them.
#pragma once

#include "platform/win/CommonControls.h"
#include "platform/win/Wnd.h"

#include <QString>
#include <vector>

class QScrollBar;

// --- list-view styles, states and codes ---
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x00000020;
constexpr DWORD LVS_EX_INFOTIP = 0x00000400;
constexpr DWORD LVS_EX_LABELTIP = 0x00004000;
constexpr DWORD LVS_EX_DOUBLEBUFFER = 0x00010000;

constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVIF_STATE = 0x0008;
constexpr int LVCFMT_LEFT = 0;
constexpr UINT LVIR_BOUNDS = 0;

constexpr UINT LVN_FIRST = 0U - 100U;
constexpr UINT LVN_ITEMCHANGING = LVN_FIRST - 0;
constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
constexpr UINT LVN_KEYDOWN = LVN_FIRST - 55;

// LVN_ITEMCHANGING and LVN_ITEMCHANGED.
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};

// FindItem: LVFI_STRING matches the whole text, with LVFI_PARTIAL a prefix;
// both ignore case.
constexpr UINT LVFI_STRING = 0x0002;
constexpr UINT LVFI_PARTIAL = 0x0008;
struct LVFINDINFO {
    UINT flags = 0;
    QString psz;
};

// SortItems: the comparison of two rows' data; below 0 puts the first first.
using PFNLVCOMPARE = int (*)(LPARAM data1, LPARAM data2, LPARAM param);

// LVN_KEYDOWN.
struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};

class CListCtrl : public CWnd {
public:
    CListCtrl();
    ~CListCtrl() override;

    // Creates the list, then asks MeasureItem for the row height of an
    // owner-drawn list (the system asks once, at creation).
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL Create(const QString& className, const QString& windowName, DWORD style, const RECT& rect,
                CWnd* parent, UINT id) override;

    // --- columns (one is shown) ---
    int InsertColumn(int column, const QString& heading, int format = LVCFMT_LEFT, int width = -1);
    BOOL SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;
    DWORD SetExtendedStyle(DWORD exStyle);
    DWORD GetExtendedStyle() const { return m_listExStyle; }

    // --- rows ---
    int InsertItem(int index, const QString& text);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(m_rows.size()); }
    BOOL SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    BOOL SetItemText(int index, int column, const QString& text);
    QString GetItemText(int index, int column) const;
    // Changes the state bits under the mask; FALSE when the change is
    // refused (LVN_ITEMCHANGING answered non-zero) or the row does not exist.
    // With single selection, selecting a row first deselects the others.
    BOOL SetItemState(int index, UINT state, UINT mask);
    UINT GetItemState(int index, UINT mask) const;
    int GetSelectionMark() const { return m_selectionMark; }
    int SetSelectionMark(int index);
    int GetSelectedCount() const;
    // Orders the rows by their data (a stable sort); the states move with them.
    BOOL SortItems(PFNLVCOMPARE compare, LPARAM param);
    // The first row after `start` (-1: from the top) whose text matches; -1
    // when none does.
    int FindItem(const LVFINDINFO* find, int start = -1) const;

    // --- geometry and scrolling ---
    int GetTopIndex() const { return m_topIndex; }
    // Rows that fit wholly into the client area (at least 1).
    int GetCountPerPage() const;
    BOOL EnsureVisible(int index, BOOL partialOk);
    BOOL GetItemRect(int index, RECT* rect, UINT code) const;
    // The row under a client point, -1 when none.
    int HitTest(CPoint point) const;
    int GetRowHeight() const { return m_rowHeight; }

    // --- colours ---
    BOOL SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const { return m_bkColor; }
    BOOL SetTextBkColor(COLORREF colour);
    COLORREF GetTextBkColor() const { return m_textBkColor; }

protected:
    // The owner-draw entry points; the defaults paint the row's text and
    // answer a row height of 18 pixels.
    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT measureItem);

    void OnPaint() override;
    // Destroying the window deletes its rows and its column, as Windows does;
    // the object may create a window again.
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    // The list's own handling: select the row under the point (LButton,
    // RButton; the right button then sends NM_RCLICK), NM_DBLCLK (without
    // selecting: the first press did),
    // keyboard steps (Up, Down, Home, End, Page Up, Page Down) and
    // three rows per wheel notch.
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnKeyDown(UINT ch, UINT repeat, UINT flags) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;

private:
    struct Row {
        QString text;
        DWORD_PTR data = 0;
        UINT state = 0;
    };

    bool changeState(int index, UINT state, UINT mask);
    void focusAndSelect(int index);
    void moveByKey(UINT key);
    LRESULT notifyItem(UINT code, int index, UINT newState, UINT oldState);
    void setTopIndex(int index);
    void updateScrollBar();
    int rowWidth() const;
    void paintRow(CDC& dc, int index);

    std::vector<Row> m_rows;
    QString m_heading;
    int m_columnWidth = 0;
    bool m_hasColumn = false;
    int m_rowHeight = 18;
    int m_topIndex = 0;
    int m_selectionMark = -1;
    DWORD m_listExStyle = 0;
    COLORREF m_bkColor = RGB(255, 255, 255);
    COLORREF m_textBkColor = RGB(255, 255, 255);
    QScrollBar* m_scrollBar = nullptr;
};

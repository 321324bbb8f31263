/*
 * Keeps a vector of rows with text, data and state bits and paints those in view, at one fixed row
 * height, from the top index down. Clicks and keys both end in focusAndSelect, which goes through
 * SetItemState to changeState, where the parent is asked and an existing row's bits are written.
 * The selection mark is a plain index beside the rows, so inserting, deleting and sorting must
 * move it along with its row. Code that changes the row count or the client size calls
 * updateScrollBar afterwards, which brings the bar and the top index back into range.
 */
#include "platform/win/ListCtrl.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {

QColor qColorOf(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

CListCtrl::CListCtrl() = default;

CListCtrl::~CListCtrl() = default;

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return Create(QString(), QString(), style, rect, parent, id);
}

BOOL CListCtrl::Create(const QString& className, const QString& windowName, DWORD style, const RECT& rect,
                       CWnd* parent, UINT id) {
    // The pointer survives OnDestroy, so a list created a second time keeps its bar instead of
    // adding another one with a second connection.
    if (!m_scrollBar) {
        m_scrollBar = new QScrollBar(Qt::Vertical, this);
        m_scrollBar->hide();
        QObject::connect(m_scrollBar, &QScrollBar::valueChanged, [this](int value) { setTopIndex(value); });
    }
    if (!CWnd::Create(className, windowName, style, rect, parent, id))
        return FALSE;
    setFocusPolicy(Qt::StrongFocus);
    if (style & LVS_OWNERDRAWFIXED) {
        // The current height goes in as the preset, so an override of MeasureItem that leaves the
        // field alone keeps it.
        MEASUREITEMSTRUCT measure{ODT_LISTVIEW, id, 0, 0, static_cast<UINT>(m_rowHeight), 0};
        MeasureItem(&measure);
        // At least 1, because paging, painting and hit testing all divide by the row height.
        m_rowHeight = std::max(1, static_cast<int>(measure.itemHeight));
    }
    updateScrollBar();
    return TRUE;
}

// A second column is refused with -1. A negative width, such as the default -1, is stored as 0,
// and HitTest finds no row until SetColumnWidth gives the column some width.
int CListCtrl::InsertColumn(int, const QString& heading, int, int width) {
    if (m_hasColumn)
        return -1;
    m_hasColumn = true;
    m_heading = heading;
    m_columnWidth = std::max(0, width);
    Invalidate(FALSE);
    return 0;
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
    if (column != 0 || !m_hasColumn)
        return FALSE;
    m_columnWidth = std::max(0, width);
    Invalidate(FALSE);
    return TRUE;
}

int CListCtrl::GetColumnWidth(int column) const {
    return column == 0 && m_hasColumn ? m_columnWidth : 0;
}

DWORD CListCtrl::SetExtendedStyle(DWORD exStyle) {
    const DWORD old = m_listExStyle;
    m_listExStyle = exStyle;
    return old;
}

// The index is clamped, so 99 in a list of three rows appends at 3 and a negative one inserts at
// the top. Callers need the returned index, not the one they passed.
int CListCtrl::InsertItem(int index, const QString& text) {
    const int at = std::clamp(index, 0, GetItemCount());
    m_rows.insert(m_rows.begin() + at, Row{text, 0, 0});
    // The mark stays on its row: with the mark on 2, an insertion at 1 moves it to 3.
    if (m_selectionMark >= at)
        ++m_selectionMark;
    updateScrollBar();
    Invalidate(FALSE);
    return at;
}

BOOL CListCtrl::DeleteItem(int index) {
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    m_rows.erase(m_rows.begin() + index);
    // Deleting the marked row clears the mark, and deleting one above it shifts it: mark 4 becomes
    // 3 when row 2 goes.
    if (m_selectionMark == index)
        m_selectionMark = -1;
    else if (m_selectionMark > index)
        --m_selectionMark;
    updateScrollBar();
    Invalidate(FALSE);
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
    m_rows.clear();
    m_selectionMark = -1;
    m_topIndex = 0;
    updateScrollBar();
    Invalidate(FALSE);
    return TRUE;
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    m_rows[static_cast<size_t>(index)].data = data;
    return TRUE;
}

// A missing row answers 0, the same as a row whose data is 0.
DWORD_PTR CListCtrl::GetItemData(int index) const {
    return index >= 0 && index < GetItemCount() ? m_rows[static_cast<size_t>(index)].data : 0;
}

BOOL CListCtrl::SetItemText(int index, int column, const QString& text) {
    if (column != 0 || index < 0 || index >= GetItemCount())
        return FALSE;
    m_rows[static_cast<size_t>(index)].text = text;
    Invalidate(FALSE);
    return TRUE;
}

QString CListCtrl::GetItemText(int index, int column) const {
    if (column != 0 || index < 0 || index >= GetItemCount())
        return {};
    return m_rows[static_cast<size_t>(index)].text;
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    // Only switching the selected bit on clears the other rows. If the parent refuses to let one
    // of them go, the call stops before the new row is touched. The count is read again at each
    // step because a notification handler may delete rows.
    if ((mask & state & LVIS_SELECTED) && (GetStyle() & LVS_SINGLESEL))
        for (int i = 0; i < GetItemCount(); ++i)
            if (i != index && (m_rows[static_cast<size_t>(i)].state & LVIS_SELECTED) &&
                !changeState(i, 0, LVIS_SELECTED))
                return FALSE;
    if ((mask & state & LVIS_FOCUSED))
        for (int i = 0; i < GetItemCount(); ++i)
            if (i != index && (m_rows[static_cast<size_t>(i)].state & LVIS_FOCUSED))
                changeState(i, 0, LVIS_FOCUSED);
    return changeState(index, state, mask) ? TRUE : FALSE;
}

UINT CListCtrl::GetItemState(int index, UINT mask) const {
    return index >= 0 && index < GetItemCount() ? m_rows[static_cast<size_t>(index)].state & mask : 0;
}

// Stores the index unchecked. Nothing is repainted, since painting reads the state bits and not
// the mark.
int CListCtrl::SetSelectionMark(int index) {
    const int old = m_selectionMark;
    m_selectionMark = index;
    return old;
}

int CListCtrl::GetSelectedCount() const {
    return static_cast<int>(
        std::count_if(m_rows.begin(), m_rows.end(), [](const Row& r) { return r.state & LVIS_SELECTED; }));
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, LPARAM param) {
    if (!compare)
        return FALSE;
    // The mark is an index and would point at another row after sorting, so the row is remembered
    // by its data. With data 30, 10, 20 and the mark on 0, an ascending sort moves the mark to 2.
    // The data must be distinct for this, as the first row that matches is taken.
    const DWORD_PTR marked = m_selectionMark >= 0 && m_selectionMark < GetItemCount()
                                 ? m_rows[static_cast<size_t>(m_selectionMark)].data
                                 : 0;
    const bool hadMark = m_selectionMark >= 0;
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) {
        return compare(static_cast<LPARAM>(a.data), static_cast<LPARAM>(b.data), param) < 0;
    });
    if (hadMark) {
        const auto at =
            std::find_if(m_rows.begin(), m_rows.end(), [&](const Row& r) { return r.data == marked; });
        m_selectionMark = at == m_rows.end() ? -1 : static_cast<int>(at - m_rows.begin());
    }
    if (GetSafeHwnd())
        Invalidate(FALSE);
    return TRUE;
}

int CListCtrl::FindItem(const LVFINDINFO* find, int start) const {
    if (!find || !(find->flags & LVFI_STRING))
        return -1;
    // The search begins after start and does not wrap round to the top.
    for (int i = std::max(0, start + 1); i < GetItemCount(); ++i) {
        const QString& text = m_rows[static_cast<size_t>(i)].text;
        const bool match = (find->flags & LVFI_PARTIAL) ? text.startsWith(find->psz, Qt::CaseInsensitive)
                                                        : text.compare(find->psz, Qt::CaseInsensitive) == 0;
        if (match)
            return i;
    }
    return -1;
}

int CListCtrl::GetCountPerPage() const {
    CRect client;
    GetClientRect(&client);
    // A row cut off at the bottom does not count: 100 pixels at a height of 18 give 5.
    return std::max(1, client.Height() / m_rowHeight);
}

// Scrolls no further than needed. A row above the view becomes the top one, a row below it the
// last whole one: with 5 rows to a page and top index 0, row 7 gives top index 3. With partialOk
// the row just past the page may stay cut off.
BOOL CListCtrl::EnsureVisible(int index, BOOL partialOk) {
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    const int page = GetCountPerPage();
    if (index < m_topIndex)
        setTopIndex(index);
    else if (index >= m_topIndex + page && !(partialOk && index == m_topIndex + page))
        setTopIndex(index - page + 1);
    return TRUE;
}

BOOL CListCtrl::GetItemRect(int index, RECT* rect, UINT) const {
    if (!rect || index < 0 || index >= GetItemCount())
        return FALSE;
    // Relative to the client area, so a row scrolled out above gets a negative top: row 2 under
    // top index 5 starts at -54 when rows are 18 high.
    const int top = (index - m_topIndex) * m_rowHeight;
    *rect = CRect(0, top, rowWidth(), top + m_rowHeight);
    return TRUE;
}

int CListCtrl::HitTest(CPoint point) const {
    // Negative values must go before the division, which rounds towards zero: -5 / 18 is 0 and
    // would hit the top row.
    if (point.y < 0 || point.x < 0 || point.x >= rowWidth())
        return -1;
    const int index = m_topIndex + point.y / m_rowHeight;
    return index < GetItemCount() ? index : -1;
}

BOOL CListCtrl::SetBkColor(COLORREF colour) {
    m_bkColor = colour;
    Invalidate(FALSE);
    return TRUE;
}

BOOL CListCtrl::SetTextBkColor(COLORREF colour) {
    m_textBkColor = colour;
    Invalidate(FALSE);
    return TRUE;
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    QPainter* painter = drawItem->hDC;
    const CRect r(drawItem->rcItem);
    const bool selected = drawItem->itemState & ODS_SELECTED;
    painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()),
                      selected ? palette().highlight().color() : qColorOf(m_textBkColor));
    painter->setPen(selected ? palette().highlightedText().color() : palette().text().color());
    painter->drawText(QRect(r.left + 4, r.top, r.Width() - 4, r.Height()), Qt::AlignVCenter | Qt::AlignLeft,
                      GetItemText(static_cast<int>(drawItem->itemID), 0));
}

void CListCtrl::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
    measureItem->itemHeight = 18;
}

void CListCtrl::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.painter()->fillRect(QRect(0, 0, client.Width(), client.Height()), qColorOf(m_bkColor));
    // One row more than fits is painted, so that the cut-off row at the bottom shows too.
    const int last = std::min(GetItemCount(), m_topIndex + client.Height() / m_rowHeight + 1);
    for (int i = m_topIndex; i < last; ++i)
        paintRow(dc, i);
}

void CListCtrl::paintRow(CDC& dc, int index) {
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_LISTVIEW;
    draw.CtlID = static_cast<UINT>(GetDlgCtrlID());
    draw.itemID = static_cast<UINT>(index);
    draw.itemAction = ODA_DRAWENTIRE;
    const UINT state = m_rows[static_cast<size_t>(index)].state;
    draw.itemState = ((state & LVIS_SELECTED) ? ODS_SELECTED : 0) | ((state & LVIS_FOCUSED) ? ODS_FOCUS : 0);
    draw.hwndItem = GetSafeHwnd();
    draw.hDC = dc.m_hDC;
    GetItemRect(index, &draw.rcItem, LVIR_BOUNDS);
    draw.itemData = m_rows[static_cast<size_t>(index)].data;
    // DrawItem may be an override that changes pen, font or clipping; the saved state keeps that
    // from reaching the next row.
    dc.painter()->save();
    DrawItem(&draw);
    dc.painter()->restore();
}

// Row height, colours and the scroll bar are not reset here, so they carry over to a later Create.
void CListCtrl::OnDestroy() {
    m_rows.clear();
    m_selectionMark = -1;
    m_topIndex = 0;
    m_hasColumn = false;
    m_columnWidth = 0;
    m_heading.clear();
    updateScrollBar();
    CWnd::OnDestroy();
}

void CListCtrl::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    updateScrollBar();
}

void CListCtrl::OnLButtonDown(UINT, CPoint point) {
    SetFocus();
    const int index = HitTest(point);
    if (index >= 0)
        focusAndSelect(index);
    // Sent even when no row was hit or the choice was refused, and after the selection, so the
    // handler already sees the new state.
    NotifyParent(NM_CLICK);
}

// The first press of a double click has chosen the row already; the second
// only reports, so a row the owner kept from being chosen stays unchosen.
void CListCtrl::OnLButtonDblClk(UINT, CPoint) {
    NotifyParent(NM_DBLCLK);
}

void CListCtrl::OnRButtonDown(UINT, CPoint point) {
    SetFocus();
    const int index = HitTest(point);
    if (index >= 0)
        focusAndSelect(index);
    NotifyParent(NM_RCLICK);
}

void CListCtrl::OnKeyDown(UINT ch, UINT, UINT flags) {
    NMLVKEYDOWN key{};
    key.hdr.code = LVN_KEYDOWN;
    key.wVKey = static_cast<WORD>(ch);
    key.flags = flags;
    // A non-zero answer from the parent uses up the key, and the list does not move.
    if (NotifyParent(&key.hdr) == 0)
        moveByKey(ch);
}

BOOL CListCtrl::OnMouseWheel(UINT, short delta, CPoint) {
    // Multiplying before dividing keeps part notches: a delta of 40 moves one row, where 40 / 120
    // alone would give 0. A positive delta scrolls towards the top.
    setTopIndex(m_topIndex - 3 * delta / WHEEL_DELTA);
    return TRUE;
}

void CListCtrl::moveByKey(UINT key) {
    const int n = GetItemCount();
    if (n == 0)
        return;
    // Steps count from the selection mark, not from the focused bit. Without a mark, Up and Down
    // choose row 0 and the page keys count from row 0.
    const int c = m_selectionMark;
    const int page = GetCountPerPage();
    int target = -1;
    switch (key) {
    case VK_UP:
        target = c < 0 ? 0 : std::max(0, c - 1);
        break;
    case VK_DOWN:
        target = c < 0 ? 0 : std::min(n - 1, c + 1);
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = n - 1;
        break;
    case VK_PRIOR:
        // A page step is one row short of a page, so one row stays in view as overlap: from mark
        // 10 with 5 rows to a page, Page Up gives 6 and Page Down 14.
        target = std::max(0, (c < 0 ? 0 : c) - page + 1);
        break;
    case VK_NEXT:
        target = std::min(n - 1, (c < 0 ? 0 : c) + page - 1);
        break;
    default:
        return;
    }
    // At either end of the list the target equals the mark, and the parent gets no state
    // notification.
    if (target != c) {
        focusAndSelect(target);
        EnsureVisible(target, FALSE);
    }
}

void CListCtrl::focusAndSelect(int index) {
    // Both bits go in one call, so the parent is asked once for this row. The mark stays where it
    // was when the answer is no.
    if (SetItemState(index, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED))
        m_selectionMark = index;
}

bool CListCtrl::changeState(int index, UINT state, UINT mask) {
    Row& row = m_rows[static_cast<size_t>(index)];
    // Bits outside the mask are kept: state 1 with mask 2 and new bits 2 gives 3. A call that
    // changes nothing succeeds without any notification.
    const UINT newState = (row.state & ~mask) | (state & mask);
    if (newState == row.state)
        return true;
    const UINT oldState = row.state;
    if (notifyItem(LVN_ITEMCHANGING, index, newState, oldState) != 0)
        return false;
    if (index >= GetItemCount())
        return false; // the owner deleted the row meanwhile
    // The row is looked up afresh, because the handler may have inserted or deleted rows and left
    // the reference above dangling. The bits are stored before LVN_ITEMCHANGED so that its handler
    // reads the new state.
    m_rows[static_cast<size_t>(index)].state = newState;
    notifyItem(LVN_ITEMCHANGED, index, newState, oldState);
    Invalidate(FALSE);
    return true;
}

LRESULT CListCtrl::notifyItem(UINT code, int index, UINT newState, UINT oldState) {
    NMLISTVIEW change{};
    change.hdr.code = code;
    change.iItem = index;
    change.uNewState = newState;
    change.uOldState = oldState;
    change.uChanged = LVIF_STATE;
    change.lParam = static_cast<LPARAM>(GetItemData(index));
    return NotifyParent(&change.hdr);
}

void CListCtrl::setTopIndex(int index) {
    const int maxTop = std::max(0, GetItemCount() - GetCountPerPage());
    // The last page stays full: 20 rows at 5 to a page allow a top index of at most 15.
    const int top = std::clamp(index, 0, maxTop);
    if (top == m_topIndex)
        return;
    m_topIndex = top;
    // Setting the bar calls back into this method through valueChanged. As m_topIndex is already
    // updated, that inner call returns at once.
    if (m_scrollBar && m_scrollBar->value() != top)
        m_scrollBar->setValue(top);
    Invalidate(FALSE);
}

void CListCtrl::updateScrollBar() {
    if (!m_scrollBar)
        return;
    // The page depends on the client height alone, so the width taken by a vertical bar does not
    // alter it.
    const int page = GetCountPerPage();
    const int maxTop = std::max(0, GetItemCount() - page);
    m_scrollBar->setRange(0, maxTop);
    m_scrollBar->setPageStep(page);
    // The bar takes a strip beside the client area, so no row lies under it.
    const bool shown = maxTop > 0 && GetSafeHwnd();
    if (GetSafeHwnd())
        ShowScrollBar(SB_VERT, shown ? TRUE : FALSE);
    const CRect strip = ScrollBarRect(SB_VERT);
    m_scrollBar->setGeometry(strip.left, strip.top, strip.Width(), strip.Height());
    m_scrollBar->setVisible(shown);
    if (m_topIndex > maxTop)
        setTopIndex(maxTop);
}

int CListCtrl::rowWidth() const {
    return m_columnWidth;
}

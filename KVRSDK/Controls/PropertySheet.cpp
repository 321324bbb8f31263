/*
 * Runs a tabbed child window whose pages get their windows on first activation. CreateSheet builds
 * the tab control through OnInitDialog and then calls SetActivePage, the one place that hides the
 * old page, creates and shows the new one and records m_active. A tab click comes in through
 * OnNotify and ends in the same SetActivePage. Tab index and page index are used as one number, so
 * pages have to be added before CreateSheet fills the tabs.
 */
#include "KVRSDK/Controls/PropertySheet.h"

#include "platform/win/DialogUnits.h"

// --- pages ---

CPropertyPage::CPropertyPage(UINT templateId, CSize templateUnits)
    : m_templateId(templateId), m_templateUnits(templateUnits) {}

CSize CPropertyPage::TemplateSize() const {
    CRect r(0, 0, m_templateUnits.cx, m_templateUnits.cy);
    MapDialogRect(&r);
    return CSize(r.Width(), r.Height());
}

BOOL CPropertyPage::CreatePage(CWnd* sheet) {
    const CSize size = TemplateSize();
    return Create(QString(), Title(), WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, size.cx, size.cy), sheet,
                  m_templateId);
}

// --- sheet ---

CPropertySheet::CPropertySheet(const QString& caption, UINT selectPage)
    : m_caption(caption), m_startPage(static_cast<int>(selectPage)) {}

void CPropertySheet::AddPage(CPropertyPage* page) {
    if (page)
        m_pages.push_back(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return m_pages[static_cast<size_t>(index)];
}

BOOL CPropertySheet::CreateSheet(CWnd* parent, DWORD style, UINT id) {
    if (!Create(QString(), m_caption, style | WS_CHILD, CRect(), parent, id))
        return FALSE;
    // The tabs must exist before the first activation, because PageRect measures tab 0 to place
    // the page.
    OnInitDialog();
    // A start index past the last page falls back to page 0. With no pages the activation fails,
    // yet the sheet is still created.
    SetActivePage(m_startPage < GetPageCount() ? m_startPage : 0);
    return TRUE;
}

BOOL CPropertySheet::OnInitDialog() {
    if (!m_tabs)
        return TRUE;
    CRect client;
    GetClientRect(&client);
    m_tabs->Create(QString(), QString(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, client, this, 0x3020);
    for (int i = 0; i < GetPageCount(); ++i)
        m_tabs->InsertItem(i, GetPage(i)->Title());
    return TRUE;
}

CRect CPropertySheet::PageRect() const {
    CRect client;
    GetClientRect(&client);
    CRect tab;
    // The tab control covers the sheet's client from its origin, so the tab's bottom can be used
    // here unconverted. Without tabs the page gets the whole client.
    if (m_tabs && m_tabs->GetSafeHwnd() && m_tabs->GetItemRect(0, &tab))
        client.top = tab.bottom;
    return client;
}

BOOL CPropertySheet::SetActivePage(int index) {
    CPropertyPage* page = GetPage(index);
    if (!page || !GetSafeHwnd())
        return FALSE;
    // Activating the current page again skips this block, but still moves the page and calls
    // OnSetActive.
    if (CPropertyPage* old = GetActivePage(); old && old != page && old->GetSafeHwnd()) {
        old->OnKillActive();
        old->ShowWindow(SW_HIDE);
    }
    if (!page->GetSafeHwnd()) {
        if (!page->CreatePage(this))
            return FALSE;
        page->OnInitDialog();
    }
    m_active = index;
    // SetCurSel sends no notification, so this does not lead back into SetActivePage through
    // OnNotify.
    if (m_tabs && m_tabs->GetSafeHwnd())
        m_tabs->SetCurSel(index);
    page->MoveWindow(PageRect());
    page->ShowWindow(SW_SHOW);
    page->OnSetActive();
    return TRUE;
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (m_tabs && header && header->hwndFrom == m_tabs->GetSafeHwnd() && header->code == TCN_SELCHANGE) {
        SetActivePage(m_tabs->GetCurSel());
        *result = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

void CPropertySheet::OnDestroy() {
    CWnd::OnDestroy();
    m_active = -1;
}

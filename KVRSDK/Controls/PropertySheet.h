// CPropertySheet and CPropertyPage: a child window holding a stack of pages
// under a tab control, one tab per page. The derived sheet hands in its own
// tab control (in place of subclassing the framework's); a page's window and
// its OnInitDialog come at its first activation. A change of tab reaches
// the tab control first (reflected WM_NOTIFY), so the control can refuse it
// before the sheet switches pages.
#pragma once

#include "KVRSDK/Controls/TabCtrlBase.h"

#include "platform/win/Wnd.h"

#include <QString>
#include <vector>

class CPropertyPage : public CWnd {
public:
    // A page on a dialog template of the given size in dialog units.
    CPropertyPage(UINT templateId, CSize templateUnits);

    UINT TemplateId() const { return m_templateId; }
    // The template's size in pixels.
    CSize TemplateSize() const;
    // The text of the page's tab.
    virtual QString Title() const { return QString(); }

    // After the window is created, at the first activation.
    virtual BOOL OnInitDialog() { return TRUE; }
    // Each time the page is shown; the sheet has placed it already.
    virtual BOOL OnSetActive() { return TRUE; }
    virtual BOOL OnKillActive() { return TRUE; }

    // Creates the window as a hidden child of the sheet; FALSE when it exists.
    BOOL CreatePage(CWnd* sheet);

private:
    UINT m_templateId;
    CSize m_templateUnits;
};

class CPropertySheet : public CWnd {
public:
    CPropertySheet(const QString& caption, UINT selectPage);

    // Before the window is created; the sheet does not own the page.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetActiveIndex() const { return m_active; }
    CPropertyPage* GetActivePage() const { return GetPage(m_active); }
    // Shows page `index` (creating its window the first time) and selects
    // its tab; FALSE for an index outside the pages.
    BOOL SetActivePage(int index);

    // Creates the sheet as a child window, runs OnInitDialog and shows the
    // page chosen at construction.
    BOOL CreateSheet(CWnd* parent, DWORD style, UINT id = 0);

    CTabCtrlBase* GetTabControl() const { return m_tabs; }
    const QString& Caption() const { return m_caption; }

protected:
    // The tab control, created as a child over the client in OnInitDialog.
    void SetTabControl(CTabCtrlBase* tabs) { m_tabs = tabs; }
    // Creates the tab control with one tab per page.
    virtual BOOL OnInitDialog();
    // Where pages go: the client area below the tab row.
    CRect PageRect() const;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnDestroy() override;

private:
    QString m_caption;
    int m_startPage;
    int m_active = -1;
    std::vector<CPropertyPage*> m_pages;
    CTabCtrlBase* m_tabs = nullptr;
};

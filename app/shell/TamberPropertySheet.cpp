/*
 * Builds the analysis sheet in two stages: the constructor pairs each page with a tab while there
 * are no windows yet, and OnInitDialog, once the sheet's window exists, adds the tooltips, the
 * blocked tabs and the logo. From then on OnSize drives the layout: the tab strip fills the client
 * area, and the logo, the pages and the tooltip areas follow from it. Pages, tabs and table
 * entries share one index, so their orders must stay the same.
 */
#include "app/shell/TamberPropertySheet.h"

#include "app/shell/CaptionPainter.h"
#include "app/shell/Tamber.h"

#include "KVRSDK/ColorMath.h"
#include "KVRSDK/KVRKeyFile.h"
#include "KVRSDK/StartupGlobals.h"

// Entry i belongs to pages[i] in the constructor: {677, 109} goes with the recording page and
// {678, 1654} with the table page. Moving an entry here without moving its page there gives a page
// the wrong icon and name.
const CTamberPropertySheet::TabSpec CTamberPropertySheet::kTabs[kPageCount] = {
    {677, 109}, {715, 258}, {864, 865}, {676, 2310}, {673, 246},   {674, 223}, {671, 196},  {672, 255},
    {670, 498}, {679, 377}, {680, 383}, {681, 565},  {2261, 2253}, {682, 627}, {678, 1654},
};

namespace {
constexpr UINT kLogoPicture = 320;
} // namespace

CTamberPropertySheet::CTamberPropertySheet(const QString& caption, UINT firstPage)
    : CPropertySheet(caption, firstPage) {
    CPropertyPage* pages[kPageCount] = {
        &m_pageRecord,  &m_pageVudore,   &m_pageSpectrogram, &m_pageAutocorrelation, &m_pageNeuro,
        &m_pagePsych,   &m_pageFractal,  &m_pageHealth,      &m_pageVelTamber,       &m_pageAura,
        &m_pageChakras, &m_pageMeridian, &m_pageElements,    &m_pageDoshas,          &m_pageTable,
    };
    for (int i = 0; i < kPageCount; ++i) {
        AddPage(pages[i]);
        m_tabs.AddTab(kTabs[i].icon, kTabs[i].icon, kTabs[i].textId, false);
    }
    SetTabControl(&m_tabs);
    // The strip gets a callback to run later, so theApp is reached only when the splash is asked
    // for.
    m_tabs.SetShowSplash([] { theApp.ShowSplash(); });
}

// The window has to go while the pages and the strip still exist, because OnDestroy works on them;
// by the time the base destructor runs, the members are gone.
CTamberPropertySheet::~CTamberPropertySheet() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CTamberPropertySheet::CreateInView(CWnd* view) {
    return CreateSheet(view, WS_VISIBLE | WS_CLIPCHILDREN);
}

void CTamberPropertySheet::SetPageHost(IPageHost* host) {
    // The cast is unchecked, so every page added to this sheet must derive from CTamberPage.
    for (int i = 0; i < GetPageCount(); ++i)
        static_cast<CTamberPage*>(GetPage(i))->SetHost(host);
}

BOOL CTamberPropertySheet::IsRecording() {
    return m_pageRecord.IsRecording();
}

BOOL CTamberPropertySheet::OnInitDialog() {
    const BOOL result = CPropertySheet::OnInitDialog();
    // RenewToolTips adds its tools to this window, so it has to be created first.
    m_tooltip.Create(this, TTS_ALWAYSTIP);
    BlockTabsFromFile();
    RenewToolTips();
    m_tooltip.Activate(TRUE);
    CreateLogo();
    return result;
}

void CTamberPropertySheet::BlockTabsFromFile() {
    CKVRKeyFile blocking;
    // A missing or unreadable file blocks nothing.
    blocking.Load(g_dataFolder + QStringLiteral("/tabs"), 1, 0);
    for (int i = 0; i < m_tabs.GetItemCount(); ++i) {
        CKVRTabItem* item = m_tabs.GetTabItem(i);
        QString value;
        // The key holds the tab's index from 0 in at least two digits, as in "tab_00" or "tab_12".
        // The value must match exactly: "Disabled" blocks nothing.
        if (item && blocking.Get(QString::asprintf("tab_%.02d", i), value) &&
            value == QStringLiteral("disabled"))
            item->blocked = true;
    }
    blocking.Close(3, 1000);
}

// Tools are keyed by the tab's text id. Deleting the old one first lets a repeated call, as after
// a resize, replace the area instead of adding a second tool. Tabs without a text or a rectangle
// get none.
void CTamberPropertySheet::RenewToolTips() {
    for (int i = 0; i < m_tabs.GetItemCount(); ++i) {
        const CKVRTabItem* item = m_tabs.GetTabItem(i);
        CRect tab;
        if (!item || item->textId == 0 || !m_tabs.GetItemRect(i, &tab))
            continue;
        const auto id = static_cast<UINT_PTR>(item->textId);
        m_tooltip.DelTool(&m_tabs, id);
        m_tooltip.AddTool(&m_tabs, g_languageTable.GetString(static_cast<UINT>(item->textId)), &tab, id);
    }
}

void CTamberPropertySheet::CreateLogo() {
    CKVRToggle& logo = m_tabs.LogoButton();
    // Created with an empty rectangle; OnSize places it from the first tab's rectangle.
    logo.Create(QString(), QStringLiteral("KVRToggle"), WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(), &m_tabs,
                CKVRTabCtrl::kLogoId);
    const Gdiplus::Color light = LightenColor(240, Gdiplus::Color(kFrameBaseColor));
    logo.SetImages(kLogoPicture, kLogoPicture, FALSE);
    logo.SetStyle(3, FALSE);
    logo.SetGradient2(light, DarkenColor(33, light), FALSE);
    logo.SetStyle(4, FALSE);
}

BOOL CTamberPropertySheet::PreTranslateMessage(MSG* msg) {
    // The tooltip learns of mouse moves over the tab strip only through the messages relayed here,
    // so this comes before the base class can consume them.
    m_tooltip.RelayEvent(msg);
    return CPropertySheet::PreTranslateMessage(msg);
}

void CTamberPropertySheet::OnSize(UINT type, int cx, int cy) {
    CPropertySheet::OnSize(type, cx, cy);
    // A size message can arrive before the strip has a window; there is nothing to lay out then.
    if (!m_tabs.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    m_tabs.MoveWindow(client);
    CRect first;
    m_tabs.GetItemRect(0, &first);
    if (CKVRToggle& logo = m_tabs.LogoButton(); logo.GetSafeHwnd()) {
        const double r = client.right, w = first.Width(), width = client.Width();
        // With a client area from 0 to 800 and a first tab 100 wide, right is 790 and left is 800
        // - 10 - 75 - 16 = 699. The logo thus grows with both the tabs and the sheet.
        const int left = static_cast<int>(r - 10 - 0.75 * w - 0.02 * width);
        const int right = static_cast<int>(r - 10);
        logo.MoveWindow(CRect(left, first.top + 10, right, first.top + first.Height() - 10));
    }
    const CRect pages = PageRect();
    for (int i = 0; i < GetPageCount(); ++i)
        if (CPropertyPage* page = GetPage(i); page->GetSafeHwnd())
            page->MoveWindow(pages);
    // The tabs have moved, so the tooltip areas must follow; during creation the tooltip may not
    // exist yet.
    if (m_tooltip.IsCreated())
        RenewToolTips();
}

void CTamberPropertySheet::OnDestroy() {
    CPropertySheet::OnDestroy();
    m_tabs.RemoveAllTabs();
    if (m_tabs.LogoButton().GetSafeHwnd())
        m_tabs.LogoButton().DestroyWindow();
}

// Claims the background as erased to avoid flicker; the strip covers the whole client area anyway.
BOOL CTamberPropertySheet::OnEraseBkgnd(CDC*) {
    return TRUE;
}

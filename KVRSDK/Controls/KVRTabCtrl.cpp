/*
 * Runs a tab strip that sizes, guards and paints its own tabs. The native control keeps the tabs
 * and the selection, while m_items holds the picture and blocked flag for the same index, so both
 * lists must be filled in the same order. Selection notifications are caught in OnChildNotify
 * before the parent gets them: the first one can refuse a change, the second one can undo it,
 * using the index saved in m_previous. Painting goes through an off-screen bitmap that is copied
 * to the window in one step.
 */
#include "KVRSDK/Controls/KVRTabCtrl.h"
#include "KVRSDK/Controls/ToggleDrawing.h"

#include "KVRSDK/ColorMath.h"
#include "KVRSDK/DrawShapes.h"
#include "KVRSDK/ImageHelpers.h"
#include "KVRSDK/StartupGlobals.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/LinearGradientBrush.h"
#include "platform/win/PaintDC.h"

using namespace Gdiplus;

CKVRTabCtrl::CKVRTabCtrl() {
    // No window exists yet, so this only sets a provisional size; OnCreate and OnSize work out the
    // real one.
    sizeTabs();
}

CKVRTabCtrl::~CKVRTabCtrl() {
    // The window has to go while this object is still a complete CKVRTabCtrl, since messages sent
    // during its destruction are handled by the overrides of this class.
    if (GetSafeHwnd())
        DestroyWindow();
    RemoveAllTabs();
}

void CKVRTabCtrl::AddTab(UINT iconId, UINT icon2Id, UINT textId, bool blocked) {
    // Adds only the strip's own record and no native tab. The record owns both pictures.
    auto item = std::make_unique<CKVRTabItem>();
    item->icon.reset(LoadPngResource(iconId));
    item->icon2.reset(LoadPngResource(icon2Id));
    item->textId = static_cast<int>(textId);
    item->blocked = blocked;
    m_items.push_back(std::move(item));
}

void CKVRTabCtrl::SetLocked(BOOL locked) {
    m_locked = locked;
    // Before the window exists only the flag is stored.
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CKVRTabCtrl::RemoveAllTabs() {
    // The native tabs stay. Until items are added again, GetTabItem returns null for them, no
    // picture is painted and none counts as blocked.
    m_items.clear();
}

// Accepts any index, including the -1 that GetCurSel gives for no selection. The strip keeps
// ownership; the pointer survives later AddTab calls but not RemoveAllTabs.
CKVRTabItem* CKVRTabCtrl::GetTabItem(int index) const {
    return index >= 0 && index < GetTabItemCount() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

// A tab without an item counts as not blocked.
bool CKVRTabCtrl::isBlocked(int index) const {
    const CKVRTabItem* item = GetTabItem(index);
    return item && item->blocked;
}

// --- sizing ---

int CKVRTabCtrl::OnCreate(LPCREATESTRUCT createStruct) {
    if (CTabCtrlBase::OnCreate(createStruct) == -1)
        return -1;
    sizeTabs();
    return 0;
}

void CKVRTabCtrl::OnSize(UINT type, int cx, int cy) {
    CTabCtrlBase::OnSize(type, cx, cy);
    sizeTabs();
}

// Every tab takes an equal share of the width; one share stays free at the
// right end for the logo button.
void CKVRTabCtrl::sizeTabs() {
    int width = kTabHeight;
    if (GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        // The extra share also keeps the divisor above zero when there are no tabs. With 8 tabs in
        // 900 pixels each gets 100 and the last 100 stay free. Inserting a tab does not run this,
        // so the widths follow at the next size message.
        width = client.Width() / (GetItemCount() + 1);
    }
    SetItemSize(CSize(width, kTabHeight));
    SetMinTabWidth(width - 1);
}

// --- tab changes and the logo ---

BOOL CKVRTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_NOTIFY && lParam) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == TCN_SELCHANGING)
            return onSelChanging(result);
        if (header->code == TCN_SELCHANGE)
            return onSelChange(result);
    }
    return CTabCtrlBase::OnChildNotify(message, wParam, lParam, result);
}

// Remembers the tab the change starts from; refused while locked. The sheet
// never sees this notification.
BOOL CKVRTabCtrl::onSelChanging(LRESULT* result) {
    // GetCurSel still gives the old tab at this point. A result of 1 tells the tab control to
    // refuse the change.
    m_previous = GetCurSel();
    *result = m_locked ? 1 : 0;
    return TRUE;
}

// A blocked tab other than the first one goes back to the previous tab (or
// to the first when that is blocked too) without the sheet hearing of it.
BOOL CKVRTabCtrl::onSelChange(LRESULT* result) {
    // The selection has already moved when this arrives, so GetCurSel gives the new tab. Returning
    // FALSE lets the notification go on to the parent, which is how an accepted change reaches the
    // sheet.
    const int current = GetCurSel();
    if (current <= 0 || !isBlocked(current))
        return FALSE;
    // The tab left behind may have been blocked while it was selected. Going from tab 2 to a
    // blocked tab 5 returns to 2, or to 0 if 2 is blocked as well.
    if (isBlocked(m_previous))
        m_previous = 0;
    // SetCurSel sends no selection notifications, so this does not come back here.
    SetCurSel(m_previous);
    *result = 0;
    return TRUE;
}

BOOL CKVRTabCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The logo button is a child of the strip, so its click arrives here as a notification from a
    // child and ends here.
    if (header && header->idFrom == kLogoId && header->code == NM_CLICK) {
        onLogoClick();
        *result = 0;
        return TRUE;
    }
    return CTabCtrlBase::OnNotify(wParam, lParam, result);
}

void CKVRTabCtrl::onLogoClick() {
    g_clickSound.Play();
    // Calling an empty std::function would throw, so a click before SetShowSplash only plays the
    // sound.
    if (m_showSplash)
        m_showSplash();
}

// --- painting ---

BOOL CKVRTabCtrl::OnEraseBkgnd(CDC*) {
    // Reports the background as erased, which avoids a flash before OnPaint draws the finished
    // picture.
    return TRUE;
}

void CKVRTabCtrl::OnPaint() {
    // Must be created even if nothing gets painted: it validates the update region, and without
    // that Windows would keep sending paint messages.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int width = client.Width(), height = client.Height();
    if (width <= 0 || height <= 0)
        return;
    // The bitmap has an alpha channel and starts fully transparent, so whatever paintStrip leaves
    // untouched does not cover the window.
    Bitmap buffer(width, height, PixelFormat32bppPARGB);
    if (buffer.GetLastStatus() != Ok)
        return;
    {
        // The inner scope ends this Graphics, and with it any pending drawing, before the bitmap
        // is used as a source.
        Graphics g(&buffer);
        paintStrip(g, width);
    }
    // Below the tab row the picture stays transparent.
    Graphics screen(dc.m_hDC);
    // Giving the size explicitly keeps the copy pixel for pixel; otherwise GDI+ would scale it by
    // the resolutions of bitmap and screen.
    screen.DrawImage(&buffer, 0, 0, width, height);
}

void CKVRTabCtrl::paintStrip(Graphics& g, int width) {
    g.SetPageUnit(UnitPixel);
    g.SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
    CRect first;
    // The bottom of the first tab stands for the whole row, as all tabs share one height.
    GetItemRect(0, &first);
    const REAL rowBottom = static_cast<REAL>(first.bottom);
    const REAL w = static_cast<REAL>(width);

    // Fills the full row first, so this colour shows where the panel drawn over it has rounded
    // corners.
    SolidBrush backdrop(Color(190, 255, 140));
    g.FillRectangle(&backdrop, RectF(-1.0f, -1.0f, w + 1.0f, rowBottom + 1.0f));

    g.SetSmoothingMode(SmoothingModeAntiAlias);
    Pen line(Color(48, 0, 0, 0), 1.0f);
    const Color base(96, 192, 0);
    LinearGradientBrush panel(RectF(0.0f, 0.0f, w - 1.0f, rowBottom), Color(255, 255, 255),
                              DarkenColor(33, LightenColor(225, base)), LinearGradientModeVertical);
    DrawRoundRectPanel(&g, 0.0f, 0.0f, w - 1.0f, rowBottom, TRUE, TRUE, FALSE, FALSE, 4.0f, &line, &panel);

    for (int i = 0; i < GetItemCount(); ++i) {
        CRect tab;
        GetItemRect(i, &tab);
        // The frame comes first because the white fill of a selected tab would cover its picture.
        paintTabFrame(g, i, tab, width);
        paintTabPicture(g, i, tab);
    }
}

// The separators and underline of one tab; the selected tab is filled white
// and has no underline, so it joins the page below.
void CKVRTabCtrl::paintTabFrame(Graphics& g, int index, const CRect& tab, int width) {
    Pen line(Color(48, 0, 0, 0), 1.0f);
    Pen white(Color(255, 255, 255), 1.0f);
    SolidBrush fill(Color(255, 255, 255));
    const bool selected = index == GetCurSel();
    const bool last = index == GetItemCount() - 1;
    const int w = tab.Width(), h = tab.Height();
    // Starts one pixel above the tab and stops two short of its width, so the separator at right -
    // 1 stays visible.
    auto whiteFill = [&] {
        g.FillRectangle(&fill, RectF(static_cast<REAL>(tab.left), static_cast<REAL>(tab.top - 1),
                                     static_cast<REAL>(w - 2), static_cast<REAL>(h + 1)));
    };

    // The first tab has no separator on its left, and its white fill is rounded to follow the
    // corner of the panel.
    if (index == 0) {
        g.DrawLine(&line, tab.right - 1, tab.top - 1, tab.right - 1, tab.bottom - 2);
        if (selected)
            DrawRoundRect(&g, static_cast<REAL>(tab.left - 1), static_cast<REAL>(tab.top - 1),
                          static_cast<REAL>(w - 1), static_cast<REAL>(h + 1), TRUE, FALSE, FALSE, FALSE, 4.0f,
                          nullptr, &fill);
        else
            g.DrawLine(&line, tab.left - 1, tab.bottom - 1, tab.right - 1, tab.bottom - 1);
        return;
    }
    // This light line lies beside the dark one that the previous tab draws at its right edge; the
    // last tab has no successor and draws the light line on its right itself.
    g.DrawLine(&white, tab.left, tab.top, tab.left, tab.bottom - 2);
    g.DrawLine(&line, tab.right - 1, tab.top - 1, tab.right - 1, tab.bottom - 2);
    if (last)
        g.DrawLine(&white, tab.right, tab.top - 1, tab.right, tab.bottom - 2);
    if (selected)
        whiteFill();
    else if (last) // also underlines the free space of the logo button
        g.DrawLine(&line, tab.left, tab.bottom - 1, width - 2, tab.bottom - 1);
    else
        g.DrawLine(&line, tab.left - 1, tab.bottom - 1, tab.right - 2, tab.bottom - 1);
}

void CKVRTabCtrl::paintTabPicture(Graphics& g, int index, const CRect& tab) {
    const CKVRTabItem* item = GetTabItem(index);
    // Without the first picture nothing is drawn, even if a second one exists.
    if (!item || !item->icon)
        return;
    const RectF box(static_cast<REAL>(tab.left), static_cast<REAL>(tab.top), static_cast<REAL>(tab.Width()),
                    static_cast<REAL>(tab.Height()));
    // Blocked is tested first, so such a tab shows the grey first picture whether or not it is
    // selected.
    if (item->blocked)
        toggledraw::DrawImageGrey(g, item->icon.get(),
                                  toggledraw::Truncated(toggledraw::FitImage(box, item->icon.get())));
    else if (index != GetCurSel() && item->icon2)
        g.DrawImage(item->icon2.get(), toggledraw::FitImage(box, item->icon2.get()));
    else
        g.DrawImage(item->icon.get(), toggledraw::FitImage(box, item->icon.get()));
}

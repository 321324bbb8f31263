// CKVRTabCtrl: the owner-painted tab strip over the analysis pages. Each tab
// shows a picture only (the page names are tooltips the sheet attaches).
// Single tabs can be blocked (a click on them leaves the previous tab
// selected; the first tab can always be selected) and the whole strip can be
// locked so that no tab changes (the recording page locks it while it
// records). At the right end of the row a logo button (a CKVRToggle with
// child id 144, created by the sheet) plays the click sound and asks for the
// splash picture.
//
// The sheet inserts one tab per page (InsertItem) and appends one item with
// AddTab right after it, so item i belongs to tab i. Everything runs on the
// user-interface thread.
#pragma once

#include "KVRSDK/Controls/KVRToggle.h"
#include "KVRSDK/Controls/TabCtrlBase.h"

#include <functional>
#include <memory>
#include <vector>

namespace Gdiplus {
class Graphics;
class Image;
} // namespace Gdiplus

// One tab's picture, text id and blocked flag.
struct CKVRTabItem {
    std::unique_ptr<Gdiplus::Image> icon;
    // Shown while the tab is not selected, when present.
    std::unique_ptr<Gdiplus::Image> icon2;
    bool blocked = false;
    // Language text id of the page name (the tab's tooltip).
    int textId = 0;
};

class CKVRTabCtrl : public CTabCtrlBase {
public:
    static constexpr UINT kLogoId = 144;
    static constexpr int kTabHeight = 68;

    CKVRTabCtrl();
    ~CKVRTabCtrl() override;

    // Appends an item with the two PNG pictures (a missing picture stays
    // empty), the text id and the blocked flag.
    void AddTab(UINT iconId, UINT icon2Id, UINT textId, bool blocked);
    // While locked, every change of tab is refused. Repaints.
    void SetLocked(BOOL locked);
    BOOL IsLocked() const { return m_locked; }
    // Frees every item and its pictures.
    void RemoveAllTabs();
    int GetTabItemCount() const { return static_cast<int>(m_items.size()); }
    // The item of tab `index`, null when there is none; the sheet sets the
    // blocked flags and reads the text ids through it.
    CKVRTabItem* GetTabItem(int index) const;

    // The logo button; the sheet creates, places and destroys its window.
    CKVRToggle& LogoButton() { return m_logo; }
    // What a click on the logo shows after the click sound: the program's
    // splash picture (set by the sheet; the strip cannot reach the
    // application object).
    void SetShowSplash(std::function<void()> showSplash) { m_showSplash = std::move(showSplash); }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void sizeTabs();
    BOOL onSelChanging(LRESULT* result);
    BOOL onSelChange(LRESULT* result);
    void onLogoClick();
    bool isBlocked(int index) const;
    void paintStrip(Gdiplus::Graphics& g, int width);
    void paintTabFrame(Gdiplus::Graphics& g, int index, const CRect& tab, int width);
    void paintTabPicture(Gdiplus::Graphics& g, int index, const CRect& tab);

    CKVRToggle m_logo;
    std::vector<std::unique_ptr<CKVRTabItem>> m_items;
    int m_previous = 0;
    BOOL m_locked = FALSE;
    std::function<void()> m_showSplash;
};

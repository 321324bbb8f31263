// CMenu: a popup menu of string, separator, sub-menu and owner-drawn items,
// shown with TrackPopupMenu over Qt's QMenu. Owner-drawn items are painted
// by the menu object itself: MeasureItem answers their size and DrawItem
// paints them with ODS_SELECTED while highlighted and ODS_DEFAULT for the
// default item (the routing MFC does from the owner window to the menu).
// A menu object is its own handle; sub-menus are other CMenu objects that
// must live while the menu is shown.
#pragma once

#include "platform/win/CommonControls.h"

#include <QString>
#include <vector>

class CWnd;
struct HMENU__;
using HMENU = HMENU__*;

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

class CMenu {
public:
    CMenu();
    virtual ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    HMENU GetSafeHmenu() const { return m_hMenu; }
    // The menu object of a handle; null for a handle that is not (or no
    // longer) a menu.
    static CMenu* FromHandle(HMENU menu);

    BOOL CreatePopupMenu();
    BOOL DestroyMenu();

    // A string item, a separator (MF_SEPARATOR) or, with MF_POPUP, a
    // sub-menu whose handle is given as the id.
    BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, const QString& text = QString());
    // An owner-drawn item (MF_OWNERDRAW is implied) carrying item data
    // that the menu does not own.
    BOOL AppendMenuData(UINT flags, UINT_PTR idOrPopup, ULONG_PTR itemData);

    UINT GetMenuItemCount() const { return static_cast<UINT>(m_items.size()); }
    // The command id at a position; 0xFFFFFFFF for a sub-menu or no item.
    UINT GetMenuItemID(int position) const;
    CMenu* GetSubMenu(int position) const;
    BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE);
    // The default item's id (or position); 0xFFFFFFFF when there is none.
    UINT GetDefaultItem(UINT flags, BOOL byPosition = FALSE) const;

    // Shows the menu at the screen point and waits until it closes. With
    // TPM_RETURNCMD answers the chosen command id (0 for none); otherwise
    // posts WM_COMMAND with it to the window and answers TRUE.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* window, const RECT* rect = nullptr);
    // Closes the menu being shown.
    static void EndMenu();

    // The owner-draw entry points of the menu's own owner-drawn items; the
    // defaults leave the size alone and draw nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT measureItem);

    struct Item {
        UINT flags = 0;
        UINT id = 0;
        CMenu* popup = nullptr;
        QString text;
        ULONG_PTR data = 0;
    };
    const std::vector<Item>& Items() const { return m_items; }

private:
    BOOL append(UINT flags, UINT_PTR idOrPopup, const QString& text, ULONG_PTR data);
    int positionOf(UINT item, BOOL byPosition) const;

    std::vector<Item> m_items;
    int m_default = -1;
};

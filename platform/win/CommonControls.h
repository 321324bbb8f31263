// The common-control side of the window layer: owner-draw requests, the
// key notification and the codes shared by the list, edit, date picker,
// combo box and menu stand-ins, with the values Windows gives them.
#pragma once

#include "platform/win/PaintDC.h"
#include "platform/win/WinMessages.h"

using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;

// --- owner-draw requests ---
constexpr UINT ODT_MENU = 1;
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODT_LISTVIEW = 102;

constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;

constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_CHECKED = 0x0008;
constexpr UINT ODS_FOCUS = 0x0010;
constexpr UINT ODS_DEFAULT = 0x0020;

// What an owner-drawn item is asked to paint: hDC draws the control (or
// menu) surface, rcItem is the item's rectangle on it.
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// The size an owner-drawn item answers.
struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

// NM_KEYDOWN: the header, the virtual key and the key flags.
struct NMKEY {
    NMHDR hdr;
    UINT nVKey;
    UINT uFlags;
};

// Mouse cursors by the Windows names (arrow, hand, wait, sizing, ...),
// SetCursor for the window under the mouse, and the wait cursor that long
// commands show for their duration.
#pragma once

#include "platform/win/WinDefs.h"

#include <Qt>

struct HCURSOR__;
using HCURSOR = HCURSOR__*;

// The system cursor ids, passed to LoadCursor with a null instance.
enum class SystemCursor : int {
    Arrow = 32512,
    IBeam = 32513,
    Wait = 32514,
    Cross = 32515,
    SizeNWSE = 32642,
    SizeNESW = 32643,
    SizeWE = 32644,
    SizeNS = 32645,
    SizeAll = 32646,
    No = 32648,
    Hand = 32649,
    AppStarting = 32650,
};
inline constexpr SystemCursor IDC_ARROW = SystemCursor::Arrow;
inline constexpr SystemCursor IDC_IBEAM = SystemCursor::IBeam;
inline constexpr SystemCursor IDC_WAIT = SystemCursor::Wait;
inline constexpr SystemCursor IDC_CROSS = SystemCursor::Cross;
inline constexpr SystemCursor IDC_SIZENWSE = SystemCursor::SizeNWSE;
inline constexpr SystemCursor IDC_SIZENESW = SystemCursor::SizeNESW;
inline constexpr SystemCursor IDC_SIZEWE = SystemCursor::SizeWE;
inline constexpr SystemCursor IDC_SIZENS = SystemCursor::SizeNS;
inline constexpr SystemCursor IDC_SIZEALL = SystemCursor::SizeAll;
inline constexpr SystemCursor IDC_NO = SystemCursor::No;
inline constexpr SystemCursor IDC_HAND = SystemCursor::Hand;
inline constexpr SystemCursor IDC_APPSTARTING = SystemCursor::AppStarting;

// The shared cursor of that id; never null for the ids above.
HCURSOR LoadCursor(void* instance, SystemCursor id);
// Sets the cursor shown over the window that is handling the mouse now
// (the one WM_SETCURSOR went to); answers the previous cursor.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

namespace platform {
Qt::CursorShape cursorShape(HCURSOR cursor);
}

// Shows the wait cursor for its lifetime (nestable).
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();
};

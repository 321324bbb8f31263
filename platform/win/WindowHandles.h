// The table of window handles. A handle names a window for as long as it
// exists and is never reused, so a message to a window that has gone is
// dropped instead of reaching freed memory. Posting through the table holds
// its lock, so the window cannot be destroyed while the event is queued.
#pragma once

#include "platform/win/WinMessages.h"

class CWnd;
class QEvent;

namespace platform::detail {

HWND registerWindow(CWnd* window);
void unregisterWindow(HWND hwnd);
CWnd* lookupWindow(HWND hwnd);
// Queues `event` for the window; false (and the event deleted) when the
// handle names no window.
bool postToWindow(HWND hwnd, QEvent* event);
// True on the thread that owns every window (the application's thread).
bool onWindowThread();

} // namespace platform::detail

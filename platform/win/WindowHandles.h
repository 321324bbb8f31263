// The table of window handles. A handle names a window for as long as it
// exists and is never reused, so a message to a window that has gone is
// dropped instead of reaching freed memory. Posting through the table holds
// its lock, so the window cannot be destroyed while the event is queued.
// A handle missing from the table may name a window of another process: the
// handle forms of SendMessage and IsWindow then ask the remote hooks.
#pragma once

#include "platform/win/MessageTarget.h"

class CWnd;
class QEvent;

namespace platform::detail {

// A new handle for the target (a small multiple of 4), or `wanted` when it is
// given and free; null when `wanted` is taken.
HWND registerWindow(MessageTarget* target, HWND wanted = nullptr);
HWND registerWindow(CWnd* window);
void unregisterWindow(HWND hwnd);
CWnd* lookupWindow(HWND hwnd);
// The target when it lives on the calling thread (where windows are
// destroyed, so it stays valid while the caller uses it); null otherwise.
MessageTarget* lookupLocalTarget(HWND hwnd);
bool isRegistered(HWND hwnd);
// Queues `event` for the window; false (and the event deleted) when the
// handle names no window. Wakes the target's thread when it waits in a send.
bool postToWindow(HWND hwnd, QEvent* event);
// True on the thread that owns every CWnd (the application's thread).
bool onWindowThread();

} // namespace platform::detail

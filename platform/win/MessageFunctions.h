// Handle forms of the message calls, safe with a handle whose window is gone
// (SendMessage then answers 0 and PostMessage FALSE). They reach CWnd and
// message-only windows of any thread; SendMessage and IsWindow also reach a
// window of another process through the remote hooks (RemoteWindows.h),
// PostMessage never does.
#pragma once

#include "platform/win/WinMessages.h"

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// SendMessage with a bound: non-zero when the window handled the message
// (its answer in *result), 0 when the window is gone or the time ran out. A
// message whose handling has not begun when the time runs out is withdrawn
// and never handled later; one being handled is waited for. On the window's
// own thread the message is handled at once. While waiting, the thread
// handles what is sent to its own windows, as in SendMessage; SMTO_BLOCK
// changes nothing, since a message being handled is waited for and a nested
// send back to this thread would otherwise never end. The window thread is
// never taken as hung here, so SMTO_ABORTIFHUNG changes nothing either. Like
// PostMessage, it never reaches a window of another process (such a handle
// answers 0).
constexpr UINT SMTO_NORMAL = 0x0000;
constexpr UINT SMTO_BLOCK = 0x0001;
constexpr UINT SMTO_ABORTIFHUNG = 0x0002;
LRESULT SendMessageTimeout(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                           LRESULT* result);
BOOL IsWindow(HWND hwnd);

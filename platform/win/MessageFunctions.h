// Handle forms of the message calls, safe with a handle whose window is gone
// (SendMessage then answers 0 and PostMessage FALSE). They reach CWnd and
// message-only windows of any thread; SendMessage and IsWindow also reach a
// window of another process through the remote hooks (RemoteWindows.h),
// PostMessage never does.
#pragma once

#include "platform/win/WinMessages.h"

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL IsWindow(HWND hwnd);

// The seam through which the handle forms of SendMessage and IsWindow reach a
// window of another process. The window layer does not know how; a library
// that does (platform/ipc) installs the hooks, which are asked only for a
// handle missing from this process's table.
#pragma once

#include "platform/win/WinMessages.h"

namespace platform {

struct RemoteWindowHooks {
    LRESULT (*send)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = nullptr;
    BOOL (*isWindow)(HWND hwnd) = nullptr;
};

// Installs (or, with empty hooks, removes) the hooks; callable from any thread.
void SetRemoteWindowHooks(const RemoteWindowHooks& hooks);

} // namespace platform

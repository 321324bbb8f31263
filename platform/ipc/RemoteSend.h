// Sending a window message to a window of another process. Installed as the
// window layer's remote hooks, so the handle forms of SendMessage and
// IsWindow reach exported windows of other processes. Only registered
// messages travel, by name; any other message to another process answers 0.
// A failed connect answers 0 at once, like a send to a destroyed window, and
// so does a send that has no answer within the bound.
#pragma once

#include "platform/win/WinMessages.h"

namespace platform::ipc {

// How long a send to another process waits for its answer.
constexpr int kSendTimeoutMs = 10000;

// Installs the hooks (once; later calls do nothing). Exporting a window
// installs them too.
void InstallRemoteWindows();

LRESULT SendRemoteMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// True only when a connect to the window succeeds.
BOOL IsRemoteWindow(HWND hwnd);

// Shortens the bound of sends for a test's lifetime.
class SendTimeoutScope {
public:
    explicit SendTimeoutScope(int timeoutMs);
    ~SendTimeoutScope();
    SendTimeoutScope(const SendTimeoutScope&) = delete;
    SendTimeoutScope& operator=(const SendTimeoutScope&) = delete;

private:
    int m_previous;
};

} // namespace platform::ipc

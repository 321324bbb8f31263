// The window calls that take a handle instead of a window object, and the
// other free functions of the window layer.
#include "platform/win/Wnd.h"

#include "platform/win/RemoteWindows.h"
#include "platform/win/WindowHandles.h"
#include "platform/win/WndEvents.h"
#include "platform/win/WndState.h"

#include <QCursor>
#include <chrono>
#include <mutex>
#include <optional>

using platform::detail::onWindowThread;

CWnd* AfxGetMainWnd() {
    return platform::detail::windowState().mainWindow;
}
// Only the pointer is stored. CWnd::DestroyWindow sets it back to null when it destroys this
// window, and then asks the application to quit.
void AfxSetMainWnd(CWnd* window) {
    platform::detail::windowState().mainWindow = window;
}

namespace {

std::mutex& hooksMutex() {
    static std::mutex mutex;
    return mutex;
}

platform::RemoteWindowHooks& remoteHooks() {
    static platform::RemoteWindowHooks hooks;
    return hooks;
}

// Returns a copy, so the lock is released before a hook is called. A hook may then take long, or
// install other hooks, without blocking on this mutex.
platform::RemoteWindowHooks currentHooks() {
    std::lock_guard lock(hooksMutex());
    return remoteHooks();
}

// Runs on the target's own thread.
LRESULT callTarget(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Looked up again, since the window may have been destroyed between the posting of the call
    // and its turn in the queue; the answer is then 0.
    platform::MessageTarget* target = platform::detail::lookupLocalTarget(hwnd);
    return target ? target->WindowProc(message, wParam, lParam) : 0;
}

} // namespace

void platform::SetRemoteWindowHooks(const RemoteWindowHooks& hooks) {
    std::lock_guard lock(hooksMutex());
    remoteHooks() = hooks;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!hwnd)
        return 0;
    // A window of the calling thread is called directly. Posting and waiting would block the very
    // thread that has to answer.
    if (platform::MessageTarget* local = platform::detail::lookupLocalTarget(hwnd))
        return local->WindowProc(message, wParam, lParam);
    // The handle is in no table entry, so it may belong to another process. Without a send hook
    // the answer is 0.
    if (!platform::detail::isRegistered(hwnd)) {
        const platform::RemoteWindowHooks hooks = currentHooks();
        return hooks.send ? hooks.send(hwnd, message, wParam, lParam) : 0;
    }
    // Shared between this thread and the queued event, so the reply outlives whichever of them
    // finishes first.
    auto reply = std::make_shared<platform::detail::MessageReply>();
    auto call = [hwnd, message, wParam, lParam] { return callTarget(hwnd, message, wParam, lParam); };
    if (!platform::detail::postToWindow(hwnd, new platform::detail::WindowCallEvent(hwnd, call, reply)))
        return 0;
    return reply->wait();
}

LRESULT SendMessageTimeout(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT /*flags*/,
                           UINT timeoutMs, LRESULT* result) {
    // Keeps a missing answer apart from an answer of 0: the first makes the function return 0, the
    // second stores 0 in result and returns 1.
    std::optional<LRESULT> answer;
    if (platform::MessageTarget* local = platform::detail::lookupLocalTarget(hwnd)) {
        answer = local->WindowProc(message, wParam, lParam);
    } else {
        auto reply = std::make_shared<platform::detail::MessageReply>();
        auto call = [hwnd, message, wParam, lParam] { return callTarget(hwnd, message, wParam, lParam); };
        if (!platform::detail::postToWindow(hwnd, new platform::detail::WindowCallEvent(hwnd, call, reply)))
            return 0;
        // Only this path is limited in time; a window on the calling thread is called directly
        // above and may take as long as it likes.
        answer = reply->waitOrWithdraw(std::chrono::milliseconds(timeoutMs));
    }
    if (!answer)
        return 0;
    if (result)
        *result = *answer;
    return 1;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* event = new platform::detail::PostedMessageEvent(hwnd, message, wParam, lParam);
    // postToWindow takes over the event, and deletes it when the handle is unknown, so nothing is
    // freed here.
    return platform::detail::postToWindow(hwnd, event) ? TRUE : FALSE;
}

BOOL IsWindow(HWND hwnd) {
    if (!hwnd)
        return FALSE;
    if (platform::detail::isRegistered(hwnd))
        return TRUE;
    const platform::RemoteWindowHooks hooks = currentHooks();
    return hooks.isWindow ? hooks.isWindow(hwnd) : FALSE;
}

BOOL ReleaseCapture() {
    auto& state = platform::detail::windowState();
    CWnd* previous = state.capture;
    if (!previous)
        return TRUE;
    // Cleared before the message goes out, so a WM_CAPTURECHANGED handler that asks GetCapture
    // already sees null.
    state.capture = nullptr;
    previous->releaseMouse();
    previous->SendMessage(WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

CWnd* GetCapture() {
    return CWnd::GetCapture();
}

BOOL GetCursorPos(POINT* point) {
    if (!point)
        return FALSE;
    *point = CPoint(QCursor::pos());
    return TRUE;
}

HWND GetDesktopWindow() {
    // SendMessage answers 0 for this null handle and IsWindow answers FALSE.
    return nullptr;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    if (!track)
        return FALSE;
    CWnd* window = CWnd::FromHandle(track->hwndTrack);
    if (!window)
        return FALSE;
    // TME_CANCEL together with TME_LEAVE turns the tracking off. Without TME_LEAVE nothing
    // changes, and the answer is still TRUE.
    if (track->dwFlags & TME_LEAVE)
        window->SetTrackMouseLeave((track->dwFlags & TME_CANCEL) == 0);
    return TRUE;
}

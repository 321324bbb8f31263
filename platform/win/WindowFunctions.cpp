// The window calls that take a handle instead of a window object, and the
// other free functions of the window layer.
#include "platform/win/Wnd.h"

#include "platform/win/WindowHandles.h"
#include "platform/win/WndEvents.h"
#include "platform/win/WndState.h"

#include <QCursor>

using platform::detail::onWindowThread;

CWnd* AfxGetMainWnd() {
    return platform::detail::windowState().mainWindow;
}
void AfxSetMainWnd(CWnd* window) {
    platform::detail::windowState().mainWindow = window;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (onWindowThread()) {
        CWnd* window = CWnd::FromHandle(hwnd);
        return window ? window->WindowProc(message, wParam, lParam) : 0;
    }
    auto reply = std::make_shared<platform::detail::MessageReply>();
    auto call = [hwnd, message, wParam, lParam] {
        CWnd* window = CWnd::FromHandle(hwnd);
        return window ? window->WindowProc(message, wParam, lParam) : LRESULT(0);
    };
    if (!platform::detail::postToWindow(hwnd, new platform::detail::WindowCallEvent(hwnd, call, reply)))
        return 0;
    return reply->wait();
}

LRESULT SendMessageTimeout(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT /*flags*/,
                           UINT timeoutMs, LRESULT* result) {
    if (onWindowThread()) {
        CWnd* window = CWnd::FromHandle(hwnd);
        if (!window)
            return 0;
        const LRESULT answer = window->WindowProc(message, wParam, lParam);
        if (result)
            *result = answer;
        return 1;
    }
    auto reply = std::make_shared<platform::detail::MessageReply>();
    auto call = [hwnd, message, wParam, lParam] {
        CWnd* window = CWnd::FromHandle(hwnd);
        return window ? window->WindowProc(message, wParam, lParam) : LRESULT(0);
    };
    if (!platform::detail::postToWindow(hwnd, new platform::detail::WindowCallEvent(hwnd, call, reply)))
        return 0;
    return reply->waitFor(timeoutMs, result) ? 1 : 0;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* event = new platform::detail::PostedMessageEvent(hwnd, message, wParam, lParam);
    return platform::detail::postToWindow(hwnd, event) ? TRUE : FALSE;
}

BOOL IsWindow(HWND hwnd) {
    return hwnd && CWnd::FromHandle(hwnd) ? TRUE : FALSE;
}

BOOL ReleaseCapture() {
    auto& state = platform::detail::windowState();
    CWnd* previous = state.capture;
    if (!previous)
        return TRUE;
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
    return nullptr;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    if (!track)
        return FALSE;
    CWnd* window = CWnd::FromHandle(track->hwndTrack);
    if (!window)
        return FALSE;
    if (track->dwFlags & TME_LEAVE)
        window->SetTrackMouseLeave((track->dwFlags & TME_CANCEL) == 0);
    return TRUE;
}

/*
 * Gives a QObject a window handle and a message procedure without any widget. Creation registers
 * the handle and then sends WM_CREATE; sends and posts go out through the handle, and queued
 * events come back through event() to WindowProc. Creation and destruction work only on the
 * object's own thread, while the atomic handle can be read from others.
 */
#include "platform/win/MessageWnd.h"

#include "platform/win/MessageFunctions.h"
#include "platform/win/TimerService.h"
#include "platform/win/WindowHandles.h"
#include "platform/win/WndEvents.h"

#include <QThread>

CMessageWnd::CMessageWnd() = default;

// The qualified call avoids virtual dispatch: derived parts are already gone here, so WM_DESTROY
// no longer reaches a derived WindowProc. A class that handles it must call DestroyWindow earlier.
CMessageWnd::~CMessageWnd() {
    if (m_hWnd.load())
        CMessageWnd::DestroyWindow();
}

BOOL CMessageWnd::Create(const QString& windowName) {
    return CreateWithHandle(windowName, nullptr);
}

BOOL CMessageWnd::CreateWithHandle(const QString& windowName, HWND handle) {
    if (m_hWnd.load())
        return FALSE;
    if (thread() != QThread::currentThread())
        return FALSE;
    m_windowText = windowName;
    const HWND hwnd = platform::detail::registerWindow(this, handle);
    if (!hwnd)
        return FALSE;
    // Set before WM_CREATE so that its handler can already send, post and start timers.
    m_hWnd = hwnd;
    CREATESTRUCT cs{};
    cs.lpszName = reinterpret_cast<const char16_t*>(m_windowText.utf16());
    if (WindowProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CMessageWnd::DestroyWindow() {
    const HWND hwnd = m_hWnd.load();
    if (!hwnd || thread() != QThread::currentThread())
        return FALSE;
    // The handler still has a valid handle. Timers are killed after it, which also covers those it
    // starts, and the queue is emptied last, once the handle is unregistered.
    WindowProc(WM_DESTROY, 0, 0);
    platform::TimerService::killAll(this);
    platform::detail::unregisterWindow(hwnd);
    m_hWnd = nullptr;
    platform::detail::dropQueuedMessages(this);
    return TRUE;
}

LRESULT CMessageWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(m_hWnd.load(), message, wParam, lParam);
}

BOOL CMessageWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(m_hWnd.load(), message, wParam, lParam);
}

UINT_PTR CMessageWnd::SetTimer(UINT_PTR id, UINT elapseMs, void* /*timerProc*/) {
    return platform::TimerService::set(this, id, elapseMs);
}

BOOL CMessageWnd::KillTimer(UINT_PTR id) {
    return platform::TimerService::kill(this, id);
}

LRESULT CMessageWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CMessageWnd::DefWindowProc(UINT, WPARAM, LPARAM) {
    return 0;
}

bool CMessageWnd::event(QEvent* event) {
    if (platform::detail::handleMessageEvent(*this, m_hWnd.load(), event))
        return true;
    return QObject::event(event);
}

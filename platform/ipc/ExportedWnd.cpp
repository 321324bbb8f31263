/*
 * Ties a message window to a listener under one exported handle: Create brings up the window and
 * then the listener, and DestroyWindow takes them down in the same order.
 */
#include "platform/ipc/ExportedWnd.h"

#include "platform/ipc/ExportedHandles.h"
#include "platform/ipc/RemoteSend.h"

CExportedWnd::~CExportedWnd() {
    // Runs while m_listener still exists, as members are destroyed after this body.
    CExportedWnd::DestroyWindow();
}

BOOL CExportedWnd::Create(const QString& windowName) {
    if (GetSafeHwnd())
        return FALSE;
    platform::ipc::InstallRemoteWindows();
    const HWND handle = platform::ipc::AllocateExportedHandle();
    if (!handle || !CreateWithHandle(windowName, handle))
        return FALSE;
    if (!m_listener.Start(handle)) {
        // Only the window has to be undone here; the handle number stays used up.
        CMessageWnd::DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CExportedWnd::DestroyWindow() {
    if (!CMessageWnd::DestroyWindow())
        return FALSE;
    m_listener.Stop();
    return TRUE;
}

void CExportedWnd::SetPeerFilter(std::optional<std::set<pid_t>> pids) {
    m_listener.SetPeerFilter(std::move(pids));
}

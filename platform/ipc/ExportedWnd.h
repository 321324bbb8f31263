// CExportedWnd: a message-only window that other processes of the user
// reach by its handle (an exported handle, see ExportedHandles.h). Messages
// from them arrive as sent messages on the window's thread; a handler asks
// MessageSenderPid() which process sent the one in hand.
#pragma once

#include "platform/ipc/WindowListener.h"
#include "platform/win/MessageWnd.h"

#include <optional>
#include <set>

class CExportedWnd : public CMessageWnd {
public:
    CExportedWnd() = default;
    ~CExportedWnd() override;

    // Creates the window under a new exported handle and starts listening;
    // FALSE when ipc is unavailable or the window exists.
    BOOL Create(const QString& windowName) override;
    // Destroys the window, then stops listening (a peer waiting for an
    // answer gets 0).
    BOOL DestroyWindow() override;

    // Only these processes may send to the window; without a filter any
    // process of the user may.
    void SetPeerFilter(std::optional<std::set<pid_t>> pids);

private:
    platform::ipc::WindowListener m_listener;
};

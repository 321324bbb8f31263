// What the handle table holds: anything that has a handle and a message
// procedure and lives on one thread (a CWnd, or a message-only window). Sent
// and posted messages and timers reach it on the thread of its QObject.
#pragma once

#include "platform/win/WinMessages.h"

class QObject;

namespace platform {

class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The object whose thread handles the target's messages.
    virtual QObject* MessageObject() = 0;
    // The handle; readable from any thread, null while no window exists.
    virtual HWND MessageHandle() const = 0;
};

} // namespace platform

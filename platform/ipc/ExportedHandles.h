// The handles of windows that other processes reach: pid x 512 + k with k
// odd (1 to 511), a positive number that names its owner and never equals a
// local handle (those are multiples of 4).
#pragma once

#include "platform/win/WinMessages.h"

#include <sys/types.h>

namespace platform::ipc {

constexpr unsigned kHandlesPerProcess = 512;

// The next free exported handle of this process; null once all are used.
HWND AllocateExportedHandle();
bool IsExportedHandle(HWND hwnd);
// The process that owns an exported handle; 0 for any other handle.
pid_t OwnerOfHandle(HWND hwnd);

} // namespace platform::ipc

// The process of a window: for an exported handle its owner, for a window of
// this process this process. The thread id answered is 0 (not tracked);
// `processId`, when given, gets 0 for a handle that names no window here
// and is not exported.
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);

/*
 * Packs a process id and an odd counter into a window handle and takes the id out again by
 * division, so a handle's owner is found without asking another process.
 */
#include "platform/ipc/ExportedHandles.h"

#include "platform/win/MessageFunctions.h"

#include <atomic>
#include <cstdint>
#include <unistd.h>

namespace platform::ipc {

HWND AllocateExportedHandle() {
    static std::atomic<unsigned> next{1};
    // Yields 1, 3, 5 up to 511, so a process has 256 handles, and none is given back. The atomic
    // step keeps threads from getting the same one.
    const unsigned k = next.fetch_add(2);
    if (k >= kHandlesPerProcess)
        return nullptr;
    // Process 1000 with k = 3 gives 512003, and 512003 / 512 is 1000 again.
    const auto value = static_cast<std::uintptr_t>(getpid()) * kHandlesPerProcess + k;
    return reinterpret_cast<HWND>(value);
}

bool IsExportedHandle(HWND hwnd) {
    const auto value = reinterpret_cast<std::uintptr_t>(hwnd);
    // The upper bound makes the quotient fit pid_t; an odd value below 512 has owner 0 and is
    // refused.
    return value % 2 == 1 && value / kHandlesPerProcess > 0 &&
           value / kHandlesPerProcess <= static_cast<std::uintptr_t>(INT32_MAX);
}

pid_t OwnerOfHandle(HWND hwnd) {
    if (!IsExportedHandle(hwnd))
        return 0;
    return static_cast<pid_t>(reinterpret_cast<std::uintptr_t>(hwnd) / kHandlesPerProcess);
}

} // namespace platform::ipc

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
    if (processId) {
        // An exported handle is answered from its number alone, so its owner may already have
        // exited.
        pid_t owner = platform::ipc::OwnerOfHandle(hwnd);
        if (!owner && hwnd && IsWindow(hwnd))
            owner = getpid();
        *processId = static_cast<DWORD>(owner);
    }
    return 0;
}

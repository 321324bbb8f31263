// The folder where exported windows listen: `velmora-ipc/` in
// $XDG_RUNTIME_DIR, else `velmora-ipc-<uid>/` in the system's temporary
// folder, created with mode 0700. It is used only when it is a real folder
// (not a link) owned by the user with mode 0700; otherwise ipc is
// unavailable and every call fails cleanly.
#pragma once

#include <optional>
#include <string>

namespace platform::ipc {

// The folder's path, created when missing; nothing when it is unusable.
std::optional<std::string> RuntimeFolder();

} // namespace platform::ipc

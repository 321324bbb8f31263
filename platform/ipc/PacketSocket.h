// The Unix packet sockets (SOCK_SEQPACKET) that carry the frames: one per
// exported window, named `<handle>.sock` in the runtime folder. Every call
// here is bounded in time and never raises SIGPIPE.
#pragma once

#include "platform/win/WinMessages.h"

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform::ipc::detail {

// The socket path of a handle; nothing when the runtime folder is unusable
// or the path does not fit an address.
std::optional<std::string> SocketPathOf(HWND hwnd);

// A listening socket on `path` (a stale file of that name is removed first);
// -1 on failure.
int Listen(const std::string& path);
// A connected socket to the window, or -1 (no such window, or no ipc).
int ConnectTo(HWND hwnd);
int ConnectToPath(const std::string& path);

struct Packet {
    enum Status { Received, Closed, TimedOut, TooLarge, Failed };
    Status status = Failed;
    std::vector<std::uint8_t> bytes;
};
// Waits up to `timeoutMs` for one packet of at most `maxSize` bytes.
Packet ReceivePacket(int fd, int timeoutMs, std::size_t maxSize);
bool SendPacket(int fd, const std::vector<std::uint8_t>& bytes);

struct PeerCredentials {
    pid_t pid = 0;
    uid_t uid = 0;
};
std::optional<PeerCredentials> PeerOf(int fd);

} // namespace platform::ipc::detail

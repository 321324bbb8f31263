/*
 * Turns window handles into socket paths and moves single packets over the sockets found there.
 * From a path, Listen makes the receiving socket and ConnectToPath the sending one; both return a
 * descriptor that the caller must close. SendPacket and ReceivePacket then work on a connected
 * descriptor. Failures come back as -1, false, an empty optional or a Packet status.
 */
#include "platform/ipc/PacketSocket.h"

#include "platform/ipc/RuntimeFolder.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::ipc::detail {
namespace {

bool addressOf(const std::string& path, sockaddr_un* address) {
    std::memset(address, 0, sizeof(*address));
    address->sun_family = AF_UNIX;
    // The path needs room for its closing zero: with Linux's 108-byte sun_path, 107 bytes fit and
    // 108 are refused rather than cut short.
    if (path.size() >= sizeof(address->sun_path))
        return false;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

int packetSocket() {
    return socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
}

} // namespace

std::optional<std::string> SocketPathOf(HWND hwnd) {
    const std::optional<std::string> folder = RuntimeFolder();
    if (!folder || !hwnd)
        return std::nullopt;
    std::string path = *folder + "/" + std::to_string(reinterpret_cast<std::uintptr_t>(hwnd)) + ".sock";
    sockaddr_un address{};
    if (!addressOf(path, &address))
        return std::nullopt;
    return path;
}

int Listen(const std::string& path) {
    sockaddr_un address{};
    if (!addressOf(path, &address))
        return -1;
    const int fd = packetSocket();
    if (fd < 0)
        return -1;
    // bind fails on an existing file even when nobody listens on it any more.
    unlink(path.c_str());
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 16) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int ConnectTo(HWND hwnd) {
    const std::optional<std::string> path = SocketPathOf(hwnd);
    return path ? ConnectToPath(*path) : -1;
}

int ConnectToPath(const std::string& path) {
    sockaddr_un address{};
    if (!addressOf(path, &address))
        return -1;
    const int fd = packetSocket();
    if (fd < 0)
        return -1;
    // A Unix connect completes at once or fails (a listener with a full
    // backlog refuses), so it never hangs.
    int result = 0;
    do
        result = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

Packet ReceivePacket(int fd, int timeoutMs, std::size_t maxSize) {
    Packet packet;
    pollfd wait{fd, POLLIN, 0};
    int ready = 0;
    do
        ready = poll(&wait, 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    if (ready == 0) {
        packet.status = Packet::TimedOut;
        return packet;
    }
    if (ready < 0)
        return packet;
    packet.bytes.resize(maxSize);
    // MSG_TRUNC reports the packet's real length, so a larger one is seen.
    const ssize_t size = recv(fd, packet.bytes.data(), maxSize, MSG_TRUNC | MSG_DONTWAIT);
    if (size < 0) {
        packet.bytes.clear();
        return packet;
    }
    // recv gives 0 when the peer has hung up; an empty packet looks the same and also counts as
    // Closed.
    if (size == 0) {
        packet.bytes.clear();
        packet.status = Packet::Closed;
        return packet;
    }
    // For a 600-byte packet and a maxSize of 512, recv returns 600 though only the first 512 bytes
    // are stored.
    if (static_cast<std::size_t>(size) > maxSize) {
        packet.status = Packet::TooLarge;
        return packet;
    }
    packet.bytes.resize(static_cast<std::size_t>(size));
    packet.status = Packet::Received;
    return packet;
}

// A full send buffer or a peer that hung up gives false, not a wait. A packet socket keeps each
// send as one packet, so no loop for a remainder is needed.
bool SendPacket(int fd, const std::vector<std::uint8_t>& bytes) {
    ssize_t sent = 0;
    do
        sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    while (sent < 0 && errno == EINTR);
    return sent == static_cast<ssize_t>(bytes.size());
}

// The kernel records these ids when the connection is made, so they do not depend on what the peer
// writes in a frame.
std::optional<PeerCredentials> PeerOf(int fd) {
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof(credentials))
        return std::nullopt;
    return PeerCredentials{credentials.pid, credentials.uid};
}

} // namespace platform::ipc::detail

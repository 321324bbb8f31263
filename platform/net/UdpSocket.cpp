/*
 * Sends and receives single IPv4 datagrams through one owned socket. bind gives it a chosen local
 * address, open leaves it unbound, and sendTo opens one itself if needed, while receiveFrom
 * requires one that is already open. Host names are resolved on each send, and the first address
 * is used.
 */
#include "platform/net/UdpSocket.h"

#include "platform/net/Endpoint.h"

#include <cerrno>
#include <sys/socket.h>

namespace platform::net {

// Replaces and closes a socket held before, so its binding and broadcast setting are lost.
bool UdpSocket::open() {
    m_handle = SocketHandle(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    return isOpen();
}

bool UdpSocket::bind(const QString& host, std::uint16_t port) {
    const std::vector<Endpoint> endpoints =
        Resolve(host.isEmpty() ? "0.0.0.0" : host, port, SOCK_DGRAM, AF_INET);
    // Resolving comes first, so an unknown host leaves the current socket untouched. A failed bind
    // closes the new one.
    if (endpoints.empty() || !open())
        return false;
    const Endpoint& endpoint = endpoints.front();
    if (::bind(m_handle.fd(), reinterpret_cast<const sockaddr*>(&endpoint.address), endpoint.length) == 0)
        return true;
    close();
    return false;
}

// The option belongs to the current socket, so it has to be set again after another open or bind.
bool UdpSocket::setBroadcast(bool on) {
    const int value = on ? 1 : 0;
    return isOpen() && ::setsockopt(m_handle.fd(), SOL_SOCKET, SO_BROADCAST, &value, sizeof value) == 0;
}

IoResult UdpSocket::sendTo(const void* data, std::size_t size, const QString& host, std::uint16_t port) {
    if (!isOpen() && !open())
        return {IoResult::Error, 0, errno};
    const std::vector<Endpoint> endpoints = Resolve(host, port, SOCK_DGRAM, AF_INET);
    // An empty host would resolve to the wildcard address, which names no receiver.
    if (host.isEmpty() || endpoints.empty())
        return {IoResult::Error, 0, EHOSTUNREACH};
    const Endpoint& endpoint = endpoints.front();
    const ssize_t sent = ::sendto(m_handle.fd(), data, size, MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&endpoint.address), endpoint.length);
    if (sent < 0)
        return {IoResult::Error, 0, errno};
    // A datagram goes out as a unit, so there is no loop for a remainder as in TcpSocket::send.
    return {std::size_t(sent) == size ? IoResult::Ok : IoResult::Error, std::size_t(sent), 0};
}

// An empty datagram is a valid message: it gives Ok with 0 bytes, where a TCP socket would report
// Closed.
IoResult UdpSocket::receiveFrom(void* buffer, std::size_t size, int timeoutMs, QString* fromHost,
                                std::uint16_t* fromPort) {
    if (!isOpen())
        return {IoResult::Error, 0, EBADF};
    const SocketHandle::Ready ready = m_handle.waitReadable(timeoutMs);
    if (ready != SocketHandle::Ready::Yes)
        return {ready == SocketHandle::Ready::Timeout ? IoResult::Timeout : IoResult::Error, 0, 0};
    sockaddr_storage from{};
    // Goes in as the room available and comes back as the length of the sender's address.
    socklen_t length = sizeof from;
    const ssize_t received =
        ::recvfrom(m_handle.fd(), buffer, size, 0, reinterpret_cast<sockaddr*>(&from), &length);
    // The system can drop a datagram after reporting it readable, for instance over a bad
    // checksum; that counts as a Timeout.
    if (received < 0)
        return {errno == EAGAIN ? IoResult::Timeout : IoResult::Error, 0, errno};
    if (fromHost)
        *fromHost = AddressText(reinterpret_cast<const sockaddr*>(&from));
    if (fromPort)
        *fromPort = AddressPort(reinterpret_cast<const sockaddr*>(&from));
    return {IoResult::Ok, std::size_t(received), 0};
}

// 0 until the socket has a port, which an unbound one gets with its first send.
std::uint16_t UdpSocket::localPort() const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (!isOpen() || ::getsockname(m_handle.fd(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    return AddressPort(reinterpret_cast<const sockaddr*>(&address));
}

} // namespace platform::net

/*
 * Binds a listening socket to the first address of a host that works and hands out connections as
 * TcpSocket objects. A successful listen must come before accept and port return anything useful.
 */
#include "platform/net/TcpListener.h"

#include "platform/net/Endpoint.h"

#include <cerrno>
#include <sys/socket.h>

namespace platform::net {

bool TcpListener::listen(const QString& host, std::uint16_t port, int backlog) {
    close();
    const bool everyAddress = host.isEmpty();
    // A handle that fails to bind or listen closes itself at the end of its round, and the next
    // address is tried.
    for (const Endpoint& endpoint : Resolve(everyAddress ? "0.0.0.0" : host, port, SOCK_STREAM)) {
        SocketHandle handle(::socket(endpoint.family, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!handle.isOpen())
            continue;
        // Has to be set before bind to have an effect on it.
        const int reuse = 1;
        ::setsockopt(handle.fd(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        if (::bind(handle.fd(), reinterpret_cast<const sockaddr*>(&endpoint.address), endpoint.length) == 0 &&
            ::listen(handle.fd(), backlog) == 0) {
            m_handle = std::move(handle);
            return true;
        }
    }
    return false;
}

std::optional<TcpSocket> TcpListener::accept(int timeoutMs) {
    if (!isListening() || m_handle.waitReadable(timeoutMs) != SocketHandle::Ready::Yes)
        return std::nullopt;
    // The connection may vanish after the wait; the non-blocking listener then returns an error
    // instead of hanging.
    const int fd = ::accept4(m_handle.fd(), nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    return TcpSocket(SocketHandle(fd));
}

// Asks the system, so it reports the real port after listening on 0.
std::uint16_t TcpListener::port() const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (!isListening() || ::getsockname(m_handle.fd(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    return AddressPort(reinterpret_cast<const sockaddr*>(&address));
}

} // namespace platform::net

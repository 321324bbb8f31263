/*
 * Runs TCP calls on a non-blocking socket and turns their outcomes into IoResult values. connect
 * and send fix one deadline at the start and give each wait what is left of it, while receive
 * spends its timeout on a single wait. The held handle is replaced only by a finished connection,
 * so a failed connect leaves the socket closed.
 */
#include "platform/net/TcpSocket.h"

#include "platform/net/Endpoint.h"

#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace platform::net {

namespace {

using Clock = std::chrono::steady_clock;

// Gives -1, no limit, for a negative timeout and otherwise at least 0. With a 500 ms timeout and
// 600 ms gone, -100 becomes 0, so the next wait only checks and does not turn endless.
int remainingMs(Clock::time_point deadline, int timeoutMs) {
    if (timeoutMs < 0)
        return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return int(std::max<long long>(0, left));
}

IoResult failure(int error) {
    return {IoResult::Error, 0, error};
}

// Works on a local handle, which closes itself on each early return; the caller's handle changes
// on success only.
IoResult connectOne(SocketHandle& handle, const Endpoint& endpoint, int timeoutMs) {
    SocketHandle attempt(::socket(endpoint.family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!attempt.isOpen())
        return failure(errno);
    if (::connect(attempt.fd(), reinterpret_cast<const sockaddr*>(&endpoint.address), endpoint.length) != 0) {
        // A non-blocking connect normally reports EINPROGRESS and goes on in the background.
        if (errno != EINPROGRESS)
            return failure(errno);
        const SocketHandle::Ready ready = attempt.waitWritable(timeoutMs);
        if (ready == SocketHandle::Ready::Timeout)
            return {IoResult::Timeout, 0, 0};
        // Writable only means that the attempt has ended. SO_ERROR tells how: 0 for connected, or
        // for example ECONNREFUSED.
        int error = 0;
        socklen_t length = sizeof error;
        if (ready == SocketHandle::Ready::Error ||
            ::getsockopt(attempt.fd(), SOL_SOCKET, SO_ERROR, &error, &length) != 0)
            return failure(errno);
        if (error != 0)
            return failure(error);
    }
    handle = std::move(attempt);
    return {IoResult::Ok, 0, 0};
}

} // namespace

IoResult TcpSocket::connect(const QString& host, std::uint16_t port, int timeoutMs) {
    close();
    // The clamp only keeps the deadline sensible; remainingMs ignores it when the timeout is
    // negative.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    const std::vector<Endpoint> endpoints = Resolve(host, port, SOCK_STREAM);
    if (endpoints.empty())
        return failure(EHOSTUNREACH);
    IoResult result = failure(ECONNREFUSED);
    for (const Endpoint& endpoint : endpoints) {
        result = connectOne(m_handle, endpoint, remainingMs(deadline, timeoutMs));
        // A timeout has used up the time shared by all addresses, so trying more is pointless.
        // Other failures move on to the next address, and the last one is reported.
        if (result.ok() || result.status == IoResult::Timeout)
            return result;
    }
    return result;
}

// Sends first and waits only when the system takes no more, so even a timeout of 0 sends what
// fits.
IoResult TcpSocket::send(const void* data, std::size_t size, int timeoutMs) {
    if (!isOpen())
        return failure(EBADF);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    const char* bytes = static_cast<const char*>(data);
    std::size_t sent = 0;
    while (sent < size) {
        const ssize_t done = ::send(m_handle.fd(), bytes + sent, size - sent, MSG_NOSIGNAL);
        if (done > 0) {
            // A call may take only a part: if 4096 of 10000 bytes go, the next round starts at
            // offset 4096 with 5904 left.
            sent += std::size_t(done);
            continue;
        }
        if (errno == EPIPE || errno == ECONNRESET)
            return {IoResult::Closed, sent, errno};
        // A full send buffer and an interrupted call both lead to the wait below and another try.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return {IoResult::Error, sent, errno};
        const SocketHandle::Ready ready = m_handle.waitWritable(remainingMs(deadline, timeoutMs));
        if (ready == SocketHandle::Ready::Timeout)
            return {IoResult::Timeout, sent, 0};
        if (ready == SocketHandle::Ready::Error)
            return {IoResult::Error, sent, errno};
    }
    return {IoResult::Ok, sent, 0};
}

// Returns after one successful recv, so fewer than size bytes is normal; a caller that needs a
// fixed count has to repeat the call.
IoResult TcpSocket::receive(void* buffer, std::size_t size, int timeoutMs) {
    if (!isOpen())
        return failure(EBADF);
    if (size == 0)
        return {IoResult::Ok, 0, 0}; // recv would answer 0, which means the peer's end
    const SocketHandle::Ready ready = m_handle.waitReadable(timeoutMs);
    if (ready == SocketHandle::Ready::Timeout)
        return {IoResult::Timeout, 0, 0};
    if (ready == SocketHandle::Ready::Error)
        return failure(errno);
    // Only an interrupted call goes round again.
    for (;;) {
        const ssize_t done = ::recv(m_handle.fd(), buffer, size, 0);
        if (done > 0)
            return {IoResult::Ok, std::size_t(done), 0};
        if (done == 0)
            return {IoResult::Closed, 0, 0};
        if (errno == ECONNRESET)
            return {IoResult::Closed, 0, errno};
        // Readiness was reported but nothing is there, so this Timeout can come before timeoutMs
        // has passed.
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return {IoResult::Timeout, 0, 0};
        if (errno != EINTR)
            return failure(errno);
    }
}

// False when the socket is closed or the system refuses the option.
bool TcpSocket::setNoDelay(bool on) {
    const int value = on ? 1 : 0;
    return isOpen() && ::setsockopt(m_handle.fd(), IPPROTO_TCP, TCP_NODELAY, &value, sizeof value) == 0;
}

// Empty when the socket is closed or has no peer.
QString TcpSocket::peerAddress() const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (!isOpen() || ::getpeername(m_handle.fd(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return QString();
    return AddressText(reinterpret_cast<const sockaddr*>(&address));
}

// 0 in the cases where peerAddress is empty.
std::uint16_t TcpSocket::peerPort() const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (!isOpen() || ::getpeername(m_handle.fd(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    return AddressPort(reinterpret_cast<const sockaddr*>(&address));
}

} // namespace platform::net

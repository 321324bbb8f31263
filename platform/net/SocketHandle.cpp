/*
 * Owns one socket descriptor, makes it non-blocking and waits on it with poll. Moving goes through
 * release, which leaves -1 behind, so a descriptor has a single owner.
 */
#include "platform/net/SocketHandle.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::net {

namespace {

// The deadline is fixed once, so a signal does not lengthen the wait: 1000 ms interrupted after
// 300 polls again for about 700.
SocketHandle::Ready waitFor(int fd, short events, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int remaining = -1;
        // Clamped at 0, because a negative value would make poll wait without limit.
        if (timeoutMs >= 0)
            remaining = int(std::max<long long>(
                0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, remaining);
        if (ready > 0)
            return SocketHandle::Ready::Yes; // errors and hang-ups show in the call that follows
        if (ready == 0)
            return SocketHandle::Ready::Timeout;
        if (errno != EINTR)
            return SocketHandle::Ready::Error;
    }
}

} // namespace

SocketHandle::SocketHandle(int fd) : m_fd(fd) {
    // Keeps the other flags. The timeouts of the socket classes rely on calls that return instead
    // of blocking.
    if (m_fd >= 0)
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
}

SocketHandle& SocketHandle::operator=(SocketHandle&& other) noexcept {
    // Without this check a self-move would close the descriptor.
    if (this != &other) {
        reset();
        m_fd = other.release();
    }
    return *this;
}

int SocketHandle::release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

void SocketHandle::reset() {
    if (m_fd < 0)
        return;
    ::shutdown(m_fd, SHUT_RDWR);
    ::close(m_fd);
    // Makes a second reset, such as the destructor's, do nothing.
    m_fd = -1;
}

SocketHandle::Ready SocketHandle::waitReadable(int timeoutMs) const {
    return waitFor(m_fd, POLLIN, timeoutMs);
}
SocketHandle::Ready SocketHandle::waitWritable(int timeoutMs) const {
    return waitFor(m_fd, POLLOUT, timeoutMs);
}

} // namespace platform::net

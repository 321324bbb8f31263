// An owned, non-blocking socket descriptor that closes itself, and the
// waiting for it to become readable or writable within a timeout.
#pragma once

namespace platform::net {

class SocketHandle {
public:
    SocketHandle() = default;
    explicit SocketHandle(int fd);
    ~SocketHandle() { reset(); }
    SocketHandle(SocketHandle&& other) noexcept : m_fd(other.release()) {}
    SocketHandle& operator=(SocketHandle&& other) noexcept;
    SocketHandle(const SocketHandle&) = delete;
    SocketHandle& operator=(const SocketHandle&) = delete;

    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    int release();
    // Shuts both directions down (the peer sees the end) and closes.
    void reset();

    enum class Ready { Yes, Timeout, Error };
    // Waits for input (or the peer's end) or for room to send; a negative
    // timeout waits without limit.
    Ready waitReadable(int timeoutMs) const;
    Ready waitWritable(int timeoutMs) const;

private:
    int m_fd = -1;
};

} // namespace platform::net

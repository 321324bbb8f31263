// A TCP connection with timeouts on connecting, sending and receiving, and
// a clean close (both directions shut down, so the peer sees the end).
#pragma once

#include "platform/net/IoResult.h"
#include "platform/net/SocketHandle.h"

#include <QString>
#include <cstdint>

namespace platform::net {

class TcpSocket {
public:
    TcpSocket() = default;
    // Takes over a connected socket (as accepted by TcpListener).
    explicit TcpSocket(SocketHandle handle) : m_handle(std::move(handle)) {}

    // Connects to a host and port, trying each of its addresses, within the
    // timeout in all. Closes a connection held before.
    IoResult connect(const QString& host, std::uint16_t port, int timeoutMs);

    // Sends all `size` bytes unless the timeout passes first (then Timeout
    // with the bytes sent so far). Never raises SIGPIPE.
    IoResult send(const void* data, std::size_t size, int timeoutMs);
    // Receives what has arrived, at most `size` bytes, waiting up to the
    // timeout for the first byte; Closed when the peer has ended.
    IoResult receive(void* buffer, std::size_t size, int timeoutMs);

    bool isOpen() const { return m_handle.isOpen(); }
    void close() { m_handle.reset(); }

    // Turns Nagle's delay off, for small command packets.
    bool setNoDelay(bool on);

    QString peerAddress() const;
    std::uint16_t peerPort() const;

private:
    SocketHandle m_handle;
};

} // namespace platform::net

// A listening TCP socket that accepts connections within a timeout.
#pragma once

#include "platform/net/SocketHandle.h"
#include "platform/net/TcpSocket.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace platform::net {

class TcpListener {
public:
    // Listens on an address ("127.0.0.1", "0.0.0.0", "::1"; empty for every
    // IPv4 address) and port (0: a free one; see port()). The address is
    // reused at once after an earlier listener closed.
    bool listen(const QString& host, std::uint16_t port, int backlog = 4);

    // The next connection, or empty when none came within the timeout (or
    // the listener is closed).
    std::optional<TcpSocket> accept(int timeoutMs);

    std::uint16_t port() const;
    bool isListening() const { return m_handle.isOpen(); }
    void close() { m_handle.reset(); }

private:
    SocketHandle m_handle;
};

} // namespace platform::net

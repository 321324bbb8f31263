// A UDP (IPv4) socket: datagrams to and from addresses, broadcasts, and
// receiving within a timeout.
#pragma once

#include "platform/net/IoResult.h"
#include "platform/net/SocketHandle.h"

#include <QString>
#include <cstdint>

namespace platform::net {

class UdpSocket {
public:
    // Opens an unbound socket (the system picks the port on the first send).
    bool open();
    // Opens a socket bound to an address (empty: every address) and port
    // (0: a free one).
    bool bind(const QString& host, std::uint16_t port);
    // Allows sending to broadcast addresses such as 255.255.255.255.
    bool setBroadcast(bool on);

    // Sends one datagram; Ok when it was handed to the network whole.
    IoResult sendTo(const void* data, std::size_t size, const QString& host, std::uint16_t port);
    // Receives one datagram (cut to `size`), waiting up to the timeout; the
    // sender's address and port go to the optional outputs.
    IoResult receiveFrom(void* buffer, std::size_t size, int timeoutMs, QString* fromHost = nullptr,
                         std::uint16_t* fromPort = nullptr);

    std::uint16_t localPort() const;
    bool isOpen() const { return m_handle.isOpen(); }
    void close() { m_handle.reset(); }

private:
    SocketHandle m_handle;
};

} // namespace platform::net

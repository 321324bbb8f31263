// The transfers of an RFCOMM link on a connected stream socket, shared by
// the BlueZ link and the tests' socket-pair link: only the connect differs.
#pragma once

#include "platform/devices/RfcommLink.h"
#include "platform/net/TcpSocket.h"

namespace platform::devices {

class StreamSocketLink : public RfcommLink {
public:
    // How long a send waits for room before it counts as failed.
    static constexpr int kSendLimitMs = 500;

    void Close() override { m_socket.close(); }
    bool IsOpen() const override { return m_socket.isOpen(); }
    net::IoResult Receive(void* buffer, std::size_t size) override;
    bool Send(const void* bytes, std::size_t count) override;

protected:
    // Takes over a connected stream socket (made non-blocking).
    void Adopt(net::SocketHandle handle) { m_socket = net::TcpSocket(std::move(handle)); }

private:
    // The transfers of a TCP socket suit any stream socket.
    net::TcpSocket m_socket;
};

} // namespace platform::devices

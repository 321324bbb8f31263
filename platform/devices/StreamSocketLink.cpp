/*
 * Carries an RFCOMM link's transfers over the adopted stream socket, reducing each send's result
 * to success or failure.
 */
#include "platform/devices/StreamSocketLink.h"

namespace platform::devices {

net::IoResult StreamSocketLink::Receive(void* buffer, std::size_t size) {
    return m_socket.receive(buffer, size, 0);
}

bool StreamSocketLink::Send(const void* bytes, std::size_t count) {
    return m_socket.send(bytes, count, kSendLimitMs).ok();
}

} // namespace platform::devices

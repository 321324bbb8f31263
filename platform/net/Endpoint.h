// Turning a host name or numeric address and a port into socket addresses,
// and a socket address back into its numeric text.
#pragma once

#include <QString>
#include <cstdint>
#include <sys/socket.h>
#include <vector>

namespace platform::net {

struct Endpoint {
    sockaddr_storage address{};
    socklen_t length = 0;
    int family = 0;
};

// The addresses of a host ("127.0.0.1", "::1", "localhost", a name; empty or
// "0.0.0.0" for every IPv4 address) for a socket type. Empty when the host
// is unknown.
std::vector<Endpoint> Resolve(const QString& host, std::uint16_t port, int socketType,
                              int family = AF_UNSPEC);

// The numeric address and the port of a socket address.
QString AddressText(const sockaddr* address);
std::uint16_t AddressPort(const sockaddr* address);

} // namespace platform::net

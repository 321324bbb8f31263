/*
 * Wraps the system resolver and the reading of socket addresses. Resolve copies the resolver's
 * list, in its order, into values that outlive it; AddressText and AddressPort choose the IPv4 or
 * IPv6 layout by the address family.
 */
#include "platform/net/Endpoint.h"

#include <arpa/inet.h>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>

namespace platform::net {

std::vector<Endpoint> Resolve(const QString& host, std::uint16_t port, int socketType, int family) {
    addrinfo hints{};
    hints.ai_family = family;
    hints.ai_socktype = socketType;
    // The service is a decimal number, so no service name lookup is needed. With a null host,
    // AI_PASSIVE yields the wildcard address for binding.
    hints.ai_flags = AI_NUMERICSERV | (host.isEmpty() ? AI_PASSIVE : 0);
    const QByteArray name = host.toUtf8();
    const QByteArray service = QByteArray::number(port);
    addrinfo* list = nullptr;
    if (::getaddrinfo(host.isEmpty() ? nullptr : name.constData(), service.constData(), &hints, &list) != 0)
        return {};
    std::vector<Endpoint> endpoints;
    for (const addrinfo* entry = list; entry; entry = entry->ai_next) {
        // Guards the copy below against an address larger than its storage.
        if (entry->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        Endpoint endpoint;
        std::memcpy(&endpoint.address, entry->ai_addr, entry->ai_addrlen);
        endpoint.length = entry->ai_addrlen;
        endpoint.family = entry->ai_family;
        endpoints.push_back(endpoint);
    }
    ::freeaddrinfo(list);
    return endpoints;
}

QString AddressText(const sockaddr* address) {
    // Zeroed, so another family gives an empty string.
    char text[INET6_ADDRSTRLEN] = {};
    if (address->sa_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    else if (address->sa_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    return QString::fromLatin1(text);
}

// Ports are stored in network byte order: the bytes 0x1F 0x90 give 8080. Another family gives 0.
std::uint16_t AddressPort(const sockaddr* address) {
    if (address->sa_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in*>(address)->sin_port);
    if (address->sa_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6*>(address)->sin6_port);
    return 0;
}

} // namespace platform::net

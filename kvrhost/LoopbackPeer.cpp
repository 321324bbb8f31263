#include "kvrhost/LoopbackPeer.h"

#include <QFile>
#include <arpa/inet.h>
#include <optional>
#include <unistd.h>

namespace {

// The kernel's TCP table writes an IPv4 address as the hex of its 32 bits
// in memory order, and a port as 4 hex digits.
std::optional<in_addr> parseIpv4(const QString& address) {
    in_addr parsed{};
    if (inet_pton(AF_INET, address.toLatin1().constData(), &parsed) != 1)
        return std::nullopt;
    return parsed;
}

QString tableEndpoint(in_addr address, std::uint16_t port) {
    // The bytes as they lie in memory, read as a number of this machine.
    return QStringLiteral("%1:%2")
        .arg(address.s_addr, 8, 16, QLatin1Char('0'))
        .arg(port, 4, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace

bool IsLoopbackAddress(const QString& address) {
    const std::optional<in_addr> parsed = parseIpv4(address);
    return parsed && (ntohl(parsed->s_addr) >> 24) == 127;
}

bool IsSameUserLoopbackPeer(const platform::net::TcpSocket& client, std::uint16_t listeningPort) {
    const std::optional<in_addr> peer = parseIpv4(client.peerAddress());
    if (!peer || (ntohl(peer->s_addr) >> 24) != 127)
        return false;
    const QString clientEnd = tableEndpoint(*peer, client.peerPort());
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QString portSuffix = QStringLiteral(":%1").arg(listeningPort, 4, 16, QLatin1Char('0')).toUpper();
    // A file of /proc has no size: read it whole rather than up to its end.
    const QStringList lines = QString::fromLatin1(table.readAll()).split(u'\n');
    for (const QString& line : lines) {
        const QStringList fields = line.simplified().split(u' ');
        // sl, local, remote, state, queues, timer, retransmits, uid, ...
        if (fields.size() > 7 && fields[1] == clientEnd && fields[2].endsWith(portSuffix))
            return fields[7].toUInt() == geteuid();
    }
    return false;
}

/*
 * Sends each trace through a socket of its own, opened for that one datagram. The target is worked
 * out anew from the environment for every call, so nothing is kept between traces.
 */
#include "KVRSDK/TraceBroadcast.h"

#include "platform/net/UdpSocket.h"

#include <QStringList>

#include <arpa/inet.h>

#include <cstdlib>

namespace {

bool parseIpv4(const QString& text, in_addr* address) {
    // Accepts only the dotted numeric form; host names are not looked up.
    return inet_pton(AF_INET, text.toLatin1().constData(), address) == 1;
}

} // namespace

TraceTarget CurrentTraceTarget() {
    TraceTarget target;
    // An unset variable gives a null pointer, which Qt turns into an empty string and so into the
    // default target.
    const QString setting = QString::fromLocal8Bit(std::getenv(kTraceTargetVariable)).trimmed();
    if (setting.isEmpty())
        return target;
    const QStringList parts = setting.split(QLatin1Char(':'));
    in_addr address{};
    if (parts.size() > 2 || !parseIpv4(parts[0], &address))
        return target;
    quint16 port = kTracePort;
    if (parts.size() == 2) {
        bool ok = false;
        const uint value = parts[1].toUInt(&ok);
        // A bad port rejects the whole setting: with port 70000 even a valid address is dropped
        // and the default target is returned.
        if (!ok || value == 0 || value > 65535)
            return target;
        port = static_cast<quint16>(value);
    }
    target.address = parts[0];
    target.port = port;
    return target;
}

void BroadcastTrace(const QByteArray& text) {
    const TraceTarget target = CurrentTraceTarget();
    platform::net::UdpSocket socket;
    if (!socket.open())
        return;
    socket.setBroadcast(true); // lets a broadcast target through; harmless for others
    socket.sendTo(text.constData(), static_cast<std::size_t>(text.size()), target.address, target.port);
}

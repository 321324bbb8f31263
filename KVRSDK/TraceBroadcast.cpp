#include "KVRSDK/TraceBroadcast.h"

#include <QStringList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace {

bool parseIpv4(const QString& text, in_addr* address) {
    return inet_pton(AF_INET, text.toLatin1().constData(), address) == 1;
}

} // namespace

TraceTarget CurrentTraceTarget() {
    TraceTarget target;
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
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(target.port);
    if (!parseIpv4(target.address, &to.sin_addr))
        return;
    const int socketFd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socketFd < 0)
        return;
    const int enable = 1; // lets a broadcast target through; harmless for others
    ::setsockopt(socketFd, SOL_SOCKET, SO_BROADCAST, &enable, sizeof enable);
    ::sendto(socketFd, text.constData(), static_cast<size_t>(text.size()), 0,
             reinterpret_cast<sockaddr*>(&to), sizeof to);
    ::close(socketFd);
}

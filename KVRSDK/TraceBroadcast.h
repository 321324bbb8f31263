// The SDK's network trace: a text sent as one UDP datagram, for a developer's
// listener on port 2003. It goes to this machine (127.0.0.1) unless the user
// names another target in the environment variable KVR_TRACE_TARGET, as
// "address" or "address:port" (an IPv4 address; 255.255.255.255 broadcasts
// to the local network as the original trace did).
#pragma once

#include <QByteArray>
#include <QString>

inline constexpr quint16 kTracePort = 2003;
inline constexpr const char* kTraceTargetVariable = "KVR_TRACE_TARGET";

struct TraceTarget {
    QString address = QStringLiteral("127.0.0.1");
    quint16 port = kTracePort;
};

// The target the next trace goes to: the user's setting when it is a valid
// IPv4 address (and port), else 127.0.0.1:2003.
TraceTarget CurrentTraceTarget();

// Sends the bytes of the text, without a terminating zero, as one datagram.
// Nothing is reported; when no socket can be made nothing is sent.
void BroadcastTrace(const QByteArray& text);

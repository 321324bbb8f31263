// The checks on the relay's listening address and on its client: the relay
// listens on loopback only and serves only a client of the same user on
// this machine.
#pragma once

#include "platform/net/TcpSocket.h"

#include <QString>
#include <cstdint>

// True for a dotted address in 127.0.0.0/8.
bool IsLoopbackAddress(const QString& address);
// True when the client comes from 127.0.0.0/8 and its socket, as the
// kernel's TCP table shows it, belongs to this process's user.
bool IsSameUserLoopbackPeer(const platform::net::TcpSocket& client, std::uint16_t listeningPort);

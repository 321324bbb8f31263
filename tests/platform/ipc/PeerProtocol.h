// What the ipc tests and their peer program agree on: the message names
// (each side registers them in its own order) and the peer's modes.
#pragma once

#include <QString>

namespace kvrtest::ipc {

// The peer tells the test its window: wParam is the peer's handle.
inline const QString kHello = QStringLiteral("KVRIpcTest.Hello");
// Answers wParam + lParam.
inline const QString kEcho = QStringLiteral("KVRIpcTest.Echo");
// Answers the peer's own id of kEcho.
inline const QString kEchoId = QStringLiteral("KVRIpcTest.EchoId");
// Answers the pid that sent the message.
inline const QString kSender = QStringLiteral("KVRIpcTest.Sender");
// The peer sends kPing(wParam) to the test's window and answers its answer + 1.
inline const QString kNested = QStringLiteral("KVRIpcTest.Nested");
inline const QString kPing = QStringLiteral("KVRIpcTest.Ping");
// The peer's handler sleeps wParam milliseconds, then answers 1.
inline const QString kHang = QStringLiteral("KVRIpcTest.Hang");
// Ends the peer.
inline const QString kQuit = QStringLiteral("KVRIpcTest.Quit");

// peer serve <test handle>: exports a window, says hello and serves.
// peer send <test handle>: sends kEcho(20, 22) once; the exit code is the answer.
// peer send-as-nobody <test handle>: the same from the user nobody (as root).
// peer send-named <handle> <name> <wParam> <lParam>: sends that registered message
//   once to any window; the exit code is the answer's low byte.
// peer sections <prefix> <count> <file>: creates <count> numbered sections at
//   once, writes their numbers to <file>, one a line, and holds them a moment.
} // namespace kvrtest::ipc

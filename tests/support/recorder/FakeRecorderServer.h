// A fake recorder on a loopback TCP port: it accepts one connection, waits
// for the start command of its device kind, then sends its stream, as fast
// as the reader takes it or paced in real time, and may close the
// connection early (otherwise it stays open after the stream, keeping what
// the host sends). The server runs on a thread of its own until destroyed.
#pragma once

#include "platform/net/TcpListener.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace kvrtest {

// The bytes a host sends to start a recorder of the kind.
std::vector<std::uint8_t> StartCommandFor(int kind);

struct FakeRecorderOptions {
    int kind = 14;
    std::vector<std::uint8_t> stream; // the bytes sent after the start command
    std::size_t sendSize = 1024;      // bytes per send
    // Bytes of the sends in turn, in place of sendSize: splits the stream at
    // chosen bytes.
    std::vector<std::size_t> sendSizes;
    // Time between sends; zero sends as fast as the reader takes them.
    std::chrono::milliseconds sendInterval{0};
    std::size_t closeAfter = SIZE_MAX; // close the connection after this many stream bytes
};

// The interval between sends of `sendSize` bytes that paces a stream of the
// framing at 1000 samples a second.
std::chrono::milliseconds RealTimeInterval(int kind, int mode, std::size_t sendSize);

class FakeRecorderServer {
public:
    explicit FakeRecorderServer(FakeRecorderOptions options);
    ~FakeRecorderServer();
    FakeRecorderServer(const FakeRecorderServer&) = delete;
    FakeRecorderServer& operator=(const FakeRecorderServer&) = delete;

    // Listens on 127.0.0.1 on a free port and starts serving; false when no
    // port could be opened.
    bool Start();
    std::uint16_t port() const { return m_port; }

    bool startCommandSeen() const { return m_started; }
    // Stream bytes sent so far.
    std::size_t bytesSent() const { return m_sent; }
    // Everything the host sent, start command included.
    std::vector<std::uint8_t> received() const;

private:
    void Serve();

    FakeRecorderOptions m_options;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_started{false};
    std::atomic<std::size_t> m_sent{0};
    mutable std::mutex m_lock;
    std::vector<std::uint8_t> m_received;
    platform::net::TcpListener m_listener;
    std::thread m_thread;
};

} // namespace kvrtest

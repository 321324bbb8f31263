/*
 * Serves one TCP client on a thread of its own, from accept through start command and stream to
 * close or idle. Start() opens the port and launches Serve(), and the destructor stops and joins
 * it. The socket calls are given a short timeout so that the loops can look at the stop flag.
 * Progress is shared through atomics, and the received bytes through a mutex.
 */
#include "tests/support/recorder/FakeRecorderServer.h"

#include "tests/support/recorder/RecorderEncoder.h"

#include <algorithm>

namespace kvrtest {

namespace {

constexpr int kPollMs = 50;

bool Contains(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& part) {
    return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

} // namespace

std::vector<std::uint8_t> StartCommandFor(int kind) {
    if (kind == 74) {
        const char text[] = "wbafs1\rwbaom1\r";
        // The 14 characters leave out the terminating zero, which is not part of the command.
        return std::vector<std::uint8_t>(text, text + 14);
    }
    return {0xB1, 0x02, 0x01, 0x32, 0x1A};
}

std::chrono::milliseconds RealTimeInterval(int kind, int mode, std::size_t sendSize) {
    // No samples means no framing to pace, and returning early also avoids the division below.
    const Framing framing = FramingOf(kind, mode);
    const int samples = SamplesPerPacket(framing);
    if (samples == 0)
        return std::chrono::milliseconds(0);
    // A packet of `samples` samples lasts `samples` milliseconds.
    return std::chrono::milliseconds(sendSize * samples / PacketBytes(framing));
}

FakeRecorderServer::FakeRecorderServer(FakeRecorderOptions options) : m_options(std::move(options)) {}

// The thread uses the members, so it must end before they are destroyed. It is not joinable if
// Start() failed or was not called.
FakeRecorderServer::~FakeRecorderServer() {
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

// Port 0 lets the system choose. The port is stored before the thread starts. Call this once:
// assigning to a thread that is still joinable terminates the program.
bool FakeRecorderServer::Start() {
    if (!m_listener.listen(QStringLiteral("127.0.0.1"), 0))
        return false;
    m_port = m_listener.port();
    m_thread = std::thread([this] { Serve(); });
    return true;
}

std::vector<std::uint8_t> FakeRecorderServer::received() const {
    std::lock_guard lock(m_lock);
    return m_received;
}

void FakeRecorderServer::Serve() {
    std::optional<platform::net::TcpSocket> client;
    while (!m_stop && !client)
        client = m_listener.accept(kPollMs);
    if (!client)
        return;
    const std::vector<std::uint8_t> start = StartCommandFor(m_options.kind);
    std::uint8_t buffer[256];
    while (!m_stop && !m_started) {
        const platform::net::IoResult r = client->receive(buffer, sizeof buffer, kPollMs);
        if (r.status == platform::net::IoResult::Closed || r.status == platform::net::IoResult::Error)
            return;
        std::lock_guard lock(m_lock);
        m_received.insert(m_received.end(), buffer, buffer + r.bytes);
        // The search covers all bytes so far, so a command split over several receives is found.
        m_started = Contains(m_received, start);
    }
    const std::vector<std::uint8_t>& stream = m_options.stream;
    const std::size_t end = std::min(stream.size(), m_options.closeAfter);
    // Send times are counted from this point rather than from the end of the previous send, so a
    // late send shortens the next wait and delays do not add up.
    auto due = std::chrono::steady_clock::now();
    for (std::size_t at = 0, send = 0; at < end && !m_stop; ++send) {
        const std::vector<std::size_t>& sizes = m_options.sendSizes;
        const std::size_t wanted = sizes.empty() ? m_options.sendSize : sizes[send % sizes.size()];
        // At least one byte is asked for, so a size of 0 cannot stall the loop, and the last send
        // is cut to what remains.
        const std::size_t size = std::min(std::max<std::size_t>(wanted, 1), end - at);
        const platform::net::IoResult r = client->send(stream.data() + at, size, kPollMs);
        // Advances by the bytes really sent; after a partial send the rest goes out in the next
        // turn, with that turn's size.
        at += r.bytes;
        m_sent = at;
        if (r.status == platform::net::IoResult::Closed || r.status == platform::net::IoResult::Error)
            return;
        if (m_options.sendInterval.count() > 0) {
            due += m_options.sendInterval;
            std::this_thread::sleep_until(due);
        }
    }
    // A closeAfter equal to the stream size does not close; the connection then stays open as
    // after a full stream.
    if (m_options.closeAfter < stream.size()) {
        client->close();
        return;
    }
    // Like a recorder, the connection stays open; keep-alives are kept.
    while (!m_stop) {
        const platform::net::IoResult r = client->receive(buffer, sizeof buffer, kPollMs);
        if (r.status == platform::net::IoResult::Closed || r.status == platform::net::IoResult::Error)
            return;
        std::lock_guard lock(m_lock);
        m_received.insert(m_received.end(), buffer, buffer + r.bytes);
    }
}

} // namespace kvrtest

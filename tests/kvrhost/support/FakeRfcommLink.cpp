/*
 * Plays both ends of a Bluetooth link in one process. Connect makes a socket pair, gives one end
 * to the device's link and stores the other in the shared recorder, where the test's Send, Receive
 * and DropLink use it. Faults set on the recorder take effect inside the link's calls. Two mutexes
 * keep the socket end apart from the logs, so reading a log never waits for socket traffic.
 */
#include "tests/kvrhost/support/FakeRfcommLink.h"

#include <QElapsedTimer>
#include <chrono>
#include <sys/socket.h>
#include <thread>

namespace kvrtest {

bool FakeBluetoothRecorder::Send(const std::vector<std::uint8_t>& bytes) {
    std::lock_guard lock(m_endMutex);
    return m_end.isOpen() && m_end.send(bytes.data(), bytes.size(), 5000).ok();
}

// Polls without blocking until count bytes are in or the time is up, and returns what came,
// perhaps fewer. A timeout of 0 still tries once.
std::vector<std::uint8_t> FakeBluetoothRecorder::Receive(std::size_t count, int timeoutMs) {
    std::vector<std::uint8_t> got(count);
    std::size_t have = 0;
    QElapsedTimer clock;
    clock.start();
    do {
        platform::net::IoResult r;
        {
            // Locked for one try only, so DropLink or a new Connect can get in between tries.
            std::lock_guard lock(m_endMutex);
            r = m_end.receive(got.data() + have, count - have, 0);
        }
        if (r.ok())
            have += r.bytes;
        else if (have < count)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (have < count && clock.elapsed() < timeoutMs);
    got.resize(have);
    return got;
}

void FakeBluetoothRecorder::DropLink() {
    std::lock_guard lock(m_endMutex);
    m_end.close();
}

std::vector<std::uint64_t> FakeBluetoothRecorder::Addresses() const {
    std::lock_guard lock(m_mutex);
    return m_addresses;
}

std::vector<std::size_t> FakeBluetoothRecorder::ChunksReceived() const {
    std::lock_guard lock(m_mutex);
    return m_chunks;
}

void FakeBluetoothRecorder::ClearChunks() {
    std::lock_guard lock(m_mutex);
    m_chunks.clear();
}

bool FakeRfcommLink::Connect(std::uint64_t address, const std::function<bool()>& stopRequested) {
    Close();
    {
        // Logged before anything can fail, so refused and hanging attempts are recorded too.
        std::lock_guard lock(m_recorder->m_mutex);
        m_recorder->m_addresses.push_back(address);
    }
    ++m_recorder->m_connects;
    while (m_recorder->hangConnects) {
        if (stopRequested())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Tested before connectsToFail, so a connect to address 0 uses up none of the planned
    // failures.
    if (address == 0)
        return false;
    if (m_recorder->connectsToFail > 0) {
        --m_recorder->connectsToFail;
        return false;
    }
    int ends[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    Adopt(platform::net::SocketHandle(ends[0]));
    std::lock_guard lock(m_recorder->m_endMutex);
    m_recorder->m_end = platform::net::TcpSocket(platform::net::SocketHandle(ends[1]));
    return true;
}

platform::net::IoResult FakeRfcommLink::Receive(void* buffer, std::size_t size) {
    // Taking the value and setting 0 in one step makes a stall hit one receive only.
    if (const int stall = m_recorder->stallMs.exchange(0))
        std::this_thread::sleep_for(std::chrono::milliseconds(stall));
    const platform::net::IoResult result = StreamSocketLink::Receive(buffer, size);
    if (result.ok()) {
        std::lock_guard lock(m_recorder->m_mutex);
        m_recorder->m_chunks.push_back(result.bytes);
    }
    return result;
}

bool FakeRfcommLink::Send(const void* bytes, std::size_t count) {
    // A planned failure writes nothing to the socket, so the recorder's end sees no part of it.
    if (m_recorder->sendsToFail > 0) {
        --m_recorder->sendsToFail;
        return false;
    }
    return StreamSocketLink::Send(bytes, count);
}

} // namespace kvrtest

// A Bluetooth recorder for the host's tests: the link the device talks to
// connects to a socket pair whose other end the test holds as the recorder.
// No device answers at address 0. The test makes connects fail or hang,
// sends fail, a receive stall, drops the link, and reads the addresses
// asked for and the sizes of the chunks the device received.
#pragma once

#include "platform/devices/StreamSocketLink.h"
#include "platform/net/TcpSocket.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace kvrtest {

class FakeBluetoothRecorder {
public:
    std::atomic<int> connectsToFail{0};
    std::atomic<bool> hangConnects{false}; // a connect waits until the stop
    std::atomic<int> sendsToFail{0};
    std::atomic<int> stallMs{0}; // the device's next receive takes this long

    // Sends bytes to the device as one write; false when no link is up.
    bool Send(const std::vector<std::uint8_t>& bytes);
    // What the device sent, up to `count` bytes within the timeout.
    std::vector<std::uint8_t> Receive(std::size_t count, int timeoutMs);
    // Ends the link from the recorder's side.
    void DropLink();

    int Connects() const { return m_connects; }
    std::vector<std::uint64_t> Addresses() const;
    std::vector<std::size_t> ChunksReceived() const;
    void ClearChunks();

private:
    friend class FakeRfcommLink;
    std::mutex m_endMutex; // the recorder's end, used by the test
    platform::net::TcpSocket m_end;
    mutable std::mutex m_mutex; // the logs, written by the device's link
    std::atomic<int> m_connects{0};
    std::vector<std::uint64_t> m_addresses;
    std::vector<std::size_t> m_chunks;
};

class FakeRfcommLink : public platform::devices::StreamSocketLink {
public:
    explicit FakeRfcommLink(std::shared_ptr<FakeBluetoothRecorder> recorder)
        : m_recorder(std::move(recorder)) {}

    bool Connect(std::uint64_t address, const std::function<bool()>& stopRequested) override;
    platform::net::IoResult Receive(void* buffer, std::size_t size) override;
    bool Send(const void* bytes, std::size_t count) override;

private:
    std::shared_ptr<FakeBluetoothRecorder> m_recorder;
};

} // namespace kvrtest

/*
 * Runs a device host against the test manager and gives its tests the helpers to talk to it.
 * RelayHostTest::run blocks in RunHost on the calling thread, while the READY notice starts a
 * second thread that connects the client and plays the scenario. The helpers poll or receive with
 * time limits, so a stuck relay fails a test instead of hanging it.
 */
#include "tests/kvrhost/RelayHostTest.h"

#include "kvrhost/HostState.h"
#include "platform/ipc/SharedSection.h"

#include <QElapsedTimer>
#include <cstring>
#include <random>
#include <thread>

namespace kvrtest {

Bytes BytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

bool WaitFor(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 20000)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

Bytes ReceiveBytes(platform::net::TcpSocket& client, std::size_t count) {
    Bytes got(count);
    std::size_t have = 0;
    QElapsedTimer clock;
    clock.start();
    while (have < count && clock.elapsed() < 20000) {
        // Slices of 100 ms let the loop check its overall limit; a slice that times out is no
        // reason to stop, but a closed or failed connection is.
        const platform::net::IoResult r = client.receive(got.data() + have, count - have, 100);
        if (r.status == platform::net::IoResult::Closed || r.status == platform::net::IoResult::Error)
            break;
        have += r.bytes;
    }
    got.resize(have);
    return got;
}

bool NothingMoreArrives(platform::net::TcpSocket& client) {
    std::uint8_t byte = 0;
    // Only a timeout counts as silence: a closed connection gives false, as a received byte does.
    return client.receive(&byte, 1, 200).status == platform::net::IoResult::Timeout;
}

void RequestName(HWND host, const std::u16string& name) {
    std::uint32_t number = 0;
    auto section =
        platform::ipc::SharedSection::CreateNumbered(NoticeSectionPrefix(), kSetNameRequestSize, &number);
    // The name is copied without a terminator and must fit into kSetNameRequestSize bytes. The
    // section lives until this function returns, and SendMessage waits for the window to handle
    // the request, so it is still there when the host reads it.
    std::memcpy(section.Data(), name.data(), name.size() * 2);
    SendMessage(host, GetHostMessages().setName, 0, number);
}

HostRunResult RelayHostTest::run(const Scenario& scenario, bool connectFirst) {
    std::thread scenarioThread;
    manager.afterNotice([&](const Notice& n) {
        if (n.message != messages.ready)
            return;
        const auto host = reinterpret_cast<HWND>(n.wParam);
        const auto port = static_cast<std::uint16_t>(TextOf(n, 160, 6).toUInt());
        scenarioThread = std::thread([&, host, port] {
            // Set before connecting, since connectAndWaitUntilRelaying reads the port from this
            // member.
            listeningPort = port;
            if (connectFirst)
                connectAndWaitUntilRelaying(client);
            scenario(host, client);
        });
    });
    HostCommandLine line = ParseHostCommandLine(
        {QString::number(reinterpret_cast<std::uintptr_t>(manager.handle())), deviceId()});
    const HostRunResult result = RunHost(line, [this](const HostCommandLine& l) { return makeDevice(l); });
    // Set before the join, so that a scenario still running can see that the host has returned.
    runEnded = true;
    if (scenarioThread.joinable())
        scenarioThread.join();
    return result;
}

void RelayHostTest::connectAndWaitUntilRelaying(platform::net::TcpSocket& c) {
    c.connect(QStringLiteral("127.0.0.1"), listeningPort, 5000);
    c.send("!", 1, 1000);
    EXPECT_TRUE(WaitFor([this] { return relayedOneByte(); }));
}

void RelayHostTest::expectReadyThenClose(std::size_t before, int closeReason) const {
    std::vector<Notice> notices = manager.notices();
    // Needs at least `before` notices to exist, so take that count from the manager earlier in the
    // same test.
    notices.erase(notices.begin(), notices.begin() + static_cast<std::ptrdiff_t>(before));
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices[0].message, messages.ready);
    EXPECT_EQ(notices.size(), closeReason ? 2u : 1u);
    if (closeReason && notices.size() == 2) {
        EXPECT_EQ(notices[1].message, messages.close);
        EXPECT_EQ(ReasonOf(notices[1]), static_cast<std::uint32_t>(closeReason));
    }
}

} // namespace kvrtest

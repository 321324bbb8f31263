// What the relay tests of the device kinds share: byte helpers, waits with
// a bound, a set-name request as the manager sends it, and a host run with
// the test manager whose scenario runs on a thread of its own once READY
// has come, with a client connected and relaying unless told otherwise. The
// scenario ends the run itself (WM_DESTROY) or lets the worker end it.
#pragma once

#include "kvrhost/HostMessages.h"
#include "kvrhost/HostRun.h"
#include "platform/net/TcpSocket.h"
#include "tests/kvrhost/support/HostFakes.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kvrtest {

using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(const std::string& text);
Bytes RandomBytes(std::size_t count, unsigned seed);
// Waits up to 20 s for the condition.
bool WaitFor(const std::function<bool()>& condition);
// Receives exactly `count` bytes, or what came within 20 s.
Bytes ReceiveBytes(platform::net::TcpSocket& client, std::size_t count);
bool NothingMoreArrives(platform::net::TcpSocket& client);
// Sends a set-name request as the manager does.
void RequestName(HWND host, const std::u16string& name);

class RelayHostTest : public ::testing::Test {
protected:
    using Scenario = std::function<void(HWND host, platform::net::TcpSocket& client)>;

    HostRunResult run(const Scenario& scenario, bool connectFirst = true);
    // Connects, then sends one byte and waits until it reached the recorder:
    // the worker has accepted the client and relays.
    void connectAndWaitUntilRelaying(platform::net::TcpSocket& c);
    // The notices since the first `before`: READY, then CLOSE with the
    // reason unless it is 0.
    void expectReadyThenClose(std::size_t before, int closeReason) const;
    std::vector<Notice> of(UINT message) const { return NoticesOf(manager, message); }
    static void end(HWND host) { PostMessage(host, WM_DESTROY); }

    // The device id on the command line, and the device for it.
    virtual QString deviceId() const = 0;
    virtual std::unique_ptr<CDevice> makeDevice(const HostCommandLine& line) = 0;
    // Tells when the one byte sent by connectAndWaitUntilRelaying arrived,
    // and forgets what the recorder logged so far.
    virtual bool relayedOneByte() = 0;

    TempDir folder;
    ScopedEnv runtime{"XDG_RUNTIME_DIR", folder.path().string()};
    TestManager manager;
    const HostMessages& messages = GetHostMessages();
    platform::net::TcpSocket client;
    std::uint16_t listeningPort = 0;
    std::atomic<bool> runEnded{false};
};

} // namespace kvrtest

/*
 * Checks where trace text is sent and what arrives there. One test binds a real UDP socket on the
 * loopback address, names it in the target variable and reads the datagram back. The other puts a
 * table of settings through CurrentTraceTarget and sends nothing. Both hold the variable in a
 * ScopedEnv, which has to be in place before the call under test.
 */
#include "KVRSDK/TraceBroadcast.h"

#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include "platform/net/UdpSocket.h"

#include <optional>
#include <string>

namespace {

// A UDP socket on a free loopback port of its own.
class LoopbackListener {
public:
    // Port 0 lets the system pick a free port, so parallel runs do not collide. If the bind fails,
    // port() gives 0 and the test stops there.
    LoopbackListener() { m_socket.bind(QStringLiteral("127.0.0.1"), 0); }
    quint16 port() const { return m_socket.isOpen() ? m_socket.localPort() : 0; }
    // The next datagram, or nothing after a generous wait.
    std::optional<std::string> receive() {
        char buffer[2048];
        const platform::net::IoResult result = m_socket.receiveFrom(buffer, sizeof buffer, 5000);
        if (!result.ok())
            return std::nullopt;
        // Built from the received length and not as a C string, so a terminating zero in the
        // datagram would stay in the text and fail the comparison.
        return std::string(buffer, result.bytes);
    }

private:
    platform::net::UdpSocket m_socket;
};

TEST(TraceBroadcast, SendsTheTextAsOneDatagramWithoutATerminatingZero) {
    LoopbackListener listener;
    ASSERT_NE(listener.port(), 0);
    kvrtest::ScopedEnv target(kTraceTargetVariable, "127.0.0.1:" + std::to_string(listener.port()));
    BroadcastTrace("MakeRgns.sWorkDir = /opt/quorvane\r\n");
    EXPECT_EQ(listener.receive(), std::optional<std::string>("MakeRgns.sWorkDir = /opt/quorvane\r\n"));
}

TEST(TraceBroadcast, TheTargetIsThisMachineUnlessTheUserNamesAValidOne) {
    const struct {
        std::optional<std::string> setting;
        const char* address;
        quint16 port;
    } cases[] = {
        {std::nullopt, "127.0.0.1", 2003},
        {"", "127.0.0.1", 2003},
        {"192.168.1.255", "192.168.1.255", 2003},
        {" 10.0.0.7:4000 ", "10.0.0.7", 4000},
        {"255.255.255.255:2003", "255.255.255.255", 2003},
        {"example.org", "127.0.0.1", 2003},
        {"10.0.0.7:70000", "127.0.0.1", 2003},
        {"10.0.0.7:0", "127.0.0.1", 2003},
        {"10.0.0.7:port", "127.0.0.1", 2003},
        {"1.2.3.4:5:6", "127.0.0.1", 2003},
    };
    for (const auto& c : cases) {
        kvrtest::ScopedEnv setting(kTraceTargetVariable, c.setting);
        const TraceTarget target = CurrentTraceTarget();
        EXPECT_EQ(target.address.toStdString(), c.address) << c.setting.value_or("<unset>");
        EXPECT_EQ(target.port, c.port) << c.setting.value_or("<unset>");
    }
}

} // namespace

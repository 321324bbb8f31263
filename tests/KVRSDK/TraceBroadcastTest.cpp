#include "KVRSDK/TraceBroadcast.h"

#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A UDP socket on a free loopback port of its own.
class LoopbackListener {
public:
    LoopbackListener() {
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~LoopbackListener() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    quint16 port() const { return m_port; }
    // The next datagram, or nothing after a generous wait.
    std::optional<std::string> receive() const {
        pollfd wait{m_fd, POLLIN, 0};
        if (::poll(&wait, 1, 5000) != 1)
            return std::nullopt;
        char buffer[2048];
        const ssize_t size = ::recv(m_fd, buffer, sizeof buffer, 0);
        return size < 0 ? std::nullopt
                        : std::optional<std::string>(std::string(buffer, static_cast<size_t>(size)));
    }

private:
    int m_fd = -1;
    quint16 m_port = 0;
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

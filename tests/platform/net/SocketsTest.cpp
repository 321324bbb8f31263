/*
 * Tests the TCP and UDP socket classes over the loopback address, with real connections inside one
 * process. The TCP tests share a fixture that listens on a free port and, through connectPair(),
 * gives a connected client and server. The checks look mostly at the IoResult status, which keeps
 * success, timeout, closing by the peer and errors apart.
 */
#include "platform/net/TcpListener.h"
#include "platform/net/TcpSocket.h"
#include "platform/net/UdpSocket.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace platform::net;

namespace {

constexpr int kPatience = 5000; // generous, for loaded machines; no test waits for it to pass

class Tcp : public ::testing::Test {
protected:
    // Port 0 lets the system choose a free port, so parallel runs do not collide; connectPair()
    // asks the listener for the number.
    void SetUp() override { ASSERT_TRUE(listener.listen("127.0.0.1", 0)); }

    // Connects a client and accepts its server side.
    void connectPair() {
        // The system completes the connection from the listening queue, so connect() can return
        // before accept() is called and one thread is enough.
        ASSERT_TRUE(client.connect("127.0.0.1", listener.port(), kPatience).ok());
        std::optional<TcpSocket> accepted = listener.accept(kPatience);
        ASSERT_TRUE(accepted.has_value());
        server = std::move(*accepted);
    }

    TcpListener listener;
    TcpSocket client;
    TcpSocket server;
};

TEST_F(Tcp, CarriesBytesBothWays) {
    connectPair();
    EXPECT_EQ(server.peerAddress(), "127.0.0.1");
    EXPECT_TRUE(client.setNoDelay(true));
    // The length has to be given: five letters and three bytes make 8, while a plain literal would
    // end at the zero byte after 6.
    const std::string command("START\x01\x00\xff", 8); // with its zero byte
    EXPECT_TRUE(client.send(command.data(), command.size(), kPatience).ok());
    char buffer[4096];
    const IoResult got = server.receive(buffer, sizeof buffer, kPatience);
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(std::string(buffer, got.bytes), command);

    EXPECT_TRUE(server.send("ok", 2, kPatience).ok());
    const IoResult back = client.receive(buffer, sizeof buffer, kPatience);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(std::string(buffer, back.bytes), "ok");
}

TEST_F(Tcp, SendsALargeBlockWhole) {
    connectPair();
    // 4 << 20 is 4194304 bytes. A block of this size may not fit into the socket buffers, so the
    // reader has to run beside send(), which could otherwise wait for room until its timeout.
    const std::vector<char> block(4 << 20, 'x');
    std::size_t received = 0;
    std::thread reader([&] {
        std::vector<char> buffer(65536);
        while (received < block.size()) {
            const IoResult got = server.receive(buffer.data(), buffer.size(), kPatience);
            // Leaving the loop on failure lets the join return; the missing bytes then show in the
            // last check.
            if (!got.ok())
                break;
            received += got.bytes;
        }
    });
    const IoResult sent = client.send(block.data(), block.size(), kPatience);
    // `received` is written by the reader, so it may be read only after this join.
    reader.join();
    EXPECT_TRUE(sent.ok());
    EXPECT_EQ(sent.bytes, block.size());
    EXPECT_EQ(received, block.size());
}

TEST_F(Tcp, ReceiveTimesOutWhenNothingComes) {
    connectPair();
    char byte;
    // A short limit, since here the timeout is the expected result and is waited out in full.
    EXPECT_EQ(client.receive(&byte, 1, 10).status, IoResult::Timeout);
    EXPECT_FALSE(listener.accept(10).has_value());
}

TEST_F(Tcp, AReceiveIntoAFullBufferIsNoEndOfTheConnection) {
    connectPair();
    EXPECT_TRUE(client.send("x", 1, kPatience).ok());
    char byte = 0;
    // A receive of length 0 returns 0 from the system, the same value as the end of a stream. It
    // must be reported as Ok, and the waiting byte must still be there for the next call.
    const IoResult none = server.receive(&byte, 0, kPatience);
    EXPECT_EQ(none.status, IoResult::Ok);
    EXPECT_EQ(none.bytes, 0u);
    const IoResult got = server.receive(&byte, 1, kPatience);
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(byte, 'x');
}

TEST_F(Tcp, ACleanCloseIsSeenByThePeer) {
    connectPair();
    client.close();
    EXPECT_FALSE(client.isOpen());
    char byte;
    EXPECT_EQ(server.receive(&byte, 1, kPatience).status, IoResult::Closed);
    EXPECT_EQ(client.receive(&byte, 1, 10).status, IoResult::Error) << "a closed socket refuses work";
}

TEST_F(Tcp, SendingToAPeerThatIsGoneReportsItWithoutASignal) {
    connectPair();
    server.close();
    IoResult result;
    // The first sends can still succeed, because the system learns that the peer is gone only from
    // its reply. By default a later send would raise SIGPIPE and end the test program.
    for (int i = 0; i < 100 && result.status != IoResult::Closed; ++i)
        result = client.send("x", 1, kPatience);
    EXPECT_EQ(result.status, IoResult::Closed);
}

TEST(TcpConnect, FailsForAClosedPort) {
    TcpListener probe;
    ASSERT_TRUE(probe.listen("127.0.0.1", 0));
    const std::uint16_t freePort = probe.port();
    // Listening and closing again yields a port number that was just free, so the connection is
    // refused instead of reaching another program.
    probe.close();
    TcpSocket socket;
    EXPECT_EQ(socket.connect("127.0.0.1", freePort, kPatience).status, IoResult::Error);
    EXPECT_FALSE(socket.isOpen());
}

TEST(Udp, CarriesDatagramsAndNamesTheSender) {
    UdpSocket receiver;
    ASSERT_TRUE(receiver.bind("127.0.0.1", 0));
    UdpSocket sender;
    // Binding the sender gives it a known port to compare with the one reported by receiveFrom().
    ASSERT_TRUE(sender.bind("127.0.0.1", 0));
    ASSERT_TRUE(sender.sendTo("trace line", 10, "127.0.0.1", receiver.localPort()).ok());

    char buffer[100];
    QString from;
    std::uint16_t fromPort = 0;
    const IoResult got = receiver.receiveFrom(buffer, sizeof buffer, kPatience, &from, &fromPort);
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(std::string(buffer, got.bytes), "trace line");
    EXPECT_EQ(from, "127.0.0.1");
    EXPECT_EQ(fromPort, sender.localPort());
    // The only datagram has been taken, so the second receive finds nothing.
    EXPECT_EQ(receiver.receiveFrom(buffer, sizeof buffer, 10).status, IoResult::Timeout);
}

TEST(Udp, BroadcastCanBeSwitchedOnAndAnEmptyTargetFails) {
    UdpSocket socket;
    ASSERT_TRUE(socket.open());
    // Only the switch itself is tested; no datagram goes to a broadcast address.
    EXPECT_TRUE(socket.setBroadcast(true));
    EXPECT_EQ(socket.sendTo("x", 1, "", 2003).status, IoResult::Error);
}

} // namespace

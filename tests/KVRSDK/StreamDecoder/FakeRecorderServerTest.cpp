// The fake recorder over loopback TCP: it waits for the start command of
// its kind, streams, and closes early when told.
#include "tests/support/recorder/FakeRecorderServer.h"
#include "KVRSDK/KVRProcessor.h"
#include "platform/net/TcpSocket.h"
#include "tests/KVRSDK/StreamDecoder/StreamTestSupport.h"
#include "tests/support/recorder/RecorderEncoder.h"
#include "tests/support/recorder/RecorderSignals.h"

#include <gtest/gtest.h>

#include <thread>

namespace kvrtest {
namespace {

using platform::net::IoResult;
using platform::net::TcpSocket;

// Reads until the peer closes or `wanted` samples were decoded.
std::vector<std::uint16_t> ReadSamples(TcpSocket& socket, CKVRProcessor& decoder, std::size_t wanted) {
    std::vector<std::uint16_t> all;
    std::vector<std::uint16_t> block;
    std::uint8_t buffer[4096];
    // Whole blocks are appended, so the result can be longer than wanted.
    while (all.size() < wanted) {
        const IoResult r = socket.receive(buffer, sizeof buffer, 5000);
        // A timeout ends the loop just as a closed connection does. The caller then gets the
        // samples read so far and sees the failure as a mismatch.
        if (!r.ok())
            break;
        // One receive may end in the middle of a packet, so the same decoder has to be used for
        // the whole connection. block must hold only the samples of this call, or they would be
        // added twice.
        decoder.Decode(buffer, static_cast<std::uint32_t>(r.bytes), block);
        all.insert(all.end(), block.begin(), block.end());
    }
    return all;
}

// The pair goes to both the encoder and the decoder, which have to agree for the samples to come
// back unchanged.
struct ServerCase {
    int kind;
    int mode;
};

class FakeRecorderStreams : public testing::TestWithParam<ServerCase> {};

TEST_P(FakeRecorderStreams, AfterTheStartCommandOnly) {
    const ServerCase c = GetParam();
    const std::vector<std::uint16_t> ecg = RecorderEcg(2.2, 4);
    FakeRecorderOptions options;
    options.kind = c.kind;
    options.stream = RecorderEncoder(c.kind, c.mode).Encode(ecg);
    // The stream is cut every 333 bytes whatever the framing, so the decoder has to join packets
    // across pieces.
    options.sendSize = 333;
    FakeRecorderServer server(options);
    ASSERT_TRUE(server.Start());

    TcpSocket socket;
    ASSERT_TRUE(socket.connect(QStringLiteral("127.0.0.1"), server.port(), 2000).ok());
    std::uint8_t byte = 0;
    // This wait is meant to run out: 200 ms of silence show that connecting alone doesn't start
    // the stream.
    EXPECT_EQ(socket.receive(&byte, 1, 200).status, IoResult::Timeout); // nothing before the start
    const std::vector<std::uint8_t> start = StartCommandFor(c.kind);
    const std::size_t half = start.size() / 2; // the command may come in pieces
    ASSERT_TRUE(socket.send(start.data(), half, 1000).ok());
    // Gives the server time to take in the first half, so the check below really sees an
    // incomplete command.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(server.startCommandSeen());
    ASSERT_TRUE(socket.send(start.data() + half, start.size() - half, 1000).ok());

    CKVRProcessor decoder(c.kind, c.mode, BuiltInRecorderKeys());
    EXPECT_EQ(ReadSamples(socket, decoder, ecg.size()), ecg);
    EXPECT_TRUE(server.startCommandSeen());
}

INSTANTIATE_TEST_SUITE_P(Framings, FakeRecorderStreams,
                         testing::Values(ServerCase{14, 0}, ServerCase{74, 1}, ServerCase{75, 1},
                                         ServerCase{1, 3}));

TEST(FakeRecorderServer, SplitsTheStreamWhereTold) {
    const std::vector<std::uint16_t> ecg = RecorderEcg(1.1, 6);
    FakeRecorderOptions options;
    options.kind = 74;
    options.stream = RecorderEncoder(74, 3).Encode(ecg);
    // The first two pieces make 64 bytes together, the third is 64 by itself, and the 65 moves the
    // later cuts by one byte. TCP may still merge pieces, so only the decoded samples are
    // compared.
    options.sendSizes = {1, 63, 64, 65, 7, 2};
    options.sendInterval = std::chrono::milliseconds(1);
    FakeRecorderServer server(options);
    ASSERT_TRUE(server.Start());
    TcpSocket socket;
    ASSERT_TRUE(socket.connect(QStringLiteral("127.0.0.1"), server.port(), 2000).ok());
    const std::vector<std::uint8_t> start = StartCommandFor(74);
    ASSERT_TRUE(socket.send(start.data(), start.size(), 1000).ok());
    CKVRProcessor decoder(74, 3, BuiltInRecorderKeys());
    EXPECT_EQ(ReadSamples(socket, decoder, ecg.size()), ecg);
}

TEST(FakeRecorderServer, StartCommandsOfTheKinds) {
    EXPECT_EQ(StartCommandFor(14), (std::vector<std::uint8_t>{0xB1, 0x02, 0x01, 0x32, 0x1A}));
    const std::vector<std::uint8_t> wba = StartCommandFor(74);
    // This kind is started by two text commands, each closed by a carriage return, sent as one
    // block.
    EXPECT_EQ(std::string(wba.begin(), wba.end()), "wbafs1\rwbaom1\r");
}

TEST(FakeRecorderServer, ClosesTheConnectionWhenScripted) {
    FakeRecorderOptions options;
    options.kind = 14;
    options.stream = RecorderEncoder(14, 3).Encode(RecorderEcg(1, 2));
    // Counted in bytes of the stream. With packets of 64 bytes, 15 of them make 960, so the
    // connection closes 40 bytes into the next one.
    options.closeAfter = 1000;
    FakeRecorderServer server(options);
    ASSERT_TRUE(server.Start());
    TcpSocket socket;
    ASSERT_TRUE(socket.connect(QStringLiteral("127.0.0.1"), server.port(), 2000).ok());
    const std::vector<std::uint8_t> start = StartCommandFor(14);
    ASSERT_TRUE(socket.send(start.data(), start.size(), 1000).ok());
    std::size_t received = 0;
    std::uint8_t buffer[4096];
    IoResult r;
    // Raw bytes are counted without a decoder, since the cut packet at the end would not show up
    // in samples. The status that ends the loop is kept for the check below, which tells a close
    // from a mere timeout.
    while ((r = socket.receive(buffer, sizeof buffer, 5000)).ok())
        received += r.bytes;
    EXPECT_EQ(r.status, IoResult::Closed);
    EXPECT_EQ(received, 1000u);
}

TEST(FakeRecorderServer, PacesInRealTimeAndKeepsWhatTheHostSends) {
    // 640 bytes are ten packets of 64, and 10 * 22 = 220 samples last 220 ms, so one sample stands
    // for one millisecond.
    EXPECT_EQ(RealTimeInterval(14, 3, 640), std::chrono::milliseconds(220)); // ten packets of 22 samples
    EXPECT_EQ(RealTimeInterval(14, 0, 150), std::chrono::milliseconds(40));
    FakeRecorderOptions options;
    options.kind = 14;
    options.stream = RecorderEncoder(14, 0).Encode(RecorderEcg(0.2, 2));
    options.sendSize = 150;
    // The interval must be computed for the same kind, mode and piece size as the stream, or the
    // pace is no longer real time. At 40 ms for each 150 bytes, 200 samples take five pieces.
    options.sendInterval = RealTimeInterval(14, 0, 150);
    FakeRecorderServer server(options);
    ASSERT_TRUE(server.Start());
    TcpSocket socket;
    ASSERT_TRUE(socket.connect(QStringLiteral("127.0.0.1"), server.port(), 2000).ok());
    const std::vector<std::uint8_t> start = StartCommandFor(14);
    ASSERT_TRUE(socket.send(start.data(), start.size(), 1000).ok());
    CKVRProcessor decoder(14, 0, BuiltInRecorderKeys());
    EXPECT_EQ(ReadSamples(socket, decoder, 200).size(), 200u);
    const std::uint8_t keepAlive[] = {0x1B, 0x04, 0xD3, 0x03, 0x15, 0x15, 0x00};
    ASSERT_TRUE(socket.send(keepAlive, sizeof keepAlive, 1000).ok());
    // The server receives in its own time, so the test looks again every 20 ms for about two
    // seconds at most.
    for (int wait = 0; wait < 100 && server.received().size() < start.size() + sizeof keepAlive; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The start command counts among the received bytes: 5 of it and 7 sent later make 12. An
    // exact match rules out lost bytes as well as extra ones.
    EXPECT_EQ(server.received().size(), start.size() + sizeof keepAlive);
}

} // namespace
} // namespace kvrtest

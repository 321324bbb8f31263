// Mode 3: the HID stream packets, enciphered, numbered 0 to 255, with gaps
// filled by a straight line; and the modes without a decoder.
#include "KVRSDK/KVRProcessor.h"
#include "tests/KVRSDK/StreamDecoder/StreamTestSupport.h"
#include "tests/support/recorder/RecorderEncoder.h"

#include <gtest/gtest.h>

namespace kvrtest {
namespace {

constexpr int kKind = 14;

// A mode 3 packet carries 22 samples, so one level fills exactly one packet and shows in the
// output which packet it came from.
std::vector<std::uint16_t> Level(std::uint16_t value) {
    return std::vector<std::uint16_t>(22, value);
}

void Append(std::vector<std::uint8_t>& to, const std::vector<std::uint8_t>& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

TEST(HidStreamDecoder, AnIdlePacketIsConsumedAndYieldsNothing) {
    RecorderEncoder encoder(kKind, 3);
    std::vector<std::uint8_t> bytes = encoder.IdlePacket();
    CKVRProcessor decoder(kKind, 3, BuiltInRecorderKeys());
    // The old element must be gone after the call: an idle packet counts as input, so the output
    // is cleared although no sample comes out.
    std::vector<std::uint16_t> out = {1};
    EXPECT_EQ(decoder.Decode(bytes.data(), 64, out), 0);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(decoder.PendingByteCount(), 0u);
    // The idle packet did not move the keystream: packet 0 follows.
    Append(bytes, encoder.EncodePacket(Level(1234)));
    // A second decoder reads the idle packet and the data packet in one stream. Had the idle
    // packet used up keystream or a number, the samples would come out wrong or a gap would be
    // filled.
    CKVRProcessor again(kKind, 3, BuiltInRecorderKeys());
    EXPECT_EQ(DecodeInBlocks(again, bytes), Level(1234));
}

TEST(HidStreamDecoder, PacketsFiveSixAndNineFillTwoPacketsWithALine) {
    RecorderEncoder encoder(kKind, 3);
    std::vector<std::uint8_t> bytes;
    // Starting at 5 also covers a decoder that joins a running stream. Nothing may be filled for
    // numbers 0 to 4, since there is no earlier sample to draw a line from.
    encoder.SetNextNumber(5);
    Append(bytes, encoder.EncodePacket(Level(1000)));
    Append(bytes, encoder.EncodePacket(Level(1100)));
    encoder.SetNextNumber(9);
    Append(bytes, encoder.EncodePacket(Level(1540)));

    TraceCapture traces;
    CKVRProcessor decoder(kKind, 3, BuiltInRecorderKeys());
    const std::vector<std::uint16_t> out = DecodeInBlocks(decoder, bytes);
    std::vector<std::uint16_t> expected = Level(1000);
    expected.insert(expected.end(), 22, 1100);
    // Packets 7 and 8 are missing, which is 44 samples. The line rises from 1100 to 1540 in steps
    // of 440 / 44 = 10: it begins with the last real sample, 1100, and ends at 1530, one step
    // before the next packet.
    for (int m = 0; m < 44; ++m)
        expected.push_back(static_cast<std::uint16_t>(1100 + static_cast<int>(440 * m / 44.0)));
    expected.insert(expected.end(), 22, 1540);
    EXPECT_EQ(out, expected);
    // Texts are matched by content, so the count of 1 proves that the gap was reported once and
    // not once per lost packet.
    EXPECT_EQ(traces.count(QStringLiteral("\tRewind decoder with lost blocks, m_dwNextPacketNumber = 7, "
                                          "dwCurrentPacketNumber = 9\r\n")),
              1);
    EXPECT_EQ(traces.count(QStringLiteral("\t2 Lost Packet, WaitPackNum = 7, CurPackNum = 9\r\n")), 1);
    // The first packet, 5, found no number expected: a rewind without lost packets.
    EXPECT_EQ(traces.count(QStringLiteral("m_dwNextPacketNumber = 0, dwCurrentPacketNumber = 5")), 1);
    // Both rewinds are in the trace by now, but the lost-packet line belongs to the gap before 9
    // alone.
    EXPECT_EQ(traces.count(QStringLiteral("Lost Packet")), 1);
}

TEST(HidStreamDecoder, TheNumberWrapsFrom255ToZero) {
    RecorderEncoder encoder(kKind, 3);
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint16_t> expected;
    // 260 packets carry the numbers 0 to 255 and then 0 to 3. The highest level is 259 * 15 =
    // 3885, which still fits 12 bits, so each packet has its own level.
    for (int n = 0; n < 260; ++n) {
        const auto level = Level(static_cast<std::uint16_t>(n * 15));
        Append(bytes, encoder.EncodePacket(level));
        expected.insert(expected.end(), level.begin(), level.end());
    }
    TraceCapture traces;
    CKVRProcessor decoder(kKind, 3, BuiltInRecorderKeys());
    EXPECT_EQ(DecodeInBlocks(decoder, bytes), expected);
    // Silence matters here: packet 0 is what a new decoder expects, and 0 after 255 must not be
    // taken for a rewind.
    EXPECT_EQ(traces.lines().size(), 0);
}

TEST(HidStreamDecoder, ABackwardJumpRepositionsTheKeystreamAndAddsNothing) {
    RecorderEncoder encoder(kKind, 3);
    std::vector<std::uint8_t> bytes;
    Append(bytes, encoder.EncodePacket(Level(10)));
    Append(bytes, encoder.EncodePacket(Level(20)));
    Append(bytes, encoder.EncodePacket(Level(30)));
    // Packet 3 is due, but 1 arrives. The payload is enciphered for position 1, so without moving
    // the keystream back the level 40 would not come out. Unlike mode 0, the jump is not counted
    // as a gap modulo 256.
    encoder.SetNextNumber(1);
    Append(bytes, encoder.EncodePacket(Level(40)));
    TraceCapture traces;
    CKVRProcessor decoder(kKind, 3, BuiltInRecorderKeys());
    std::vector<std::uint16_t> expected;
    for (std::uint16_t v : {10, 20, 30, 40})
        expected.insert(expected.end(), 22, v);
    EXPECT_EQ(DecodeInBlocks(decoder, bytes), expected);
    EXPECT_EQ(traces.count(QStringLiteral("Rewind decoder")), 1);
}

TEST(HidStreamDecoder, ARequestEchoedBackIsNotAPacket) {
    RecorderEncoder encoder(kKind, 3);
    std::vector<std::uint8_t> bytes = encoder.EncodePacket(Level(500));
    // Byte 9 tells a request from an answer, and the rest of the packet stays valid, so this byte
    // alone decides.
    bytes[9] = '#';
    CKVRProcessor decoder(kKind, 3, BuiltInRecorderKeys());
    EXPECT_TRUE(DecodeInBlocks(decoder, bytes).empty());
    // The scan gives up one byte of the 64 and keeps the other 63, because a real packet could
    // still begin among them.
    EXPECT_EQ(decoder.PendingByteCount(), 63u);
}

TEST(HidStreamDecoder, ResetKeepsThePendingBytes) {
    RecorderEncoder encoder(kKind, 3);
    const std::vector<std::uint8_t> bytes = encoder.EncodePacket(Level(777));
    // The decoder starts with another kind and mode on purpose. The first 40 bytes are too few for
    // a 64-byte packet and stay pending; after the reset the remaining 24 complete them under the
    // new framing.
    CKVRProcessor decoder(74, 1, BuiltInRecorderKeys());
    std::vector<std::uint16_t> out;
    decoder.Decode(bytes.data(), 40, out);
    decoder.Reset(kKind, 3);
    EXPECT_EQ(decoder.PendingByteCount(), 40u);
    EXPECT_EQ(decoder.Decode(bytes.data() + 40, 24, out), 22);
    EXPECT_EQ(out, Level(777));
}

// A pair of kind and mode for which the processor has no stream decoder.
struct NoDecoderCase {
    int kind;
    int mode;
};

class NoDecoder : public testing::TestWithParam<NoDecoderCase> {};

// With no decoder the call returns before it touches the output. This differs from a decoder that
// finds no complete packet, which empties it.
TEST_P(NoDecoder, BlocksYieldNothingAndTheOutputStaysAsItWas) {
    // 0x1B starts a frame in mode 0, so a wrong fallback to that framing would show up as a
    // pending byte.
    const std::vector<std::uint8_t> bytes(300, 0x1B);
    CKVRProcessor decoder(GetParam().kind, GetParam().mode, BuiltInRecorderKeys());
    std::vector<std::uint16_t> out = {1, 2, 3};
    EXPECT_EQ(decoder.Decode(bytes.data(), 300, out), 0);
    EXPECT_EQ(out, (std::vector<std::uint16_t>{1, 2, 3}));
    EXPECT_EQ(decoder.PendingByteCount(), 0u);
}

// Modes 2, 4 and -1 have no decoder for the kinds tried. Mode 1 has one for kinds 73, 74 and 75,
// so kinds 14 and 68 yield nothing there.
INSTANTIATE_TEST_SUITE_P(ModesAndKinds, NoDecoder,
                         testing::Values(NoDecoderCase{14, 2}, NoDecoderCase{74, 2}, NoDecoderCase{14, 4},
                                         NoDecoderCase{14, -1}, NoDecoderCase{14, 1}, NoDecoderCase{68, 1}));

TEST(StreamDecoder, ANullDataPointerLeavesTheOutputUntouched) {
    // Kind 74 is used because it has a decoder in mode 1, where kind 14 would pass for the wrong
    // reason.
    for (int mode : {0, 1, 3}) {
        CKVRProcessor decoder(74, mode, BuiltInRecorderKeys());
        std::vector<std::uint16_t> out = {9};
        EXPECT_EQ(decoder.Decode(nullptr, 64, out), 0) << mode;
        EXPECT_EQ(out, std::vector<std::uint16_t>{9}) << mode;
    }
}

} // namespace
} // namespace kvrtest

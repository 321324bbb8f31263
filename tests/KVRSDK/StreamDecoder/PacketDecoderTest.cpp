// Mode 1: the 64-byte packets of kinds 73 and 74 and the 428-byte packets
// of kind 75, unenciphered, numbered, with gaps filled at mid-scale.
#include "KVRSDK/KVRProcessor.h"
#include "tests/KVRSDK/StreamDecoder/StreamTestSupport.h"
#include "tests/support/recorder/RecorderEncoder.h"

#include <gtest/gtest.h>

namespace kvrtest {
namespace {

// The step of 37 makes neighbouring samples differ, and the start value tells packets apart. With
// 200 samples from 1 the ramp wraps: sample 110 is 4071 and sample 111 is 12.
std::vector<std::uint16_t> Ramp(std::size_t count, std::uint16_t from) {
    std::vector<std::uint16_t> samples(count);
    for (std::size_t n = 0; n < count; ++n)
        samples[n] = static_cast<std::uint16_t>((from + 37 * n) % 4096);
    return samples;
}

std::vector<std::uint8_t> Packet(RecorderEncoder& encoder, std::uint32_t number,
                                 const std::vector<std::uint16_t>& s) {
    encoder.SetNextNumber(number);
    return encoder.EncodePacket(s);
}

TEST(PacketDecoder, The64thByteCompletesAPacket) {
    RecorderEncoder encoder(74, 1);
    const std::vector<std::uint16_t> samples = Ramp(25, 5);
    // The first packet is numbered 3 and no fill is expected, so a new decoder takes whatever
    // number arrives first as its start.
    const std::vector<std::uint8_t> bytes = Packet(encoder, 3, samples);
    CKVRProcessor decoder(74, 1, BuiltInRecorderKeys());
    std::vector<std::uint16_t> out;
    // One byte short, the whole packet stays pending and no part of its samples comes out early.
    EXPECT_EQ(decoder.Decode(bytes.data(), 63, out), 0);
    EXPECT_EQ(decoder.PendingByteCount(), 63u);
    EXPECT_EQ(decoder.Decode(bytes.data() + 63, 1, out), 25);
    EXPECT_EQ(out, samples);
    EXPECT_EQ(decoder.PendingByteCount(), 0u);
}

// The packet size in samples and the trace wording are what differ between the kinds; the gap rule
// itself is shared.
struct GapCase {
    int kind;
    std::size_t perPacket;
    const char* trace;
};

class PacketGaps : public testing::TestWithParam<GapCase> {};

TEST_P(PacketGaps, AJumpFillsAtMostFivePacketsAtMidScale) {
    const GapCase c = GetParam();
    RecorderEncoder encoder(c.kind, 1);
    const auto a = Ramp(c.perPacket, 1);
    const auto b = Ramp(c.perPacket, 2);
    const auto d = Ramp(c.perPacket, 3);
    // Number 10 is due after this packet, but 20 arrives, so ten packets are missing. Only five
    // are filled.
    std::vector<std::uint8_t> bytes = Packet(encoder, 9, a);
    for (const auto& part : {Packet(encoder, 20, b), Packet(encoder, 21, d)})
        bytes.insert(bytes.end(), part.begin(), part.end());

    TraceCapture traces;
    CKVRProcessor decoder(c.kind, 1, BuiltInRecorderKeys());
    std::vector<std::uint16_t> expected = a;
    // The fill is mid-scale, 2048, and neither the last sample nor a line as in the other modes.
    // For kind 74 it is 5 * 25 = 125 samples, for kind 75 it is 1000.
    expected.insert(expected.end(), 5 * c.perPacket, 2048);
    expected.insert(expected.end(), b.begin(), b.end());
    expected.insert(expected.end(), d.begin(), d.end()); // 21 was the expected number: no fill
    EXPECT_EQ(DecodeInBlocks(decoder, bytes, 1000), expected);
    // One trace is written per filled packet, with the awaited number rising from 10 to 14. The
    // checks below pin the first and the last of the five.
    EXPECT_EQ(traces.count(QLatin1String(c.trace)), 5);
    EXPECT_EQ(traces.count(QStringLiteral("dwWaitPackNum = 10, dwCurPackNum = 20")), 1);
    EXPECT_EQ(traces.count(QStringLiteral("dwWaitPackNum = 14, dwCurPackNum = 20")), 1);
}

TEST_P(PacketGaps, ABackwardJumpAddsNothing) {
    const GapCase c = GetParam();
    RecorderEncoder encoder(c.kind, 1);
    const auto a = Ramp(c.perPacket, 1);
    const auto b = Ramp(c.perPacket, 2);
    // Number 51 is due next. Going back to 40 is not read as a huge forward gap, so both packets
    // come out side by side.
    std::vector<std::uint8_t> bytes = Packet(encoder, 50, a);
    const auto back = Packet(encoder, 40, b);
    bytes.insert(bytes.end(), back.begin(), back.end());
    CKVRProcessor decoder(c.kind, 1, BuiltInRecorderKeys());
    std::vector<std::uint16_t> expected = a;
    expected.insert(expected.end(), b.begin(), b.end());
    EXPECT_EQ(DecodeInBlocks(decoder, bytes), expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PacketGaps,
                         testing::Values(GapCase{74, 25, "] Lost Packet, dwWaitPackNum"},
                                         GapCase{73, 25, "] Lost Packet, dwWaitPackNum"},
                                         GapCase{75, 200, "\tLost Packet, dwWaitPackNum"}));

TEST(PacketDecoder, TheWordTraceNamesTheNumberBytes) {
    RecorderEncoder encoder(74, 1);
    std::vector<std::uint8_t> bytes = Packet(encoder, 1, Ramp(25, 0));
    // 0x0A0B03 is 658179. The trace repeats its three low bytes in hexadecimal, lowest first, as 3
    // B A. The jump from 1 exceeds the limit, so the line appears five times.
    const auto next = Packet(encoder, 0x0A0B03, Ramp(25, 0));
    bytes.insert(bytes.end(), next.begin(), next.end());
    TraceCapture traces;
    CKVRProcessor decoder(74, 1, BuiltInRecorderKeys());
    DecodeInBlocks(decoder, bytes);
    EXPECT_EQ(traces.count(QStringLiteral("dwCurPackNum = 658179 (3 B A)\r\n")), 5);
}

TEST(PacketDecoder, SamplesAreClampedTo12Bits) {
    // Four header bytes, then the number 1 as four bytes, low byte first. The 25 samples take 50
    // bytes, and zeros pad the packet from 58 to 64.
    std::vector<std::uint8_t> packet = {0xCF, 0xCF, 0x00, 0x07, 1, 0, 0, 0};
    for (int k = 0; k < 25; ++k) {
        // Samples are signed and the decoder adds 2048: -3000 would give -952 and is clamped to 0,
        // 3000 would give 5048 and becomes 4095. The values -2048 and 2047 reach the limits
        // exactly, without clamping.
        const int s = k == 0 ? -3000 : k == 1 ? 3000 : k == 2 ? -2048 : 2047;
        packet.push_back(static_cast<std::uint8_t>(s & 0xFF));
        packet.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
    }
    packet.resize(64, 0);
    CKVRProcessor decoder(74, 1, BuiltInRecorderKeys());
    const auto out = DecodeInBlocks(decoder, packet);
    ASSERT_EQ(out.size(), 25u);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 4095);
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(out[3], 4095);
}

TEST(PacketDecoder, AHeaderSplitAcrossBlocksIsFound) {
    RecorderEncoder encoder(74, 1);
    const auto samples = Ramp(25, 9);
    std::vector<std::uint8_t> bytes(100, 0x55); // no header in these
    const auto packet = Packet(encoder, 1, samples);
    bytes.insert(bytes.end(), packet.begin(), packet.end());
    // The header begins at byte 100. The cuts fall before it, at its start, after each of its
    // first three bytes and right behind it, so a part of a header at the end of a block must be
    // kept.
    for (std::size_t cut = 98; cut <= 104; ++cut) {
        CKVRProcessor decoder(74, 1, BuiltInRecorderKeys());
        std::vector<std::uint16_t> out;
        decoder.Decode(bytes.data(), static_cast<std::uint32_t>(cut), out);
        // The 0x55 bytes must have been dropped by now; what is held stays below one packet.
        EXPECT_LE(decoder.PendingByteCount(), 63u) << cut;
        decoder.Decode(bytes.data() + cut, static_cast<std::uint32_t>(bytes.size() - cut), out);
        EXPECT_EQ(out, samples) << "cut at " << cut;
    }
}

} // namespace
} // namespace kvrtest

// Mode 0: 15-byte frames with the escape pair, enciphered payloads, frame
// numbers and check bytes.
#include "KVRSDK/KVRProcessor.h"
#include "tests/KVRSDK/StreamDecoder/StreamTestSupport.h"

#include <gtest/gtest.h>

namespace kvrtest {
namespace {

// This kind's mode 0 payloads are enciphered, so every frame below needs the right keystream
// offset to decode.
constexpr int kKind = 14;

struct PlainFrame {
    std::uint8_t number;
    std::vector<std::uint16_t> samples; // four
    // The caller sets this because the offset depends on what came before. In an unbroken run from
    // frame 1 it is 11 * (number - 1); after a restart it is 11 * number, so frame 10 after a gap
    // reads from byte 110.
    std::size_t keystreamAt;            // first keystream byte of its payload
    bool badCheck = false;
};

// A frame as a recorder sends it, enciphered with the given keystream bytes.
std::vector<std::uint8_t> Frame(const PlainFrame& f, const std::vector<std::uint8_t>& keystream) {
    std::vector<std::uint8_t> out = {0x1B, 0x0C};
    // The unused bytes are nonzero, so a decoder that took them for samples would fail the
    // comparison.
    std::uint8_t payload[11] = {0, 0, 0, 0, 0, 0, 0, 0, 0xA5, 0x5A, 0x3C}; // bytes 8-10 are unused
    for (int k = 0; k < 4; ++k) {
        // Samples go low byte first: 2222 is 0x8AE and is sent as 0xAE, 0xF8. The set high nibble
        // checks that the decoder masks it off.
        payload[2 * k] = static_cast<std::uint8_t>(f.samples[k]);
        payload[2 * k + 1] = static_cast<std::uint8_t>(0xF0 | (f.samples[k] >> 8)); // high nibble ignored
    }
    unsigned sum = 0x1B + 0x0C + f.number;
    for (int n = 0; n < 11; ++n) {
        out.push_back(payload[n] ^ keystream[f.keystreamAt + n]);
        // The sum takes the byte just pushed, so the check covers the enciphered payload and not
        // the plain one.
        sum += out.back();
    }
    out.push_back(f.number);
    // A good check byte brings the sum of the 15 bytes to 0 modulo 256. A bad one is off by one,
    // which leaves the rest of the frame intact.
    out.push_back(static_cast<std::uint8_t>(-sum + (f.badCheck ? 1 : 0)));
    return out;
}

std::vector<std::uint8_t> Frames(const std::vector<PlainFrame>& frames) {
    // The highest offset in use is 255 * 11 = 2805, whose frame ends at byte 2815, within the 2827
    // bytes requested here.
    const std::vector<std::uint8_t> keystream = KeystreamBytes(kKind, 256 * 11 + 11);
    std::vector<std::uint8_t> out;
    for (const PlainFrame& f : frames) {
        const auto bytes = Frame(f, keystream);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

std::vector<std::uint16_t> Join(std::initializer_list<std::vector<std::uint16_t>> parts) {
    std::vector<std::uint16_t> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Stands for lost frames at four samples each. The value is 2048 while no sample has been decoded
// yet, and afterwards the last decoded sample.
std::vector<std::uint16_t> Held(std::size_t count, std::uint16_t value) {
    return std::vector<std::uint16_t>(count, value);
}

struct FramedCase {
    const char* what;
    std::vector<PlainFrame> frames;
    std::vector<std::uint16_t> expected;
};

const std::vector<std::uint16_t> kA = {100, 4095, 0, 2222};
const std::vector<std::uint16_t> kB = {1, 2, 3, 4};
const std::vector<std::uint16_t> kC = {3000, 3001, 3002, 999};

TEST(FramedDecoder, EdgeCases) {
    // A new decoder expects frame 1, and the lost count is (number - expected) modulo 256. A first
    // frame 7 therefore fills 6 * 4 = 24 samples, and frame 1 where 3 was expected fills 254 * 4.
    // A frame with a bad check leaves the expected number as it was: frame 2 can follow it without
    // a gap, while frame 3 adds one lost frame to the four samples already held.
    const FramedCase cases[] = {
        {"frames 1, 2, 3 use keystream bytes 0-10, 11-21, 22-32",
         {{1, kA, 0}, {2, kB, 11}, {3, kC, 22}},
         Join({kA, kB, kC})},
        {"frame 7 then 10: lost frames hold the last sample; frame 10 uses bytes 110-120",
         {{7, kA, 77}, {10, kB, 110}},
         Join({Held(24, 2048), kA, Held(8, kA[3]), kB})},
        {"a wrong check byte holds the last sample and the keystream moves on",
         {{1, kA, 0}, {2, kB, 11, true}, {2, kC, 22}},
         Join({kA, Held(4, kA[3]), kC})},
        {"the frame after a bad one, numbered on, restarts and fills the gap",
         {{1, kA, 0}, {2, kB, 11, true}, {3, kC, 33}},
         Join({kA, Held(8, kA[3]), kC})},
        {"frame 0 after 255 restarts the keystream without lost samples",
         {{255, kA, 255 * 11}, {0, kB, 0}, {1, kC, 11}},
         Join({Held(254 * 4, 2048), kA, kB, kC})},
        {"a backward jump counts as a gap modulo 256",
         {{1, kA, 0}, {2, kB, 11}, {1, kC, 11}},
         Join({kA, kB, Held(254 * 4, kB[3]), kC})},
        {"a first frame numbered 0 restarts with 255 lost frames",
         {{0, kA, 0}},
         Join({Held(255 * 4, 2048), kA})},
    };
    for (const FramedCase& c : cases) {
        // Each case gets a new decoder, since the expected number, the keystream position and the
        // last sample carry over between calls.
        CKVRProcessor decoder(kKind, 0, BuiltInRecorderKeys());
        EXPECT_EQ(DecodeInBlocks(decoder, Frames(c.frames)), c.expected) << c.what;
    }
}

TEST(FramedDecoder, AFrameSplitAcrossBlocksIsDecodedWithItsLastByte) {
    const std::vector<std::uint8_t> bytes = Frames({{1, kA, 0}});
    CKVRProcessor decoder(kKind, 0, BuiltInRecorderKeys());
    // The stale 7 shows that a call which completes no frame still empties the output.
    std::vector<std::uint16_t> samples = {7};
    EXPECT_EQ(decoder.Decode(bytes.data(), 14, samples), 0);
    EXPECT_TRUE(samples.empty());
    EXPECT_EQ(decoder.Decode(bytes.data() + 14, 1, samples), 4);
    EXPECT_EQ(samples, kA);
}

TEST(FramedDecoder, JunkAndRepeatedEscapesBeforeAFrame) {
    // The junk covers a second escape byte on its own, an escape followed by the wrong byte, and a
    // run of 0x1B in which each one may be the real start. A decoder that dropped back to idle on
    // the second 0x1B would miss the frame.
    std::vector<std::uint8_t> bytes = {0x00, 0x0C, 0x1B, 0x00, 0x1B, 0x1B, 0x1B};
    const std::vector<std::uint8_t> frame = Frames({{1, kA, 0}});
    bytes.insert(bytes.end(), frame.begin() + 1, frame.end()); // the last 0x1B starts it
    CKVRProcessor decoder(kKind, 0, BuiltInRecorderKeys());
    EXPECT_EQ(DecodeInBlocks(decoder, bytes), kA);
}

TEST(FramedDecoder, Kind68IsNotEnciphered) {
    // Written out in the clear: 0x34 0x02 gives 0x234, 0xFF 0x0F gives 0xFFF, and 0x00 0x08 gives
    // 0x800. Three unused bytes and frame number 1 follow, and the check byte is added below.
    std::vector<std::uint8_t> frame = {0x1B, 0x0C, 0x34, 0x02, 0xFF, 0x0F, 0, 0, 0x00, 0x08, 0, 0, 0, 1};
    unsigned sum = 0;
    for (std::uint8_t b : frame)
        sum += b;
    frame.push_back(static_cast<std::uint8_t>(-sum));
    CKVRProcessor decoder(68, 0, BuiltInRecorderKeys());
    EXPECT_EQ(DecodeInBlocks(decoder, frame), (std::vector<std::uint16_t>{0x234, 0xFFF, 0, 0x800}));
}

} // namespace
} // namespace kvrtest

// The fake recorder's encoders against the decoder: every framing and key
// class, every cut of a stream into two blocks, and scripted faults.
#include "KVRSDK/KVRProcessor.h"
#include "tests/KVRSDK/StreamDecoder/StreamTestSupport.h"
#include "tests/support/recorder/FakeKeystream.h"
#include "tests/support/recorder/RecorderEncoder.h"
#include "tests/support/recorder/RecorderSignals.h"

#include <gtest/gtest.h>

namespace kvrtest {
namespace {

TEST(FakeKeystream, IsThePublishedRc4) {
    // The key "Key" repeated fills a 256-byte key as RC4 repeats a short one.
    std::array<std::uint8_t, 256> key;
    // The modulus keeps the index on the three letters and off the literal's terminating zero. The
    // key ends with K, since 255 is a multiple of 3.
    for (std::size_t n = 0; n < key.size(); ++n)
        key[n] = static_cast<std::uint8_t>("Key"[n % 3]);
    Rc4 rc4;
    rc4.Schedule(key);
    const std::string plain = "Plaintext";
    const std::uint8_t expected[] = {0xBB, 0xF3, 0x16, 0xE8, 0xD9, 0x40, 0xAF, 0x0A, 0xD3};
    // The generator steps once per byte, so the bytes must be taken in order. The letter P is 0x50
    // and the first expected byte is 0xBB, so the first keystream byte has to be 0xEB. Fixing the
    // cipher to known output matters because the round trips below would still pass if encoder and
    // decoder shared one mistake.
    for (std::size_t n = 0; n < plain.size(); ++n)
        EXPECT_EQ(static_cast<std::uint8_t>(plain[n]) ^ rc4.Next(), expected[n]) << n;
}

struct StreamCase {
    int kind;
    int mode;
};

// Test names may hold only letters and digits and must differ within a suite, so a pair entered
// twice in the table would be rejected. The pair {12, 3} becomes Kind12Mode3.
std::string Name(const testing::TestParamInfo<StreamCase>& info) {
    return "Kind" + std::to_string(info.param.kind) + "Mode" + std::to_string(info.param.mode);
}

// One kind of every key class in the enciphered modes, and the three
// mode-1 kinds.
const StreamCase kStreamCases[] = {
    {5, 0},  {11, 0}, {14, 0}, {45, 0}, {56, 0}, {65, 0}, {66, 0}, {67, 0}, {68, 0},
    {73, 0}, {75, 0}, {1, 0},  {80, 0}, {12, 3}, {64, 3}, {44, 3}, {55, 3}, {63, 3},
    {65, 3}, {66, 3}, {67, 3}, {68, 3}, {74, 3}, {9, 3},  {73, 1}, {74, 1}, {75, 1},
};

class RoundTrip : public testing::TestWithParam<StreamCase> {};

// The result is compared for full equality, length included, which works only because the signal
// fills its last packet. A signal that needed padding would come back longer than it was sent.
TEST_P(RoundTrip, TheEcgComesBackSampleForSample) {
    const StreamCase c = GetParam();
    const std::vector<std::uint16_t> ecg = RecorderEcg(6.6, 3); // 6600 samples: a whole number of packets
    RecorderEncoder encoder(c.kind, c.mode);
    const std::vector<std::uint8_t> bytes = encoder.Encode(ecg);
    CKVRProcessor decoder(c.kind, c.mode, BuiltInRecorderKeys());
    // Must live during the decoding, because an undamaged stream is also expected to leave no
    // trace line.
    TraceCapture quiet;
    EXPECT_EQ(DecodeInBlocks(decoder, bytes), ecg);
    EXPECT_EQ(quiet.lines().size(), 0);
}

// Each cut gets a fresh decoder, so whatever the first call leaves unfinished must be carried
// inside that decoder to the second. Cuts at 0 and at the full size give one empty block, which
// has to be harmless on either side.
TEST_P(RoundTrip, EveryCutIntoTwoBlocksDecodesTheSame) {
    const StreamCase c = GetParam();
    const std::vector<std::uint16_t> beats = TemplateBeats(1, 150); // 400 samples
    RecorderEncoder encoder(c.kind, c.mode);
    const std::vector<std::uint8_t> bytes = encoder.Encode(beats);
    // Rounds the sample count up to whole packets, because the decoder also returns the padding of
    // the last one. With 15 samples to a packet, 400 samples would give 414 / 15 = 27 packets and
    // 405 samples.
    const std::size_t expectedSize = (beats.size() + encoder.samplesPerPacket() - 1) /
                                     encoder.samplesPerPacket() * encoder.samplesPerPacket();
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        CKVRProcessor decoder(c.kind, c.mode, BuiltInRecorderKeys());
        std::vector<std::uint16_t> all;
        std::vector<std::uint16_t> block;
        decoder.Decode(bytes.data(), static_cast<std::uint32_t>(cut), block);
        all = block;
        decoder.Decode(bytes.data() + cut, static_cast<std::uint32_t>(bytes.size() - cut), block);
        all.insert(all.end(), block.begin(), block.end());
        // Has to stop the test on a wrong size: the comparison below takes no end for the decoded
        // samples and would read past a result that is too short.
        ASSERT_EQ(all.size(), expectedSize) << "cut at " << cut;
        ASSERT_TRUE(std::equal(beats.begin(), beats.end(), all.begin())) << "cut at " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(KeyClassesAndFramings, RoundTrip, testing::ValuesIn(kStreamCases), Name);

// The beats and the mode are the same for all eleven encoders, so the kind is the one input that
// changes. Two equal streams would mean that the kind had no effect on the bytes sent.
TEST(RoundTrip, KeyClassesDifferOnTheWire) {
    const std::vector<std::uint16_t> beats = TemplateBeats(1, 150);
    std::vector<std::vector<std::uint8_t>> streams;
    for (int kind : {5, 11, 14, 45, 56, 65, 66, 67, 1, 73, 68}) {
        RecorderEncoder encoder(kind, 3);
        streams.push_back(encoder.Encode(beats));
    }
    // Starting b after a compares each pair once, 55 pairs in all, and never a stream with itself.
    for (std::size_t a = 0; a < streams.size(); ++a)
        for (std::size_t b = a + 1; b < streams.size(); ++b)
            EXPECT_NE(streams[a], streams[b]) << a << " " << b;
}

enum class Fault { Lose3, Lose8, Repeat, BadCheck };

struct FaultCase {
    StreamCase stream;
    Fault fault;
    // Counted against the signal with the lost packets included. So 0 after Lose3 means that the
    // gap was filled to its full length, and -75 after Lose8 means that the output stays 75
    // samples short.
    int extraSamples; // samples the decoder adds (or leaves out) against those sent
};

// Arms one fault for what is encoded next, so it has to be called between the two Encode calls of
// a case. The encoder must be the same object before and after, since the fault is a break in a
// running stream.
void Script(RecorderEncoder& encoder, Fault fault) {
    switch (fault) {
    case Fault::Lose3:
        encoder.LoseNext(3);
        break;
    case Fault::Lose8:
        encoder.LoseNext(8);
        break;
    case Fault::Repeat:
        encoder.RepeatNextNumber();
        break;
    case Fault::BadCheck:
        encoder.BreakNextCheck();
        break;
    }
}

// Ten packets, the fault, twenty packets: the gap is filled as the framing
// fills it, and the packets before and the last fifteen come through as sent.
TEST(RoundTrip, ScriptedFaultsKeepTheRestOfTheStream) {
    const FaultCase cases[] = {
        {{14, 0}, Fault::Lose3, 0},    {{14, 0}, Fault::Repeat, 1020}, {{14, 0}, Fault::BadCheck, 4},
        {{74, 1}, Fault::Lose3, 0},    {{74, 1}, Fault::Lose8, -75},   {{74, 1}, Fault::Repeat, 0},
        {{75, 1}, Fault::Lose3, 0},    {{14, 3}, Fault::Lose3, 0},     {{14, 3}, Fault::Repeat, 0},
        {{14, 3}, Fault::BadCheck, 0},
    };
    // Has to be long enough for the largest case: 10 + 8 + 20 = 38 packets after Lose8. Neither
    // subspan nor the iterator sums below check their range.
    const std::vector<std::uint16_t> ecg = RecorderEcg(8, 5);
    for (const FaultCase& c : cases) {
        RecorderEncoder encoder(c.stream.kind, c.stream.mode);
        const std::size_t per = encoder.samplesPerPacket();
        // Packets that are missing from the stream. The other two faults still send every packet,
        // so nothing is skipped for them.
        const std::size_t lost = c.fault == Fault::Lose3 ? 3 : c.fault == Fault::Lose8 ? 8 : 0;
        std::vector<std::uint8_t> bytes = encoder.Encode(std::span(ecg).first(10 * per));
        Script(encoder, c.fault);
        // Leaves out the samples that the lost packets would have carried. Counting packets from
        // 0, the second part starts at 13 after Lose3, at 18 after Lose8 and at 10 otherwise.
        const auto rest = encoder.Encode(std::span(ecg).subspan((10 + lost) * per, 20 * per));
        bytes.insert(bytes.end(), rest.begin(), rest.end());

        TraceCapture quiet;
        CKVRProcessor decoder(c.stream.kind, c.stream.mode, BuiltInRecorderKeys());
        // Blocks of 100 bytes make the decoder carry its state through the fault over many calls.
        const std::vector<std::uint16_t> out = DecodeInBlocks(decoder, bytes, 100);
        const std::vector<std::uint16_t> original(ecg.begin(), ecg.begin() + (10 + lost + 20) * per);
        const std::string what = std::to_string(c.stream.kind) + "/" + std::to_string(c.stream.mode) +
                                 " fault " + std::to_string(static_cast<int>(c.fault));
        // Both sizes are made signed first, since an unsigned difference could not show -75.
        ASSERT_EQ(static_cast<int>(out.size()) - static_cast<int>(original.size()), c.extraSamples) << what;
        EXPECT_TRUE(std::equal(original.begin(), original.begin() + 10 * per, out.begin())) << what;
        // Measured from the end, because a fault may shift all later samples by extraSamples.
        // Twenty packets follow the fault and fifteen are compared, which leaves the first five
        // free for the decoder to find its place again.
        EXPECT_TRUE(std::equal(original.end() - 15 * per, original.end(), out.end() - 15 * per)) << what;
    }
}

} // namespace
} // namespace kvrtest

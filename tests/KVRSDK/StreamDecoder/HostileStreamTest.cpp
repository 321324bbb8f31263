// Hostile input for every mode: no crash, pending bytes bounded, samples per
// block bounded; and the seeded mutation runs of the fuzz harness bodies.
#include "KVRSDK/HidPacket/KVRHidPacket.h"
#include "KVRSDK/KVRProcessor.h"
#include "tests/KVRSDK/StreamDecoder/StreamTestSupport.h"
#include "tests/support/hidfuzz/HidFuzzTargets.h"
#include "tests/support/recorder/RecorderEncoder.h"
#include "tests/support/recorder/RecorderSignals.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace kvrtest {
namespace {

// A fixed seed gives the same bytes on each run and platform, since the standard defines the
// output of mt19937. A failure can thus be repeated.
std::vector<std::uint8_t> RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

std::vector<std::uint8_t> Repeated(const std::vector<std::uint8_t>& part, std::size_t times) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t n = 0; n < times; ++n)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

// Packets of the framing whose numbers run as `numbers` gives them.
std::vector<std::uint8_t> Numbered(int kind, int mode, int packets,
                                   const std::function<std::uint32_t(int)>& numbers) {
    RecorderEncoder encoder(kind, mode);
    const std::vector<std::uint16_t> samples(encoder.samplesPerPacket(), 3000);
    std::vector<std::uint8_t> bytes;
    for (int n = 0; n < packets; ++n) {
        // The number is set before each packet and overrides the encoder's own count, so the
        // callback alone decides the gaps and jumps.
        encoder.SetNextNumber(numbers(n));
        const auto packet = encoder.EncodePacket(samples);
        bytes.insert(bytes.end(), packet.begin(), packet.end());
    }
    return bytes;
}

std::vector<std::uint8_t> HeadersOnly(int kind, int mode) {
    std::vector<std::uint8_t> packet = Numbered(kind, mode, 1, [](int) { return 1u; });
    // The size is only ever raised, to at least 14, so the 14-byte copy below stays in range even
    // when the encoder returns fewer bytes.
    packet.resize(std::max<std::size_t>(packet.size(), 14), 0x1B); // framings without packets
    return Repeated(std::vector<std::uint8_t>(packet.begin(), packet.begin() + 14), 2000);
}

struct HostileCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
};

// Every kind and mode gets the whole list, including headers that belong to another framing. The
// gap numbers run 1, 251, 501 and so on, leaving 249 missing between neighbours, so filling is
// forced again and again. The backward ones fall from 1000 to 851.
std::vector<HostileCase> HostileInputs(int kind, int mode) {
    return {
        {"random bytes", RandomBytes(64 * 1024, 1)},
        {"escape pairs with nothing behind", Repeated({0x1B, 0x0C}, 20000)},
        {"frame starts only", Repeated({0x1B}, 20000)},
        {"headers with nothing behind", HeadersOnly(kind, mode)},
        {"endless gaps",
         Numbered(kind, mode, 150, [](int n) { return static_cast<std::uint32_t>(n * 250 + 1); })},
        {"backward numbers",
         Numbered(kind, mode, 150, [](int n) { return static_cast<std::uint32_t>(1000 - n); })},
        {"a mode-1 stream with no header", std::vector<std::uint8_t>(64 * 1024, 0xCF)},
        {"word headers everywhere", Repeated({0xCF, 0xCF, 0x00, 0x07}, 20000)},
        {"long headers everywhere", Repeated({'M', 'E', 'x', 'P'}, 20000)},
        {"all 0xFF", std::vector<std::uint8_t>(64 * 1024, 0xFF)},
    };
}

class HostileStreams : public testing::TestWithParam<StreamDecoderCase> {};

TEST_P(HostileStreams, StayBoundedInEveryBlockSize) {
    const StreamDecoderCase c = GetParam();
    // Takes up the traces that the thousands of gaps below produce.
    TraceCapture quiet;
    for (const HostileCase& input : HostileInputs(c.kind, c.mode)) {
        // The sizes sit around the packet borders: 63, 64 and 65 around a 64-byte packet, and 427
        // one short of the 428-byte packet of kind 75. Blocks of 1 make every byte a block border.
        for (std::size_t block : {1u, 63u, 64u, 65u, 427u, 4096u}) {
            CKVRProcessor decoder(c.kind, c.mode, BuiltInRecorderKeys());
            std::vector<std::uint16_t> samples;
            for (std::size_t at = 0; at < input.bytes.size(); at += block) {
                const std::size_t length = std::min(block, input.bytes.size() - at);
                // Read before the call, because bytes held from earlier blocks can complete a
                // packet in this one and so belong in the bound. After the call the count
                // describes the next block.
                const std::size_t pending = decoder.PendingByteCount();
                decoder.Decode(input.bytes.data() + at, static_cast<std::uint32_t>(length), samples);
                // A fatal assertion ends the test at the first excess, as each later block would
                // likely report the same fault again.
                ASSERT_LE(samples.size(), MaxSamplesPerBlock(c.kind, c.mode, pending, length))
                    << input.what << ", blocks of " << block;
                ASSERT_LE(decoder.PendingByteCount(), MaxPendingAfterBlock(c.kind, c.mode))
                    << input.what << ", blocks of " << block;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(KindsAndModes, HostileStreams, testing::ValuesIn(kStreamDecoderCases));

// Shows that the mode 0 bound can be reached and is not just an upper estimate. One byte closes
// the open frame and 4095 / 15 = 273 more frames fit. Each yields 255 lost frames and its own, 256
// * 4 = 1024 samples. The name can be shared with the parameterised suite, which is registered
// under the prefix KindsAndModes.
TEST(HostileStreams, TheBoundOfAFullBlockInMode0) {
    // 4096 bytes complete at most 274 frames when one was open before.
    EXPECT_EQ(MaxSamplesPerBlock(14, 0, 0, 4096), 274u * 1024);
    std::vector<std::uint8_t> open = {0x1B, 0x0C};
    // The two escape bytes, eleven payload bytes and frame number 0 are present, so just the check
    // byte is missing.
    open.resize(14, 0);
    // Each frame numbered 0 again after frame 0: 255 lost frames every time.
    std::vector<std::uint8_t> frame = {0x1B, 0x0C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    frame.push_back(static_cast<std::uint8_t>(-(0x1B + 0x0C)));
    // The other bytes of the frame are zero, so the check depends on the escape pair alone: -(0x1B
    // + 0x0C) is 0xD9.
    std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(-(0x1B + 0x0C))}; // completes the open frame
    for (int n = 0; n < 273; ++n)
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    // Kind 68 is not enciphered, so the zero payloads can be written directly and no keystream has
    // to be matched at each restart.
    CKVRProcessor decoder(68, 0, BuiltInRecorderKeys());
    std::vector<std::uint16_t> samples;
    decoder.Decode(open.data(), 14, samples);
    EXPECT_EQ(decoder.Decode(bytes.data(), static_cast<std::uint32_t>(bytes.size()), samples), 274 * 1024);
}

// Seeds: streams of every framing with faults, and a few packets; each run
// mutates them with byte flips, insertions, deletions and copied runs.
std::vector<std::uint8_t> Mutate(std::vector<std::uint8_t> bytes, std::mt19937& random) {
    // One to eight edits are made on a copy, as the bytes come in by value and the caller reuses
    // its seed.
    const int edits = 1 + static_cast<int>(random() % 8);
    // A deletion can remove the last byte, and the remainder by a size of zero below would then be
    // undefined.
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
        const std::size_t at = random() % bytes.size();
        switch (random() % 4) {
        case 0:
            bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
            break;
        case 1:
            bytes.insert(bytes.begin() + at, static_cast<std::uint8_t>(random()));
            break;
        case 2:
            // Removes 1 to 64 bytes, cut off at the end of the data.
            bytes.erase(bytes.begin() + at, bytes.begin() + std::min(bytes.size(), at + 1 + random() % 64));
            break;
        default: {
            const std::size_t from = random() % bytes.size();
            const std::size_t size = std::min<std::size_t>(1 + random() % 128, bytes.size() - from);
            // The run is copied out first, because a vector must not be given its own elements as
            // the range to insert.
            const std::vector<std::uint8_t> run(bytes.begin() + from, bytes.begin() + from + size);
            bytes.insert(bytes.begin() + at, run.begin(), run.end());
        }
        }
    }
    return bytes;
}

std::vector<std::vector<std::uint8_t>> StreamSeeds() {
    std::vector<std::vector<std::uint8_t>> seeds;
    // The signal must hold at least 1400 samples: the spans below take 600 and then 800, and going
    // past the end would be undefined.
    const std::vector<std::uint16_t> ecg = RecorderEcg(2, 11);
    for (std::size_t c = 0; c < std::size(kStreamDecoderCases); ++c) {
        RecorderEncoder encoder(kStreamDecoderCases[c].kind, kStreamDecoderCases[c].mode);
        // Two bytes precede the stream: the index of the case, then 3 when the index is divisible
        // by three and 200 otherwise.
        std::vector<std::uint8_t> seed = {static_cast<std::uint8_t>(c),
                                          static_cast<std::uint8_t>(c % 3 == 0 ? 3 : 200)};
        const auto head = encoder.Encode(std::span(ecg).first(600));
        // The faults are set between the two Encode calls, so the head stays intact and the
        // decoder is in step when it meets the lost packets and the broken check.
        encoder.LoseNext(2);
        encoder.BreakNextCheck();
        const auto tail = encoder.Encode(std::span(ecg).subspan(600, 800));
        seed.insert(seed.end(), head.begin(), head.end());
        seed.insert(seed.end(), tail.begin(), tail.end());
        seeds.push_back(seed);
    }
    return seeds;
}

TEST(FuzzReplay, StreamDecoderMutations) {
    TraceCapture quiet;
    // One generator runs through all seeds, so adding or reordering seeds changes the mutations of
    // those that follow.
    std::mt19937 random(2026);
    for (const auto& seed : StreamSeeds()) {
        // Each seed is run unchanged before its 150 mutations. The test asserts nothing itself; a
        // fault shows when the harness body stops the run.
        FuzzStreamDecoder(seed.data(), seed.size());
        for (int run = 0; run < 150; ++run) {
            const auto input = Mutate(seed, random);
            FuzzStreamDecoder(input.data(), input.size());
        }
    }
}

TEST(FuzzReplay, HidAnswerMutations) {
    RecorderEncoder encoder(14, 3);
    std::vector<std::vector<std::uint8_t>> seeds = {encoder.EncodePacket(std::vector<std::uint16_t>(22, 7)),
                                                    encoder.IdlePacket()};
    // Requests are used as seeds too, so the answer parser also starts from packets that are well
    // formed but go the other way.
    for (const KVRHidPacket& p : {InitReadRequest(0), InitTextWriteRequest(kHidCodeName, u"Recorder")})
        seeds.emplace_back(p.begin(), p.end());
    std::mt19937 random(64);
    for (const auto& seed : seeds) {
        FuzzHidAnswer(seed.data(), seed.size());
        for (int run = 0; run < 2000; ++run) {
            // Each run starts from the seed again and overwrites one to four bytes. The length
            // stays the same, unlike in Mutate, so the edits go into the fields and not into the
            // size check.
            std::vector<std::uint8_t> input = seed;
            for (int e = 1 + random() % 4; e > 0; --e)
                input[random() % input.size()] = static_cast<std::uint8_t>(random());
            FuzzHidAnswer(input.data(), input.size());
        }
    }
    // Covers the null pointer with length zero, which the mutations cannot produce.
    FuzzHidAnswer(nullptr, 0);
}

} // namespace
} // namespace kvrtest

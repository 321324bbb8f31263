/*
 * Turns raw fuzz input into calls on the packet checks and the stream decoder, and ends the
 * process when a result breaks a rule. The packet target looks at one packet. The stream target
 * cuts its input into blocks, feeds them to one decoder and compares samples and pending bytes
 * with limits derived from BoundsOf(). The same input gives the same blocks, so a failure can be
 * replayed.
 */
#include "tests/support/hidfuzz/HidFuzzTargets.h"

#include "KVRSDK/HidPacket/KVRHidPacket.h"
#include "KVRSDK/KVRProcessor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kvrtest {

namespace {

// Aborts by itself rather than through assert, so the checks also hold in builds with NDEBUG.
void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// Block sizes of the stream: fixed for small selectors, drawn for others.
std::size_t BlockSize(std::uint8_t selector, std::uint32_t& state) {
    static constexpr std::size_t kFixed[] = {1, 2, 7, 15, 63, 64, 65, 428, 4096};
    if (selector < std::size(kFixed))
        return kFixed[selector];
    // The product wraps modulo 2^32. The low eight bits are dropped because they repeat soonest in
    // such a generator, and adding 1 keeps the size in 1 to 4096, so the caller's loop moves on.
    state = state * 1664525u + 1013904223u;
    return 1 + (state >> 8) % 4096;
}

struct FramingBounds {
    std::size_t packet;     // bytes of a packet (mode 0: of a frame)
    std::size_t maxSamples; // samples one packet may yield, lost ones included
};

// A packet size of 0 marks a kind and mode without a decoder; the callers test for it before they
// divide or subtract.
FramingBounds BoundsOf(int kind, int mode) {
    if (mode == 0)
        return {15, 4 + 255 * 4};
    if (mode == 1 && (kind == 73 || kind == 74))
        return {64, 6 * 25};
    if (mode == 1 && kind == 75)
        return {428, 6 * 200};
    if (mode == 3)
        return {64, 256 * 22};
    return {0, 0};
}

} // namespace

// In mode 0 the count is length / 15 rounded up: 16 bytes may finish an open frame with the first
// byte and then hold one whole frame, so 2. In other modes pending bytes count in full: 63 pending
// and 1 new byte make one packet of 64.
std::size_t MaxSamplesPerBlock(int kind, int mode, std::size_t pending, std::size_t length) {
    const FramingBounds f = BoundsOf(kind, mode);
    if (f.packet == 0)
        return 0;
    // A frame left open before the block completes with its first byte.
    const std::size_t packets = mode == 0 ? (length + 14) / 15 : (pending + length) / f.packet;
    return packets * f.maxSamples;
}

std::size_t MaxPendingAfterBlock(int kind, int mode) {
    const FramingBounds f = BoundsOf(kind, mode);
    return mode == 0 || f.packet == 0 ? 0 : f.packet - 1;
}

int FuzzHidAnswer(const std::uint8_t* data, std::size_t size) {
    KVRHidPacket packet{};
    if (size > 0)
        std::copy_n(data, std::min(size, packet.size()), packet.begin());
    // The length is read from the packet whether it is valid or not, since the text rule below
    // must hold for arbitrary bytes too.
    const std::uint16_t length = HidPacketLength(packet);
    if (IsValidAnswer(packet))
        Require(length >= 7 && length <= 58, "a valid answer has 7 <= L <= 58");
    const auto text = GetAnswerText(packet);
    Require(text.has_value() == (length >= 8), "an answer has a text exactly when L >= 8");
    if (text)
        Require(text->size() <= kHidPacketMaxData, "the text stays inside the data field");
    return 0;
}

int FuzzStreamDecoder(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const StreamDecoderCase c = kStreamDecoderCases[data[0] % std::size(kStreamDecoderCases)];
    const std::uint8_t selector = data[1];
    CKVRProcessor decoder(c.kind, c.mode, BuiltInRecorderKeys());
    std::vector<std::uint16_t> samples;
    std::uint32_t state = selector;
    for (std::size_t at = 2; at < size;) {
        const std::size_t length = std::min(BlockSize(selector, state), size - at);
        // Taken before Decode, which changes it; the sample limit needs the bytes left by the
        // previous block.
        const std::size_t pending = decoder.PendingByteCount();
        const int count = decoder.Decode(data + at, static_cast<std::uint32_t>(length), samples);
        // Without a decoder the count must be 0. The vector is reused for all blocks, so samples
        // left from an earlier one would break these checks.
        Require(count >= 0 &&
                    static_cast<std::size_t>(count) == (BoundsOf(c.kind, c.mode).packet ? samples.size() : 0),
                "the count is the number of samples");
        Require(samples.size() <= MaxSamplesPerBlock(c.kind, c.mode, pending, length), "samples per block");
        Require(std::all_of(samples.begin(), samples.end(), [](std::uint16_t s) { return s <= 4095; }),
                "samples of 12 bits");
        Require(decoder.PendingByteCount() <= MaxPendingAfterBlock(c.kind, c.mode), "pending bytes");
        at += length;
    }
    return 0;
}

} // namespace kvrtest

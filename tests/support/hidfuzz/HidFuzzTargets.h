// Harness bodies for the HID packet checks and the stream decoder. Each
// takes one input and aborts when an invariant breaks, so a fuzzer or a
// replay sees the fault:
//   FuzzHidAnswer: the first 64 bytes (zero-padded) as a recorder packet;
//     a valid packet has 7 <= L <= 58 and its text at most 50 characters.
//   FuzzStreamDecoder: byte 0 picks the device kind and stream mode
//     (kStreamDecoderCases), byte 1 the block sizes, the rest is the stream;
//     pending bytes stay below one packet after every block, samples per
//     block within the bound of the framing and all within 12 bits.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvrtest {

struct StreamDecoderCase {
    int kind;
    int mode;
};

// Kinds and modes the stream decoder fuzzer runs: every framing, every key
// class that behaves apart (a table, none for 68, the inverted key area of
// 73-75) and modes without a decoder.
inline constexpr StreamDecoderCase kStreamDecoderCases[] = {
    {14, 0}, {68, 0}, {73, 0}, {74, 1}, {73, 1}, {75, 1}, {14, 1}, {14, 2}, {14, 3}, {68, 3}, {75, 3}, {1, 4},
};

int FuzzHidAnswer(const std::uint8_t* data, std::size_t size);
int FuzzStreamDecoder(const std::uint8_t* data, std::size_t size);

// The most samples one block of `length` bytes may yield, with `pending`
// bytes left from before.
std::size_t MaxSamplesPerBlock(int kind, int mode, std::size_t pending, std::size_t length);
// The most bytes that may stay pending after a block.
std::size_t MaxPendingAfterBlock(int kind, int mode);

} // namespace kvrtest

// The frames a window message travels in between processes: one request
// (magic, version, the message's registered name, the target handle and the
// 64-bit wParam and lParam) and one answer (the 64-bit result), each one
// packet of at most kMaxFrameSize bytes, little-endian. The parsers take
// whatever a peer sent and accept only a well-formed frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::ipc {

constexpr std::uint32_t kFrameMagic = 0x4D52564B; // "KVRM"
constexpr std::uint16_t kFrameVersion = 1;
constexpr std::size_t kMaxNameBytes = 255;
constexpr std::size_t kMaxFrameSize = 512;

struct RequestFrame {
    std::string name; // UTF-8, 1 to kMaxNameBytes bytes, no zero byte
    std::uint64_t target = 0;
    std::uint64_t wParam = 0;
    std::uint64_t lParam = 0;
};

// Empty when the name cannot travel (empty, too long or holding a zero byte).
std::vector<std::uint8_t> EncodeRequestFrame(const RequestFrame& frame);
std::vector<std::uint8_t> EncodeAnswerFrame(std::int64_t result);

// True (and `frame` filled) only for a whole, well-formed frame of exactly
// `size` bytes.
bool ParseRequestFrame(const std::uint8_t* data, std::size_t size, RequestFrame* frame);
bool ParseAnswerFrame(const std::uint8_t* data, std::size_t size, std::int64_t* result);

} // namespace platform::ipc

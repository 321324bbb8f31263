// The fake recorder's side of the stream cipher: RC4 as published, written
// apart from the decoder's so that a round trip checks the decoder against
// it, with the key of a device kind as the recorders build it (the table of
// the kind's class XOR its constant; for kinds 68 and 73-75 a key area that
// starts at zero and has its lowest bits inverted at every restart).
#pragma once

#include "KVRSDK/RecorderKeys.h"

#include <array>
#include <cstdint>
#include <span>

namespace kvrtest {

// RC4 with a 256-byte key.
class Rc4 {
public:
    void Schedule(std::span<const std::uint8_t, 256> key);
    std::uint8_t Next();

private:
    std::array<std::uint8_t, 256> m_s{};
    std::uint8_t m_i = 0;
    std::uint8_t m_j = 0;
};

class FakeKeystream {
public:
    FakeKeystream(int kind, const RecorderKeySet& keys);

    void Restart();
    void Skip(unsigned count);
    // Kind 68 sends its bytes as they are.
    std::uint8_t Encipher(std::uint8_t b);

private:
    int m_kind;
    RecorderKeySet m_keys;
    std::array<std::uint8_t, 256> m_key{};
    Rc4 m_rc4;
};

} // namespace kvrtest

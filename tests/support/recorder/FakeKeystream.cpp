/*
 * Produces the keystream that enciphers a fake recorder's bytes. Restart() builds the key for the
 * device kind and schedules the RC4 state with it; Encipher() and Skip() then advance that state
 * byte by byte. The constructor restarts once, so the object is ready for use.
 */
#include "tests/support/recorder/FakeKeystream.h"

#include <numeric>
#include <utility>

namespace kvrtest {

void Rc4::Schedule(std::span<const std::uint8_t, 256> key) {
    std::iota(m_s.begin(), m_s.end(), std::uint8_t{0});
    std::uint8_t j = 0;
    // The index is wider than a byte because a byte could never reach 256 and end the loop; j
    // wraps on purpose.
    for (std::size_t n = 0; n < m_s.size(); ++n) {
        j = static_cast<std::uint8_t>(j + m_s[n] + key[n]);
        std::swap(m_s[n], m_s[j]);
    }
    m_i = m_j = 0;
}

std::uint8_t Rc4::Next() {
    m_i = static_cast<std::uint8_t>(m_i + 1);
    m_j = static_cast<std::uint8_t>(m_j + m_s[m_i]);
    std::swap(m_s[m_i], m_s[m_j]);
    return m_s[static_cast<std::uint8_t>(m_s[m_i] + m_s[m_j])];
}

FakeKeystream::FakeKeystream(int kind, const RecorderKeySet& keys) : m_kind(kind), m_keys(keys) {
    Restart();
}

void FakeKeystream::Restart() {
    const int keyClass = RecorderKeyClass(m_kind);
    if (keyClass == 0) {
        // The key carries over between restarts: its bytes are 1 after the constructor, 0 after
        // the next restart, then 1 again. The other branch rebuilds the same key each time.
        for (std::uint8_t& b : m_key)
            b ^= 1;
    } else {
        for (std::size_t n = 0; n < m_key.size(); ++n)
            m_key[n] = m_keys[keyClass - 1].table[n] ^ m_keys[keyClass - 1].constant;
    }
    m_rc4.Schedule(m_key);
}

void FakeKeystream::Skip(unsigned count) {
    for (unsigned n = 0; n < count; ++n)
        Encipher(0);
}

std::uint8_t FakeKeystream::Encipher(std::uint8_t b) {
    // Kind 68 takes nothing from the keystream, so Skip() has no effect for it.
    return m_kind == 68 ? b : b ^ m_rc4.Next();
}

} // namespace kvrtest

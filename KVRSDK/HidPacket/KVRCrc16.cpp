/*
 * Computes a 16-bit check sum byte by byte, with a 256-entry table built at compile time in place
 * of eight shifts per byte.
 */
#include "KVRSDK/HidPacket/KVRCrc16.h"

#include <array>

namespace {

constexpr std::array<std::uint16_t, 256> MakeCrcTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned n = 0; n < 256; ++n) {
        std::uint16_t crc = static_cast<std::uint16_t>(n);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                            : static_cast<std::uint16_t>(crc >> 1);
        // Entry 1, for example, comes out as 0xC0C1.
        table[n] = crc;
    }
    return table;
}

constexpr std::array<std::uint16_t, 256> kCrcTable = MakeCrcTable();

} // namespace

std::uint16_t KVRCrc16(const std::uint8_t* data, std::uint16_t length) {
    // A length of 0 skips the loop and returns this start value.
    std::uint16_t crc = 0xFFFF;
    for (std::uint16_t n = 0; n < length; ++n)
        crc = static_cast<std::uint16_t>((crc >> 8) ^ kCrcTable[(crc ^ data[n]) & 0xFF]);
    return crc;
}

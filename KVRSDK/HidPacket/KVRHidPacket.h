// The recorder's HID command packet: 64 bytes with the magic "KV", a length
// L (8 + the data length), the command word "SER?", the direction ('R' or
// 'W'), the marker ('#' from the host, 'E' from the recorder), a command
// code, up to 50 data bytes and the CRC-16/MODBUS of everything before it.
// Free functions without state, shared by the main program, the stream
// decoder and the device host.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

inline constexpr std::size_t kHidPacketSize = 64;
inline constexpr std::size_t kHidPacketDataOffset = 12;
inline constexpr std::size_t kHidPacketMaxData = 50;
inline constexpr std::size_t kHidPacketTextBytes = 48;

// Command codes the system uses.
inline constexpr std::uint16_t kHidCodeText = 0;
inline constexpr std::uint16_t kHidCodeName = 0x40;
inline constexpr std::uint16_t kHidCodeDataBlock = 0x80;

using KVRHidPacket = std::array<std::uint8_t, kHidPacketSize>;

// A read without data: 'R', L = 8, the CRC in bytes 12-13, zeros behind.
KVRHidPacket InitReadRequest(std::uint16_t code);
// A read ('R') or write ('W') carrying the first 50 bytes of `data` at most.
KVRHidPacket InitDataRequest(std::uint16_t code, std::span<const std::uint8_t> data, bool write);
// A write of a text in the ANSI code page: always a 48-byte data field
// (L = 56), the text cut to 48 bytes and padded with zeros.
KVRHidPacket InitTextWriteRequest(std::uint16_t code, std::u16string_view text);

// The length field L of a packet.
std::uint16_t HidPacketLength(std::span<const std::uint8_t, kHidPacketSize> packet);

// True for an intact packet from the recorder: "KV", marker 'E', 7 <= L <= 58
// and the CRC of bytes 0 .. 3+L in bytes 4+L and 5+L.
bool IsValidAnswer(std::span<const std::uint8_t, kHidPacketSize> packet);

// The answer's data bytes read as ANSI text, up to the first zero byte;
// empty (no value) when L is below 8. Data are never read beyond the 50 bytes
// of the data field, whatever L says.
std::optional<std::u16string> GetAnswerText(const KVRHidPacket& packet);

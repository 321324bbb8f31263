/*
 * Builds the request packets for the recorder and checks and decodes its answers. The Init
 * functions limit or pad their data and hand it to MakeRequest, which lays out the header, the
 * data and the CRC. On the way back IsValidAnswer should accept a packet before GetAnswerText
 * reads its data, though the latter keeps its own bounds.
 */
#include "KVRSDK/HidPacket/KVRHidPacket.h"

#include "KVRSDK/HidPacket/KVRCrc16.h"
#include "platform/text/AnsiText.h"

#include <algorithm>

namespace {

constexpr std::uint16_t kMinAnswerLength = 7;
// 8 header bytes and 50 data bytes; the CRC then fills bytes 62 and 63, the last of the packet.
constexpr std::uint16_t kMaxAnswerLength = 58;
constexpr std::uint16_t kHeaderLength = 8; // bytes 4-11: command word, direction, marker, code

void PutWord(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

// Writes the header, the data and, behind them, the CRC.
KVRHidPacket MakeRequest(std::uint16_t code, bool write, std::span<const std::uint8_t> data) {
    // The data must not exceed 50 bytes here, as nothing below checks it; both callers that pass
    // data see to that.
    KVRHidPacket packet{};
    packet[0] = 'K';
    packet[1] = 'V';
    const auto length = static_cast<std::uint16_t>(kHeaderLength + data.size());
    PutWord(&packet[2], length);
    packet[4] = 'S';
    packet[5] = 'E';
    packet[6] = 'R';
    packet[7] = '?';
    packet[8] = write ? 'W' : 'R';
    packet[9] = '#';
    PutWord(&packet[10], code);
    std::copy(data.begin(), data.end(), packet.begin() + kHidPacketDataOffset);
    // L leaves out the first four bytes, the magic and L itself. With 48 data bytes L is 56, the
    // CRC covers 60 bytes and is stored in bytes 60 and 61.
    const std::uint16_t covered = 4 + length;
    PutWord(&packet[covered], KVRCrc16(packet.data(), covered));
    return packet;
}

} // namespace

KVRHidPacket InitReadRequest(std::uint16_t code) {
    return MakeRequest(code, false, {});
}

KVRHidPacket InitDataRequest(std::uint16_t code, std::span<const std::uint8_t> data, bool write) {
    return MakeRequest(code, write, data.first(std::min(data.size(), kHidPacketMaxData)));
}

KVRHidPacket InitTextWriteRequest(std::uint16_t code, std::u16string_view text) {
    const std::string bytes = platform::text::ToAnsi(text);
    std::array<std::uint8_t, kHidPacketTextBytes> field{};
    // The cut counts bytes after the conversion, not UTF-16 units.
    std::copy_n(bytes.begin(), std::min(bytes.size(), field.size()), field.begin());
    return MakeRequest(code, true, field);
}

std::uint16_t HidPacketLength(std::span<const std::uint8_t, kHidPacketSize> packet) {
    return static_cast<std::uint16_t>(packet[2] | (packet[3] << 8));
}

bool IsValidAnswer(std::span<const std::uint8_t, kHidPacketSize> packet) {
    if (packet[0] != 'K' || packet[1] != 'V' || packet[9] != 'E')
        return false;
    const std::uint16_t length = HidPacketLength(packet);
    // This must come before the CRC is read, because L places it: an unchecked L could point
    // beyond the 64 bytes.
    if (length < kMinAnswerLength || length > kMaxAnswerLength)
        return false;
    const std::uint16_t covered = 4 + length;
    const auto stored = static_cast<std::uint16_t>(packet[covered] | (packet[covered + 1] << 8));
    return KVRCrc16(packet.data(), covered) == stored;
}

std::optional<std::u16string> GetAnswerText(const KVRHidPacket& packet) {
    const std::uint16_t length = HidPacketLength(packet);
    // Without this check an L of 7 would wrap below to a huge size, which the cap would turn into
    // 50 bytes.
    if (length < kHeaderLength)
        return std::nullopt;
    const std::size_t size = std::min<std::size_t>(length - kHeaderLength, kHidPacketMaxData);
    const auto begin = packet.begin() + kHidPacketDataOffset;
    const auto end = std::find(begin, begin + size, std::uint8_t{0});
    return platform::text::FromAnsi(std::string(begin, end));
}

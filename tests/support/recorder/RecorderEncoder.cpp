/*
 * Turns samples into the bytes of one of four packet layouts, fixed at construction from the kind
 * and mode. Encode cuts its input into packets and hands them to EncodePacket, which first uses up
 * the numbers of lost packets and then appends the layout's bytes. Frames and HID packets are
 * enciphered: TakeNumber must come first, then PositionKeystream with that number, then the
 * Encipher calls in byte order. The scripted faults are one-shot state that the next packet
 * consumes, and m_decoderNumber moves on only for packets whose check is intact.
 */
#include "tests/support/recorder/RecorderEncoder.h"

#include "KVRSDK/HidPacket/KVRCrc16.h"
#include "KVRSDK/HidPacket/KVRHidPacket.h"

#include <algorithm>

namespace kvrtest {

namespace {

// Low byte first: 0x010203 in 3 bytes becomes 03 02 01. At most 4 bytes, since a shift by 32 would
// be undefined.
void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int n = 0; n < bytes; ++n)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * n)));
}

// Two's complement in 16 bits: -2048 is 0xF800 and goes out as 00 F8.
void PutSigned(std::vector<std::uint8_t>& out, int value) {
    PutLittle(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)), 2);
}

} // namespace

Framing FramingOf(int kind, int mode) {
    switch (mode) {
    case 0:
        return Framing::Frames;
    case 1:
        // In mode 1 alone the kind decides the layout; a kind other than 73 to 75 has no stream
        // there.
        return kind == 75                   ? Framing::LongPackets
               : (kind == 73 || kind == 74) ? Framing::WordPackets
                                            : Framing::None;
    case 3:
        return Framing::HidPackets;
    default:
        return Framing::None;
    }
}

int SamplesPerPacket(Framing framing) {
    switch (framing) {
    case Framing::Frames:
        return 4;
    case Framing::WordPackets:
        return 25;
    case Framing::LongPackets:
        return 200;
    case Framing::HidPackets:
        return 22;
    case Framing::None:
        break;
    }
    return 0;
}

int PacketBytes(Framing framing) {
    switch (framing) {
    case Framing::Frames:
        return 15;
    case Framing::WordPackets:
    case Framing::HidPackets:
        return 64;
    case Framing::LongPackets:
        return 428;
    case Framing::None:
        break;
    }
    return 0;
}

// The initialiser of m_number reads m_framing, so m_framing must stay declared before it.
RecorderEncoder::RecorderEncoder(int kind, int mode, const RecorderKeySet& keys)
    : m_kind(kind), m_framing(FramingOf(kind, mode)), m_keystream(kind, keys),
      // A fresh decoder takes frame 1 and HID packet 0 without a restart.
      m_number(m_framing == Framing::Frames ? 1 : 0) {}

std::vector<std::uint8_t> RecorderEncoder::Encode(std::span<const std::uint16_t> samples) {
    std::vector<std::uint8_t> out;
    const std::size_t per = samplesPerPacket();
    // With a step of 0 the loop below could not advance.
    if (per == 0)
        return out;
    for (std::size_t at = 0; at < samples.size(); at += per) {
        std::vector<std::uint16_t> packet(samples.begin() + at,
                                          samples.begin() + std::min(samples.size(), at + per));
        // The packet holds at least one sample here, so back() is valid. With 25 a packet, 30
        // samples give a second packet of 5 samples and 20 copies of the last.
        packet.resize(per, packet.back());
        const std::vector<std::uint8_t> bytes = EncodePacket(packet);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

// The span must hold samplesPerPacket() samples: the append methods index it by fixed counts
// without a check.
std::vector<std::uint8_t> RecorderEncoder::EncodePacket(std::span<const std::uint16_t> samples) {
    std::vector<std::uint8_t> out;
    // Lost packets take numbers but leave m_decoderNumber alone, so the keystream sees the gap.
    // With next number 5 and two lost, the packet carries 7 unless a repeat is set.
    while (m_lose > 0) {
        --m_lose;
        AdvanceNumber();
    }
    switch (m_framing) {
    case Framing::Frames:
        AppendFrame(samples, out);
        break;
    case Framing::WordPackets:
        AppendWordPacket(samples, out);
        break;
    case Framing::LongPackets:
        AppendLongPacket(samples, out);
        break;
    case Framing::HidPackets:
        AppendHidPacket(samples, out);
        break;
    case Framing::None:
        break;
    }
    // Cleared for every layout; word and long packets have no check, so there the flag lapses
    // without effect.
    m_breakCheck = false;
    return out;
}

// Takes no number and leaves the keystream alone, so idle packets can go between data packets
// without upsetting either.
std::vector<std::uint8_t> RecorderEncoder::IdlePacket() const {
    std::vector<std::uint8_t> data(kHidPacketMaxData, 0xFF);
    KVRHidPacket packet = InitDataRequest(kHidCodeDataBlock, data, false);
    packet[9] = 'E';
    // Byte 9 lies within the 62 bytes covered, so the CRC must be computed after the marker is
    // set.
    const std::uint16_t crc = KVRCrc16(packet.data(), 62);
    packet[62] = static_cast<std::uint8_t>(crc);
    packet[63] = static_cast<std::uint8_t>(crc >> 8);
    return std::vector<std::uint8_t>(packet.begin(), packet.end());
}

std::uint32_t RecorderEncoder::TakeNumber() {
    // A repeat does not advance m_number, so the numbers run 4, 4, 5. Before the first packet
    // m_previous is 0.
    if (m_repeat) {
        m_repeat = false;
        return m_previous;
    }
    const std::uint32_t number = m_number;
    AdvanceNumber();
    m_previous = number;
    return number;
}

// Wraps at the width of the number's field: one byte, three bytes, or the full 32 bits for long
// packets.
void RecorderEncoder::AdvanceNumber() {
    switch (m_framing) {
    case Framing::Frames:
    case Framing::HidPackets:
        m_number = (m_number + 1) & 0xFF;
        break;
    case Framing::WordPackets:
        m_number = (m_number + 1) & 0xFFFFFF;
        break;
    default:
        ++m_number;
    }
}

// Restarts and skips the keystream where the decoder does: a frame whose
// number does not follow the last one, a HID packet numbered 0 or not the
// expected one.
void RecorderEncoder::PositionKeystream(std::uint32_t number, unsigned bytesPerPacket) {
    // m_decoderNumber means the last number for frames but the expected one for HID packets. Frame
    // 8 after frame 5 restarts and skips 8 * 11 = 88 bytes; frame 0 after 255 also restarts, since
    // 256 is not 0.
    if (m_framing == Framing::Frames ? m_decoderNumber + 1 != number
                                     : (number == 0 || number != m_decoderNumber)) {
        m_keystream.Restart();
        m_keystream.Skip(number * bytesPerPacket);
    }
}

void RecorderEncoder::AppendFrame(std::span<const std::uint16_t> samples, std::vector<std::uint8_t>& out) {
    const std::uint32_t number = TakeNumber();
    PositionKeystream(number, 11);
    // The four samples fill 8 bytes and the last 3 stay zero. They are enciphered too, so a frame
    // uses exactly the 11 keystream bytes that PositionKeystream counts.
    std::uint8_t payload[11] = {};
    for (int k = 0; k < 4; ++k) {
        payload[2 * k] = static_cast<std::uint8_t>(samples[k] & 0xFF);
        payload[2 * k + 1] = static_cast<std::uint8_t>(samples[k] >> 8);
    }
    out.push_back(0x1B);
    out.push_back(0x0C);
    unsigned sum = 0x1B + 0x0C + number;
    for (std::uint8_t b : payload) {
        const std::uint8_t enciphered = m_keystream.Encipher(b);
        out.push_back(enciphered);
        sum += enciphered;
    }
    out.push_back(static_cast<std::uint8_t>(number));
    // Makes the 15 bytes add up to 0 modulo 256: a sum of 0x130 gives 0xD0. One more breaks the
    // check.
    out.push_back(static_cast<std::uint8_t>(-sum + (m_breakCheck ? 1 : 0)));
    // After a broken frame 6 the last number stays 5, so frame 7 does not follow it and restarts
    // the keystream.
    if (!m_breakCheck)
        m_decoderNumber = number;
}

void RecorderEncoder::AppendWordPacket(std::span<const std::uint16_t> samples,
                                       std::vector<std::uint8_t>& out) {
    out.insert(out.end(), {0xCF, 0xCF, 0x00, 0x07});
    PutLittle(out, TakeNumber(), 3);
    out.push_back(0);
    for (int k = 0; k < 25; ++k)
        PutSigned(out, samples[k] - 2048);
    // 4 + 3 + 1 + 50 + 6 bytes make the 64 of PacketBytes.
    out.resize(out.size() + 6, 0);
}

void RecorderEncoder::AppendLongPacket(std::span<const std::uint16_t> samples,
                                       std::vector<std::uint8_t>& out) {
    out.insert(out.end(), {'M', 'E', static_cast<std::uint8_t>(m_kind), 'P'});
    PutLittle(out, TakeNumber(), 4);
    for (int k = 0; k < 200; ++k)
        PutSigned(out, samples[k] - 2048);
    // 4 + 4 + 400 + 20 bytes make the 428 of PacketBytes.
    out.resize(out.size() + 20, 0);
}

// Built with the packet library as a read answer: marker 'E', code 128 and
// L = 58, the CRC in bytes 62-63.
void RecorderEncoder::AppendHidPacket(std::span<const std::uint16_t> samples,
                                      std::vector<std::uint8_t>& out) {
    const std::uint32_t number = TakeNumber();
    PositionKeystream(number, 48);
    // The first two bytes, the number and a zero, stay in clear. The 4 zero bytes and 44 sample
    // bytes after them are enciphered, which gives the 48 a packet above.
    std::vector<std::uint8_t> data(2 + 4);
    data[0] = static_cast<std::uint8_t>(number);
    for (int k = 0; k < 22; ++k)
        PutSigned(data, samples[k] * 16 - 32768);
    for (std::size_t n = 2; n < data.size(); ++n)
        data[n] = m_keystream.Encipher(data[n]);
    KVRHidPacket packet = InitDataRequest(kHidCodeDataBlock, data, false);
    packet[9] = 'E';
    std::uint16_t crc = KVRCrc16(packet.data(), 62);
    // Flips one bit in both CRC bytes. The expected number then stays as it was, so the next
    // packet restarts the keystream.
    if (m_breakCheck)
        crc ^= 0x0101;
    else
        m_decoderNumber = number + 1 > 255 ? 0 : number + 1;
    packet[62] = static_cast<std::uint8_t>(crc);
    packet[63] = static_cast<std::uint8_t>(crc >> 8);
    out.insert(out.end(), packet.begin(), packet.end());
}

} // namespace kvrtest

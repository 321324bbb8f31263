// Encoders of the fake recorder, the stream decoder's exact inverse for the
// four framings: 12-bit samples in, the bytes a recorder of a kind sends in
// a stream mode out. Faults are scripted for the next packet: lost packets
// (numbered but never sent), a repeated or a chosen number, a bad check byte
// (mode 0) or CRC (mode 3). The keystream follows the numbering as the
// decoder does, so every packet the decoder takes is deciphered right.
#pragma once

#include "KVRSDK/RecorderKeys.h"
#include "tests/support/recorder/FakeKeystream.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kvrtest {

enum class Framing { None, Frames, WordPackets, LongPackets, HidPackets };

Framing FramingOf(int kind, int mode);
int SamplesPerPacket(Framing framing);
int PacketBytes(Framing framing);

class RecorderEncoder {
public:
    RecorderEncoder(int kind, int mode, const RecorderKeySet& keys = BuiltInRecorderKeys());

    Framing framing() const { return m_framing; }
    int samplesPerPacket() const { return SamplesPerPacket(m_framing); }

    // Whole packets of the samples; a last part short of a packet is sent as
    // a packet padded with its last sample.
    std::vector<std::uint8_t> Encode(std::span<const std::uint16_t> samples);
    // One packet of the samples (samplesPerPacket() of them).
    std::vector<std::uint8_t> EncodePacket(std::span<const std::uint16_t> samples);
    // A mode-3 packet without data: bytes 12 to 61 all 0xFF.
    std::vector<std::uint8_t> IdlePacket() const;

    // The number the next packet carries.
    std::uint32_t nextNumber() const { return m_number; }
    void SetNextNumber(std::uint32_t number) { m_number = number; }
    // The next `count` packets are numbered but not sent.
    void LoseNext(int count) { m_lose = count; }
    // The next packet carries the number of the packet before it.
    void RepeatNextNumber() { m_repeat = true; }
    void BreakNextCheck() { m_breakCheck = true; }

private:
    std::uint32_t TakeNumber();
    void AdvanceNumber();
    void PositionKeystream(std::uint32_t number, unsigned bytesPerPacket);
    void AppendFrame(std::span<const std::uint16_t> samples, std::vector<std::uint8_t>& out);
    void AppendWordPacket(std::span<const std::uint16_t> samples, std::vector<std::uint8_t>& out);
    void AppendLongPacket(std::span<const std::uint16_t> samples, std::vector<std::uint8_t>& out);
    void AppendHidPacket(std::span<const std::uint16_t> samples, std::vector<std::uint8_t>& out);

    int m_kind;
    Framing m_framing;
    FakeKeystream m_keystream;
    std::uint32_t m_number;
    std::uint32_t m_previous = 0;
    // The number after the last packet the decoder took, as it counts it
    // (mode 0: the last frame number; mode 3: the expected number).
    std::uint32_t m_decoderNumber = 0;
    int m_lose = 0;
    bool m_repeat = false;
    bool m_breakCheck = false;
};

} // namespace kvrtest

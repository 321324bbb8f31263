// The stream decoder of a recorder connection: turns the received bytes into
// 12-bit samples (0 to 4095, mid-scale 2048). One decoder per connection and
// thread, made with the device kind and the stream mode:
//   mode 0, every kind: 15-byte frames 0x1B 0x0C, 11 enciphered payload
//           bytes, a frame number and a check byte (4 samples a frame);
//   mode 1, kinds 73 and 74: 64-byte packets with the header CF CF 00 07
//           (25 samples); kind 75: 428-byte packets "ME?P" (200 samples);
//   mode 3, every kind: the 64-byte HID stream packets (22 samples).
// Other combinations yield no samples. Modes 0 and 3 are enciphered with
// RC4 under the key of the kind (never for kind 68); gaps in the numbering
// are filled so that the time line holds.
#pragma once

#include "KVRSDK/KVRDemoSignal.h"
#include "KVRSDK/RecorderKeys.h"

#include <array>
#include <cstdint>
#include <vector>

class CKVRProcessor {
public:
    // Takes the keys from the registry value "RecorderKeys", else the
    // built-in ones.
    CKVRProcessor(int kind, int mode);
    CKVRProcessor(int kind, int mode, const RecorderKeySet& keys);

    // Starts over for a kind and mode, keeping the pending bytes.
    void Reset(int kind, int mode);

    // Decodes one received block into `samples` (cleared first) and returns
    // their number. A null data pointer, or a mode and kind without a
    // decoder, returns 0 and leaves `samples` as it was.
    int Decode(const std::uint8_t* data, std::uint32_t length, std::vector<std::uint16_t>& samples);

    // Received bytes not yet consumed (modes 1 and 3).
    std::size_t PendingByteCount() const { return m_pending.size(); }

    // Switches the process-wide demo signal on (see KVRDemoSignal); the
    // random source defaults to one seeded with the current time.
    static void DemoSignalInit(int hrLow, int hrHigh, int jitterPercent, int periodBeats, float amplitude,
                               KVRDemoSignal::RandomSource random = {});

private:
    struct PacketFormat;

    void ResetState(int kind, int mode);
    void RestartKeystream();
    std::uint8_t Decipher(std::uint8_t b);
    void Skip(std::uint32_t count);
    bool HasDecoder() const;

    void DecodeFramed(const std::uint8_t* data, std::uint32_t length, std::vector<std::uint16_t>& samples);
    void FinishFrame(std::uint8_t check, std::vector<std::uint16_t>& samples);
    void DecodeWordPackets(const std::uint8_t* data, std::uint32_t length,
                           std::vector<std::uint16_t>& samples);
    void DecodeLongPackets(const std::uint8_t* data, std::uint32_t length,
                           std::vector<std::uint16_t>& samples);
    void DecodeNumberedPackets(const PacketFormat& format, std::vector<std::uint16_t>& samples);
    void DecodeHidPackets(const std::uint8_t* data, std::uint32_t length,
                          std::vector<std::uint16_t>& samples);
    void DecodeHidPacket(std::uint8_t* packet, std::vector<std::uint16_t>& samples);

    int m_kind = 0;
    int m_mode = 0;
    RecorderKeySet m_keys;
    int m_i = 0;
    int m_j = 0;
    std::array<std::uint8_t, 256> m_state{};
    RecorderKey m_key{};
    std::uint8_t m_frameState = 0;
    std::array<std::uint8_t, 11> m_payload{};
    std::uint8_t m_frameNumber = 0;
    std::uint8_t m_lastFrameNumber = 0;
    std::uint16_t m_lastSample = 2048;
    std::vector<std::uint8_t> m_pending;
    std::uint32_t m_expectedPacket = 0; // 0: no number expected yet
};

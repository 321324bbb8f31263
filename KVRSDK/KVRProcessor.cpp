/*
 * Turns a recorder's received bytes into 12-bit samples. Decode chooses a path by mode and kind: a
 * byte-by-byte state machine for frames, a header search for numbered packets, or a sliding check
 * for HID packets. Frames and HID packets pass through an RC4 keystream whose position follows
 * their number, so a gap means restarting it and skipping ahead. Unfinished input and cipher state
 * stay in the object, so blocks must be passed in the order received.
 */
#include "KVRSDK/KVRProcessor.h"

#include "KVRSDK/DebugTrace.h"
#include "KVRSDK/HidPacket/KVRHidPacket.h"
#include "platform/format/Format.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>

using platform::format::Sprintf;

namespace {

constexpr std::uint16_t kMidScale = 2048;
constexpr int kFramePayload = 11;
constexpr int kFrameSamples = 4;
constexpr std::uint8_t kFrameStart = 0x1B;
constexpr std::uint8_t kFrameSecond = 0x0C;
constexpr int kLostPacketsFilled = 5;
constexpr std::uint32_t kLargestPacketNumber = 0xFFFFFF;
constexpr int kHidSamples = 22;
// Bytes 14 to 61 are enciphered, while the samples fill 18 to 61 (22 * 2 bytes). The four bytes
// before them yield no samples but still use up keystream.
constexpr int kHidCipherFrom = 14;
constexpr int kHidCipherBytes = 48;
constexpr int kHidFirstSample = 18;

// Device kinds with a mode-1 decoder.
constexpr int kKindWordPackets73 = 73;
constexpr int kKindWordPackets74 = 74;
constexpr int kKindLongPackets = 75;
// The kind whose stream is never enciphered.
constexpr int kKindPlain = 68;

std::uint32_t Little(const std::uint8_t* at, int bytes) {
    std::uint32_t value = 0;
    for (int n = bytes - 1; n >= 0; --n)
        value = (value << 8) | at[n];
    return value;
}

std::int16_t SignedWord(const std::uint8_t* at) {
    return static_cast<std::int16_t>(at[0] | (at[1] << 8));
}

bool IsWordHeader(const std::uint8_t* at) {
    return at[0] == 0xCF && at[1] == 0xCF && at[2] == 0x00 && at[3] == 0x07;
}
bool IsLongHeader(const std::uint8_t* at) {
    return at[0] == 'M' && at[1] == 'E' && at[3] == 'P';
}

void TraceWordPacketLost(std::uint32_t expected, std::uint32_t received, const std::uint8_t* packet) {
    DebugTraceRaw(
        __FILE__, __LINE__,
        Sprintf(QStringLiteral("\t\tKVRProcessor: [%d] Lost Packet, dwWaitPackNum = %d, dwCurPackNum = %d ("),
                __LINE__, expected, received) +
            Sprintf(QStringLiteral("%X %X %X)\r\n"), packet[4], packet[5], packet[6]));
}

void TraceLongPacketLost(std::uint32_t expected, std::uint32_t received, const std::uint8_t*) {
    DebugTraceRaw(__FILE__, __LINE__,
                  Sprintf(QStringLiteral("\tLost Packet, dwWaitPackNum = %d, dwCurPackNum = %d\r\n"),
                          expected, received));
}

KVRDemoSignal::RandomSource TimeSeededRandom() {
    const auto seed = static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count());
    return
        [generator = std::minstd_rand(seed)]() mutable { return static_cast<int>(generator() & RAND_MAX); };
}

} // namespace

// A mode-1 packet layout: its size, samples, header test, number and trace.
struct CKVRProcessor::PacketFormat {
    std::size_t size;
    int samples;
    int numberBytes;
    bool (*isHeader)(const std::uint8_t*);
    void (*traceLost)(std::uint32_t expected, std::uint32_t received, const std::uint8_t* packet);
};

CKVRProcessor::CKVRProcessor(int kind, int mode) : CKVRProcessor(kind, mode, LoadRecorderKeys()) {}

CKVRProcessor::CKVRProcessor(int kind, int mode, const RecorderKeySet& keys) : m_keys(keys) {
    ResetState(kind, mode);
}

void CKVRProcessor::Reset(int kind, int mode) {
    ResetState(kind, mode);
}

void CKVRProcessor::ResetState(int kind, int mode) {
    m_kind = kind;
    m_mode = mode;
    m_frameState = 0;
    m_payload.fill(0);
    m_frameNumber = 0;
    m_lastFrameNumber = 0;
    m_lastSample = kMidScale;
    m_key.fill(0);
    RestartKeystream();
}

void CKVRProcessor::DemoSignalInit(int hrLow, int hrHigh, int jitterPercent, int periodBeats, float amplitude,
                                   KVRDemoSignal::RandomSource random) {
    ProcessDemoSignal().Init(hrLow, hrHigh, jitterPercent, periodBeats, amplitude,
                             random ? std::move(random) : TimeSeededRandom());
}

// Puts the cipher back to its first keystream byte by rebuilding the table from the key of m_kind.
// It also zeroes m_expectedPacket, so a caller that still needs that number has to copy it first.
void CKVRProcessor::RestartKeystream() {
    const int keyClass = RecorderKeyClass(m_kind);
    if (keyClass == 0) {
        for (std::uint8_t& b : m_key)
            b ^= 1;
    } else {
        m_key = RecorderKeyOfClass(m_keys, keyClass);
    }
    for (int n = 0; n < 256; ++n)
        m_state[n] = static_cast<std::uint8_t>(n);
    int j = 0;
    for (int n = 0; n < 256; ++n) {
        j = (j + m_state[n] + m_key[n]) & 0xFF;
        std::swap(m_state[n], m_state[j]);
    }
    m_i = 0;
    m_j = 0;
    m_expectedPacket = 0;
}

// One RC4 step uses up one keystream byte, so enciphered bytes must pass through once and in
// order. The plain kind returns before the state moves.
std::uint8_t CKVRProcessor::Decipher(std::uint8_t b) {
    if (m_kind == kKindPlain)
        return b;
    m_i = (m_i + 1) & 0xFF;
    m_j = (m_j + m_state[m_i]) & 0xFF;
    std::swap(m_state[m_i], m_state[m_j]);
    return b ^ m_state[(m_state[m_i] + m_state[m_j]) & 0xFF];
}

// Feeds dummy bytes and drops the results, since RC4 reaches a later position only by stepping
// through the earlier ones.
void CKVRProcessor::Skip(std::uint32_t count) {
    for (std::uint32_t n = 0; n < count; ++n)
        Decipher(0);
}

bool CKVRProcessor::HasDecoder() const {
    if (m_mode == 1)
        return m_kind == kKindWordPackets73 || m_kind == kKindWordPackets74 || m_kind == kKindLongPackets;
    return m_mode == 0 || m_mode == 3;
}

int CKVRProcessor::Decode(const std::uint8_t* data, std::uint32_t length,
                          std::vector<std::uint16_t>& samples) {
    if (data == nullptr || !HasDecoder())
        return 0;
    samples.clear();
    if (m_mode == 0)
        DecodeFramed(data, length, samples);
    else if (m_mode == 3)
        DecodeHidPackets(data, length, samples);
    else if (m_kind == kKindLongPackets)
        DecodeLongPackets(data, length, samples);
    else
        DecodeWordPackets(data, length, samples);
    ProcessDemoSignal().Apply(samples);
    return static_cast<int>(samples.size());
}

// m_frameState is the position in the frame: 0 and 1 wait for the start bytes, 2 to 12 store
// payload byte state - 2, 13 takes the number and 14 the check byte. It outlives the call, so a
// frame may be split across blocks.
void CKVRProcessor::DecodeFramed(const std::uint8_t* data, std::uint32_t length,
                                 std::vector<std::uint16_t>& samples) {
    samples.reserve(length / 2 + 1024);
    for (std::uint32_t n = 0; n < length; ++n) {
        const std::uint8_t b = data[n];
        if (m_frameState == 0) {
            if (b == kFrameStart)
                m_frameState = 1;
        } else if (m_frameState == 1) {
            // A repeated start byte keeps state 1, so 1B 1B 0C still opens a frame.
            if (b == kFrameSecond)
                m_frameState = 2;
            else if (b != kFrameStart)
                m_frameState = 0;
        } else if (m_frameState < 2 + kFramePayload) {
            m_payload[m_frameState - 2] = b;
            ++m_frameState;
        } else if (m_frameState == 2 + kFramePayload) {
            m_frameNumber = b;
            ++m_frameState;
        } else {
            FinishFrame(b, samples);
            m_frameState = 0;
        }
    }
}

void CKVRProcessor::FinishFrame(std::uint8_t check, std::vector<std::uint16_t>& samples) {
    // All 15 bytes, with the payload still enciphered, must add up to 0 modulo 256. For frame
    // number 1 and a payload of zeros, 1B + 0C + 01 is 0x28, so the check byte is 0xD8.
    unsigned sum = kFrameStart + kFrameSecond + m_frameNumber + check;
    for (std::uint8_t b : m_payload)
        sum += b;
    const bool valid = (sum & 0xFF) == 0;
    // Places frame n at keystream byte 11 * n. After frame 5, frame 8 skips 88 bytes and adds 2 *
    // 4 = 8 copies of the last sample. Frame 0 after 255 also comes here, because the int sum 256
    // differs from 0: the keystream starts anew and no samples are added.
    if (valid && m_lastFrameNumber + 1 != m_frameNumber) {
        RestartKeystream();
        Skip(m_frameNumber * kFramePayload);
        const int lost = ((m_frameNumber - m_lastFrameNumber - 1) & 0xFF) * kFrameSamples;
        samples.insert(samples.end(), lost, m_lastSample);
    }
    if (valid)
        m_lastFrameNumber = m_frameNumber;
    // Also done when the check failed, so that the keystream moves on by the frame's 11 bytes.
    for (std::uint8_t& b : m_payload)
        b = Decipher(b);
    if (!valid) {
        samples.insert(samples.end(), kFrameSamples, m_lastSample);
        return;
    }
    for (int k = 0; k < kFrameSamples; ++k) {
        // Low byte first, then the low four bits of the next: 34 A7 gives 7 * 256 + 52 = 1844.
        // Only the first 8 payload bytes become samples.
        m_lastSample = static_cast<std::uint16_t>((m_payload[2 * k + 1] & 0x0F) * 256 + m_payload[2 * k]);
        samples.push_back(m_lastSample);
    }
}

void CKVRProcessor::DecodeWordPackets(const std::uint8_t* data, std::uint32_t length,
                                      std::vector<std::uint16_t>& samples) {
    static constexpr PacketFormat kFormat = {64, 25, 3, IsWordHeader, TraceWordPacketLost};
    m_pending.insert(m_pending.end(), data, data + length);
    DecodeNumberedPackets(kFormat, samples);
}

void CKVRProcessor::DecodeLongPackets(const std::uint8_t* data, std::uint32_t length,
                                      std::vector<std::uint16_t>& samples) {
    static constexpr PacketFormat kFormat = {428, 200, 4, IsLongHeader, TraceLongPacketLost};
    m_pending.insert(m_pending.end(), data, data + length);
    DecodeNumberedPackets(kFormat, samples);
}

// Consumes whole packets from the front of the pending bytes. What cannot
// start a packet is dropped; at most the start of one packet stays pending,
// or the last three bytes, which may begin a header.
void CKVRProcessor::DecodeNumberedPackets(const PacketFormat& format, std::vector<std::uint16_t>& samples) {
    constexpr std::size_t kHeader = 4;
    std::size_t from = 0;
    while (m_pending.size() - from >= format.size) {
        std::size_t at = from;
        // The last index where a four-byte header still fits, which keeps isHeader inside the
        // buffer.
        const std::size_t lastHeader = m_pending.size() - kHeader;
        while (at <= lastHeader && !format.isHeader(&m_pending[at]))
            ++at;
        if (at > lastHeader) {
            from = lastHeader + 1;
            break;
        }
        from = at;
        if (m_pending.size() - at < format.size)
            break;
        const std::uint8_t* packet = &m_pending[at];
        const std::uint32_t number = Little(packet + 4, format.numberBytes);
        // Only a jump forward is filled, for five packets at most. With 25 samples a packet,
        // expecting 10 and getting 13 adds 75 samples; getting 40 adds 125.
        if (m_expectedPacket != 0) {
            for (int lost = 0; lost < kLostPacketsFilled && m_expectedPacket < number; ++lost) {
                format.traceLost(m_expectedPacket, number, packet);
                samples.insert(samples.end(), format.samples, kMidScale);
                ++m_expectedPacket;
            }
        }
        // 64 bits wide, so that a four-byte number of 0xFFFFFFFF does not wrap. From 0xFFFFFF on,
        // 0 is stored and the next packet gets no gap test.
        const std::uint64_t next = std::uint64_t{number} + 1;
        m_expectedPacket = next > kLargestPacketNumber ? 0 : static_cast<std::uint32_t>(next);
        for (int k = 0; k < format.samples; ++k) {
            // Moves signed values to mid-scale and limits them to 12 bits: 100 becomes 2148, -3000
            // becomes 0 and 3000 becomes 4095.
            const int value = SignedWord(packet + 8 + 2 * k) + kMidScale;
            samples.push_back(static_cast<std::uint16_t>(std::clamp(value, 0, 4095)));
        }
        from = at + format.size;
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(from));
}

// The block is appended directly to the pending tail, so that a packet split
// across two blocks is found whole.
void CKVRProcessor::DecodeHidPackets(const std::uint8_t* data, std::uint32_t length,
                                     std::vector<std::uint16_t>& samples) {
    m_pending.insert(m_pending.end(), data, data + length);
    std::size_t p = 0;
    // A failed check moves on by one byte, a good one by a whole packet, so packets are found at
    // any offset.
    while (p + kHidPacketSize <= m_pending.size()) {
        std::uint8_t* packet = &m_pending[p];
        if (!IsValidAnswer(std::span<const std::uint8_t, kHidPacketSize>(packet, kHidPacketSize))) {
            ++p;
            continue;
        }
        DecodeHidPacket(packet, samples);
        p += kHidPacketSize;
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(p));
}

// Deciphers in place within m_pending. The caller then steps past the packet and erases it, so no
// byte is deciphered twice.
void CKVRProcessor::DecodeHidPacket(std::uint8_t* packet, std::vector<std::uint16_t>& samples) {
    const std::uint8_t* dataBegin = packet + kHidPacketDataOffset;
    const std::uint8_t* dataEnd = packet + kHidCipherFrom + kHidCipherBytes;
    if (std::all_of(dataBegin, dataEnd, [](std::uint8_t b) { return b == 0xFF; }))
        return; // an idle packet
    const std::uint32_t number = packet[kHidPacketDataOffset];
    bool deciphered = false;
    if (number == 0) {
        RestartKeystream();
    } else if (number != m_expectedPacket) {
        // Copied first, because RestartKeystream sets m_expectedPacket to 0.
        const std::uint32_t expected = m_expectedPacket;
        DebugTraceRaw(__FILE__, __LINE__,
                      Sprintf(QStringLiteral("\tRewind decoder with lost blocks, m_dwNextPacketNumber = %d, "
                                             "dwCurrentPacketNumber = %d\r\n"),
                              expected, number));
        RestartKeystream();
        // Packet n starts at keystream byte 48 * n, so packet 7 skips 336 bytes.
        Skip(number * kHidCipherBytes);
        // Done early because the interpolation below needs this packet's first sample; the flag
        // keeps the later loop from deciphering it again.
        if (expected != 0) {
            for (int n = 0; n < kHidCipherBytes; ++n)
                packet[kHidCipherFrom + n] = Decipher(packet[kHidCipherFrom + n]);
            deciphered = true;
        }
        if (expected != 0 && expected < number) {
            const std::uint32_t lost = number - expected;
            DebugTraceRaw(__FILE__, __LINE__,
                          Sprintf(QStringLiteral("\t%d Lost Packet, WaitPackNum = %d, CurPackNum = %d\r\n"),
                                  lost, expected, number));
            const int first = (SignedWord(packet + kHidFirstSample) + 32768) / 16;
            const int count = static_cast<int>(lost) * kHidSamples;
            // Draws a line from the last sample towards the first new one. With one packet lost,
            // last 1000 and first 1220, the 22 samples run 1000, 1010 and so on to 1210.
            for (int m = 0; m < count; ++m) {
                const int step = static_cast<int>((first - m_lastSample) * m / (lost * 22.0));
                samples.push_back(static_cast<std::uint16_t>(m_lastSample + step));
            }
        }
    }
    // Numbers run from 0 to 255, and packet 0 restarts the keystream.
    m_expectedPacket = number + 1 > 255 ? 0 : number + 1;
    if (!deciphered)
        for (int n = 0; n < kHidCipherBytes; ++n)
            packet[kHidCipherFrom + n] = Decipher(packet[kHidCipherFrom + n]);
    for (int k = 0; k < kHidSamples; ++k) {
        // Maps the signed 16-bit range onto 12 bits: -32768 gives 0, 0 gives 2048 and 32767 gives
        // 4095.
        m_lastSample =
            static_cast<std::uint16_t>((SignedWord(packet + kHidFirstSample + 2 * k) + 32768) / 16);
        samples.push_back(m_lastSample);
    }
}

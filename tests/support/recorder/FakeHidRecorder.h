// A fake HID recorder behind the HID exchange's transport interface: every
// request the exchange writes is logged and answered by a script, the reads
// then hand out the scripted replies one by one (an empty reply is a read
// without data; once the replies are used up the recorder is silent). By
// default it answers as a recorder does: texts for arguments 0 and 64, its
// name for a name write, and mode-3 stream packets of a ramp of samples for
// argument 128. Thread-safe: the host's worker drives it while a test looks.
#pragma once

#include "KVRSDK/HidExchange/HidTransport.h"
#include "KVRSDK/HidPacket/KVRHidPacket.h"
#include "tests/support/recorder/RecorderEncoder.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace kvrtest {

using HidReply = std::vector<std::uint8_t>;

// A recorder's answer: 'E', the code, L = 8 + the data (at most 50 bytes)
// and its CRC.
KVRHidPacket HidAnswer(std::uint16_t code, std::string_view data, char direction = 'R');
std::uint16_t HidCode(std::span<const std::uint8_t, kHidPacketSize> packet);

struct HidCall {
    enum Kind { Open, Write, Read, Close } kind;
    KVRHidPacket packet{}; // the request written (Write), the reply read (Read)
    int result = 0;
};

class FakeHidRecorder {
public:
    FakeHidRecorder();

    // Makes transports on this recorder.
    HidOpener Opener();

    // Replaces the default answers: the replies to one request.
    void SetScript(std::function<std::vector<HidReply>(const KVRHidPacket& request)> script);
    // Replies handed out before the answer to the next request (late
    // answers waiting in the input queue).
    void QueueStale(std::vector<HidReply> replies);

    // Faults of the default answers.
    std::atomic<int> opensToFail{0};
    std::atomic<bool> unplugged{false}; // every write and read fails
    std::atomic<bool> silent{false};    // nothing is answered
    // Data reads answered before the recorder goes silent until the next
    // open (once); -1: never.
    std::atomic<int> dataAnswersBeforeSilence{-1};
    std::atomic<bool> nameWritesFail{false};
    std::atomic<bool> writeFails{false};
    std::atomic<bool> readFails{false};

    std::vector<HidCall> calls() const;
    // The reads made for each request written, in order.
    std::vector<int> readsPerRequest() const;
    std::vector<KVRHidPacket> requests() const;
    std::wstring lastSerial() const;
    int opens() const;
    int openTransports() const;
    // The samples of the stream packets answered so far.
    std::vector<std::uint16_t> samplesSent() const;

private:
    class Transport;
    int write(std::span<const std::uint8_t> report);
    int read(std::span<std::uint8_t> report);
    std::vector<HidReply> defaultAnswer(const KVRHidPacket& request);

    mutable std::mutex m_mutex;
    std::function<std::vector<HidReply>(const KVRHidPacket&)> m_script;
    std::vector<HidReply> m_pending;
    std::vector<HidCall> m_calls;
    std::wstring m_serial;
    std::string m_name = "Recorder";
    int m_opens = 0;
    int m_transports = 0;
    bool m_silentUntilOpen = false;
    RecorderEncoder m_encoder{14, 3};
    std::vector<std::uint16_t> m_samples;
};

} // namespace kvrtest

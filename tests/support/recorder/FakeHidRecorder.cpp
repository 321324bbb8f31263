/*
 * Plays a HID recorder in memory. Opener() makes transports that pass writes and reads to the
 * recorder; a write runs the script and queues its replies, and a read takes the oldest one.
 * Opens, writes, reads and closes are logged in one list, from which the request and read counts
 * are worked out later. One mutex guards the log, queue and script, while the fault switches are
 * atomics that a test can set at any time. The recorder must outlive its opener and transports,
 * which refer back to it.
 */
#include "tests/support/recorder/FakeHidRecorder.h"

#include "KVRSDK/HidPacket/KVRCrc16.h"

#include <algorithm>
#include <cstring>

namespace kvrtest {

KVRHidPacket HidAnswer(std::uint16_t code, std::string_view data, char direction) {
    // Longer data is cut to what the packet can hold.
    const std::size_t n = std::min(data.size(), kHidPacketMaxData);
    KVRHidPacket packet = InitDataRequest(
        code, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.data()), n),
        direction == 'W');
    // Changing this byte alters data under the CRC, so the CRC is computed afterwards. It covers
    // the header and n data bytes and follows them directly, low byte first.
    packet[9] = 'E';
    const auto covered = static_cast<std::uint16_t>(kHidPacketDataOffset + n);
    const std::uint16_t crc = KVRCrc16(packet.data(), covered);
    packet[covered] = static_cast<std::uint8_t>(crc);
    packet[covered + 1u] = static_cast<std::uint8_t>(crc >> 8);
    return packet;
}

// The low byte comes first: 0x80 then 0x00 gives 128.
std::uint16_t HidCode(std::span<const std::uint8_t, kHidPacketSize> packet) {
    return static_cast<std::uint16_t>(packet[10] | (packet[11] << 8));
}

class FakeHidRecorder::Transport : public IHidTransport {
public:
    explicit Transport(FakeHidRecorder& recorder) : m_recorder(recorder) {}
    // Destruction stands for closing the device, so the log shows when the host let go of it.
    ~Transport() override {
        std::lock_guard lock(m_recorder.m_mutex);
        --m_recorder.m_transports;
        m_recorder.m_calls.push_back({HidCall::Close});
    }
    int Write(std::span<const std::uint8_t> report) override { return m_recorder.write(report); }
    int Read(std::span<std::uint8_t> report) override { return m_recorder.read(report); }
    std::string ErrorText() const override { return "fake failure"; }

private:
    FakeHidRecorder& m_recorder;
};

FakeHidRecorder::FakeHidRecorder() {
    m_script = [this](const KVRHidPacket& request) { return defaultAnswer(request); };
}

HidOpener FakeHidRecorder::Opener() {
    return [this](const std::wstring& serial) -> std::unique_ptr<IHidTransport> {
        std::lock_guard lock(m_mutex);
        ++m_opens;
        m_serial = serial;
        // The logged result is worked out before the counter drops, so it matches the outcome
        // below. With opensToFail at 2, two opens log -1 and return null and the third succeeds;
        // failed opens count in opens() too.
        m_calls.push_back({HidCall::Open, {}, opensToFail > 0 ? -1 : 0});
        if (opensToFail.fetch_sub(1) > 0)
            return nullptr;
        // A successful open ends the silence set by defaultAnswer(). Replies still queued are kept
        // and can be read through the new transport.
        m_silentUntilOpen = false;
        ++m_transports;
        return std::make_unique<Transport>(*this);
    };
}

// The script runs inside write() with the mutex held, so it must not call the locking methods of
// this class, or it would deadlock.
void FakeHidRecorder::SetScript(std::function<std::vector<HidReply>(const KVRHidPacket&)> script) {
    std::lock_guard lock(m_mutex);
    m_script = std::move(script);
}

void FakeHidRecorder::QueueStale(std::vector<HidReply> replies) {
    std::lock_guard lock(m_mutex);
    m_pending.insert(m_pending.end(), replies.begin(), replies.end());
}

int FakeHidRecorder::write(std::span<const std::uint8_t> report) {
    std::lock_guard lock(m_mutex);
    HidCall call{HidCall::Write};
    // The size alone decides whether the packet is logged, so a write failed by a switch still
    // appears in requests().
    if (report.size() == kHidPacketSize + 1)
        std::memcpy(call.packet.data(), report.data() + 1, kHidPacketSize);
    // A report is one byte longer than the packet and starts with report ID 0. Success returns the
    // whole length, ID included.
    call.result = unplugged || writeFails || report.size() != kHidPacketSize + 1 || report[0] != 0
                      ? -1
                      : static_cast<int>(report.size());
    m_calls.push_back(call);
    if (call.result > 0 && !silent && !m_silentUntilOpen) {
        const std::vector<HidReply> replies = m_script(call.packet);
        m_pending.insert(m_pending.end(), replies.begin(), replies.end());
    }
    return call.result;
}

int FakeHidRecorder::read(std::span<std::uint8_t> report) {
    std::lock_guard lock(m_mutex);
    HidCall call{HidCall::Read};
    // A fault comes before the queue, so waiting replies survive it and can be read once the
    // switch is off.
    if (unplugged || readFails) {
        call.result = -1;
    } else if (!m_pending.empty()) {
        const HidReply reply = m_pending.front();
        m_pending.erase(m_pending.begin());
        // A reply longer than the buffer is cut and its rest is lost. An empty reply gives 0 like
        // an empty queue, but uses up its entry.
        call.result = static_cast<int>(std::min(reply.size(), report.size()));
        std::copy_n(reply.begin(), call.result, report.begin());
        std::copy_n(reply.begin(), std::min<std::size_t>(call.result, kHidPacketSize), call.packet.begin());
    }
    m_calls.push_back(call);
    return call.result;
}

// Called by write() under the mutex, so it uses the members directly and must not lock.
std::vector<HidReply> FakeHidRecorder::defaultAnswer(const KVRHidPacket& request) {
    const std::uint16_t code = HidCode(request);
    if (code == kHidCodeDataBlock) {
        // Set to 2, the counter lets two data requests through; the third gets no reply, starts
        // the silence and disarms the counter with -1.
        if (dataAnswersBeforeSilence == 0) {
            dataAnswersBeforeSilence = -1;
            m_silentUntilOpen = true;
            return {};
        }
        if (dataAnswersBeforeSilence > 0)
            --dataAnswersBeforeSilence;
        // A ramp over the 12-bit range, continued from packet to packet.
        std::vector<std::uint16_t> samples;
        // m_samples grows after the loop, so the sum is the sample's index in the whole stream.
        // Index 110 gives 4070 and 111 gives 4107 - 4096 = 11.
        for (int k = 0; k < m_encoder.samplesPerPacket(); ++k)
            samples.push_back(static_cast<std::uint16_t>((m_samples.size() + samples.size()) * 37 % 4096));
        m_samples.insert(m_samples.end(), samples.begin(), samples.end());
        return {m_encoder.EncodePacket(samples)};
    }
    if (request[8] == 'W') {
        // The write itself still succeeds; the host just finds no answer to read.
        if (nameWritesFail)
            return {};
        // The field has a fixed size, so the name is cut at its first zero byte; without one it
        // keeps the full field.
        m_name.assign(reinterpret_cast<const char*>(request.data() + kHidPacketDataOffset),
                      kHidPacketTextBytes);
        m_name.resize(std::strlen(m_name.c_str()));
        const KVRHidPacket answer = HidAnswer(code, m_name, 'W');
        return {HidReply(answer.begin(), answer.end())};
    }
    const KVRHidPacket answer = HidAnswer(code, code == kHidCodeName ? m_name : std::string("OK"));
    return {HidReply(answer.begin(), answer.end())};
}

std::vector<HidCall> FakeHidRecorder::calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

// Reads before the first write belong to no request and are skipped. Write, Read, Read, Write,
// Read gives {2, 1}. The lock is taken inside calls(), so it must not be held here.
std::vector<int> FakeHidRecorder::readsPerRequest() const {
    std::vector<int> reads;
    for (const HidCall& call : calls()) {
        if (call.kind == HidCall::Write)
            reads.push_back(0);
        else if (call.kind == HidCall::Read && !reads.empty())
            ++reads.back();
    }
    return reads;
}

std::vector<KVRHidPacket> FakeHidRecorder::requests() const {
    std::vector<KVRHidPacket> written;
    for (const HidCall& call : calls())
        if (call.kind == HidCall::Write)
            written.push_back(call.packet);
    return written;
}

std::wstring FakeHidRecorder::lastSerial() const {
    std::lock_guard lock(m_mutex);
    return m_serial;
}

int FakeHidRecorder::opens() const {
    std::lock_guard lock(m_mutex);
    return m_opens;
}

int FakeHidRecorder::openTransports() const {
    std::lock_guard lock(m_mutex);
    return m_transports;
}

std::vector<std::uint16_t> FakeHidRecorder::samplesSent() const {
    std::lock_guard lock(m_mutex);
    return m_samples;
}

} // namespace kvrtest

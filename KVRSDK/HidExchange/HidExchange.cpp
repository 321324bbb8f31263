/*
 * Sends a request packet to an opened HID device and polls for the answer that belongs to it. Open
 * asks the opener for a transport, which m_device then owns; Send and SendForText work only while
 * it is held, and Close or the destructor releases it. Send checks the command code of what it
 * reads and then its validity, and SendForText adds the decoding of the payload. Failures come
 * back as false; open, write and read errors also go to the trace sink.
 */
#include "KVRSDK/HidExchange/HidExchange.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

// The code lies low byte first, so bytes 0x40 0x00 give 0x0040.
std::uint16_t CommandCode(const KVRHidPacket& packet) {
    return static_cast<std::uint16_t>(packet[10] | (packet[11] << 8));
}

std::string Utf8(std::u16string_view text) {
    std::string out;
    for (const wchar_t c : WideFromUtf16(text)) {
        const auto u = static_cast<std::uint32_t>(c);
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            // U+00E9, for example, gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else if (u < 0x10000) {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (u >> 18));
            out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

void Wait() {
    std::this_thread::sleep_for(std::chrono::milliseconds(kHidExchangeWaitMs));
}

} // namespace

CHidExchange::CHidExchange(HidOpener opener, HidTraceSink trace)
    : m_opener(std::move(opener)), m_trace(std::move(trace)) {}

CHidExchange::~CHidExchange() {
    // With a device still open this calls the trace sink, so whatever the sink refers to must
    // outlive this object.
    Close();
}

template <typename... Args> void CHidExchange::trace(const char* format, Args... args) const {
    if (!m_trace)
        return;
    // A longer line is cut to 511 characters, but CR LF is added afterwards and so is kept.
    std::array<char, 512> line{};
    std::snprintf(line.data(), line.size(), format, args...);
    m_trace(std::string(line.data()) + "\r\n");
}

bool CHidExchange::Open(std::u16string_view serial) {
    // The old device must go before the opener runs: closing ends hidapi, which would pull it away
    // from a device just opened.
    Close();
    m_device = m_opener(WideFromUtf16(serial));
    const std::string name = Utf8(serial);
    if (!m_device) {
        trace("[%d] HID Device (%s) - open failed", 37, name.c_str());
        return false;
    }
    trace("[%d] HID Device (%s) - open success", 28, name.c_str());
    return true;
}

void CHidExchange::Close() {
    if (!m_device)
        return;
    trace("[%d] HID Device close", 49);
    m_device.reset();
}

bool CHidExchange::Send(const KVRHidPacket& request, KVRHidPacket& answer) {
    if (!m_device) {
        trace("[%d] HidSend error - device not opened", 252);
        return false;
    }
    std::array<std::uint8_t, kHidPacketSize + 1> report{};
    std::memcpy(report.data() + 1, request.data(), kHidPacketSize);
    if (m_device->Write(report) < 0) {
        trace("[%d] hid_write error '%s'", 162, m_device->ErrorText().c_str());
        return false;
    }
    const std::uint16_t code = CommandCode(request);
    for (int read = 0; read < kHidExchangeReads; ++read) {
        KVRHidPacket candidate{};
        const int got = m_device->Read(candidate);
        if (got < 0) {
            trace("[%d] hid_read error '%s'", 196, m_device->ErrorText().c_str());
            return false;
        }
        // The code is compared before the CRC, so a packet damaged in byte 10 or 11 also counts as
        // a foreign answer. Either way it uses up one of the reads.
        if (got > 0 && CommandCode(candidate) != code) {
            trace("HID command %.4X != HID answer %.4X", code, CommandCode(candidate));
            continue;
        }
        if (got > 0 && IsValidAnswer(candidate)) {
            answer = candidate;
            return true;
        }
        Wait();
    }
    return false;
}

bool CHidExchange::SendForText(const KVRHidPacket& request, std::u16string& text) {
    KVRHidPacket answer{};
    if (!Send(request, answer))
        return false;
    // A payload that starts with a zero byte still succeeds and gives an empty text.
    std::optional<std::u16string> answerText = GetAnswerText(answer);
    if (!answerText)
        return false;
    text = std::move(*answerText);
    return true;
}

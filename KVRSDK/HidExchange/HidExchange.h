// One open HID recorder and the exchange of a request packet for its answer:
// the 65-byte output report (report id 0, then the packet), then up to ten
// non-blocking reads of a 64-byte answer. An answer for another command (a
// late answer to an earlier request) is skipped at once; no data or a
// damaged answer waits 10 ms. A silent recorder thus costs about 100 ms.
// The device host and the main program's wrapper run this same exchange; the
// wrapper passes a trace sink for its debug lines. Not safe for concurrent
// use; nothing throws.
#pragma once

#include "KVRSDK/HidExchange/HidTransport.h"
#include "KVRSDK/HidPacket/KVRHidPacket.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

inline constexpr int kHidExchangeReads = 10;
inline constexpr int kHidExchangeWaitMs = 10;

// Receives each trace line, ending with CR LF.
using HidTraceSink = std::function<void(const std::string& line)>;

class CHidExchange {
public:
    explicit CHidExchange(HidOpener opener = HidApiOpener(), HidTraceSink trace = {});
    ~CHidExchange();
    CHidExchange(const CHidExchange&) = delete;
    CHidExchange& operator=(const CHidExchange&) = delete;

    // Closes any recorder open, then one attempt to open the serial's.
    bool Open(std::u16string_view serial);
    // Does nothing when closed.
    void Close();
    bool IsOpen() const { return m_device != nullptr; }

    // True when `answer` received a valid answer repeating the request's
    // command code; on failure `answer` is left as it was.
    bool Send(const KVRHidPacket& request, KVRHidPacket& answer);
    // Send for the answer's text (up to its first zero byte); an answer
    // without payload (L of 7) fails. On failure `text` is left as it was.
    bool SendForText(const KVRHidPacket& request, std::u16string& text);

private:
    template <typename... Args> void trace(const char* format, Args... args) const;

    HidOpener m_opener;
    HidTraceSink m_trace;
    std::unique_ptr<IHidTransport> m_device;
};

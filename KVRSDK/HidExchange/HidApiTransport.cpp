/*
 * Implements the transport interface on top of hidapi. The opener looks for a device with the
 * given serial number, makes its reads non-blocking and hands the handle to a transport, which
 * owns it until destruction. A separate helper converts UTF-16 text to wide strings.
 */
#include "KVRSDK/HidExchange/HidTransport.h"

#include <hidapi/hidapi.h>

namespace {

class HidApiTransport : public IHidTransport {
public:
    explicit HidApiTransport(hid_device* device) : m_device(device) {}
    ~HidApiTransport() override {
        // The handle must be closed before hid_exit releases the library's own state.
        hid_close(m_device);
        hid_exit();
    }
    HidApiTransport(const HidApiTransport&) = delete;
    HidApiTransport& operator=(const HidApiTransport&) = delete;

    int Write(std::span<const std::uint8_t> report) override {
        return hid_write(m_device, report.data(), report.size());
    }
    int Read(std::span<std::uint8_t> report) override {
        // In non-blocking mode 0 means that no report is waiting, and -1 is an error.
        return hid_read(m_device, report.data(), report.size());
    }
    std::string ErrorText() const override {
        std::string text;
        if (const wchar_t* error = hid_error(m_device))
            for (; *error; ++error)
                text += *error < 0x80 ? static_cast<char>(*error) : '?';
        return text;
    }

private:
    hid_device* m_device;
};

} // namespace

HidOpener HidApiOpener() {
    return [](const std::wstring& serial) -> std::unique_ptr<IHidTransport> {
        hid_device* device = hid_open(kHidRecorderVendorId, kHidRecorderProductId, serial.c_str());
        if (!device)
            return nullptr;
        hid_set_nonblocking(device, 1);
        return std::make_unique<HidApiTransport>(device);
    };
}

std::wstring WideFromUtf16(std::u16string_view text) {
    std::wstring wide;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A surrogate pair becomes one character, which relies on a 32-bit wchar_t: D83D DE00
        // gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The length check keeps a high surrogate at the
        // end from reading past the text.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            wide += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // A surrogate without its partner is replaced by U+FFFD, and the unit after it is
            // still converted on its own.
            wide += static_cast<wchar_t>(0xFFFD);
        } else {
            wide += static_cast<wchar_t>(unit);
        }
    }
    return wide;
}

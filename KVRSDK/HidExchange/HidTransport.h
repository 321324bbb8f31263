// The open HID recorder as the exchange sees it: hidapi's write and read of
// one report, behind an interface so that tests put a fake recorder in its
// place. An opener makes one from a serial number.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

class IHidTransport {
public:
    virtual ~IHidTransport() = default;
    // As hidapi: the bytes written or read, 0 when no report is waiting,
    // negative on an error. A read never fills more than the span.
    virtual int Write(std::span<const std::uint8_t> report) = 0;
    virtual int Read(std::span<std::uint8_t> report) = 0;
    // The last error as hidapi words it, for trace lines.
    virtual std::string ErrorText() const = 0;
};

// Opens the recorder with that serial number, in non-blocking mode; null
// when it cannot be opened. Destroying the transport closes it.
using HidOpener = std::function<std::unique_ptr<IHidTransport>(const std::wstring& serial)>;

inline constexpr unsigned short kHidRecorderVendorId = 0x1111;
inline constexpr unsigned short kHidRecorderProductId = 0x0004;

// The opener of real recorders: hidapi's hid_open by vendor, product and
// serial. Closing the device also ends hidapi (hid_exit), so each open
// starts from a fresh hidapi state.
HidOpener HidApiOpener();

// A UTF-16 text as the wide string hidapi takes (UTF-32 here); a broken
// surrogate becomes U+FFFD.
std::wstring WideFromUtf16(std::u16string_view text);

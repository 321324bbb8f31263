/*
 * Carries out the port calls on one libftdi context, which lives as long as the object while the
 * USB device is opened and closed within it. Received bytes move in two steps: GetQueueStatus()
 * fetches them from the chip into m_received, and Read() only hands out what is there, so a caller
 * must query before reading. The context also holds the EEPROM contents between ReadEeprom() and
 * ProgramEeprom(). Apart from opening and closing, each operation needs an open port and returns
 * false without one.
 */
#include "platform/devices/LibFtdiPort.h"

#include "platform/devices/FtdiProductIds.h"

#include <algorithm>
#include <cstring>
#include <ftdi.h>
#include <libusb.h>

namespace platform::devices {

namespace {
// The EEPROM strings' room as libftdi keeps them.
constexpr int kStringRoom = 128;
} // namespace

LibFtdiPort::LibFtdiPort() : m_context(ftdi_new()) {
    // The mode must be set before a device is opened, as libftdi detaches the kernel driver while
    // opening. If the context could not be made, OpenBySerial() refuses every call.
    if (m_context)
        m_context->module_detach_mode = AUTO_DETACH_REATACH_SIO_MODULE;
    m_received.reserve(kReceiveBufferSize);
}

LibFtdiPort::~LibFtdiPort() {
    Close();
    if (m_context)
        ftdi_free(m_context);
}

bool LibFtdiPort::OpenBySerial(const std::string& serial) {
    if (!m_context || m_open)
        return false;
    // The serial number does not tell the chip type, so each product id is tried until one
    // matches. The null description leaves that string out of the comparison.
    for (const std::uint16_t product : kFtdiProductIds) {
        if (ftdi_usb_open_desc(m_context, kFtdiVendorId, product, nullptr, serial.c_str()) == 0) {
            m_open = true;
            m_received.clear();
            return true;
        }
    }
    return false;
}

void LibFtdiPort::Close() {
    if (!isOpen())
        return;
    ftdi_usb_close(m_context);
    m_open = false;
    m_received.clear();
}

bool LibFtdiPort::ResetPort() {
    return isOpen() && ftdi_usb_reset(m_context) == 0;
}

bool LibFtdiPort::SetLatencyTimer(std::uint8_t ms) {
    return isOpen() && ftdi_set_latency_timer(m_context, ms) == 0;
}

bool LibFtdiPort::Purge() {
    if (!isOpen() || ftdi_tcioflush(m_context) != 0)
        return false;
    // Bytes already fetched count as received too; if they stayed, a read after the purge would
    // return old data.
    m_received.clear();
    return true;
}

bool LibFtdiPort::SetBaudRate(int baud) {
    return isOpen() && ftdi_set_baudrate(m_context, baud) == 0;
}

bool LibFtdiPort::SetTimeouts(int readMs, int writeMs) {
    if (!isOpen())
        return false;
    m_context->usb_read_timeout = readMs;
    m_context->usb_write_timeout = writeMs;
    return true;
}

bool LibFtdiPort::GetQueueStatus(std::size_t* waiting) {
    if (!isOpen())
        return false;
    const std::size_t held = m_received.size();
    const std::size_t room = kReceiveBufferSize - held;
    // With 1000 bytes held, room is 64536 and new bytes land behind the held ones; if 200 arrive,
    // the size becomes 1200. A failed read shrinks the buffer back to the held bytes, so none are
    // lost. A full buffer skips the chip and reports 65536.
    if (room > 0) {
        m_received.resize(kReceiveBufferSize);
        const int got = ftdi_read_data(m_context, m_received.data() + held, static_cast<int>(room));
        m_received.resize(held + static_cast<std::size_t>(std::max(got, 0)));
        if (got < 0)
            return false;
    }
    *waiting = m_received.size();
    return true;
}

bool LibFtdiPort::Read(std::uint8_t* buffer, std::size_t count, std::size_t* got) {
    if (!isOpen())
        return false;
    // Asking for 100 bytes with 30 held gives 30; an empty buffer gives success with zero bytes.
    const std::size_t taken = std::min(count, m_received.size());
    std::memcpy(buffer, m_received.data(), taken);
    m_received.erase(m_received.begin(), m_received.begin() + static_cast<std::ptrdiff_t>(taken));
    *got = taken;
    return true;
}

bool LibFtdiPort::Write(const std::uint8_t* bytes, std::size_t count) {
    return isOpen() && ftdi_write_data(m_context, bytes, static_cast<int>(count)) >= 0;
}

bool LibFtdiPort::ReadEeprom(FtdiEepromStrings* strings) {
    // Decoding works on the image the read has just put into the context, so the order matters.
    if (!isOpen() || ftdi_read_eeprom(m_context) != 0 || ftdi_eeprom_decode(m_context, 0) != 0)
        return false;
    char manufacturer[kStringRoom] = {};
    char description[kStringRoom] = {};
    char serial[kStringRoom] = {};
    if (ftdi_eeprom_get_strings(m_context, manufacturer, kStringRoom, description, kStringRoom, serial,
                                kStringRoom) != 0)
        return false;
    *strings = {manufacturer, description, serial};
    return true;
}

bool LibFtdiPort::ProgramEeprom(const FtdiEepromStrings& strings) {
    // The strings are set and the image is built in memory first, so a failure there leaves the
    // chip's EEPROM unwritten. The build returns a non-negative number on success, hence the
    // different comparison.
    return isOpen() &&
           ftdi_eeprom_set_strings(m_context, strings.manufacturer.c_str(), strings.description.c_str(),
                                   strings.serial.c_str()) == 0 &&
           ftdi_eeprom_build(m_context) >= 0 && ftdi_write_eeprom(m_context) == 0;
}

bool LibFtdiPort::CyclePort() {
    if (!isOpen() || !m_context->usb_dev)
        return false;
    // An adapter whose descriptors changed (a new description) comes back as
    // a new device: libusb then reports it as not found, which is the aim.
    const int result = libusb_reset_device(m_context->usb_dev);
    // Success leaves m_open set, so OpenBySerial() refuses until Close() has run.
    return result == 0 || result == LIBUSB_ERROR_NOT_FOUND;
}

} // namespace platform::devices

namespace platform::devices {

std::unique_ptr<FtdiPort> CreateLibFtdiPort() {
    return std::make_unique<LibFtdiPort>();
}

} // namespace platform::devices

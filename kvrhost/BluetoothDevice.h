// CBluetoothDevice: a recorder reached over Bluetooth, on an RFCOMM link to
// the device whose address the device id gives, relayed both ways,
// unchanged, to the one client through one 4096-byte buffer. Only the
// worker uses the link while it runs.
#pragma once

#include "kvrhost/Device.h"
#include "platform/devices/RfcommLink.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBluetoothDevice : public CDevice {
public:
    static constexpr std::size_t kBufferSize = 4096;

    CBluetoothDevice(const QString& deviceId, const QString& ipAddress, const QString& portNo,
                     std::unique_ptr<platform::devices::RfcommLink> link);
    ~CBluetoothDevice() override;

    // One connect attempt, unless a link is held already; the device counts
    // as busy while it lasts. The timeout is not used: the attempt ends
    // when the link's own connect does, or at a stop.
    bool Open(const QString& deviceId, DWORD timeoutMs) override;
    void Close() override;
    // A recorder on Bluetooth takes no name: refused, and nothing recorded
    // (a recorded request would leave the device busy for good).
    int SetName(const QString&) override { return 0; }

    // The device id read as a signed decimal 64-bit number, as strtoll
    // reads it (blanks, a sign, the leading digits; 0 without digits).
    static std::uint64_t AddressOf(const QString& deviceId);

protected:
    bool Transfer() override;

private:
    std::unique_ptr<platform::devices::RfcommLink> m_link;
    std::vector<std::uint8_t> m_buffer;
};

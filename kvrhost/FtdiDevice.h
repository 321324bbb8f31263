// CFtdiDevice: a recorder on an FTDI serial adapter, opened by the adapter's
// serial number and relayed both ways, unchanged, to the one client. A
// rename writes the new name into the adapter's EEPROM as its USB
// description. Only the worker uses the port while it runs.
#pragma once

#include "kvrhost/Device.h"
#include "platform/devices/FtdiPort.h"

#include <cstdint>
#include <memory>
#include <vector>

class CFtdiDevice : public CDevice {
public:
    static constexpr std::size_t kClientChunk = 4096; // client bytes taken per pass
    static constexpr std::size_t kDescriptionBytes = 63;

    CFtdiDevice(const QString& serialNo, const QString& ipAddress, const QString& portNo,
                std::unique_ptr<platform::devices::FtdiPort> port);
    ~CFtdiDevice() override;

    bool Open(const QString& deviceId, DWORD timeoutMs) override;
    void Close() override;

    // The line set-up after an open: reset, latency 9 ms, both queues purged,
    // 115200 baud, timeouts of 100 ms (read) and 200 ms (write), in this
    // order; false at the first step that fails.
    static bool SetUpAdapter(platform::devices::FtdiPort& port);
    // Replaces the description in the EEPROM by the name (in the ANSI code
    // page, at most 63 bytes), all else as read, then cycles the port.
    static bool WriteDescription(platform::devices::FtdiPort& port, const QString& name);

protected:
    // Milliseconds of a steady clock, for the open's time limit.
    virtual std::uint64_t NowMs() const;

    bool Prepare() override;
    bool CheckWhileWaiting() override;
    bool AfterAccept() override;
    int Rename(const QString& name) override;
    bool Transfer() override;

private:
    // false when the client's socket failed.
    bool clientToAdapter(bool* adapterFailed);
    bool adapterToClient();
    bool sendToClient(const std::uint8_t* bytes, std::size_t count);
    // Reads and drops what the adapter holds; false on a failed query or read.
    bool drainAdapter();

    std::unique_ptr<platform::devices::FtdiPort> m_port;
    std::vector<std::uint8_t> m_fromClient;
    std::vector<std::uint8_t> m_fromAdapter; // reused across passes
};

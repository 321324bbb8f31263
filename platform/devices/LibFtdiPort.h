// FtdiPort on libftdi1. libftdi has no queue-status call, so the port keeps
// a receive buffer of its own, bounded at 64 KiB: a queue query moves what
// the chip holds into it (the chip answers within its latency timer, with
// nothing when it holds nothing) and a read takes from it. While the port is
// open the kernel's serial driver is detached, and it is given back on close.
#pragma once

#include "platform/devices/FtdiPort.h"

#include <vector>

struct ftdi_context;

namespace platform::devices {

class LibFtdiPort : public FtdiPort {
public:
    static constexpr std::size_t kReceiveBufferSize = 64 * 1024;

    LibFtdiPort();
    ~LibFtdiPort() override;
    LibFtdiPort(const LibFtdiPort&) = delete;
    LibFtdiPort& operator=(const LibFtdiPort&) = delete;

    bool OpenBySerial(const std::string& serial) override;
    void Close() override;
    bool ResetPort() override;
    bool SetLatencyTimer(std::uint8_t ms) override;
    bool Purge() override;
    bool SetBaudRate(int baud) override;
    bool SetTimeouts(int readMs, int writeMs) override;
    bool GetQueueStatus(std::size_t* waiting) override;
    bool Read(std::uint8_t* buffer, std::size_t count, std::size_t* got) override;
    bool Write(const std::uint8_t* bytes, std::size_t count) override;
    bool ReadEeprom(FtdiEepromStrings* strings) override;
    bool ProgramEeprom(const FtdiEepromStrings& strings) override;
    bool CyclePort() override;

private:
    bool isOpen() const { return m_context && m_open; }

    ftdi_context* m_context = nullptr;
    bool m_open = false;
    std::vector<std::uint8_t> m_received; // what the chip gave and no read took yet
};

} // namespace platform::devices

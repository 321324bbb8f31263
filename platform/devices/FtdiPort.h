// One FTDI serial adapter, opened by its serial number: the line set-up, the
// byte transfers both ways, the strings of its EEPROM and a re-enumeration.
// Each call reports success as true. The device host talks to this interface
// only, so that its tests drive it with a scripted port.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform::devices {

// The three strings of an adapter's EEPROM, as bytes in the ANSI code page.
struct FtdiEepromStrings {
    std::string manufacturer;
    std::string description;
    std::string serial;
};

class FtdiPort {
public:
    virtual ~FtdiPort() = default;

    virtual bool OpenBySerial(const std::string& serial) = 0;
    virtual void Close() = 0;

    virtual bool ResetPort() = 0;
    virtual bool SetLatencyTimer(std::uint8_t ms) = 0;
    // Empties the receive and transmit queues.
    virtual bool Purge() = 0;
    virtual bool SetBaudRate(int baud) = 0;
    virtual bool SetTimeouts(int readMs, int writeMs) = 0;

    // The number of received bytes waiting to be read.
    virtual bool GetQueueStatus(std::size_t* waiting) = 0;
    // Reads up to `count` waiting bytes; `got` says how many.
    virtual bool Read(std::uint8_t* buffer, std::size_t count, std::size_t* got) = 0;
    virtual bool Write(const std::uint8_t* bytes, std::size_t count) = 0;

    // Reads and decodes the EEPROM, keeping its contents for ProgramEeprom.
    virtual bool ReadEeprom(FtdiEepromStrings* strings) = 0;
    // Writes the EEPROM read last with these strings; all else as read.
    virtual bool ProgramEeprom(const FtdiEepromStrings& strings) = 0;
    // Makes the adapter re-enumerate; it must then be closed and opened again.
    virtual bool CyclePort() = 0;
};

// The port on libftdi1.
std::unique_ptr<FtdiPort> CreateLibFtdiPort();

} // namespace platform::devices

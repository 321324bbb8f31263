// A scripted FTDI adapter for the host's tests: the port the device talks
// to is a handle on a shared adapter state, which the test feeds with the
// recorder's bytes, unplugs and plugs back, makes calls of fail, and reads
// the call log, the written bytes and the EEPROM of. The adapter has a clock
// of its own that a failed open moves on, so that open time limits run out
// without waiting.
#pragma once

#include "kvrhost/FtdiDevice.h"
#include "platform/devices/FtdiPort.h"

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kvrtest {

class FakeFtdiAdapter {
public:
    explicit FakeFtdiAdapter(std::string serial) : m_serial(std::move(serial)) {}

    // The recorder sends these bytes.
    void Feed(const std::vector<std::uint8_t>& bytes);
    // Once the host has written, each queue query that finds nothing waiting
    // takes the recorder's next bytes from `source`.
    void ReplyWith(std::function<std::vector<std::uint8_t>()> source);
    void Unplug();
    void PlugIn();
    // The next `times` calls of `call` ("open", "reset", "latency", "purge",
    // "baud", "timeouts", "queue", "read", "write", "eeread", "program",
    // "cycle") fail.
    void Fail(const std::string& call, int times = 1);

    // The calls made, apart from queue queries, reads and writes.
    std::vector<std::string> Calls() const;
    void ClearCalls();
    std::vector<std::uint8_t> Written() const;
    std::size_t WrittenCount() const;
    void ClearWritten();
    // Written bytes are counted only, not kept (for floods).
    void KeepWritten(bool keep);
    std::size_t Pending() const;
    platform::devices::FtdiEepromStrings Eeprom() const;
    void SetEeprom(const platform::devices::FtdiEepromStrings& strings);
    int Programs() const;

    std::atomic<std::uint64_t> clockMs{1000};
    std::atomic<std::uint64_t> msPerFailedOpen{1000};
    // Sleeps of the recovery's exchange move the clock on.
    void Sleep(int ms) { clockMs += static_cast<std::uint64_t>(ms); }

private:
    friend class FakeFtdiPort;
    // Logs the call and tells whether it is to fail.
    bool fails(const std::string& call, const std::string& logged);

    mutable std::mutex m_mutex;
    std::string m_serial;
    bool m_plugged = true;
    std::map<std::string, int> m_failures;
    std::vector<std::string> m_calls;
    std::deque<std::uint8_t> m_pending;
    std::vector<std::uint8_t> m_written;
    std::size_t m_writtenCount = 0;
    bool m_keepWritten = true;
    platform::devices::FtdiEepromStrings m_eeprom{"Maker", "Recorder", "FT123"};
    int m_programs = 0;
    std::function<std::vector<std::uint8_t>()> m_replies;
};

class FakeFtdiPort : public platform::devices::FtdiPort {
public:
    explicit FakeFtdiPort(std::shared_ptr<FakeFtdiAdapter> adapter) : m_adapter(std::move(adapter)) {}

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
    bool ReadEeprom(platform::devices::FtdiEepromStrings* strings) override;
    bool ProgramEeprom(const platform::devices::FtdiEepromStrings& strings) override;
    bool CyclePort() override;

private:
    // A call on the open port: logged, and false when the adapter is gone,
    // the port closed or the call scripted to fail.
    bool call(const std::string& name, const std::string& logged);

    std::shared_ptr<FakeFtdiAdapter> m_adapter;
    bool m_open = false;
    platform::devices::FtdiEepromStrings m_read;
};

// The FTDI device on the fake adapter, timed by the adapter's clock.
class TestFtdiDevice : public CFtdiDevice {
public:
    TestFtdiDevice(const QString& serialNo, const QString& ipAddress, const QString& portNo,
                   std::shared_ptr<FakeFtdiAdapter> adapter)
        : CFtdiDevice(serialNo, ipAddress, portNo, std::make_unique<FakeFtdiPort>(adapter)),
          m_adapter(std::move(adapter)) {}

protected:
    std::uint64_t NowMs() const override { return m_adapter->clockMs; }

private:
    std::shared_ptr<FakeFtdiAdapter> m_adapter;
};

} // namespace kvrtest

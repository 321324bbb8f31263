/*
 * Plays the FTDI adapter in memory: the test side feeds bytes and scripts faults on
 * FakeFtdiAdapter, and the host side reaches the same state through FakeFtdiPort. The adapter's
 * one mutex guards all of that state and is taken by each public method here, while the helpers
 * fails and call expect it to be held already. Port operations go through fails, mostly by way of
 * call, before they touch any data; Close is the exception.
 */
#include "tests/kvrhost/support/FakeFtdiPort.h"

#include <algorithm>

namespace kvrtest {

void FakeFtdiAdapter::Feed(const std::vector<std::uint8_t>& bytes) {
    std::lock_guard lock(m_mutex);
    m_pending.insert(m_pending.end(), bytes.begin(), bytes.end());
}

void FakeFtdiAdapter::ReplyWith(std::function<std::vector<std::uint8_t>()> source) {
    std::lock_guard lock(m_mutex);
    // The source later runs inside GetQueueStatus with the mutex held, so it must not call the
    // adapter's locking methods: the mutex is not recursive and would deadlock.
    m_replies = std::move(source);
}

void FakeFtdiAdapter::Unplug() {
    std::lock_guard lock(m_mutex);
    // An open port keeps its open flag and the pending bytes stay, so after PlugIn the same port
    // works again without being reopened.
    m_plugged = false;
}

void FakeFtdiAdapter::PlugIn() {
    std::lock_guard lock(m_mutex);
    m_plugged = true;
}

void FakeFtdiAdapter::Fail(const std::string& call, int times) {
    std::lock_guard lock(m_mutex);
    // Counts add up: Fail("read", 2) followed by Fail("read") makes three reads fail.
    m_failures[call] += times;
}

std::vector<std::string> FakeFtdiAdapter::Calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

void FakeFtdiAdapter::ClearCalls() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

std::vector<std::uint8_t> FakeFtdiAdapter::Written() const {
    std::lock_guard lock(m_mutex);
    return m_written;
}

std::size_t FakeFtdiAdapter::WrittenCount() const {
    std::lock_guard lock(m_mutex);
    return m_writtenCount;
}

void FakeFtdiAdapter::ClearWritten() {
    std::lock_guard lock(m_mutex);
    m_written.clear();
    m_writtenCount = 0;
}

void FakeFtdiAdapter::KeepWritten(bool keep) {
    std::lock_guard lock(m_mutex);
    m_keepWritten = keep;
}

std::size_t FakeFtdiAdapter::Pending() const {
    std::lock_guard lock(m_mutex);
    return m_pending.size();
}

platform::devices::FtdiEepromStrings FakeFtdiAdapter::Eeprom() const {
    std::lock_guard lock(m_mutex);
    return m_eeprom;
}

void FakeFtdiAdapter::SetEeprom(const platform::devices::FtdiEepromStrings& strings) {
    std::lock_guard lock(m_mutex);
    m_eeprom = strings;
}

int FakeFtdiAdapter::Programs() const {
    std::lock_guard lock(m_mutex);
    return m_programs;
}

bool FakeFtdiAdapter::fails(const std::string& call, const std::string& logged) {
    // The call is logged even when it is about to fail; an empty text keeps frequent calls out of
    // the log.
    if (!logged.empty())
        m_calls.push_back(logged);
    auto found = m_failures.find(call);
    if (found == m_failures.end() || found->second == 0)
        return false;
    --found->second;
    return true;
}

bool FakeFtdiPort::call(const std::string& name, const std::string& logged) {
    FakeFtdiAdapter& a = *m_adapter;
    // Asked first, so that a call on a closed or unplugged port is still logged and still uses up
    // one scripted failure.
    const bool failed = a.fails(name, logged);
    return m_open && a.m_plugged && !failed;
}

bool FakeFtdiPort::OpenBySerial(const std::string& serial) {
    FakeFtdiAdapter& a = *m_adapter;
    std::lock_guard lock(a.m_mutex);
    const bool failed = a.fails("open", "open " + serial);
    // Opening a port that is already open fails too, and leaves it closed.
    m_open = !m_open && !failed && a.m_plugged && serial == a.m_serial;
    // With the starting values, three failed opens move the clock from 1000 to 4000 ms.
    if (!m_open)
        a.clockMs += a.msPerFailedOpen;
    return m_open;
}

void FakeFtdiPort::Close() {
    std::lock_guard lock(m_adapter->m_mutex);
    // Logged directly rather than through fails, so a close cannot be scripted to fail and is
    // recorded even when the port was not open.
    m_adapter->m_calls.push_back("close");
    m_open = false;
}

bool FakeFtdiPort::ResetPort() {
    std::lock_guard lock(m_adapter->m_mutex);
    return call("reset", "reset");
}

bool FakeFtdiPort::SetLatencyTimer(std::uint8_t ms) {
    std::lock_guard lock(m_adapter->m_mutex);
    return call("latency", "latency " + std::to_string(ms));
}

bool FakeFtdiPort::Purge() {
    std::lock_guard lock(m_adapter->m_mutex);
    if (!call("purge", "purge"))
        return false;
    // Drops what the recorder sent but the host has not read; the record of written bytes stays.
    m_adapter->m_pending.clear();
    return true;
}

bool FakeFtdiPort::SetBaudRate(int baud) {
    std::lock_guard lock(m_adapter->m_mutex);
    return call("baud", "baud " + std::to_string(baud));
}

bool FakeFtdiPort::SetTimeouts(int readMs, int writeMs) {
    std::lock_guard lock(m_adapter->m_mutex);
    return call("timeouts", "timeouts " + std::to_string(readMs) + " " + std::to_string(writeMs));
}

bool FakeFtdiPort::GetQueueStatus(std::size_t* waiting) {
    std::lock_guard lock(m_adapter->m_mutex);
    if (!call("queue", {}))
        return false;
    FakeFtdiAdapter& a = *m_adapter;
    // ClearWritten sets the count back to 0, which silences the reply source until the host writes
    // again. Bytes from Feed are handed out before the source is asked.
    if (a.m_pending.empty() && a.m_writtenCount > 0 && a.m_replies) {
        const std::vector<std::uint8_t> next = a.m_replies();
        a.m_pending.insert(a.m_pending.end(), next.begin(), next.end());
    }
    *waiting = m_adapter->m_pending.size();
    return true;
}

bool FakeFtdiPort::Read(std::uint8_t* buffer, std::size_t count, std::size_t* got) {
    std::lock_guard lock(m_adapter->m_mutex);
    if (!call("read", {}))
        return false;
    // Never waits: asking for 10 bytes with 4 pending gives 4, and an empty queue gives success
    // with 0 bytes.
    std::deque<std::uint8_t>& pending = m_adapter->m_pending;
    *got = std::min(count, pending.size());
    std::copy_n(pending.begin(), *got, buffer);
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(*got));
    return true;
}

bool FakeFtdiPort::Write(const std::uint8_t* bytes, std::size_t count) {
    FakeFtdiAdapter& a = *m_adapter;
    std::lock_guard lock(a.m_mutex);
    if (!call("write", {}))
        return false;
    if (a.m_keepWritten)
        a.m_written.insert(a.m_written.end(), bytes, bytes + count);
    // Counted even when the bytes are not kept, because WrittenCount and the replies depend on it.
    a.m_writtenCount += count;
    return true;
}

bool FakeFtdiPort::ReadEeprom(platform::devices::FtdiEepromStrings* strings) {
    std::lock_guard lock(m_adapter->m_mutex);
    if (!call("eeread", "eeread"))
        return false;
    m_read = m_adapter->m_eeprom;
    *strings = m_read;
    return true;
}

bool FakeFtdiPort::ProgramEeprom(const platform::devices::FtdiEepromStrings& strings) {
    std::lock_guard lock(m_adapter->m_mutex);
    if (!call("program", "program"))
        return false;
    // Reached only when the call succeeds, so a failed programming leaves both the strings and the
    // count as they were.
    m_adapter->m_eeprom = strings;
    ++m_adapter->m_programs;
    return true;
}

bool FakeFtdiPort::CyclePort() {
    std::lock_guard lock(m_adapter->m_mutex);
    // Only logs and reports the outcome: the port stays open and the pending bytes remain.
    return call("cycle", "cycle");
}

} // namespace kvrtest

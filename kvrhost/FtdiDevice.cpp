/*
 * Relays between a client socket and a recorder behind an FTDI adapter, and renames the recorder
 * in the adapter's EEPROM. The base class's worker opens the adapter, drains it, discards input
 * until a client is accepted, and then calls Transfer for each pass. The two sides fail
 * differently: a client failure returns false and ends the relay, while an adapter failure sets
 * m_bReopen so that the next pass opens it again.
 */
#include "kvrhost/FtdiDevice.h"

#include "platform/text/AnsiText.h"

#include <chrono>
#include <thread>

namespace {

constexpr std::uint8_t kLatencyMs = 9;
constexpr int kBaudRate = 115200;
constexpr int kReadTimeoutMs = 100;
constexpr int kWriteTimeoutMs = 200;
constexpr int kOpenAttemptPauseMs = 10;
constexpr DWORD kReopenAfterAcceptMs = 5000;
constexpr int kSendPollMs = 50;

std::string ansiOf(const QString& text) {
    return platform::text::ToAnsi(text.toStdU16String());
}

} // namespace

CFtdiDevice::CFtdiDevice(const QString& serialNo, const QString& ipAddress, const QString& portNo,
                         std::unique_ptr<platform::devices::FtdiPort> port)
    : CDevice(serialNo, ipAddress, portNo, 1), m_port(std::move(port)), m_fromClient(kClientChunk) {}

CFtdiDevice::~CFtdiDevice() {
    CFtdiDevice::Close();
}

// A steady clock, so that setting the system time neither shortens nor prolongs the timeout in
// Open.
std::uint64_t CFtdiDevice::NowMs() const {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool CFtdiDevice::SetUpAdapter(platform::devices::FtdiPort& port) {
    // The chain stops at the first step that fails; Open then closes the port and may try once
    // more.
    return port.ResetPort() && port.SetLatencyTimer(kLatencyMs) && port.Purge() &&
           port.SetBaudRate(kBaudRate) && port.SetTimeouts(kReadTimeoutMs, kWriteTimeoutMs);
}

bool CFtdiDevice::WriteDescription(platform::devices::FtdiPort& port, const QString& name) {
    std::string description = ansiOf(name);
    // Cut after the conversion, because the limit counts ANSI bytes and not characters.
    if (description.size() > kDescriptionBytes)
        description.resize(kDescriptionBytes);
    platform::devices::FtdiEepromStrings strings;
    // The present strings are read first so that programming changes the description and writes
    // the others back as they were.
    if (!port.ReadEeprom(&strings))
        return false;
    strings.description = description;
    return port.ProgramEeprom(strings) && port.CyclePort();
}

// Tries until timeoutMs has passed; 0 makes no attempt. Only success clears m_bOpening, so after a
// failure the device counts as busy until endWorker has sent the close notice.
bool CFtdiDevice::Open(const QString& deviceId, DWORD timeoutMs) {
    m_bOpening = true;
    if (m_bOpen || !m_port)
        return false;
    const std::string serial = ansiOf(deviceId);
    std::uint64_t start = NowMs();
    bool retried = false;
    while (NowMs() - start < timeoutMs) {
        if (m_bStop)
            return false;
        if (!m_port->OpenBySerial(serial)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kOpenAttemptPauseMs));
            continue;
        }
        if (SetUpAdapter(*m_port)) {
            m_bOpen = true;
            m_bOpening = false;
            return true;
        }
        m_port->Close();
        if (retried)
            return false;
        retried = true;
        // The one retry gets the full time again, so a timeout of 5000 ms can last nearly 10 s in
        // all.
        start = NowMs();
    }
    return false;
}

void CFtdiDevice::Close() {
    // Also covers a missing port, since m_bOpen becomes true only when there is one.
    if (!m_bOpen)
        return;
    m_port->Close();
    m_bOpen = false;
}

bool CFtdiDevice::drainAdapter() {
    std::size_t waiting = 0;
    if (!m_port->GetQueueStatus(&waiting))
        return false;
    if (waiting == 0)
        return true;
    m_fromAdapter.resize(waiting);
    std::size_t got = 0;
    return m_port->Read(m_fromAdapter.data(), waiting, &got) && got == waiting;
}

bool CFtdiDevice::Prepare() {
    return drainAdapter();
}

bool CFtdiDevice::CheckWhileWaiting() {
    // What the recorder sends before a client connects is thrown away.
    std::size_t waiting = 0;
    // The count itself is not used; the query and the purge also show whether the adapter still
    // answers, and a failure ends the wait.
    return m_port->GetQueueStatus(&waiting) && m_port->Purge();
}

bool CFtdiDevice::AfterAccept() {
    // Drops what arrived since the last waiting pass, so the client starts with fresh data. If
    // that fails, a reopen does the same, as its setup purges too.
    if (m_port->Purge())
        return true;
    Close();
    return Open(GetSerialNo(), kReopenAfterAcceptMs);
}

int CFtdiDevice::Rename(const QString& name) {
    if (name.isEmpty() || !m_bOpen)
        return 0;
    return WriteDescription(*m_port, name) ? 1 : 0;
}

bool CFtdiDevice::Transfer() {
    bool adapterFailed = false;
    if (!clientToAdapter(&adapterFailed))
        return false;
    if (adapterFailed) {
        m_bReopen = true;
        return true;
    }
    return adapterToClient();
}

// The result speaks for the client's socket only; a failed write to the adapter is reported
// through adapterFailed, and the bytes of that chunk are lost.
bool CFtdiDevice::clientToAdapter(bool* adapterFailed) {
    const platform::net::IoResult got = m_sockClient.receive(m_fromClient.data(), kClientChunk, 0);
    switch (got.status) {
    case platform::net::IoResult::Timeout:
    case platform::net::IoResult::Closed: // a half-closed client: nothing to write
        return true;
    case platform::net::IoResult::Error:
        return false;
    case platform::net::IoResult::Ok:
        break;
    }
    *adapterFailed = !m_port->Write(m_fromClient.data(), got.bytes);
    return true;
}

bool CFtdiDevice::adapterToClient() {
    std::size_t waiting = 0;
    if (!m_port->GetQueueStatus(&waiting)) {
        m_bReopen = true;
        return true;
    }
    if (waiting == 0)
        return true;
    m_fromAdapter.resize(waiting);
    std::size_t got = 0;
    // Exactly the queued bytes are asked for, so a short read counts as an adapter failure and
    // none of it is forwarded.
    if (!m_port->Read(m_fromAdapter.data(), waiting, &got) || got != waiting) {
        m_bReopen = true;
        return true;
    }
    return sendToClient(m_fromAdapter.data(), waiting);
}

// Keeps trying while the client is slow; the relay loop stands still meanwhile and posts no
// keep-alive.
bool CFtdiDevice::sendToClient(const std::uint8_t* bytes, std::size_t count) {
    std::size_t sent = 0;
    while (sent < count) {
        const platform::net::IoResult result = m_sockClient.send(bytes + sent, count - sent, kSendPollMs);
        // A timed-out send may have passed on part of the data: after 300 of 1000 bytes the next
        // try starts at byte 300 with 700 left.
        sent += result.bytes;
        if (result.ok())
            return true;
        if (result.status != platform::net::IoResult::Timeout)
            return false;
        if (m_bStop)
            return true; // the relay loop sees the stop next
    }
    return true;
}

/*
 * Runs one recorder's worker thread from opening the device to the close notice, while other
 * threads start, stop and rename it. The worker opens the device, listens, announces the address,
 * accepts one client and relays until a stop or a failure; derived classes supply the steps that
 * differ. The threads cooperate through atomic flags, a mutex for the strings and a condition
 * variable for the worker's end. The outcome travels back as a reason code to endWorker, where
 * kQuiet suppresses the notice.
 */
#include "kvrhost/Device.h"

#include "KVRSDK/EventLog.h"
#include "kvrhost/HostMessages.h"
#include "kvrhost/HostState.h"
#include "kvrhost/LoopbackPeer.h"
#include "kvrhost/NoticeRecord.h"
#include "platform/ipc/SharedSection.h"
#include "platform/net/Endpoint.h"
#include "platform/win/MessageWnd.h"
#include "platform/win/TimerService.h"

#include <QThread>
#include <chrono>
#include <cstring>

namespace {

constexpr DWORD kQuiet = 0;
// Lets waitForClient return success and failure reasons in one DWORD. It never reaches endWorker,
// because runWorker replaces it with the result of relay.
constexpr DWORD kClientAccepted = 0xFFFFFFFF;
constexpr DWORD kOpenAtStartMs = 5000;
constexpr DWORD kReopenMs = 10000;
constexpr int kStopWaits = 5;
constexpr int kStopWaitMs = 1000;

void killWatchdog() {
    if (Host().window)
        platform::TimerService::kill(Host().window, kWatchdogTimer);
}

void armWatchdog(UINT ms) {
    if (Host().window)
        platform::TimerService::set(Host().window, kWatchdogTimer, ms);
}

bool onWindowThread() {
    return Host().window && QThread::currentThread() == Host().window->thread();
}

} // namespace

CDevice::CDevice() = default;

CDevice::CDevice(QString serialNo, QString ipAddress, QString portNo, UINT kind)
    : m_nKind(kind), m_strSerialNo(std::move(serialNo)), m_strIpAddress(std::move(ipAddress)),
      m_strPortNo(std::move(portNo)) {}

CDevice::~CDevice() {
    // The owner stops the device first; a worker left running is never
    // waited for here.
    if (m_thread.joinable())
        m_thread.detach();
}

QString CDevice::GetSerialNo() const {
    std::lock_guard lock(m_stringsMutex);
    return m_strSerialNo;
}

QString CDevice::GetIpAddress() const {
    std::lock_guard lock(m_stringsMutex);
    return m_strIpAddress;
}

QString CDevice::GetPortNo() const {
    std::lock_guard lock(m_stringsMutex);
    return m_strPortNo;
}

// Refuses to start while an earlier worker was left running, since that one still uses the same
// sockets, flags and device.
bool CDevice::Start() {
    Stop();
    if (m_workerLeft)
        return false;
    // Cleared only after Stop has joined the old worker, which might otherwise miss its stop.
    m_bStop = false;
    {
        // Set before the thread exists, so that a Stop right after Start really waits for the new
        // worker.
        std::lock_guard lock(m_endMutex);
        m_workerRunning = true;
    }
    m_thread = std::thread([this] { runWorker(); });
    return true;
}

void CDevice::Stop() {
    // The abandoned worker may still be using the sockets and the device, so a later Stop must not
    // close them.
    if (m_workerLeft)
        return;
    if (m_thread.joinable()) {
        m_bStop = true;
        std::unique_lock lock(m_endMutex);
        // Up to five waits of 1000 ms each; endWorker's notification ends them early.
        for (int wait = 0; wait < kStopWaits && m_workerRunning; ++wait)
            m_endChanged.wait_for(lock, std::chrono::milliseconds(kStopWaitMs),
                                  [this] { return !m_workerRunning; });
        if (m_workerRunning) {
            // Never killed under its feet: it is left to end with the process.
            KVR_LOG_EVENT(
                QStringLiteral("kvrhost: the worker of %s did not stop within 5 s and is left running"),
                m_strSerialNo);
            m_workerLeft = true;
            lock.unlock();
            m_thread.detach();
            return;
        }
        lock.unlock();
        // The worker has already reported its end, so this waits only for its last few
        // instructions. The sockets and the device are closed after it, when no other thread uses
        // them.
        m_thread.join();
    }
    closeSockets();
    Close();
}

// A rename passes through here twice. The first call records the name and returns 2; the worker
// then calls again from carryOutSetName with the flag still set, and its thread id leads to
// Rename.
int CDevice::SetName(const QString& name) {
    if (m_bSetNameRequest) {
        // The worker carries out the request it recorded; a second request
        // from the window thread while one is pending is refused.
        return std::this_thread::get_id() == m_thread.get_id() ? Rename(name) : 0;
    }
    if (!m_bAcceptRequests)
        return 0;
    // The name must be stored before the flag is set, because the worker reads the name as soon as
    // it sees the flag.
    m_strNewName = name;
    m_bSetNameRequest = true;
    return 2;
}

// Sleeps in slices of at most 10 ms so that a stop is noticed quickly; 0 returns at once. The
// added millisecond makes up for truncation: a remainder of 0.4 ms would otherwise become a sleep
// of 0 and the loop would spin.
void CDevice::PauseUnlessStopped(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!m_bStop && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::min(
            std::chrono::milliseconds(10),
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()) +
                std::chrono::milliseconds(1)));
}

void CDevice::closeSockets() {
    m_sockListen.close();
    m_sockClient.close();
}

// --- notices ---

DWORD CDevice::sendNotice(UINT message, DWORD reason, std::size_t size, const QString& text,
                          bool reactToAnswer) {
    std::uint32_t number = 0;
    // The record travels in shared memory, and the message carries only the section's number for
    // the receiver to find it by.
    platform::ipc::SharedSection section =
        platform::ipc::SharedSection::CreateNumbered(NoticeSectionPrefix(), size, &number);
    if (!section.IsValid())
        return 1;
    const auto record = BuildNoticeRecord({text, GetIpAddress(), GetPortNo(), reason});
    std::memcpy(section.Data(), record.data(), size);
    // SendMessage returns only after the receiver has handled the message, so the section is still
    // there while it is being read.
    const LRESULT answer =
        ::SendMessage(Host().m_hParentWnd, message, reinterpret_cast<WPARAM>(Host().m_hMainWnd), number);
    // The section stays until the reaction is over, so a CLOSE that follows
    // takes the next number.
    if (reactToAnswer && answer != 1)
        NotifyClose(kReasonManagerLost);
    section.Close();
    return 0;
}

DWORD CDevice::NotifyReady(DWORD, DWORD) {
    return sendNotice(GetHostMessages().ready, 0, kNoticeRecordSize, GetSerialNo(), true);
}

// Tells the manager first and then the host's own window. The result is that of the manager's
// notice alone. It passes false for reactToAnswer, as a reaction would call this method again
// without end.
DWORD CDevice::NotifyClose(DWORD reason) {
    killWatchdog();
    const DWORD result = sendNotice(GetHostMessages().close, reason, kNoticeRecordSize, GetSerialNo(), false);
    // The host's own CLOSE: handled at once on the window thread; posted
    // from the worker, which must not wait while the window thread stops it.
    const UINT close = GetHostMessages().close;
    if (onWindowThread())
        ::SendMessage(Host().m_hMainWnd, close, reason, 0);
    else
        ::PostMessage(Host().m_hMainWnd, close, reason, 0);
    return result;
}

DWORD CDevice::NotifySetNameResult() {
    // Takes the text from m_strNewName, so the caller must not clear that before the notice is
    // sent.
    return sendNotice(GetHostMessages().setNameResult, 0, kSetNameResultRecordSize, m_strNewName, true);
}

void KeepAliveHandled(CDevice& device) {
    device.m_keepAlivePending = false;
}

void CDevice::postKeepAlive() {
    // At most one keep-alive is queued at a time, however fast the relay loop turns. The flag
    // falls when the window calls KeepAliveHandled, or here when posting failed, so that the next
    // pass tries again.
    if (!m_keepAlivePending.exchange(true) && !::PostMessage(Host().m_hMainWnd, kKeepAliveMessage, 0, 0))
        m_keepAlivePending = false;
}

// --- the worker ---

void CDevice::runWorker() {
    DWORD reason = kQuiet;
    if (!openAtStart())
        reason = m_bStop ? kQuiet : kReasonDevice;
    else if (!Prepare())
        reason = kReasonDevice;
    else if (!listenOnLoopback())
        reason = kReasonSocket;
    else {
        // Comes after listenOnLoopback because the notice carries the port, which may be known
        // only once the socket listens.
        NotifyReady(0, 0);
        killWatchdog();
        reason = waitForClient();
        if (reason == kClientAccepted) {
            m_bReopen = false;
            m_bAcceptRequests = true;
            reason = relay();
        }
    }
    endWorker(reason);
}

bool CDevice::openAtStart() {
    const QString id = GetSerialNo();
    // Two attempts; the second is skipped when the first ended because of a stop.
    return Open(id, kOpenAtStartMs) || (!m_bStop && Open(id, kOpenAtStartMs));
}

bool CDevice::listenOnLoopback() {
    const QString address = GetIpAddress();
    const QString portText = GetPortNo();
    QString bindTo = QStringLiteral("127.0.0.1");
    if (!address.isEmpty()) {
        const auto found = platform::net::Resolve(address, 0, SOCK_STREAM, AF_INET);
        if (found.empty())
            return false;
        // Binds to the resolved number, not the name, so that the address checked is the one
        // listened on.
        bindTo = platform::net::AddressText(reinterpret_cast<const sockaddr*>(&found.front().address));
        if (!IsLoopbackAddress(bindTo))
            return false;
    }
    bool numeric = true;
    // An empty text gives port 0, for which the system picks a free port; the number it picked is
    // read back below.
    const uint port = portText.isEmpty() ? 0 : portText.toUInt(&numeric);
    // The range check comes before the cast, which would turn 65536 into 0.
    if (!numeric || port > 65535 || !m_sockListen.listen(bindTo, static_cast<std::uint16_t>(port), 1))
        return false;
    std::lock_guard lock(m_stringsMutex);
    m_strIpAddress = bindTo;
    m_strPortNo = QString::number(m_sockListen.port());
    return true;
}

// Each pass sleeps, looks for a stop, tries to accept and, if nobody connected, checks the device.
// A refused peer goes straight to the next pass.
DWORD CDevice::waitForClient() {
    for (;;) {
        PauseUnlessStopped(WaitPassSleepMs());
        if (m_bStop)
            return kQuiet;
        if (!m_sockListen.isListening())
            return kReasonSocket;
        if (std::optional<platform::net::TcpSocket> client = m_sockListen.accept(0)) {
            if (!IsSameUserLoopbackPeer(*client, m_sockListen.port()))
                continue; // closed; the wait goes on
            m_sockClient = std::move(*client);
            // One client is served per worker, so the listener closes as soon as that client is
            // held.
            m_sockListen.close();
            return AfterAccept() ? kClientAccepted : kReasonDevice;
        }
        if (!CheckWhileWaiting())
            return kReasonDevice;
    }
}

// Order within a pass: keep-alive, pause, stop, reopen, rename, transfer. Device and client are
// used by this thread alone, so a rename or reopen never falls into the middle of a transfer.
// Failures seen while a stop is pending end quietly.
DWORD CDevice::relay() {
    const QString id = GetSerialNo();
    for (;;) {
        postKeepAlive();
        // After a reopen the device stays busy until the window has taken a
        // keep-alive, which re-arms the watchdog afresh.
        if (m_holdOpening && !m_keepAlivePending) {
            m_holdOpening = false;
            m_bOpening = false;
        }
        PauseUnlessStopped(RelayPauseMs());
        if (m_bStop)
            return kQuiet;
        // Set by a Transfer that lost the device. The client's socket stays open, so the client is
        // served on once the device is back.
        if (m_bReopen) {
            m_bReopen = false;
            // Busy from the close on, so that the watchdog only re-arms
            // during the pause and the open; after a failed open until the
            // close notice has stopped the watchdog.
            m_holdOpening = true;
            m_bOpening = true;
            Close();
            PauseUnlessStopped(ReopenPauseMs());
            if (!Open(id, kReopenMs))
                return m_bStop ? kQuiet : kReasonDevice;
        }
        if (HandlesSetName() && m_bSetNameRequest && !carryOutSetName())
            return m_bStop ? kQuiet : kReasonDevice;
        if (!Transfer())
            return m_bStop ? kQuiet : kReasonSocket;
    }
}

// Runs a recorded rename on the worker. A rename that fails sends no notice and relaying goes on
// over the present connection; false comes back only when the device cannot be reopened
// afterwards.
bool CDevice::carryOutSetName() {
    // The rename and the reopen, which is given 10 s, hold up the loop, and no keep-alive is
    // posted meanwhile.
    killWatchdog();
    if (SetName(m_strNewName) == 1) {
        Close();
        if (!Open(GetSerialNo(), kReopenMs))
            return false;
        NotifySetNameResult();
    }
    armWatchdog(1000);
    postKeepAlive();
    m_strNewName.clear();
    // Cleared last: while it is set SetName refuses new requests, so none can overwrite the name
    // while it is in use or being cleared.
    m_bSetNameRequest = false;
    return true;
}

// Every course of the worker ends here. Device and sockets are released before the notice goes
// out, and the busy flags fall only after NotifyClose has killed the watchdog.
void CDevice::endWorker(DWORD reason) {
    Close();
    closeSockets();
    if (reason != kQuiet)
        NotifyClose(reason);
    m_holdOpening = false;
    m_bOpening = false;
    {
        // Stop reads this flag under the same mutex, so it cannot miss the change between its test
        // and its wait.
        std::lock_guard lock(m_endMutex);
        m_workerRunning = false;
    }
    m_endChanged.notify_all();
}

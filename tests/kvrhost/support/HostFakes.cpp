/*
 * Stands in for the two neighbours of the host: the device below it and the manager window above
 * it. The device relays between the client's socket and a local recorder, one pass per Transfer
 * call, with faults taken from atomics that a test or a script sets. The manager runs a message
 * loop on its own thread, copies each notice with its section into a list under a mutex, and then
 * posts itself a message to run the test's action. Tests read copies of that list from their own
 * thread.
 */
#include "tests/kvrhost/support/HostFakes.h"

#include "kvrhost/HostMessages.h"
#include "platform/ipc/ExportedWnd.h"
#include "platform/ipc/SharedSection.h"

#include <QElapsedTimer>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace kvrtest {

bool FakeDevice::IsFakeId(const QString& deviceId) {
    return deviceId.startsWith(QStringLiteral("fake_"));
}

// In "open_fail=2,ignore_stop" the first item sets opensToFail to 2 and the second sets its flag.
// The two flags ignore any value, a missing or unreadable number counts as 0, and unknown keys are
// skipped.
void FakeDevice::ApplyScript(const QString& script) {
    for (const QString& item : script.split(u',', Qt::SkipEmptyParts)) {
        const QString key = item.section(u'=', 0, 0);
        const int value = item.section(u'=', 1).toInt();
        if (key == QStringLiteral("open_fail"))
            opensToFail = value;
        else if (key == QStringLiteral("stall"))
            stallMs = value;
        else if (key == QStringLiteral("ignore_stop"))
            ignoreStop = true;
        else if (key == QStringLiteral("check_fail"))
            checkFails = true;
    }
}

bool FakeDevice::Open(const QString& deviceId, DWORD timeoutMs) {
    ++opens;
    // fetch_sub returns the value before the subtraction: with 2 planned, the opens see 2, 1 and
    // 0, so the third goes on. Later opens drive the count below zero, which still means no
    // failure.
    if (opensToFail.fetch_sub(1) > 0)
        return false;
    if (IsFakeId(deviceId)) {
        // Skips the five characters of "fake_"; "fake_5001" gives port 5001.
        const auto port = static_cast<std::uint16_t>(deviceId.mid(5).toUInt());
        if (!m_recorder.connect(QStringLiteral("127.0.0.1"), port, static_cast<int>(timeoutMs)).ok())
            return false;
    }
    m_bOpen = true;
    return true;
}

void FakeDevice::Close() {
    m_recorder.close();
    m_bOpen = false;
}

namespace {

// Moves what has arrived on `from` to `to`; false when `from` failed.
bool pass(platform::net::TcpSocket& from, platform::net::TcpSocket& to, bool* toFailed) {
    char buffer[4096];
    // A wait of 0 keeps the relay from blocking on a quiet side, so Timeout here only means that
    // nothing has arrived. At most 4096 bytes move per call and the rest waits for the next pass.
    const platform::net::IoResult got = from.receive(buffer, sizeof(buffer), 0);
    if (got.status == platform::net::IoResult::Timeout)
        return true;
    if (got.status != platform::net::IoResult::Ok)
        return false;
    *toFailed = to.send(buffer, got.bytes, 1000).status != platform::net::IoResult::Ok;
    return true;
}

} // namespace

// The two sides fail differently: a failed client socket makes the result false, while a failed
// recorder only asks for a reopen. Without a recorder socket the pass just takes its stall time
// and succeeds.
bool FakeDevice::Transfer() {
    if (ignoreStop)
        std::this_thread::sleep_for(std::chrono::milliseconds(stallMs.load()));
    else
        PauseUnlessStopped(stallMs);
    if (!m_recorder.isOpen())
        return true;
    bool recorderFailed = false;
    if (!pass(m_sockClient, m_recorder, &recorderFailed))
        return false; // the client's socket failed
    bool clientFailed = false;
    // pass stands before recorderFailed so that the way back to the client is still relayed when
    // sending to the recorder has failed.
    if (!pass(m_recorder, m_sockClient, &clientFailed) || recorderFailed)
        m_bReopen = true; // the recorder's failure: reopen on the next pass
    return !clientFailed;
}

// Puts the reason together from bytes 172 to 175, lowest byte first: 05 01 00 00 gives 0x105,
// which is 261.
std::uint32_t ReasonOf(const Notice& notice) {
    std::uint32_t reason = 0;
    for (int i = 0; i < 4; ++i)
        reason |= static_cast<std::uint32_t>(notice.bytes[172 + i]) << (8 * i);
    return reason;
}

// The offset counts bytes, but units counts two-byte characters, low byte first. The caller must
// keep offset + 2 * units within the record.
QString TextOf(const Notice& notice, size_t offset, int units) {
    QString text;
    for (int i = 0; i < units; ++i) {
        const auto unit =
            static_cast<char16_t>(notice.bytes[offset + 2 * i] | (notice.bytes[offset + 2 * i + 1] << 8));
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

namespace {
constexpr UINT kAct = WM_USER + 7;
}

class TestManager::Window : public CExportedWnd {
public:
    explicit Window(TestManager& owner) : m_owner(owner) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const HostMessages& m = GetHostMessages();
        if (message == kAct) {
            std::function<void(const Notice&)> after;
            Notice notice;
            {
                // The lock ends before the action runs, because the action may call notices() or
                // afterNotice(), which take the same mutex. The list is not empty here, since kAct
                // is posted after a notice is stored.
                std::lock_guard lock(m_owner.m_mutex);
                after = m_owner.m_after;
                notice = m_owner.m_notices.back();
            }
            if (after)
                after(notice);
            return 0;
        }
        if (message == WM_CLOSE) {
            PostQuitMessage(0);
            return 0;
        }
        if (message != m.ready && message != m.close && message != m.setNameResult)
            return CExportedWnd::WindowProc(message, wParam, lParam);
        Notice notice{message, wParam, lParam, {}, false};
        char digits[16];
        // Section names end in the number as at least eight decimal digits: 42 becomes "00000042".
        std::snprintf(digits, sizeof(digits), "%.8u", static_cast<unsigned>(lParam));
        const size_t size = message == m.setNameResult ? kSetNameResultRecordSize : kNoticeRecordSize;
        platform::ipc::SharedSection section =
            platform::ipc::SharedSection::Open(NoticeSectionPrefix() + QString::fromLatin1(digits), size);
        if (section.IsValid()) {
            std::memcpy(notice.bytes.data(), section.Data(), size);
            notice.sectionFound = true;
        }
        {
            std::lock_guard lock(m_owner.m_mutex);
            m_owner.m_notices.push_back(notice);
        }
        // Posted, not sent, so the action runs only after this call has returned its answer to the
        // host.
        PostMessage(kAct);
        return message == m.close ? 0 : m_owner.readyAnswer.load();
    }

private:
    TestManager& m_owner;
};

// The window is created on the thread that pumps its messages, as Windows requires. The
// constructor returns once the handle is set, so handle() is usable at once.
TestManager::TestManager() {
    m_thread.reset(QThread::create([this] {
        Window window(*this);
        window.Create(QStringLiteral("manager"));
        m_handle = window.GetSafeHwnd();
        RunMessageLoop();
        window.DestroyWindow();
    }));
    m_thread->start();
    while (!m_handle.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestManager::~TestManager() {
    vanish();
}

// WM_CLOSE ends the message loop, after which the thread destroys its own window and finishes. A
// second call, such as the destructor's, finds the thread stopped and does nothing.
void TestManager::vanish() {
    if (m_thread->isRunning()) {
        PostMessage(m_handle.load(), WM_CLOSE);
        m_thread->wait();
    }
}

std::vector<Notice> TestManager::notices() const {
    std::lock_guard lock(m_mutex);
    return m_notices;
}

bool TestManager::waitForNotices(size_t count) const {
    QElapsedTimer clock;
    clock.start();
    while (notices().size() < count && clock.elapsed() < 20000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Counts once more, so a notice that came during the last sleep is not missed.
    return notices().size() >= count;
}

void TestManager::afterNotice(std::function<void(const Notice&)> action) {
    std::lock_guard lock(m_mutex);
    m_after = std::move(action);
}

std::vector<Notice> NoticesOf(const TestManager& manager, UINT message) {
    std::vector<Notice> found;
    for (const Notice& n : manager.notices())
        if (n.message == message)
            found.push_back(n);
    return found;
}

} // namespace kvrtest

/*
 * Runs a window in the test process and starts peer programs as child processes that exchange
 * messages with it. SetUp() fills a table of answers by message id, and WindowProc() records each
 * message and looks its answer up there. A serving peer announces its own window through Hello,
 * which startServingPeer() waits for. The waits for a peer's window or exit go through
 * pumpUntil(), which keeps processing events so that the peer's sends can be answered.
 */
#include "tests/platform/ipc/PeerFixture.h"

#include "platform/ipc/MessageSender.h"
#include "platform/process/Process.h"
#include "platform/win/RegisteredMessages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>

namespace kvrtest::ipc {

LRESULT TestWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Recorded before it is answered, so messages without an answer are counted too.
    received.push_back({message, wParam, platform::ipc::MessageSenderPid()});
    if (auto it = answers.find(message); it != answers.end())
        return it->second(wParam, lParam);
    return CExportedWnd::WindowProc(message, wParam, lParam);
}

size_t TestWnd::count(const QString& name) const {
    const UINT id = RegisterWindowMessage(name);
    return std::count_if(received.begin(), received.end(),
                         [id](const Received& r) { return r.message == id; });
}

void PeerFixture::SetUp() {
    // The test registers the names in its own order.
    for (const QString& name : {kHello, kEcho, kEchoId, kSender, kNested, kPing, kHang, kQuit})
        RegisterWindowMessage(name);
    window.answers[RegisterWindowMessage(kHello)] = [this](WPARAM w, LPARAM) {
        peerWindow = reinterpret_cast<HWND>(w);
        return LRESULT(1);
    };
    window.answers[RegisterWindowMessage(kEcho)] = [](WPARAM w, LPARAM l) {
        // Added as unsigned values, where a negative lParam wraps to the right sum: 5 and -2 give
        // 3.
        return static_cast<LRESULT>(w + static_cast<WPARAM>(l));
    };
    window.answers[RegisterWindowMessage(kPing)] = [](WPARAM w, LPARAM) {
        return static_cast<LRESULT>(w * 2);
    };
    // Created last, so the answers are in place before a message can arrive.
    ASSERT_TRUE(window.Create(QStringLiteral("test")));
}

void PeerFixture::TearDown() {
    for (qint64 pid : peers) {
        // A wait of 0 only polls. TimedOut means the peer still runs, and only then is its pid
        // signalled.
        if (platform::process::Wait(pid, 0).status == platform::process::WaitResult::TimedOut) {
            kill(static_cast<pid_t>(pid), SIGKILL);
            platform::process::Wait(pid, 5000);
        }
    }
    window.DestroyWindow();
}

qint64 PeerFixture::startPeer(const QString& mode, const QStringList& more) {
    const QString handle = QString::number(reinterpret_cast<std::uintptr_t>(window.GetSafeHwnd()));
    QStringList arguments{mode, handle};
    // Extra arguments take the place of the window handle; they are not added after it.
    if (!more.isEmpty())
        arguments = QStringList{mode} + more;
    platform::process::StartOptions options;
    options.hidden = true;
    const qint64 pid = platform::process::Start(QStringLiteral(KVR_IPC_PEER), arguments, options);
    if (pid > 0)
        peers.push_back(pid);
    return pid;
}

HWND PeerFixture::startServingPeer() {
    // Cleared so that the handle of an earlier peer cannot end the wait. If no Hello arrives in
    // time, it stays null and the caller sees the failure.
    peerWindow = nullptr;
    if (startPeer(QStringLiteral("serve")) <= 0)
        return nullptr;
    pumpUntil([this] { return peerWindow != nullptr; });
    return peerWindow;
}

bool PeerFixture::pumpUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Tested before the clock, so a condition that already holds returns at once without
        // processing events.
        if (done())
            return true;
        if (clock.elapsed() > 20000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

int PeerFixture::exitCodeOf(qint64 pid) {
    // The peer may send to the test window before it ends: keep answering.
    platform::process::WaitResult result;
    pumpUntil([&] {
        result = platform::process::Wait(pid, 0);
        return result.status != platform::process::WaitResult::TimedOut;
    });
    if (result.status != platform::process::WaitResult::Exited)
        ADD_FAILURE() << "the peer did not exit: status " << result.status << ", " << result.code;
    // A peer ended by a signal, or still running after the wait, gives -1 along with the recorded
    // failure.
    return result.status == platform::process::WaitResult::Exited ? result.code : -1;
}

} // namespace kvrtest::ipc

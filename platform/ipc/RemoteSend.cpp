/*
 * Carries one message to a window of another process and brings its result back, using a fresh
 * connection for each send. SendRemoteMessage encodes the request, connects, sends it and waits on
 * a shared reply that a short-lived reader thread fills. InstallRemoteWindows registers this path
 * and the IsRemoteWindow probe with the window layer. The time bound is one atomic shared by all
 * threads.
 */
#include "platform/ipc/RemoteSend.h"

#include "platform/ipc/ExportedHandles.h"
#include "platform/ipc/Frame.h"
#include "platform/ipc/PacketSocket.h"
#include "platform/win/RegisteredMessages.h"
#include "platform/win/RemoteWindows.h"
#include "platform/win/WndEvents.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace platform::ipc {
namespace {

std::atomic<int> g_sendTimeoutMs{kSendTimeoutMs};

std::vector<std::uint8_t> requestFor(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    RequestFrame frame;
    frame.name = platform::RegisteredMessageName(message).toUtf8().toStdString();
    frame.target = reinterpret_cast<std::uintptr_t>(hwnd);
    frame.wParam = wParam;
    // A negative lParam survives the trip: -1 travels as 64 one bits, and the receiver's cast back
    // to LPARAM gives -1 again.
    frame.lParam = static_cast<std::uint64_t>(lParam);
    return frame.name.empty() ? std::vector<std::uint8_t>{} : EncodeRequestFrame(frame);
}

// A timeout, a hang-up and a malformed answer all become 0, so the caller cannot tell them from a
// handler that returned 0.
LRESULT answerOf(const detail::Packet& packet) {
    std::int64_t result = 0;
    if (packet.status != detail::Packet::Received ||
        !ParseAnswerFrame(packet.bytes.data(), packet.bytes.size(), &result))
        return 0;
    return static_cast<LRESULT>(result);
}

} // namespace

void InstallRemoteWindows() {
    static std::once_flag once;
    std::call_once(once, [] {
        platform::RemoteWindowHooks hooks;
        hooks.send = &SendRemoteMessage;
        hooks.isWindow = &IsRemoteWindow;
        platform::SetRemoteWindowHooks(hooks);
    });
}

LRESULT SendRemoteMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsExportedHandle(hwnd))
        return 0;
    const std::vector<std::uint8_t> request = requestFor(hwnd, message, wParam, lParam);
    if (request.empty())
        return 0;
    const int fd = detail::ConnectTo(hwnd);
    if (fd < 0)
        return 0;
    if (!detail::SendPacket(fd, request)) {
        close(fd);
        return 0;
    }
    // The answer is read on a helper thread, so that this thread goes on
    // handling what is sent to its own windows meanwhile (the receiver may
    // send to us before it answers).
    const int timeoutMs = g_sendTimeoutMs.load();
    auto reply = std::make_shared<platform::detail::MessageReply>();
    std::thread reader([fd, timeoutMs, reply] {
        reply->finish(answerOf(detail::ReceivePacket(fd, timeoutMs, kMaxFrameSize)));
    });
    const std::optional<LRESULT> result = reply->waitFor(std::chrono::milliseconds(timeoutMs));
    shutdown(fd, SHUT_RDWR); // ends the reader's wait at once
    // Join before close: a descriptor number closed while the reader still polls it could be
    // reused by another thread's file.
    reader.join();
    close(fd);
    return result.value_or(0);
}

BOOL IsRemoteWindow(HWND hwnd) {
    if (!IsExportedHandle(hwnd))
        return FALSE;
    // The probe sends no frame; the listener sees the connection as Closed and ends it without
    // calling the window.
    const int fd = detail::ConnectTo(hwnd);
    if (fd < 0)
        return FALSE;
    close(fd);
    return TRUE;
}

// exchange stores the new bound and yields the old one in a single step. The bound holds for the
// whole process, so nested scopes must end in reverse order.
SendTimeoutScope::SendTimeoutScope(int timeoutMs) : m_previous(g_sendTimeoutMs.exchange(timeoutMs)) {}

SendTimeoutScope::~SendTimeoutScope() {
    g_sendTimeoutMs = m_previous;
}

} // namespace platform::ipc

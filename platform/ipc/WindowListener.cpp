/*
 * Receives messages from other processes for one window and returns the window's results. Start
 * opens the socket and runs acceptLoop, which checks each peer with admits and gives it a
 * Connection and a thread running serve. serve reads one frame, has deliver run the message on the
 * window's thread, and sends the answer. A finished connection is only marked done; its thread is
 * joined and its descriptor closed later, by reapFinished at the next accept or by Stop. The mutex
 * is not held while a message is handled or a thread joined.
 */
#include "platform/ipc/WindowListener.h"

#include "platform/ipc/Frame.h"
#include "platform/ipc/MessageSender.h"
#include "platform/ipc/PacketSocket.h"
#include "platform/win/RegisteredMessages.h"
#include "platform/win/WindowHandles.h"
#include "platform/win/WndEvents.h"

#include <QString>
#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::ipc {
namespace {

// Setting -1 lets Start run again after a failure and turns a repeated Stop into a no-op.
void closeFd(int& fd) {
    if (fd >= 0)
        close(fd);
    fd = -1;
}

// Hands the message to the window's thread as a sent message from `peer`
// and waits for its answer; 0 when the window is gone first.
LRESULT deliver(HWND hwnd, UINT message, const RequestFrame& frame, pid_t peer) {
    auto reply = std::make_shared<platform::detail::MessageReply>();
    const WPARAM wParam = static_cast<WPARAM>(frame.wParam);
    const LPARAM lParam = static_cast<LPARAM>(frame.lParam);
    auto call = [hwnd, message, wParam, lParam, peer] {
        // Runs on the window's thread, where windows are destroyed, so the
        // target found here stays valid for the call.
        platform::MessageTarget* target = platform::detail::lookupLocalTarget(hwnd);
        if (!target)
            return LRESULT(0);
        // The sender is kept per thread, so it must be set here, on the window's thread, and not
        // in deliver, which runs on the connection's thread.
        detail::SenderScope sender(peer);
        return target->WindowProc(message, wParam, lParam);
    };
    if (!platform::detail::postToWindow(hwnd, new platform::detail::WindowCallEvent(hwnd, call, reply)))
        return 0;
    return reply->wait();
}

} // namespace

WindowListener::~WindowListener() {
    Stop();
}

bool WindowListener::Start(HWND hwnd) {
    if (m_listenFd >= 0)
        return false;
    const std::optional<std::string> path = detail::SocketPathOf(hwnd);
    if (!path)
        return false;
    m_listenFd = detail::Listen(*path);
    m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_listenFd < 0 || m_wakeFd < 0) {
        closeFd(m_listenFd);
        closeFd(m_wakeFd);
        return false;
    }
    // Set before the thread starts, because the serving threads read m_hwnd without the mutex.
    m_hwnd = hwnd;
    m_path = *path;
    m_acceptThread = std::thread([this] { acceptLoop(); });
    return true;
}

void WindowListener::Stop() {
    if (m_listenFd < 0)
        return;
    // Makes the eventfd readable, which ends the accept thread's unbounded poll.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(m_wakeFd, &one, sizeof(one));
    // Once this thread is joined, no new connection can be added and nobody polls the two
    // descriptors closed below.
    m_acceptThread.join();
    unlink(m_path.c_str());
    closeFd(m_listenFd);
    closeFd(m_wakeFd);
    std::list<std::unique_ptr<Connection>> connections;
    {
        std::lock_guard lock(m_mutex);
        // A connection still reading ends its wait at once; one whose call
        // has been answered still sends that answer (a handler that ends the
        // program, such as a quit request, is answered before it goes).
        for (auto& connection : m_connections)
            shutdown(connection->fd, SHUT_RD);
        // The list is taken out so that the joins run without the mutex; serve needs it for its
        // last step, and joining under it would deadlock.
        connections.swap(m_connections);
    }
    for (auto& connection : connections) {
        connection->thread.join();
        close(connection->fd);
    }
}

// An empty set refuses every peer, while no set admits any pid of the user. The filter is read at
// accept time, so connections already admitted are not affected.
void WindowListener::SetPeerFilter(std::optional<std::set<pid_t>> pids) {
    std::lock_guard lock(m_mutex);
    m_filter = std::move(pids);
}

void WindowListener::acceptLoop() {
    for (;;) {
        pollfd waits[2] = {{m_listenFd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        if (poll(waits, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (waits[1].revents)
            return;
        const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Done before admits, so that finished connections do not count towards the limit.
        reapFinished();
        pid_t peer = 0;
        if (!admits(fd, &peer)) {
            close(fd);
            continue;
        }
        std::lock_guard lock(m_mutex);
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        // The list holds pointers, so this reference stays valid while other entries come and go;
        // the object is freed only after its thread is joined.
        Connection& served = *connection;
        m_connections.push_back(std::move(connection));
        served.thread = std::thread([this, &served, peer] { serve(served, peer); });
    }
}

bool WindowListener::admits(int fd, pid_t* peer) {
    const std::optional<detail::PeerCredentials> credentials = detail::PeerOf(fd);
    if (!credentials || credentials->uid != geteuid())
        return false;
    std::lock_guard lock(m_mutex);
    // With 32 connections in the list the next peer is closed without an answer. Only the accept
    // thread adds entries, so the count cannot grow between this check and the insertion.
    if (m_connections.size() >= kMaxConnections)
        return false;
    if (m_filter && m_filter->count(credentials->pid) == 0)
        return false;
    *peer = credentials->pid;
    return true;
}

// Runs on the connection's own thread. A frame that is too large, malformed, meant for another
// handle or carrying an unknown name is still answered, with 0, so the sender need not wait out
// its bound.
void WindowListener::serve(Connection& connection, pid_t peer) {
    const detail::Packet packet = detail::ReceivePacket(connection.fd, kFrameReadTimeoutMs, kMaxFrameSize);
    // Silence and a peer that hung up get no answer; anything else does.
    if (packet.status != detail::Packet::TimedOut && packet.status != detail::Packet::Closed &&
        packet.status != detail::Packet::Failed) {
        LRESULT result = 0;
        RequestFrame frame;
        if (packet.status == detail::Packet::Received &&
            ParseRequestFrame(packet.bytes.data(), packet.bytes.size(), &frame) &&
            frame.target == reinterpret_cast<std::uintptr_t>(m_hwnd)) {
            // Message numbers can differ between processes, so the name is looked up to get this
            // process's own number.
            const UINT message = platform::FindRegisteredMessage(QString::fromUtf8(frame.name));
            if (message != 0)
                result = deliver(m_hwnd, message, frame, peer);
        }
        detail::SendPacket(connection.fd, EncodeAnswerFrame(result));
    }
    std::lock_guard lock(m_mutex);
    // The peer sees the end of the connection now, although the descriptor stays open until the
    // thread is joined. Closing it here could let Stop shut down a reused number.
    shutdown(connection.fd, SHUT_RDWR);
    connection.done = true;
}

void WindowListener::reapFinished() {
    std::list<std::unique_ptr<Connection>> finished;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_connections.begin(); it != m_connections.end();) {
            // Taken before the splice, which moves the node into the other list, where its
            // successor would be that list's end.
            auto next = std::next(it);
            if ((*it)->done)
                finished.splice(finished.end(), m_connections, it);
            it = next;
        }
    }
    for (auto& connection : finished) {
        connection->thread.join();
        close(connection->fd);
    }
}

} // namespace platform::ipc

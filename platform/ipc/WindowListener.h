// The receiving end of an exported window: a thread that accepts
// connections on the window's socket, and for each accepted peer a thread
// that reads one request frame within a bound and hands the message to the
// window's thread as a sent message, then writes the answer. A peer of
// another user, or outside the window's pid filter, is refused; a malformed
// frame or a name this process never registered is answered 0. A peer that
// stalls ties up only its own connection, never the window.
#pragma once

#include "platform/win/WinMessages.h"

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <sys/types.h>
#include <thread>

namespace platform::ipc {

// How long a connected peer may take to send its request.
constexpr int kFrameReadTimeoutMs = 2000;
// Connections served at once; more are refused.
constexpr std::size_t kMaxConnections = 32;

class WindowListener {
public:
    WindowListener() = default;
    ~WindowListener();
    WindowListener(const WindowListener&) = delete;
    WindowListener& operator=(const WindowListener&) = delete;

    // Listens for `hwnd` (its socket file is replaced); false on failure.
    bool Start(HWND hwnd);
    // Stops listening, removes the socket file and waits for every
    // connection thread. Call after the window left the handle table, so
    // that connections waiting for it are answered 0.
    void Stop();

    // Only these pids may send (none given: any pid of the user).
    void SetPeerFilter(std::optional<std::set<pid_t>> pids);

private:
    struct Connection {
        std::thread thread;
        int fd = -1;
        std::atomic<bool> done{false};
    };

    void acceptLoop();
    void serve(Connection& connection, pid_t peer);
    bool admits(int fd, pid_t* peer);
    void reapFinished();

    HWND m_hwnd = nullptr;
    std::string m_path;
    int m_listenFd = -1;
    int m_wakeFd = -1;
    std::thread m_acceptThread;
    std::mutex m_mutex; // guards the connections and the filter
    std::list<std::unique_ptr<Connection>> m_connections;
    std::optional<std::set<pid_t>> m_filter;
};

} // namespace platform::ipc

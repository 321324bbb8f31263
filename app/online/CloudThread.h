// CCloudThread: the one cloud exchange thread of the program, with its stop
// flag. The thread is never killed: a stop sets the flag and waits a bounded
// time for the routine to end; a thread still running afterwards is left to
// the caller (a restart waits on, the program's exit ends the process).
#pragma once

#include "platform/win/WinDefs.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class CCloudThread {
public:
    // The routine polls the flag and returns when it is set.
    using Routine = std::function<DWORD(const std::atomic<bool>& stop)>;

    CCloudThread() = default;
    ~CCloudThread();
    CCloudThread(const CCloudThread&) = delete;
    CCloudThread& operator=(const CCloudThread&) = delete;

    // Clears the stop flag and starts the routine; FALSE while a thread
    // still runs (there is at most one).
    BOOL Start(Routine routine);
    bool Exists() const { return m_thread.joinable(); }

    // Sets the flag and waits up to `wait` for the routine to end; true when
    // no thread is left (it ended and was joined, or there was none).
    bool Stop(std::chrono::milliseconds wait);
    // The exit variant: the first wait and, when that runs out, the second.
    bool StopForExit(std::chrono::milliseconds first, std::chrono::milliseconds second);
    // Joins a thread whose routine has ended; true when none is left.
    bool JoinIfEnded();

    const std::atomic<bool>& StopFlag() const { return m_stop; }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_lock;
    std::condition_variable m_endedSignal;
    bool m_ended = true;
};

// The waits of the two stop variants.
inline constexpr std::chrono::milliseconds kCloudStopWait{1000};
inline constexpr std::chrono::milliseconds kCloudExitSecondWait{10000};

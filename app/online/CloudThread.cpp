/*
 * Runs one routine on one thread and records its end in m_ended, under m_lock, because std::thread
 * has no timed join. A thread whose routine has ended stays joinable until JoinIfEnded collects
 * it, which Start does before it launches another.
 */
#include "app/online/CloudThread.h"

CCloudThread::~CCloudThread() {
    // A thread still running at destruction is left to end with the process.
    if (m_thread.joinable()) {
        m_stop = true;
        if (JoinIfEnded())
            return;
        m_thread.detach();
    }
}

BOOL CCloudThread::Start(Routine routine) {
    if (!JoinIfEnded())
        return FALSE;
    m_stop = false;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Set before the thread exists, so a Stop right after Start cannot take the new routine
        // for ended.
        m_ended = false;
    }
    m_thread = std::thread([this, routine = std::move(routine)] {
        routine(m_stop);
        std::lock_guard<std::mutex> guard(m_lock);
        m_ended = true;
        m_endedSignal.notify_all();
    });
    return TRUE;
}

bool CCloudThread::JoinIfEnded() {
    if (!m_thread.joinable())
        return true;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_ended)
            return false;
    }
    // The routine is over by now, so this waits only for the thread's last steps.
    m_thread.join();
    return true;
}

bool CCloudThread::Stop(std::chrono::milliseconds wait) {
    m_stop = true;
    if (!m_thread.joinable())
        return true;
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_endedSignal.wait_for(guard, wait, [this] { return m_ended; });
    }
    return JoinIfEnded();
}

bool CCloudThread::StopForExit(std::chrono::milliseconds first, std::chrono::milliseconds second) {
    return Stop(first) || Stop(second);
}

// The fractal chart's worker thread: it computes one animation frame after
// the other and offers each to the chart's window with a bounded send of
// KVR_CHART_MSG_FRACTAL_DONE. Chart and thread share the worker block: the
// stop flag, the window that owns it, the value to compute next and the
// finished frame waiting to be taken. A frame is published only when it is
// whole; when a send runs out of time the worker takes its frame back and
// offers it again. Stopping sets the flag, forgets the window and waits for
// the thread within a bound; a thread that outlasts the bound is let go: it
// holds the last reference to its block, never reaches the window again and
// ends by itself.
#pragma once

#include "KVRSDK/Charts/FractalPicture.h"
#include "platform/win/WinMessages.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// The message that hands a frame to the chart: wParam the worker block.
inline constexpr UINT KVR_CHART_MSG_FRACTAL_DONE = WM_USER + 6;

struct KVR_FRACTAL_WORKER {
    std::mutex mutex; // guards owner, value and pending
    std::atomic<bool> stop{false};
    HWND owner = nullptr;
    float value = 0.0f;
    std::unique_ptr<KVR_FRACTAL_FRAME> pending;
    int width = 500;
    int height = 500;

    // Set by the thread as its last step.
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    bool done = false;
};

class CFractalWorker {
public:
    static constexpr UINT kSendTimeoutMs = 500;

    ~CFractalWorker(); // stops a running thread (1000 ms)

    bool running() const { return m_thread.joinable(); }
    // True once the last thread has ended its work (joined or not).
    bool finished() const;
    // The block of the running (or last) thread; null before the first start.
    KVR_FRACTAL_WORKER* block() const { return m_block.get(); }
    // Starts a thread for the window, the first value and the frame size.
    // Any running thread is stopped first.
    void Start(HWND owner, float firstValue, int width, int height);
    // Sets the stop flag, forgets the window and waits up to waitMs for the
    // thread. True when it ended in time (joined); false when it was let go.
    bool Stop(unsigned waitMs);

    // The thread's body; public for the tests of its hand-over.
    static void Run(std::shared_ptr<KVR_FRACTAL_WORKER> block);

private:
    std::shared_ptr<KVR_FRACTAL_WORKER> m_block;
    std::thread m_thread;
};

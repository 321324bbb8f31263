/*
 * Runs the thread that renders fractal frames and hands them to a window through a shared block.
 * Start makes a new block for each thread, so a thread that Stop had to let go keeps working on
 * its old block and cannot disturb the next one. Run renders the current value, parks the frame in
 * pending and sends the message; the receiver can take the frame and set the next value under the
 * mutex while the send waits. The end is reported through done, which has a mutex of its own.
 */
#include "KVRSDK/Charts/FractalWorker.h"

#include "KVRSDK/DebugTrace.h"
#include "platform/format/Format.h"
#include "platform/win/TimerService.h"
#include "platform/win/Wnd.h"

#include <chrono>

CFractalWorker::~CFractalWorker() {
    Stop(1000);
}

bool CFractalWorker::finished() const {
    if (!m_block)
        return true;
    std::lock_guard<std::mutex> lock(m_block->doneMutex);
    return m_block->done;
}

void CFractalWorker::Start(HWND owner, float firstValue, int width, int height) {
    Stop(1000);
    m_block = std::make_shared<KVR_FRACTAL_WORKER>();
    m_block->owner = owner;
    m_block->value = firstValue;
    m_block->width = width;
    m_block->height = height;
    m_thread = std::thread(&CFractalWorker::Run, m_block);
}

bool CFractalWorker::Stop(unsigned waitMs) {
    if (!m_thread.joinable())
        return true;
    // The flag lets a render in progress end early. Clearing the owner as well catches a thread
    // that is already past its last look at the flag: it finds no window and leaves before
    // sending.
    m_block->stop = true;
    {
        std::lock_guard<std::mutex> guard(m_block->mutex);
        m_block->owner = nullptr;
    }
    // A std::thread cannot be joined with a time limit, so the wait is for done. The predicate
    // also covers a thread that ended before the wait began.
    std::unique_lock<std::mutex> lock(m_block->doneMutex);
    const bool ended = m_block->doneSignal.wait_for(lock, std::chrono::milliseconds(waitMs),
                                                    [this] { return m_block->done; });
    lock.unlock();
    if (ended) {
        m_thread.join();
        return true;
    }
    // The thread keeps its own reference to the block and frees its frame.
    m_thread.detach();
    KVR_DEBUG_TRACE(
        platform::format::Sprintf(QStringLiteral("%u:\tKVRChartFractal: Terminate fractal process\r\n"),
                                  static_cast<unsigned>(GetTickCount())));
    return false;
}

void CFractalWorker::Run(std::shared_ptr<KVR_FRACTAL_WORKER> block) {
    std::unique_ptr<KVR_FRACTAL_FRAME> offer; // a frame the window did not take in time
    bool offerMade = false;
    while (!block->stop) {
        if (!offerMade) {
            float value = 0.0f;
            {
                std::lock_guard<std::mutex> guard(block->mutex);
                value = block->value;
            }
            offer = std::make_unique<KVR_FRACTAL_FRAME>();
            offer->index = value;
            offer->picture = MakeFrameBitmap(block->width, block->height, value, &block->stop);
            if (!offer->picture)
                offer.reset(); // the window moves on to the next value all the same
            offerMade = true;
        }
        if (block->stop)
            break;
        HWND owner = nullptr;
        {
            std::lock_guard<std::mutex> guard(block->mutex);
            owner = block->owner;
            block->pending = std::move(offer);
        }
        if (!owner)
            break;
        LRESULT answer = 0;
        // The mutex is not held during the send: a handler that locks it to take the frame would
        // otherwise block until the send timed out.
        const LRESULT handled =
            SendMessageTimeout(owner, KVR_CHART_MSG_FRACTAL_DONE, reinterpret_cast<WPARAM>(block.get()), 0,
                               SMTO_ABORTIFHUNG, kSendTimeoutMs, &answer);
        std::lock_guard<std::mutex> guard(block->mutex);
        // Not handled: the frame is taken back and offered again (a handler
        // that never ran cannot take it later).
        offer = std::move(block->pending);
        // A return of 0 means failure or timeout, so the next round skips rendering and sends the
        // same offer. After a handled send, a frame left in pending is dropped and a new value is
        // read.
        offerMade = handled == 0;
    }
    {
        std::lock_guard<std::mutex> guard(block->mutex);
        block->pending.reset();
    }
    offer.reset();
    // Both frames are freed before done is set, so a Stop that returns true leaves none behind.
    std::lock_guard<std::mutex> lock(block->doneMutex);
    block->done = true;
    block->doneSignal.notify_all();
}

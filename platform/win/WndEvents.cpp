/*
 * Runs queued messages and cross-thread calls on the window's thread and brings the answers back
 * to blocked senders. handleMessageEvent completes a WindowCallEvent, which fills the MessageReply
 * its sender waits on. A waiting thread keeps running calls sent to its own windows, so two
 * threads sending to each other do not deadlock. The reply's state is guarded by one shared mutex,
 * and notifySentMessage must follow the posting of a call, or a waiting receiver may sleep through
 * it.
 */
#include "platform/win/WndEvents.h"

#include "platform/win/MessageLoop.h"
#include "platform/win/TimerService.h"

#include <QCoreApplication>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform::detail {
namespace {

// One lock and one wake-up for every waiting sender: a waiter wakes when its
// answer arrives or when any thread has been sent a message, and then
// handles what was sent to its own thread.
struct SendWaits {
    std::mutex mutex;
    std::condition_variable changed;
    std::uint64_t generation = 0;
};

SendWaits& sendWaits() {
    static SendWaits instance;
    return instance;
}

thread_local bool t_ownsWindows = false;

// Delivers only window calls, for every object of this thread; posted messages stay queued during
// the wait.
void handleSentMessages() {
    if (t_ownsWindows && QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, windowCallEventType());
}

} // namespace

void notifySentMessage() {
    SendWaits& w = sendWaits();
    {
        std::lock_guard lock(w.mutex);
        ++w.generation;
    }
    w.changed.notify_all();
}

void noteWindowThread() {
    t_ownsWindows = true;
}

// begin and withdraw exclude each other under the lock: a withdrawn call never runs, and a begun
// one can no longer be withdrawn.
bool MessageReply::begin() {
    std::lock_guard lock(sendWaits().mutex);
    if (m_withdrawn)
        return false;
    m_begun = true;
    return true;
}

bool MessageReply::withdraw() {
    std::lock_guard lock(sendWaits().mutex);
    if (m_begun || m_finished)
        return false;
    m_withdrawn = true;
    return true;
}

void MessageReply::finish(LRESULT result, bool handled) {
    SendWaits& w = sendWaits();
    {
        std::lock_guard lock(w.mutex);
        if (m_finished)
            return;
        m_finished = true;
        m_handled = handled;
        m_result = result;
        ++w.generation;
    }
    w.changed.notify_all();
}

LRESULT MessageReply::wait() {
    return waitUntil(std::nullopt).value_or(0);
}

std::optional<LRESULT> MessageReply::waitFor(std::chrono::milliseconds timeout) {
    return waitUntil(std::chrono::steady_clock::now() + timeout);
}

// Can outlast the timeout when the handler has already begun. Empty also when the call was dropped
// unhandled.
std::optional<LRESULT> MessageReply::waitOrWithdraw(std::chrono::milliseconds timeout) {
    std::optional<LRESULT> answer = waitFor(timeout);
    if (!answer) {
        if (withdraw())
            return std::nullopt;
        answer = waitUntil(std::nullopt); // being handled: waited for
    }
    std::lock_guard lock(sendWaits().mutex);
    return m_handled ? answer : std::nullopt;
}

std::optional<LRESULT>
MessageReply::waitUntil(std::optional<std::chrono::steady_clock::time_point> deadline) {
    SendWaits& w = sendWaits();
    for (;;) {
        std::uint64_t seen = 0;
        {
            std::lock_guard lock(w.mutex);
            if (m_finished)
                return m_result;
            // Noted before handling calls: if 7 becomes 8 meanwhile, the wait ends at once and the
            // loop looks again. The lock is released first because finish takes it too.
            seen = w.generation;
        }
        handleSentMessages();
        std::unique_lock lock(w.mutex);
        auto woken = [&] { return m_finished || w.generation != seen; };
        if (!deadline) {
            w.changed.wait(lock, woken);
        } else if (!w.changed.wait_until(lock, *deadline, woken)) {
            return std::nullopt;
        }
    }
}

QEvent::Type postedMessageEventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QEvent::Type windowCallEventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// An event deleted undelivered still answers, so its sender does not block forever.
WindowCallEvent::~WindowCallEvent() {
    complete(false);
}

void WindowCallEvent::complete(bool run) {
    LRESULT result = 0;
    bool handled = false;
    if (run && call && (!reply || reply->begin())) {
        result = call();
        handled = true;
    }
    // Released before the sender wakes, as the call may refer to the sender's data. Clearing both
    // members makes a second complete harmless.
    call = nullptr;
    if (reply) {
        reply->finish(result, handled);
        reply.reset();
    }
}

bool handleMessageEvent(MessageTarget& target, HWND self, QEvent* event) {
    if (event->type() == postedMessageEventType()) {
        auto* posted = static_cast<PostedMessageEvent*>(event);
        // The object may have a new window by now; messages for the old handle are swallowed.
        if (!self || posted->target != self)
            return true;
        // A timer killed after its message was queued must not fire.
        if (posted->timer && !TimerService::isActive(&target, posted->wParam))
            return true;
        noteMessageRetrieved(posted->wParam);
        target.WindowProc(posted->message, posted->wParam, posted->lParam);
        noteMessageDispatched();
        return true;
    }
    if (event->type() == windowCallEventType()) {
        auto* call = static_cast<WindowCallEvent*>(event);
        call->complete(self && call->target == self);
        return true;
    }
    return false;
}

// Removal deletes the events, which releases senders still waiting on them.
void dropQueuedMessages(QObject* object) {
    QCoreApplication::removePostedEvents(object, postedMessageEventType());
    QCoreApplication::removePostedEvents(object, windowCallEventType());
}

} // namespace platform::detail

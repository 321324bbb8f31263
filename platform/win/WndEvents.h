// The Qt events that carry messages to a window's thread: a posted message
// (or a due timer), and a call that another thread waits for (a sent
// message), with the waiting rule of a blocked send.
#pragma once

#include "platform/win/MessageTarget.h"

#include <QEvent>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace platform::detail {

// The answer a sending thread waits for. While it waits, the thread goes on
// handling messages sent to its own windows by other threads (so two windows
// that send to each other never deadlock), and nothing else: no posted
// message, no timer. A bounded send may withdraw a call that has not begun,
// so that it is never handled later; one that has begun is waited for.
class MessageReply {
public:
    // The window's thread is about to run the call: false when it was withdrawn.
    bool begin();
    // The answer; `handled` is false for a call dropped (or withdrawn) unrun.
    void finish(LRESULT result, bool handled = true);
    LRESULT wait();
    // The answer, or nothing once `timeout` has passed without one.
    std::optional<LRESULT> waitFor(std::chrono::milliseconds timeout);
    // The wait of a bounded send: the answer when the call ran; nothing when
    // it was withdrawn unbegun at the time-out or dropped with its window.
    std::optional<LRESULT> waitOrWithdraw(std::chrono::milliseconds timeout);

private:
    std::optional<LRESULT> waitUntil(std::optional<std::chrono::steady_clock::time_point> deadline);
    // Withdraws the call unless it has begun or finished.
    bool withdraw();

    // Guarded by the shared lock of all waits.
    bool m_begun = false;
    bool m_withdrawn = false;
    bool m_finished = false;
    bool m_handled = false;
    LRESULT m_result = 0;
};

// Wakes the threads waiting in a send: a message was sent to one of them.
void notifySentMessage();
// Marks the calling thread as one that owns windows, so that its waits in a
// send handle the messages sent to it (other threads have none to handle).
void noteWindowThread();

QEvent::Type postedMessageEventType();
QEvent::Type windowCallEventType();

class PostedMessageEvent : public QEvent {
public:
    PostedMessageEvent(HWND target, UINT message, WPARAM wParam, LPARAM lParam, bool timer = false)
        : QEvent(postedMessageEventType()), target(target), message(message), wParam(wParam), lParam(lParam),
          timer(timer) {}
    HWND target;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool timer; // a WM_TIMER for a window of another thread, delivered only while the timer exists
};

// A call to run on the window's thread. When a reply is attached, the caller
// waits for it; a call that is dropped (the window went away first) answers 0.
class WindowCallEvent : public QEvent {
public:
    WindowCallEvent(HWND target, std::function<LRESULT()> call, std::shared_ptr<MessageReply> reply)
        : QEvent(windowCallEventType()), target(target), call(std::move(call)), reply(std::move(reply)) {}
    ~WindowCallEvent() override;
    // Runs the call (when `run`) and hands the answer to the waiting thread.
    void complete(bool run);

    HWND target;
    std::function<LRESULT()> call;
    std::shared_ptr<MessageReply> reply;
};

// Handles the two events for `target` (whose handle is `self`): true when
// `event` was one of them. A posted message or timer counts as retrieved by
// the thread's message loop.
bool handleMessageEvent(MessageTarget& target, HWND self, QEvent* event);

// Removes what is queued for a window that is being destroyed; a thread
// waiting in a send to it is answered 0 at once.
void dropQueuedMessages(QObject* object);

} // namespace platform::detail

// The Qt events that carry messages to a window's thread: a posted message,
// and a call that another thread waits for (SendMessage from a worker).
#pragma once

#include "platform/win/WinMessages.h"

#include <QEvent>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace platform::detail {

// The answer a sending thread waits for. A sender with a time-out may
// withdraw a call that has not begun; one that has begun is waited for.
class MessageReply {
public:
    // The window's thread is about to run the call: false when it was withdrawn.
    bool begin();
    void finish(LRESULT result, bool handled);
    LRESULT wait();
    // Waits up to timeoutMs. True when the call ran (its answer in *result);
    // false when it was withdrawn unbegun or dropped with its window.
    bool waitFor(unsigned timeoutMs, LRESULT* result);

private:
    enum class State { pending, running, finished, withdrawn };
    std::mutex m_mutex;
    std::condition_variable m_done;
    State m_state = State::pending;
    bool m_handled = false;
    LRESULT m_result = 0;
};

QEvent::Type postedMessageEventType();
QEvent::Type windowCallEventType();

class PostedMessageEvent : public QEvent {
public:
    PostedMessageEvent(HWND target, UINT message, WPARAM wParam, LPARAM lParam)
        : QEvent(postedMessageEventType()), target(target), message(message), wParam(wParam), lParam(lParam) {
    }
    HWND target;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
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

} // namespace platform::detail

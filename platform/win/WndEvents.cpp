#include "platform/win/WndEvents.h"

#include <chrono>

namespace platform::detail {

bool MessageReply::begin() {
    std::lock_guard lock(m_mutex);
    if (m_state != State::pending)
        return false;
    m_state = State::running;
    return true;
}

void MessageReply::finish(LRESULT result, bool handled) {
    {
        std::lock_guard lock(m_mutex);
        if (m_state == State::finished || m_state == State::withdrawn)
            return;
        m_state = State::finished;
        m_result = result;
        m_handled = handled;
    }
    m_done.notify_all();
}

LRESULT MessageReply::wait() {
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return m_state == State::finished; });
    return m_result;
}

bool MessageReply::waitFor(unsigned timeoutMs, LRESULT* result) {
    std::unique_lock lock(m_mutex);
    const auto finished = [this] { return m_state == State::finished; };
    if (!m_done.wait_for(lock, std::chrono::milliseconds(timeoutMs), finished)) {
        if (m_state == State::pending) {
            m_state = State::withdrawn;
            return false;
        }
        m_done.wait(lock, finished);
    }
    if (result)
        *result = m_result;
    return m_handled;
}

QEvent::Type postedMessageEventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QEvent::Type windowCallEventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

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
    call = nullptr;
    if (reply) {
        reply->finish(result, handled);
        reply.reset();
    }
}

} // namespace platform::detail

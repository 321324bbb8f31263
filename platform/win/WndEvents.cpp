#include "platform/win/WndEvents.h"

namespace platform::detail {

void MessageReply::finish(LRESULT result) {
    {
        std::lock_guard lock(m_mutex);
        if (m_finished)
            return;
        m_finished = true;
        m_result = result;
    }
    m_done.notify_all();
}

LRESULT MessageReply::wait() {
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return m_finished; });
    return m_result;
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
    if (run && call)
        result = call();
    call = nullptr;
    if (reply) {
        reply->finish(result);
        reply.reset();
    }
}

} // namespace platform::detail

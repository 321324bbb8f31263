// Which process sent the message in hand: a handler of an exported window
// asks while it handles a message from another process.
#pragma once

#include <sys/types.h>

namespace platform::ipc {

// The sending process of the message being handled on this thread; this
// process's own id for a message that did not come from another process.
pid_t MessageSenderPid();

namespace detail {

// Marks the messages handled on this thread within its lifetime as sent by
// `pid`.
class SenderScope {
public:
    explicit SenderScope(pid_t pid);
    ~SenderScope();
    SenderScope(const SenderScope&) = delete;
    SenderScope& operator=(const SenderScope&) = delete;

private:
    pid_t m_outer;
};

} // namespace detail
} // namespace platform::ipc

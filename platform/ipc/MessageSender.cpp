/*
 * Keeps the sender's pid per thread, with 0 for none; nested scopes restore the outer value as
 * they end.
 */
#include "platform/ipc/MessageSender.h"

#include <unistd.h>

namespace platform::ipc {
namespace {
thread_local pid_t t_sender = 0;
}

pid_t MessageSenderPid() {
    return t_sender ? t_sender : getpid();
}

detail::SenderScope::SenderScope(pid_t pid) : m_outer(t_sender) {
    t_sender = pid;
}

detail::SenderScope::~SenderScope() {
    t_sender = m_outer;
}

} // namespace platform::ipc

#include "platform/win/WindowHandles.h"

#include "platform/win/Wnd.h"
#include "platform/win/WndEvents.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace platform::detail {
namespace {

struct HandleTable {
    std::mutex mutex;
    std::unordered_map<HWND, MessageTarget*> targets;
    std::uintptr_t next = 1;
};

HandleTable& table() {
    static HandleTable instance;
    return instance;
}

} // namespace

HWND registerWindow(MessageTarget* target, HWND wanted) {
    noteWindowThread(); // windows register on their own thread
    HandleTable& t = table();
    std::lock_guard lock(t.mutex);
    if (wanted)
        return t.targets.emplace(wanted, target).second ? wanted : nullptr;
    // Handles are small multiples of 4, as on Windows; they are never reused.
    HWND hwnd = reinterpret_cast<HWND>(t.next++ * 4);
    t.targets.emplace(hwnd, target);
    return hwnd;
}

void unregisterWindow(HWND hwnd) {
    HandleTable& t = table();
    std::lock_guard lock(t.mutex);
    t.targets.erase(hwnd);
}

MessageTarget* lookupTarget(HWND hwnd) {
    HandleTable& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.targets.find(hwnd);
    return it == t.targets.end() ? nullptr : it->second;
}

CWnd* lookupWindow(HWND hwnd) {
    return dynamic_cast<CWnd*>(lookupTarget(hwnd));
}

bool postToWindow(HWND hwnd, QEvent* event) {
    const bool sent = event->type() == windowCallEventType();
    {
        HandleTable& t = table();
        std::lock_guard lock(t.mutex);
        auto it = t.targets.find(hwnd);
        if (it == t.targets.end()) {
            delete event;
            return false;
        }
        QCoreApplication::postEvent(it->second->MessageObject(), event);
    }
    if (sent)
        notifySentMessage();
    return true;
}

bool onWindowThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

bool onTargetThread(MessageTarget* target) {
    return target && QThread::currentThread() == target->MessageObject()->thread();
}

} // namespace platform::detail

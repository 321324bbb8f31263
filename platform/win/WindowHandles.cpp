/*
 * Maps window handles to the objects that receive their messages, in one table guarded by one
 * mutex. Registering records the calling thread, and lookupLocalTarget later hands out a target
 * only to that same thread. Other threads go through postToWindow, which finds the target and
 * queues the event under a single lock, so an unregistering thread has to wait until the event is
 * queued.
 */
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

struct Entry {
    MessageTarget* target;
    CWnd* window;    // the same object when it is a CWnd
    QThread* thread; // where it was created and is destroyed
};

struct HandleTable {
    std::mutex mutex;
    std::unordered_map<HWND, Entry> targets;
    // Starts at 1 so that the first handle is 4, then 8; 0 would be the null handle.
    std::uintptr_t next = 1;
};

HandleTable& table() {
    static HandleTable instance;
    return instance;
}

} // namespace

namespace {

HWND registerEntry(const Entry& entry, HWND wanted) {
    noteWindowThread(); // windows register on their own thread
    HandleTable& t = table();
    std::lock_guard lock(t.mutex);
    if (wanted)
        return t.targets.emplace(wanted, entry).second ? wanted : nullptr;
    // Handles are small multiples of 4, as on Windows; they are never reused.
    HWND hwnd = reinterpret_cast<HWND>(t.next++ * 4);
    t.targets.emplace(hwnd, entry);
    return hwnd;
}

} // namespace

HWND registerWindow(MessageTarget* target, HWND wanted) {
    // Leaves the window pointer null, so lookupWindow finds nothing for a target registered this
    // way although messages still reach it.
    return registerEntry({target, nullptr, QThread::currentThread()}, wanted);
}

HWND registerWindow(CWnd* window) {
    return registerEntry({window, window, QThread::currentThread()}, nullptr);
}

void unregisterWindow(HWND hwnd) {
    HandleTable& t = table();
    std::lock_guard lock(t.mutex);
    t.targets.erase(hwnd);
}

MessageTarget* lookupLocalTarget(HWND hwnd) {
    HandleTable& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.targets.find(hwnd);
    if (it == t.targets.end() || it->second.thread != QThread::currentThread())
        return nullptr;
    return it->second.target;
}

bool isRegistered(HWND hwnd) {
    HandleTable& t = table();
    std::lock_guard lock(t.mutex);
    return t.targets.count(hwnd) > 0;
}

CWnd* lookupWindow(HWND hwnd) {
    HandleTable& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.targets.find(hwnd);
    return it == t.targets.end() ? nullptr : it->second.window;
}

bool postToWindow(HWND hwnd, QEvent* event) {
    // Read before posting, because the event belongs to Qt afterwards and may already have been
    // handled and deleted.
    const bool sent = event->type() == windowCallEventType();
    {
        HandleTable& t = table();
        std::lock_guard lock(t.mutex);
        auto it = t.targets.find(hwnd);
        if (it == t.targets.end()) {
            delete event;
            return false;
        }
        QCoreApplication::postEvent(it->second.target->MessageObject(), event);
    }
    // Done after the lock is released, so a woken thread can use the table at once.
    if (sent)
        notifySentMessage();
    return true;
}

bool onWindowThread() {
    QCoreApplication* app = QCoreApplication::instance();
    // False as long as there is no application object, so windows cannot be created before it
    // exists.
    return app != nullptr && QThread::currentThread() == app->thread();
}

} // namespace platform::detail

#include "platform/win/WindowHandles.h"

#include "platform/win/Wnd.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace platform::detail {
namespace {

struct HandleTable {
    std::mutex mutex;
    std::unordered_map<HWND, CWnd*> windows;
    std::uintptr_t next = 1;
};

HandleTable& table() {
    static HandleTable instance;
    return instance;
}

} // namespace

HWND registerWindow(CWnd* window) {
    HandleTable& t = table();
    std::lock_guard lock(t.mutex);
    // Handles are small even numbers, as on Windows; they are never reused.
    HWND hwnd = reinterpret_cast<HWND>(t.next++ * 4);
    t.windows.emplace(hwnd, window);
    return hwnd;
}

void unregisterWindow(HWND hwnd) {
    HandleTable& t = table();
    std::lock_guard lock(t.mutex);
    t.windows.erase(hwnd);
}

CWnd* lookupWindow(HWND hwnd) {
    HandleTable& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.windows.find(hwnd);
    return it == t.windows.end() ? nullptr : it->second;
}

bool postToWindow(HWND hwnd, QEvent* event) {
    HandleTable& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.windows.find(hwnd);
    if (it == t.windows.end()) {
        delete event;
        return false;
    }
    QCoreApplication::postEvent(static_cast<QObject*>(it->second), event);
    return true;
}

bool onWindowThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

} // namespace platform::detail

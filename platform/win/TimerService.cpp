/*
 * Keeps window timers in one mutex-guarded table keyed by window handle and id, and delivers them
 * as WM_TIMER. On the real clock, each change re-aims a single QTimer at the earliest due time;
 * its timeout collects the due keys, re-arms each one and calls the window or posts to its thread.
 * On the manual clock that QTimer is stopped and advance() steps through the due times itself. The
 * table lock is released before a handler runs, because handlers may set or kill timers and the
 * mutex is not recursive.
 */
#include "platform/win/TimerService.h"

#include "platform/win/MessageLoop.h"
#include "platform/win/WindowHandles.h"
#include "platform/win/WndEvents.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {
namespace {

struct Timer {
    UINT interval = 0;
    // An absolute time in milliseconds on whichever clock is current, so switching clocks has to
    // translate it.
    std::uint64_t due = 0;
    std::uint64_t order = 0; // ties fire in the order the timers were set
};

using TimerKey = std::pair<HWND, UINT_PTR>;

std::uint64_t realNow() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Wakes the user-interface thread when the earliest real-clock timer is due.
class TimerDriver : public QObject {
public:
    TimerDriver() {
        // Parented, so that it moves to the windows' thread with the driver.
        m_timer.setParent(this);
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, this, [] { fireDueTimers(); });
    }
    void wakeIn(std::optional<std::uint64_t> delayMs) {
        if (!delayMs) {
            m_timer.stop();
            return;
        }
        // The cap keeps the delay inside an int: 2^30 ms is about 12 days. A longer wait wakes
        // early, finds nothing due and is aimed again.
        m_timer.start(static_cast<int>(std::min<std::uint64_t>(*delayMs, 1u << 30)));
    }
    static void fireDueTimers();

private:
    QTimer m_timer;
};

class TimerTable {
public:
    std::mutex mutex;
    std::map<TimerKey, Timer> timers;
    std::uint64_t nextOrder = 0;
    bool manual = false;
    std::uint64_t manualNow = 0;

    // The caller holds `mutex`; TimerService::now() is the locking form.
    std::uint64_t nowLocked() const { return manual ? manualNow : realNow(); }

    // The due timer that fires first, at or before `limit`.
    std::optional<TimerKey> firstDue(std::uint64_t limit) const {
        std::optional<TimerKey> best;
        const Timer* bestTimer = nullptr;
        for (const auto& [key, timer] : timers) {
            if (timer.due > limit)
                continue;
            // With a limit of 60 and timers due at 50 (order 3), 50 (order 1) and 40 (order 7),
            // the one due at 40 wins; without it, order 1 would.
            if (!bestTimer || timer.due < bestTimer->due ||
                (timer.due == bestTimer->due && timer.order < bestTimer->order)) {
                best = key;
                bestTimer = &timer;
            }
        }
        return best;
    }

    std::optional<std::uint64_t> delayToNext() const {
        // No value means that no wake-up is wanted, and wakeIn() then stops the QTimer.
        if (manual || timers.empty())
            return std::nullopt;
        std::uint64_t earliest = UINT64_MAX;
        for (const auto& entry : timers)
            earliest = std::min(earliest, entry.second.due);
        const std::uint64_t now = realNow();
        // An overdue timer gives 0; the plain unsigned subtraction would wrap to a huge delay.
        return earliest > now ? earliest - now : 0;
    }

    // Carries the remaining time over to another clock: due 5300 with `from` 5000 and `to` 1000
    // becomes 1300. An overdue timer becomes due at once.
    void shiftDueTimes(std::uint64_t from, std::uint64_t to) {
        for (auto& entry : timers) {
            const std::uint64_t remaining = entry.second.due > from ? entry.second.due - from : 0;
            entry.second.due = to + remaining;
        }
    }
};

TimerTable& table() {
    static TimerTable instance;
    return instance;
}

TimerDriver* driver() {
    static TimerDriver* instance = [] {
        auto* d = new TimerDriver;
        // The first caller may be on any thread, and moveToThread() has to be called from the
        // thread the object lives in, which is still this one here.
        if (QCoreApplication* app = QCoreApplication::instance())
            d->moveToThread(app->thread());
        return d;
    }();
    return instance;
}

// Re-aims the wake-up at the earliest timer, on the user-interface thread.
void reschedule() {
    if (!QCoreApplication::instance())
        return;
    // The delay is worked out when this runs, not when it is queued, so a queued update sees the
    // newest table. It takes the table lock, so callers of reschedule() must have released theirs.
    auto update = [] {
        std::optional<std::uint64_t> delay;
        {
            TimerTable& t = table();
            std::lock_guard lock(t.mutex);
            delay = t.delayToNext();
        }
        driver()->wakeIn(delay);
    };
    if (detail::onWindowThread())
        update();
    else
        QMetaObject::invokeMethod(driver(), update, Qt::QueuedConnection);
}

// Takes timer `key` for delivery when it still exists: re-arms it from `now`.
bool takeForDelivery(const TimerKey& key, std::uint64_t now) {
    TimerTable& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.timers.find(key);
    if (it == t.timers.end())
        return false;
    // Re-arming comes before the handler, so a set() or kill() made there has the last word.
    // Counting from `now` drops missed periods: interval 100, due at 1000 but taken at 1250, fires
    // once and is next due at 1350.
    it->second.due = now + it->second.interval;
    return true;
}

void deliver(const TimerKey& key) {
    const auto [hwnd, id] = key;
    MessageTarget* target = detail::lookupLocalTarget(hwnd);
    if (!target) {
        // A window of another thread: its own thread retrieves the timer,
        // unless it is killed first.
        detail::postToWindow(hwnd, new detail::PostedMessageEvent(hwnd, WM_TIMER, id, 0, true));
        return;
    }
    detail::noteMessageRetrieved(id);
    target->WindowProc(WM_TIMER, id, 0);
    detail::noteMessageDispatched();
}

void TimerDriver::fireDueTimers() {
    // The keys are copied out because handlers may change the map during the pass. A timer under a
    // new key set by a handler waits for a later pass.
    std::vector<TimerKey> due;
    {
        TimerTable& t = table();
        std::lock_guard lock(t.mutex);
        if (t.manual)
            return;
        const std::uint64_t now = realNow();
        for (const auto& [key, timer] : t.timers)
            if (timer.due <= now)
                due.push_back(key);
    }
    // Each due timer fires once per pass; one killed by an earlier handler
    // of the same pass is skipped.
    for (const TimerKey& key : due)
        if (takeForDelivery(key, realNow()))
            deliver(key);
    reschedule();
}

} // namespace

std::uint64_t TimerService::now() {
    TimerTable& t = table();
    std::lock_guard lock(t.mutex);
    return t.nowLocked();
}

UINT_PTR TimerService::set(MessageTarget* window, UINT_PTR id, UINT intervalMs) {
    const HWND hwnd = window ? window->MessageHandle() : nullptr;
    if (!hwnd)
        return 0;
    {
        TimerTable& t = table();
        std::lock_guard lock(t.mutex);
        // Setting an existing id reuses its entry but restarts the wait and takes a new order
        // number, which puts it behind others due at the same time.
        Timer& timer = t.timers[{hwnd, id}];
        timer.interval = std::max(intervalMs, kMinTimerIntervalMs);
        timer.due = t.nowLocked() + timer.interval;
        timer.order = t.nextOrder++;
    }
    reschedule();
    // 0 already means failure, so a timer with id 0 reports 1. It is still stored under id 0,
    // which is the id kill() and isActive() need.
    return id == 0 ? 1 : id;
}

BOOL TimerService::kill(MessageTarget* window, UINT_PTR id) {
    const HWND hwnd = window ? window->MessageHandle() : nullptr;
    TimerTable& t = table();
    std::lock_guard lock(t.mutex);
    // The QTimer is left as it is: if it was aimed at this timer, it wakes, finds nothing due and
    // is aimed at the next one.
    return hwnd && t.timers.erase({hwnd, id}) > 0 ? TRUE : FALSE;
}

void TimerService::killAll(MessageTarget* window) {
    const HWND hwnd = window ? window->MessageHandle() : nullptr;
    TimerTable& t = table();
    std::lock_guard lock(t.mutex);
    std::erase_if(t.timers, [hwnd](const auto& entry) { return entry.first.first == hwnd; });
}

bool TimerService::isActive(const MessageTarget* window, UINT_PTR id) {
    const HWND hwnd = window ? window->MessageHandle() : nullptr;
    TimerTable& t = table();
    std::lock_guard lock(t.mutex);
    return hwnd && t.timers.count({hwnd, id}) > 0;
}

void TimerService::useManualClock(std::uint64_t startMs) {
    {
        TimerTable& t = table();
        std::lock_guard lock(t.mutex);
        // The old clock must be read before `manual` changes. This also works when the clock is
        // already manual, moving it to a new start.
        t.shiftDueTimes(t.nowLocked(), startMs);
        t.manual = true;
        t.manualNow = startMs;
    }
    reschedule();
}

void TimerService::useRealClock() {
    {
        TimerTable& t = table();
        std::lock_guard lock(t.mutex);
        if (!t.manual)
            return;
        t.shiftDueTimes(t.manualNow, realNow());
        t.manual = false;
    }
    reschedule();
}

bool TimerService::manualClock() {
    TimerTable& t = table();
    std::lock_guard lock(t.mutex);
    return t.manual;
}

void TimerService::advance(std::uint64_t ms) {
    TimerTable& t = table();
    std::uint64_t target = 0;
    {
        std::lock_guard lock(t.mutex);
        if (!t.manual)
            return;
        target = t.manualNow + ms;
    }
    // From 1000, advance(250) with a 100 ms timer delivers at 1100 and 1200, then leaves the clock
    // at 1250 with the timer due at 1300. The loop ends because each re-arm adds at least
    // kMinTimerIntervalMs.
    for (;;) {
        std::optional<TimerKey> key;
        std::uint64_t now = 0;
        {
            std::lock_guard lock(t.mutex);
            key = t.firstDue(target);
            if (!key)
                break;
            // The clock stands at the timer's due time while its handler runs; the maximum keeps
            // an overdue timer from turning it back.
            t.manualNow = std::max(t.manualNow, t.timers[*key].due);
            now = t.manualNow;
        }
        if (takeForDelivery(*key, now))
            deliver(*key);
    }
    std::lock_guard lock(t.mutex);
    t.manualNow = target;
}

} // namespace platform

DWORD GetTickCount() {
    return static_cast<DWORD>(platform::TimerService::now());
}

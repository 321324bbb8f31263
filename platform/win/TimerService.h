// The clock and the window timers. Every window timer (SetTimer by id) is kept
// here, by window handle, and delivered as WM_TIMER on the window's thread
// (for a CWnd the user-interface thread; a message-only window may live on
// another thread, whose loop then retrieves its timers). The clock is
// either the real monotonic clock, with the timers driven by the Qt event
// loop, or a manual clock that a test moves forward by hand, delivering every
// timer that falls due on the way, so animations run without waiting.
#pragma once

#include "platform/win/MessageTarget.h"

#include <cstdint>

namespace platform {

// Timers asked for with a shorter interval run at this one, as on Windows.
constexpr UINT kMinTimerIntervalMs = 10;

class TimerService {
public:
    // Milliseconds since an arbitrary start, from the current clock.
    static std::uint64_t now();

    // Starts or restarts timer `id` of `window`; 0 when the window is null or
    // has no handle.
    // Callable from any thread.
    static UINT_PTR set(MessageTarget* window, UINT_PTR id, UINT intervalMs);
    // Stops the timer; once this returns, the timer is never delivered again
    // (from another thread: except a delivery that had already begun).
    // Callable from any thread. FALSE when there was no such timer.
    static BOOL kill(MessageTarget* window, UINT_PTR id);
    // Stops every timer of the window (window destruction).
    static void killAll(MessageTarget* window);
    static bool isActive(const MessageTarget* window, UINT_PTR id);

    // Switches to the manual clock (starting at `startMs`), for tests. Timers
    // then fire only from advance().
    static void useManualClock(std::uint64_t startMs = 1000);
    // Back to the real clock; timers keep their remaining time.
    static void useRealClock();
    static bool manualClock();
    // Moves the manual clock forward, delivering every timer that falls due
    // on the way in time order (a timer re-armed from its own handler fires
    // again within the same advance when its next time is still inside it).
    // Call on the user-interface thread; timers of windows of other threads
    // are queued to their threads.
    static void advance(std::uint64_t ms);
};

// Switches a test to the manual clock for its lifetime.
class ManualClockScope {
public:
    explicit ManualClockScope(std::uint64_t startMs = 1000) { TimerService::useManualClock(startMs); }
    ~ManualClockScope() { TimerService::useRealClock(); }
    ManualClockScope(const ManualClockScope&) = delete;
    ManualClockScope& operator=(const ManualClockScope&) = delete;
};

} // namespace platform

// Milliseconds of the current clock, wrapping at 2^32 like the Windows call.
DWORD GetTickCount();

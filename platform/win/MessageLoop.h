// The message loop of a thread whose windows are message-only windows (a
// program without a display, or a window thread of its own), with the
// results of GetMessage's loop: it runs until WM_QUIT, or until a flag that
// a handler sets is seen after a dispatch, and returns the wParam of the
// last posted message or timer it retrieved (for WM_QUIT, the code given to
// PostQuitMessage). Messages sent by other threads or processes are handled
// while it waits; they are not retrieved, so they never end it.
#pragma once

#include "platform/win/WinDefs.h"

// Runs the loop on the calling thread. `leave`, when given, is tested after
// each dispatch of a retrieved message.
WPARAM RunMessageLoop(const bool* leave = nullptr);

// Ends the calling thread's loop with `code` once the handler returns; with
// no loop running, the next RunMessageLoop on the thread ends at once.
void PostQuitMessage(int code);

namespace platform::detail {

// Called around the dispatch of a posted message or timer on the current
// thread: the loop records the wParam and tests its flag afterwards.
void noteMessageRetrieved(WPARAM wParam);
void noteMessageDispatched();

} // namespace platform::detail

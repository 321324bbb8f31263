/*
 * Runs a Qt event loop per call of RunMessageLoop and decides when it ends and what it returns.
 * Nested loops form a chain: each keeps its state on the stack and restores the outer one on
 * return, so a quit or a leave flag acts on the innermost loop only. The state is thread-local and
 * needs no lock.
 */
#include "platform/win/MessageLoop.h"

#include <QEventLoop>

namespace {

struct LoopState {
    QEventLoop* loop = nullptr;
    const bool* leave = nullptr;
    WPARAM result = 0;
    bool ending = false;
};

struct ThreadQueue {
    LoopState* current = nullptr;
    bool quitPosted = false;
    WPARAM quitCode = 0;
};

thread_local ThreadQueue t_queue;

void endLoop(LoopState& state, WPARAM result) {
    state.result = result;
    state.ending = true;
    state.loop->exit(0);
}

} // namespace

WPARAM RunMessageLoop(const bool* leave) {
    if (t_queue.quitPosted) {
        t_queue.quitPosted = false;
        return t_queue.quitCode;
    }
    QEventLoop loop;
    LoopState state;
    state.loop = &loop;
    state.leave = leave;
    LoopState* outer = t_queue.current;
    t_queue.current = &state;
    loop.exec();
    t_queue.current = outer;
    return state.result;
}

// A quit that finds no loop, or one already ending, is kept for the next RunMessageLoop: after
// codes 1 and 2 from one handler, the running loop returns 1 and the next returns 2 at once.
void PostQuitMessage(int code) {
    const auto wParam = static_cast<WPARAM>(static_cast<std::intptr_t>(code));
    if (LoopState* state = t_queue.current; state && !state->ending) {
        endLoop(*state, wParam);
        return;
    }
    t_queue.quitPosted = true;
    t_queue.quitCode = wParam;
}

namespace platform::detail {

// Once the loop is ending its result is fixed, so a later message cannot overwrite the quit code.
void noteMessageRetrieved(WPARAM wParam) {
    if (LoopState* state = t_queue.current; state && !state->ending)
        state->result = wParam;
}

void noteMessageDispatched() {
    LoopState* state = t_queue.current;
    if (state && !state->ending && state->leave && *state->leave)
        endLoop(*state, state->result);
}

} // namespace platform::detail

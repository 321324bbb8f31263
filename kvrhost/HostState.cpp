/*
 * Holds the single state object, created on first use and reset by RunHost through assignment.
 */
#include "kvrhost/HostState.h"

HostState& Host() {
    static HostState state;
    return state;
}

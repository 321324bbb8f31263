/*
 * Reads the monotonic clock as whole nanoseconds; the cast fixes that unit whatever tick the clock
 * has, so the count always fits the constant frequency.
 */
#include "vuruva/VuruvaClock.h"

#include <chrono>

namespace vuruva {

std::int64_t SteadyVuruvaClock::Counter() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t SteadyVuruvaClock::Frequency() const {
    return 1'000'000'000;
}

} // namespace vuruva

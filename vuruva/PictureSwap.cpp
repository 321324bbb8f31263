/*
 * Decides on a picture change either by counting cycles or by adding up time in the caller's
 * accumulator, then takes the fade length from the breathing time of the following entry.
 */
#include "vuruva/PictureSwap.h"

#include <algorithm>

namespace vuruva {

namespace {

constexpr std::uint32_t kCyclesPerSwap = 3;

float BreathingTime(const PhaseArrays& phases, std::uint32_t entry) {
    return phases.inhale[entry] + phases.hold[entry] + phases.exhale[entry];
}

} // namespace

std::optional<float> PictureSwapFade(const SwapTimeSetting& swapTime, std::uint32_t k,
                                     const PhaseArrays& phases, float frameElapsedSeconds,
                                     float& accumulatorMs) {
    if (k >= std::uint32_t(kCycleCount))
        return std::nullopt;
    // At k = 49 this gives min(50, 49) = 49, which keeps the index inside the arrays.
    const std::uint32_t following = std::min<std::uint32_t>(k + 1, kCycleCount - 1);
    if (!swapTime.present) {
        if (k % kCyclesPerSwap != 0)
            return std::nullopt;
        return BreathingTime(phases, following);
    }
    accumulatorMs += frameElapsedSeconds * 1000.0f;
    // Reaching the swap time exactly is enough. A swap time of 0 changes the pictures at each
    // cycle start with a fade of length 0, which UpdateVuruvaPhase completes at once.
    if (float(swapTime.value) > accumulatorMs)
        return std::nullopt;
    accumulatorMs = 0.0f;
    return std::min(float(swapTime.value), BreathingTime(phases, following));
}

} // namespace vuruva

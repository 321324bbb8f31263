// When a cycle start changes the pictures, and how long the cross-fade runs.
#pragma once

#include "vuruva/BreathingProgrammes.h"

#include <cstdint>
#include <optional>

namespace vuruva {

struct SwapTimeSetting {
    bool present = false;
    std::uint32_t value = 0; // milliseconds
};

// At the start of the cycle that uses entry k: the fade length in seconds
// when the pictures change, else nothing.
// Without a swap time, every third cycle (k = 0, 3, ..., 48) changes them,
// fading over the inhale, hold and exhale of entry k + 1.
// With a swap time, each cycle start adds the frame's elapsed time to the
// accumulator (milliseconds); once the swap time is reached the pictures
// change, fading over the smaller of the swap time (its number as it
// stands) and the inhale, hold and exhale of entry k + 1 (entry k at the
// last cycle, which has no entry after it), and the accumulator starts
// again from 0.
std::optional<float> PictureSwapFade(const SwapTimeSetting& swapTime, std::uint32_t k,
                                     const PhaseArrays& phases, float frameElapsedSeconds,
                                     float& accumulatorMs);

} // namespace vuruva

// Signals the fake recorder sends: 12-bit samples centred on 2048, the
// decoder's range, at 1000 samples a second.
#pragma once

#include <cstdint>
#include <vector>

namespace kvrtest {

// Beats of the demo beat template at a fixed heart rate (per minute).
std::vector<std::uint16_t> TemplateBeats(int beats, int heartRate);

// The synthetic ECG around 2048; heartRate 0 lets the rate wander.
std::vector<std::uint16_t> RecorderEcg(double seconds, unsigned seed, double heartRate = 0);

} // namespace kvrtest

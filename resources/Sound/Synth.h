// The synthesised sounds of the program folder: the button click, the
// heartbeat, the seven meditation tones, and plain test tones.
#pragma once

#include <cstdint>
#include <vector>

namespace kvrsound {

constexpr int kSampleRate = 22050;

std::vector<int16_t> clickSound();
std::vector<int16_t> heartbeatSound();
// index 0 to 6, from the root tone to the crown tone.
std::vector<int16_t> meditationTone(int index, int milliseconds);
std::vector<int16_t> sineTone(int milliseconds, double frequency);

} // namespace kvrsound

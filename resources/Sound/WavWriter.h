// Writes 16-bit mono PCM samples as a WAV file (RIFF, format tag 1).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvrsound {

// Writes the samples to a temporary name beside path and renames it into
// place. False when the file cannot be written.
bool writeWav(const std::string& path, int sampleRate, const std::vector<int16_t>& samples);

} // namespace kvrsound

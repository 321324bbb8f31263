/*
 * Assembles a complete WAV image in memory, header first and then the samples, and writes it out
 * in one go. The file gets its final name only after the write has succeeded, so a failed write
 * does not leave a partial file under that name.
 */
#include "resources/Sound/WavWriter.h"

#include <cstdio>
#include <fstream>

namespace kvrsound {

namespace {

void put16(std::string& out, uint16_t value) {
    // Low byte first, as RIFF requires, whatever the byte order of the machine: 0x1234 is stored
    // as 34 12.
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void put32(std::string& out, uint32_t value) {
    put16(out, static_cast<uint16_t>(value & 0xFFFF));
    put16(out, static_cast<uint16_t>(value >> 16));
}

std::string wavBytes(int sampleRate, const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own eight leading bytes: 4 for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make 36.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, static_cast<uint32_t>(sampleRate));
    // Bytes per second: one channel of two bytes per sample.
    put32(out, static_cast<uint32_t>(sampleRate) * 2);
    put16(out, 2);  // block align
    put16(out, 16); // bits per sample
    out += "data";
    put32(out, dataBytes);
    for (int16_t sample : samples)
        put16(out, static_cast<uint16_t>(sample));
    return out;
}

} // namespace

bool writeWav(const std::string& path, int sampleRate, const std::vector<int16_t>& samples) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << wavBytes(sampleRate, samples);
        // Flushing here brings a write error to light before the rename, and the end of the block
        // closes the file first.
        if (!file.flush())
            return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace kvrsound

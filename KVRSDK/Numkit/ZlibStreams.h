// zlib streams of the main record files, made and read a buffer at a time so
// that a long record is never held twice in memory.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

class InputFile;

// The zlib stream (level 9) of the buffers one after the other, as
// compress2() makes it.
std::optional<std::vector<std::uint8_t>>
DeflateBuffers(std::initializer_list<std::span<const std::uint8_t>> buffers);

// Inflates the rest of file (streamLength bytes from its current position)
// into the outputs, one after the other. True only when the stream is whole
// and fills the outputs exactly.
bool InflateInto(InputFile& file, std::uint64_t streamLength,
                 std::initializer_list<std::span<std::uint8_t>> outputs);

// zlib streams of the main record files: made with zlib a buffer at a time,
// so that writing never joins the buffers, and read whole with libdeflate,
// which decodes a stream of known length two to three times faster.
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
// into output. True only when the stream is whole, its checksum holds and it
// fills output exactly; bytes after the stream's end are ignored.
bool InflateWhole(InputFile& file, std::uint64_t streamLength, std::span<std::uint8_t> output);

// The main record file of a record: the raw signal as the recorder delivered
// it (16-bit little-endian samples), in the byte layout of the record kind
// that the file's extension names.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Writes the main record file at path (written to a temporary name and
// renamed into place) in the layout of the kind of the path's extension.
// False for a null raw pointer, a path whose extension names no kind, or a
// file that cannot be written; no file is left behind then.
bool WriteRecordFile(const std::string& path, const void* raw, unsigned n);

// The same for an array of samples (n = 2 x sample count).
bool WriteRecordSamples(const std::string& path, std::span<const std::uint16_t> samples);

// True when the file at path is a main record file of recordKind; sampleCount
// (may be null) receives its number of samples, 0 on failure.
bool CheckRecordFile(const std::string& path, int recordKind, unsigned* sampleCount);

// The raw signal of the main record file at path, decoded in the layout of
// the path's extension; nothing when the file cannot be read, is too short,
// does not decompress or does not add up.
std::optional<std::vector<std::uint8_t>> DecodeRecordFile(const std::string& path);

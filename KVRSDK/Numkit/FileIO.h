// Whole-file reads and crash-safe writes for the record files: a file is
// written under a temporary name in its own folder and renamed into place,
// so no reader ever sees half a file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A file opened for reading, closed with the object.
class InputFile {
public:
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    // Size in bytes; nothing when it cannot be learnt.
    std::optional<std::uint64_t> Size();
    // Reads exactly size bytes from the current position.
    bool Read(void* target, std::size_t size);

private:
    std::FILE* m_file = nullptr;
};

// The whole records of type T that a file holds (trailing bytes that do not
// fill a record are not read); nothing when it cannot be opened or read.
template <typename T> std::optional<std::vector<T>> ReadRecordsOfFile(const std::string& path) {
    InputFile file(path);
    const std::optional<std::uint64_t> size = file.IsOpen() ? file.Size() : std::nullopt;
    if (!size)
        return std::nullopt;
    std::vector<T> records(*size / sizeof(T));
    if (!file.Read(records.data(), records.size() * sizeof(T)))
        return std::nullopt;
    return records;
}

// The whole content of a file; nothing when it cannot be opened or read.
inline std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
    return ReadRecordsOfFile<std::uint8_t>(path);
}

// Size of a file in bytes; nothing when it does not exist or is not a regular file.
std::optional<std::uint64_t> FileSizeOf(const std::string& path);

// Writes the buffers one after the other into a temporary file beside path and
// renames it over path. False (and no temporary file left) on any failure.
bool WriteFileAtomically(const std::string& path,
                         std::initializer_list<std::span<const std::uint8_t>> buffers);

// The bytes of a plain object, or of the elements of a vector, as they lie in memory.
template <typename T> std::span<const std::uint8_t> BytesOf(const T& value) {
    return {reinterpret_cast<const std::uint8_t*>(&value), sizeof(T)};
}
template <typename T> std::span<const std::uint8_t> BytesOf(const std::vector<T>& values) {
    return {reinterpret_cast<const std::uint8_t*>(values.data()), values.size() * sizeof(T)};
}

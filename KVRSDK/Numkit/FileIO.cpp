/*
 * Reads through a stdio handle owned by InputFile and writes by way of a temporary file.
 * WriteFileAtomically gets a name from TemporaryNameFor, fills the file through WriteBuffers,
 * closes it and only then renames it, so a failure before the rename leaves the target as it was.
 * File errors come back as false or an empty optional.
 */
#include "KVRSDK/Numkit/FileIO.h"

#include <atomic>
#include <filesystem>
#include <random>
#include <system_error>

namespace {

// A name beside path that no other writer uses: the target's name, "~tmp",
// a random number of this process and a running count.
std::string TemporaryNameFor(const std::string& path) {
    static const unsigned long long processTag = std::random_device{}();
    // Atomic, so that threads writing at the same time draw different numbers.
    static std::atomic<unsigned long long> running{0};
    return path + "~tmp" + std::to_string(processTag) + "-" + std::to_string(running.fetch_add(1));
}

bool WriteBuffers(std::FILE* file, std::initializer_list<std::span<const std::uint8_t>> buffers) {
    for (const auto& buffer : buffers)
        if (!buffer.empty() && std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size())
            return false;
    return true;
}

} // namespace

InputFile::InputFile(const std::string& path) : m_file(std::fopen(path.c_str(), "rb")) {}

InputFile::~InputFile() {
    if (m_file)
        std::fclose(m_file);
}

std::optional<std::uint64_t> InputFile::Size() {
    if (!m_file || std::fseek(m_file, 0, SEEK_END) != 0)
        return std::nullopt;
    const long end = std::ftell(m_file);
    // Back to the start, so the next Read begins at the first byte, whatever the position was
    // before the call.
    if (end < 0 || std::fseek(m_file, 0, SEEK_SET) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(end);
}

bool InputFile::Read(void* target, std::size_t size) {
    return m_file && (size == 0 || std::fread(target, 1, size, m_file) == size);
}

std::optional<std::uint64_t> FileSizeOf(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    return size;
}

bool WriteFileAtomically(const std::string& path,
                         std::initializer_list<std::span<const std::uint8_t>> buffers) {
    const std::string temporary = TemporaryNameFor(path);
    // The x mode makes the open fail when the name already exists, so an existing file is neither
    // overwritten nor, thanks to the early return, removed.
    std::FILE* file = std::fopen(temporary.c_str(), "wbx");
    if (!file)
        return false;
    const bool written = WriteBuffers(file, buffers);
    // Closing flushes buffered bytes, so a full disk may show only here; the rename therefore
    // depends on this result too.
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (written && closed) {
        std::filesystem::rename(temporary, path, error);
        if (!error)
            return true;
    }
    std::filesystem::remove(temporary, error);
    return false;
}

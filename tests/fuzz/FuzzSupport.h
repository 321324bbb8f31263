// Helpers the fuzz harnesses share: a scratch folder of the process that is
// emptied before each input, file writing, and a reader that cuts one input
// into the several files or fields a harness needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace kvrfuzz {

using Bytes = std::span<const std::uint8_t>;

// The process's own folder for the files of one input, made afresh for each
// under the system's temporary folder and removed at exit. It holds only the
// configuration and data folders (its "config" and "data", where
// XDG_CONFIG_HOME and XDG_DATA_HOME point), so the registry and the known
// folders start empty for each input and never touch the user's own.
std::filesystem::path FreshScratch();

// Writes the bytes as the whole content of path, making its folder.
void WriteFile(const std::filesystem::path& path, Bytes bytes);

// Every regular file, folder and link below root, as relative paths in name
// order, one a line (a line break in a name written as "\n"): what a harness compares before and after a
// decoder ran. The scratch folder's "config" and "data" are left out (the registry and the event log write
// there).
std::string ListTree(const std::filesystem::path& root);

// Drops Qt's debug and warning output, which some decoders write for every
// damaged item and which would only slow the fuzzer down.
void SilenceQtMessages();

// Stops the process with a message: the replay and libFuzzer both report it
// as a failure of the input.
[[noreturn]] void Fail(const std::string& what);

// Cuts an input into sections, each a little-endian u16 length followed by
// that many bytes; a last section cut short takes what is left.
class Sections {
public:
    explicit Sections(Bytes input) : m_rest(input) {}
    bool AtEnd() const { return m_rest.empty(); }
    Bytes Next();
    // One byte, 0 when nothing is left.
    std::uint8_t Byte();
    // What is left, as one section.
    Bytes Rest();

private:
    Bytes m_rest;
};

} // namespace kvrfuzz

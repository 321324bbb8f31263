// A folder under the system's temporary path that exists for the lifetime of
// the object and is removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace kvrtest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The path of a name inside the folder, as a string with '/' separators.
    std::string file(const std::string& name) const;
    // Writes bytes to a file inside the folder (creating parent folders) and
    // returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path m_path;
};

// Reads a whole file; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

// The folder of the shared public test data (the fixtures), or an empty path
// when it is absent; tests that need it skip with a message.
std::filesystem::path sharedFixturesDir();

} // namespace kvrtest

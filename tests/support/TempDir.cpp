/*
 * Gives tests a folder of their own with helpers to fill and read files, and finds the shared
 * fixtures through an environment variable.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kvrtest {

TempDir::TempDir() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, which
    // afterwards holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "kvrtest-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::file(const std::string& name) const { return (m_path / name).string(); }

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path target = m_path / name;
    // A name such as "a/b.txt" needs the folder "a" before the stream can open the file.
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << bytes;
    return target.string();
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// An unset variable and a missing folder both give the empty path, so callers have one case to
// test.
std::filesystem::path sharedFixturesDir() {
    const char* shared = std::getenv("KVR_SHARED_DIR");
    if (!shared)
        return {};
    std::filesystem::path dir = std::filesystem::path(shared) / "fixtures";
    std::error_code ec;
    return std::filesystem::is_directory(dir, ec) ? dir : std::filesystem::path();
}

} // namespace kvrtest

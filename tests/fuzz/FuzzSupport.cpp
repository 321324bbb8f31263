/*
 * Gives the harnesses their files and their input pieces. One folder is made per process on first
 * use and kept in a global; each input then gets an emptied "work" folder inside it. A harness
 * cuts its input with Sections, writes the parts as files, runs the code under test and may
 * compare tree listings from before and after. A broken check ends the process through Fail.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace kvrfuzz {

namespace fs = std::filesystem;

namespace {

fs::path g_root;

// Runs at normal exit and ignores removal errors. Fail aborts, which skips exit handlers, so the
// folder of a failing input stays on disk.
void RemoveRoot() {
    std::error_code error;
    if (!g_root.empty())
        fs::remove_all(g_root, error);
}

const fs::path& Root() {
    if (g_root.empty()) {
        std::string pattern = (fs::temp_directory_path() / "kvrfuzz-XXXXXX").string();
        // mkdtemp puts the final name into pattern in place, which is why the string is used as
        // the root afterwards.
        if (!mkdtemp(pattern.data()))
            Fail("cannot make the scratch folder");
        g_root = pattern;
        setenv("XDG_CONFIG_HOME", (g_root / "work" / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (g_root / "work" / "data").c_str(), 1);
        std::atexit(RemoveRoot);
    }
    return g_root;
}

} // namespace

fs::path FreshScratch() {
    const fs::path work = Root() / "work";
    std::error_code error;
    // Only "work" is removed, never the root, so the paths in the XDG variables stay the same for
    // the whole process.
    fs::remove_all(work, error);
    fs::create_directories(work / "config");
    fs::create_directories(work / "data");
    return work;
}

void WriteFile(const fs::path& path, Bytes bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        Fail("cannot write " + path.string());
}

std::string ListTree(const fs::path& root) {
    std::vector<std::string> entries;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const fs::path relative = fs::relative(it->path(), root);
        // Only the top level is skipped: a "config" deeper down is still listed.
        if (it.depth() == 0 && (relative == "config" || relative == "data")) {
            it.disable_recursion_pending();
            continue;
        }
        // The link test comes first because is_directory() follows links and would report a link
        // to a folder as a folder.
        const char kind = it->is_symlink() ? 'l' : it->is_directory() ? 'd' : 'f';
        std::string name = relative.string();
        // One line an entry, whatever the name holds.
        for (std::size_t at = name.find('\n'); at != std::string::npos; at = name.find('\n', at + 2))
            name.replace(at, 1, "\\n");
        entries.push_back(kind + (' ' + name));
    }
    // Directory order is not fixed, so two listings compare equal only when sorted. The kind
    // letter leads each entry and so sorts before the name.
    std::sort(entries.begin(), entries.end());
    std::string list;
    for (const std::string& entry : entries)
        list += entry + '\n';
    return list;
}

void SilenceQtMessages() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz harness check failed: %s\n", what.c_str());
    std::abort();
}

// The bytes 05 00 41 42 ask for five bytes and give the two that are left. A single remaining byte
// is no length and is returned as the section itself. Sections are views, so the input must
// outlive them.
Bytes Sections::Next() {
    if (m_rest.size() < 2)
        return Rest();
    const std::size_t length = std::min<std::size_t>(m_rest[0] | m_rest[1] << 8, m_rest.size() - 2);
    const Bytes section = m_rest.subspan(2, length);
    m_rest = m_rest.subspan(2 + length);
    return section;
}

std::uint8_t Sections::Byte() {
    if (m_rest.empty())
        return 0;
    const std::uint8_t value = m_rest[0];
    m_rest = m_rest.subspan(1);
    return value;
}

Bytes Sections::Rest() {
    const Bytes rest = m_rest;
    m_rest = {};
    return rest;
}

} // namespace kvrfuzz

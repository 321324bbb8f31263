/*
 * Copies an entry by its kind, judged on the entry itself and not on a link's target: links and
 * regular files go through placeAtomically, folders recurse through copyEntry for each child. A
 * failed child does not stop its siblings; the first child's error is kept and returned at the
 * end.
 */
#include "platform/shell/TreeCopy.h"

#include <QFile>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace platform::shell {

namespace fs = std::filesystem;

namespace {

int code(const std::error_code& error) {
    // A call can fail with no error set, as create_directory does when `to` is a link to a folder;
    // EIO keeps that from reading as success.
    return error.value() != 0 ? error.value() : EIO;
}

// A name for a temporary file beside `target` that does not exist yet.
fs::path temporaryBeside(const fs::path& target) {
    static std::atomic<unsigned> counter = 0;
    fs::path candidate;
    std::error_code ignored;
    do {
        // For b.txt, process 812 and counter 1 this gives .b.txt.tmp812_1: the process id
        // separates processes, the atomic counter threads.
        candidate = target.parent_path() / ("." + target.filename().string() + ".tmp" +
                                            std::to_string(::getpid()) + "_" + std::to_string(++counter));
    } while (fs::exists(fs::symlink_status(candidate, ignored)));
    return candidate;
}

// Writes `produce` at a temporary name beside `target`, then renames it there.
template <typename Produce> int placeAtomically(const fs::path& target, Produce produce) {
    const fs::path temporary = temporaryBeside(target);
    std::error_code error;
    produce(temporary, error);
    // Both names lie in one folder, so the rename replaces the target in one step and a failed
    // copy leaves the old file as it was.
    if (!error)
        fs::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return code(error);
    }
    return 0;
}

int copyEntry(const fs::path& from, const fs::path& to) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(from, error);
    if (error)
        return code(error);
    if (fs::is_symlink(status))
        return placeAtomically(
            to, [&from](const fs::path& temp, std::error_code& e) { fs::copy_symlink(from, temp, e); });
    if (fs::is_regular_file(status))
        return placeAtomically(to, [&from](const fs::path& temp, std::error_code& e) {
            fs::copy_file(from, temp, fs::copy_options::none, e);
        });
    if (!fs::is_directory(status))
        return 0; // sockets, pipes and devices are not copied
    // A folder created here takes its permissions from `from`.
    if (!fs::is_directory(fs::symlink_status(to, error)) && !fs::create_directory(to, from, error))
        return code(error);
    int result = 0;
    for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error))
        if (const int failed = copyEntry(it->path(), to / it->path().filename()); failed != 0 && result == 0)
            result = failed;
    return error ? code(error) : result;
}

} // namespace

int CopyTree(const QString& from, const QString& to) {
    return copyEntry(fs::path(QFile::encodeName(from).toStdString()),
                     fs::path(QFile::encodeName(to).toStdString()));
}

} // namespace platform::shell

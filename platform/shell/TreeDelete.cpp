/*
 * Removes a tree depth first, with removeEntry and emptyFolder calling each other. Each entry is
 * named relative to the open descriptor of its folder, so a folder renamed or swapped higher up
 * cannot redirect the deletion. A failure does not stop the siblings; the first error is carried
 * up.
 */
#include "platform/shell/TreeDelete.h"

#include <QFile>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform::shell {

namespace {

int removeEntry(int parent, const char* name);

// Deletes everything inside the open folder `folder` (which it closes).
int emptyFolder(int folder) {
    DIR* dir = ::fdopendir(folder);
    if (!dir) {
        // Saved first, because close may change errno. A failed fdopendir has not taken the
        // descriptor over, so it is closed here.
        const int error = errno;
        ::close(folder);
        return error;
    }
    // The names are gathered before anything is removed, since readdir promises nothing about
    // entries that change during the reading.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    int result = 0;
    for (const std::string& name : names)
        if (const int error = removeEntry(::dirfd(dir), name.c_str()); error != 0 && result == 0)
            result = error;
    ::closedir(dir);
    return result;
}

int removeEntry(int parent, const char* name) {
    struct stat info {};
    // An entry already gone counts as deleted. DeleteTree looks for the top entry itself, so a
    // missing path still gives ENOENT.
    if (::fstatat(parent, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? 0 : errno;
    if (!S_ISDIR(info.st_mode))
        return ::unlinkat(parent, name, 0) == 0 || errno == ENOENT ? 0 : errno;
    // If the folder was swapped for a link after fstatat, this open fails.
    const int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return errno;
    const int inside = emptyFolder(folder);
    // A child left behind makes this fail with ENOTEMPTY, so the child's own error, the cause, is
    // returned instead.
    if (::unlinkat(parent, name, AT_REMOVEDIR) != 0)
        return inside != 0 ? inside : errno;
    return inside;
}

} // namespace

int DeleteTree(const QString& path) {
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith('/'))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf('/');
    const QString parentPath = slash < 0    ? QStringLiteral(".")
                               : slash == 0 ? QStringLiteral("/")
                                            : trimmed.left(slash);
    // "/a/b/" gives parent "/a" and name "b"; "/" and an empty path give an empty name and end in
    // EINVAL.
    const QByteArray name = QFile::encodeName(trimmed.mid(slash + 1));
    if (name.isEmpty() || name == "." || name == "..")
        return EINVAL;
    const int parent = ::open(QFile::encodeName(parentPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return errno == ENOENT ? ENOENT : errno;
    struct stat info {};
    int result = ::fstatat(parent, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
    if (result == 0)
        result = removeEntry(parent, name.constData());
    ::close(parent);
    return result;
}

} // namespace platform::shell

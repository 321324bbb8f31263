/*
 * Carries out copy, move, rename and delete on paths, leaving the recursive work to CopyTree and
 * DeleteTree. Copy, move and delete first expand a wildcard in the last component and then handle
 * each match alone. For copy and move, destinationFor settles the final name before the check
 * against a folder landing inside itself, and missing parents are created only after that check.
 * Results are errno codes, except for CreateFolder, which returns a bool and may leave its reason
 * in errno.
 */
#include "platform/shell/FileOperations.h"

#include "platform/shell/FileFind.h"
#include "platform/shell/FileNames.h"
#include "platform/shell/TreeCopy.h"
#include "platform/shell/TreeDelete.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::shell {

namespace {

std::string native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

bool lstatPath(const QString& path, struct stat& info) {
    return ::lstat(native(path).c_str(), &info) == 0;
}

bool isRealFolder(const QString& path) {
    struct stat info {};
    return lstatPath(path, info) && S_ISDIR(info.st_mode);
}

// Trailing slashes are ignored: "/a/b/" gives "b", and "/" gives an empty name.
QString lastComponent(const QString& path) {
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith('/'))
        trimmed.chop(1);
    return trimmed.mid(trimmed.lastIndexOf('/') + 1);
}

QString parentOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// Where a copy or move of `from` lands: inside `to` when that is a folder.
// The destination the caller names may be a link to a folder (a desktop
// often is); only links inside the trees are never followed.
QString destinationFor(const QString& from, const QString& to) {
    struct stat info {};
    const bool folder = ::stat(native(to).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    return folder ? to + '/' + lastComponent(from) : to;
}

// Runs `operation` on every match of a wildcard source, or once on a plain one.
template <typename Operation> int forEachSource(const QString& from, Operation operation) {
    if (!HasWildcard(lastComponent(from)))
        return operation(from);
    int result = 0;
    // A failing match does not stop the rest; the last error seen is returned.
    for (const FoundEntry& entry : FindFiles(from))
        if (const int error = operation(entry.path); error != 0)
            result = error;
    return result;
}

// The added '/' keeps "/a/bc" from counting as inside "/a/b".
bool isInside(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder.endsWith('/') ? folder : folder + '/');
}

int moveOne(const QString& from, const QString& to) {
    const QString target = destinationFor(from, to);
    // Tested before the parents are created, so a missing source leaves no new folders behind.
    if (!PathExists(from))
        return ENOENT;
    if (!CreateFolder(parentOf(target)))
        return errno != 0 ? errno : EIO;
    if (::rename(native(from).c_str(), native(target).c_str()) == 0)
        return 0;
    // These errors mean another file system or a folder already at the target, where copying can
    // still work; any other error is final.
    if (errno != EXDEV && errno != ENOTEMPTY && errno != EEXIST && errno != EISDIR)
        return errno;
    // The source is deleted only after the copy reports success.
    if (const int error = CopyTree(from, target); error != 0)
        return error;
    return DeleteTree(from);
}

} // namespace

bool PathExists(const QString& path) {
    struct stat info {};
    return !path.isEmpty() && lstatPath(path, info);
}

int DeletePath(const QString& path) {
    if (path.isEmpty())
        return EINVAL;
    return forEachSource(path, [](const QString& one) { return DeleteTree(one); });
}

int CopyPath(const QString& from, const QString& to) {
    if (from.isEmpty() || to.isEmpty())
        return EINVAL;
    // The target folder must exist before matches are placed; otherwise destinationFor would
    // return `to` itself and the first file would take that name.
    if (HasWildcard(lastComponent(from)) && !CreateFolder(to))
        return EIO;
    return forEachSource(from, [&to](const QString& one) {
        const QString target = destinationFor(one, to);
        // Copying "/a" to an existing "/a/b" gives the target "/a/b/a", which is refused here.
        if (isRealFolder(one) && isInside(target, one))
            return EINVAL; // a folder into itself would never end
        if (!CreateFolder(parentOf(target)))
            return EIO;
        return CopyTree(one, target);
    });
}

int MovePath(const QString& from, const QString& to) {
    if (from.isEmpty() || to.isEmpty())
        return EINVAL;
    if (HasWildcard(lastComponent(from)) && !CreateFolder(to))
        return EIO;
    return forEachSource(from, [&to](const QString& one) {
        // Checked before moveOne, which would otherwise create the target's parents inside the
        // source.
        if (isRealFolder(one) && isInside(destinationFor(one, to), one))
            return EINVAL;
        return moveOne(one, to);
    });
}

int RenamePath(const QString& from, const QString& to) {
    if (from.isEmpty() || to.isEmpty())
        return EINVAL;
    if (!PathExists(from))
        return ENOENT;
    // rename would silently replace an empty folder, so an existing one is refused first. Renaming
    // a path to itself passes.
    if (isRealFolder(to) && from != to)
        return EEXIST;
    return ::rename(native(from).c_str(), native(to).c_str()) == 0 ? 0 : errno;
}

bool CreateFolder(const QString& path, FolderAccess access) {
    if (path.isEmpty())
        return false;
    // Cleared so that moveOne does not report a stale error when this returns false.
    errno = 0;
    QString built = path.startsWith('/') ? QStringLiteral("/") : QString();
    const QStringList parts = path.split('/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        built += (built.isEmpty() || built.endsWith('/') ? "" : "/") + parts[i];
        const bool last = i + 1 == parts.size();
        // Private applies to the last part alone; folders created above it get the default mode,
        // reduced by the umask.
        const mode_t mode = last && access == FolderAccess::Private ? 0700 : 0777;
        if (::mkdir(native(built).c_str(), mode) != 0 && errno != EEXIST)
            return false;
    }
    // EEXIST may have come from a plain file, so the result is checked. stat follows links, which
    // lets Shared accept a link to a folder.
    struct stat info {};
    if (::stat(native(path).c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    if (access == FolderAccess::Shared)
        return true;
    // lstat looks at the entry itself, so a link fails here even when it leads to a folder of the
    // user's.
    if (!lstatPath(path, info) || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    // mkdir leaves an existing folder's mode alone, so it is tightened here.
    return (info.st_mode & 0777) == 0700 || ::chmod(native(path).c_str(), 0700) == 0;
}

} // namespace platform::shell

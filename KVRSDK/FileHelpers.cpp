/*
 * Puts argument checks in front of the platform's file operations and adds folder creation and
 * chunked transfers. The delete, copy, move and rename calls refuse an empty path with EINVAL
 * before the platform layer is reached, and otherwise pass its result back unchanged.
 */
#include "KVRSDK/FileHelpers.h"

#include "platform/shell/FileOperations.h"

#include <QDir>
#include <algorithm>
#include <cerrno>

int DeleteFileOrFolder(const QString& path) {
    if (path.isEmpty())
        return EINVAL;
    return platform::shell::DeletePath(path);
}

int DeleteFileOrFolderFixed(const QString& path) {
    // The length is counted in UTF-16 units: 259 pass, 260 are refused.
    if (path.size() > 259)
        return ENAMETOOLONG;
    return DeleteFileOrFolder(path);
}

int CopyFileOrFolder(const QString& from, const QString& to) {
    if (from.isEmpty() || to.isEmpty())
        return EINVAL;
    return platform::shell::CopyPath(from, to);
}

int MoveFileOrFolder(const QString& from, const QString& to) {
    if (from.isEmpty() || to.isEmpty())
        return EINVAL;
    return platform::shell::MovePath(from, to);
}

int RenameFileOrFolder(const QString& from, const QString& to) {
    if (from.isEmpty() || to.isEmpty())
        return EINVAL;
    return platform::shell::RenamePath(from, to);
}

void CreateFolderPath(const QString& path) {
    // One level at a time, so a folder that cannot be made does not stop the
    // attempt at the next one (it then fails as well, silently).
    const QStringList parts = QString(path)
                                  .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Splitting drops the leading separator, so it is put back here; without it an absolute path
    // would be created under the current directory. "/a//b" makes "/a" and then "/a/b", while
    // "a\b" stays relative.
    QString built = path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\'))
                        ? QStringLiteral("/")
                        : QString();
    for (const QString& part : parts) {
        built += part;
        QDir().mkdir(built);
        built += QLatin1Char('/');
    }
}

BOOL FileExists(const QString& path) {
    return platform::shell::PathExists(path) ? TRUE : FALSE;
}

qint64 ReadFileInChunks(QIODevice& file, void* buffer, qint64 count) {
    char* target = static_cast<char*>(buffer);
    qint64 done = 0;
    while (done < count) {
        // The last chunk is cut to what remains: 130000 bytes go as 60000, 60000 and 10000.
        const qint64 want = std::min(kFileChunkBytes, count - done);
        const qint64 got = file.read(target + done, want);
        if (got > 0)
            done += got;
        // An error gives -1, which is not added above but does end the loop, so the caller sees
        // the bytes that arrived before it. Compare the result with count to detect a short read.
        if (got != want)
            break;
    }
    return done;
}

qint64 WriteFileInChunks(QIODevice& file, const void* buffer, qint64 count) {
    const char* source = static_cast<const char*>(buffer);
    qint64 done = 0;
    while (done < count) {
        const qint64 want = std::min(kFileChunkBytes, count - done);
        const qint64 put = file.write(source + done, want);
        if (put > 0)
            done += put;
        // As in the read, a short or failed chunk ends the loop and the result counts only the
        // bytes the device accepted.
        if (put != want)
            break;
    }
    return done;
}

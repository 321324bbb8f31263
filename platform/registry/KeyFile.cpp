/*
 * Turns a list of named values into text lines and back, and swaps the finished file into place in
 * one step. UpdateKeyFile drives the write path: make the folder, lock it, parse the current file,
 * let the caller's function edit the list in memory, then serialize it and rename a temporary file
 * over the old one. The lock spans reading and writing, so a second updater starts from the first
 * one's result. ReadKeyFile itself takes no lock and relies on the rename to see a whole file, old
 * or new.
 */
#include "platform/registry/KeyFile.h"

#include <QFile>
#include <QUrl>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::registry {

namespace {

const QByteArray kHeader = "KVRREG 1";

QString folderOf(const QString& path) {
    return path.left(path.lastIndexOf('/'));
}

// The folder must be absolute, since the parts are rebuilt behind a leading '/'. EEXIST is also
// returned for a plain file of that name; opening it as a directory in FolderLock then fails.
bool createFolders(const QString& folder) {
    QString built;
    for (const QString& part : folder.split('/', Qt::SkipEmptyParts)) {
        built += '/' + part;
        if (::mkdir(QFile::encodeName(built).constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// Writes the bytes to a new temporary file beside `path` and renames it there.
bool replaceFile(const QString& path, const QByteArray& bytes) {
    // The temporary file shares the target's folder because rename cannot cross file systems;
    // mkstemp fills in the X's in this array.
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    // The data is flushed before the rename, so the final name is not given to bytes still waiting
    // to be written.
    const bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (written && closed && ::rename(temporary.constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    ::unlink(temporary.constData());
    return false;
}

// Holds an exclusive advisory lock of a folder for its lifetime.
class FolderLock {
public:
    // The folder is locked, not the key file: each update replaces that file, and a lock on the
    // old one would not stop a process opening the new one.
    explicit FolderLock(const QString& folder)
        : m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FolderLock() {
        if (m_fd >= 0)
            ::close(m_fd); // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd;
};

} // namespace

QByteArray SerializeKeyFile(const QList<StoredValue>& values) {
    QByteArray out = kHeader + '\n';
    for (const StoredValue& stored : values) {
        // Percent-encoding keeps ':' and line breaks out of the name, so the separators stay
        // unambiguous. A Dword 1 named "a:b" becomes "4:a%3Ab:01000000".
        out += QByteArray::number(quint32(stored.value.type)) + ':' + QUrl::toPercentEncoding(stored.name) +
               ':' + stored.value.data.toHex() + '\n';
    }
    return out;
}

std::optional<QList<StoredValue>> ParseKeyFile(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty() || lines.takeFirst() != kHeader)
        return std::nullopt;
    QList<StoredValue> values;
    for (const QByteArray& line : lines) {
        // The newline after the last value leaves an empty piece here.
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split(':');
        bool numeric = false;
        const quint32 type = fields.value(0).toUInt(&numeric);
        if (fields.size() != 3 || !numeric)
            return std::nullopt;
        values.append({QString::fromUtf8(QByteArray::fromPercentEncoding(fields[1])),
                       {ValueType(type), QByteArray::fromHex(fields[2])}});
    }
    return values;
}

std::optional<QList<StoredValue>> ReadKeyFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ParseKeyFile(file.readAll());
}

bool UpdateKeyFile(const QString& path, const std::function<void(QList<StoredValue>&)>& change) {
    const QString folder = folderOf(path);
    if (!createFolders(folder))
        return false;
    const FolderLock lock(folder);
    if (!lock.held())
        return false;
    QList<StoredValue> values;
    // ReadKeyFile returns the same empty result for a missing and an unreadable file, so existence
    // is tested separately.
    if (QFile::exists(path)) {
        std::optional<QList<StoredValue>> current = ReadKeyFile(path);
        if (!current)
            return false; // never overwrite a file that cannot be understood
        values = *current;
    }
    // This runs with the lock held; a nested UpdateKeyFile on the same folder would wait for it
    // forever.
    change(values);
    return replaceFile(path, SerializeKeyFile(values));
}

} // namespace platform::registry

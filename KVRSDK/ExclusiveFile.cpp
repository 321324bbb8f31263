#include "KVRSDK/ExclusiveFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvrfile {
namespace {

// Closes a descriptor (and so drops its lock) when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// LOCK_EX for a writer, LOCK_SH for a reader; never waits.
bool LockNow(int fd, int kind = LOCK_EX) {
    return ::flock(fd, kind | LOCK_NB) == 0;
}

bool ReadAll(int fd, char* data, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, data + done, static_cast<size_t>(size - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

bool WriteAll(int fd, const char* data, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd, data + done, static_cast<size_t>(size - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += put;
    }
    return true;
}

// The permissions a plain create would give: 0666 less the process's umask,
// read without changing it (umask() would change it for every thread).
mode_t NewFileMode() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return 0666 & ~static_cast<mode_t>(mask);
            }
        }
    }
    return 0644;
}

QByteArray TemporaryPattern(const QString& path) {
    const QFileInfo info(path);
    return QFile::encodeName(info.path() + QLatin1String("/.") + info.fileName() + QLatin1String(".~XXXXXX"));
}

// Writes the bytes to a new file beside the path and renames it over the
// path; the new file gets `mode`.
bool WriteTemporaryAndRename(const QString& path, const QByteArray& bytes, mode_t mode) {
    QByteArray pattern = TemporaryPattern(path);
    Descriptor temp(::mkstemp(pattern.data()));
    if (!temp.valid())
        return false;
    const bool written = ::fchmod(temp.get(), mode) == 0 &&
                         WriteAll(temp.get(), bytes.constData(), bytes.size()) && ::fsync(temp.get()) == 0;
    const bool closed = ::close(temp.release()) == 0;
    if (written && closed && ::rename(pattern.constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    ::unlink(pattern.constData());
    return false;
}

} // namespace

ReadStatus ReadExclusive(const QString& path, QByteArray& bytes, qint64 maxBytes) {
    bytes.clear();
    Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (!file.valid())
        return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
    if (!LockNow(file.get(), LOCK_SH))
        return errno == EWOULDBLOCK ? ReadStatus::Busy : ReadStatus::Failed;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return ReadStatus::Failed;
    if (status.st_size > maxBytes)
        return ReadStatus::TooLarge;
    bytes.resize(static_cast<qsizetype>(status.st_size));
    if (!ReadAll(file.get(), bytes.data(), bytes.size())) {
        bytes.clear();
        return ReadStatus::Failed;
    }
    return ReadStatus::Ok;
}

bool WriteExclusive(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty())
        return false;
    // The lock is held on the file being replaced until the new one is in
    // place; a file that does not exist yet has no holder to meet.
    Descriptor current(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (!current.valid())
        return errno == ENOENT && WriteTemporaryAndRename(path, bytes, NewFileMode());
    struct stat status {};
    if (!LockNow(current.get()) || ::fstat(current.get(), &status) != 0)
        return false;
    // The replacement keeps the permissions of the file it replaces.
    return WriteTemporaryAndRename(path, bytes, status.st_mode & 07777);
}

bool PathExists(const QString& path) {
    struct stat status {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

} // namespace kvrfile

/*
 * Packs a folder tree into one sequential archive and rebuilds it. Packing walks the tree from the
 * root, and carries on past entries it must leave out while remembering that the result is
 * incomplete. Unpacking reads the records one after another with no index, so a record that fails
 * cannot be skipped and ends the run. Both directions share one layout: the append helpers and
 * readI32 must agree on byte order, and the two record writers must agree with ReadBlock on the
 * fields.
 */
#include "app/KVRArchive.h"

#include "KVRSDK/DeviceKinds.h"
#include "KVRSDK/EventLog.h"
#include "app/ArchiveEntryPath.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

constexpr qint64 kChunk = 256 * 1024;

void appendU32(QByteArray* out, std::uint32_t value) {
    for (int i = 0; i < 4; i++)
        out->append(static_cast<char>(value >> (8 * i)));
}

void appendName(QByteArray* out, const QString& name) {
    // The length counts bytes, two per UTF-16 unit, with no terminating zero: "\a" is stored as
    // length 4, then 5C 00 61 00.
    appendU32(out, static_cast<std::uint32_t>(2 * name.size()));
    for (QChar unit : name) {
        out->append(static_cast<char>(unit.unicode() & 0xFF));
        out->append(static_cast<char>(unit.unicode() >> 8));
    }
}

bool readI32(QIODevice* in, std::int32_t* value) {
    unsigned char bytes[4];
    if (in->read(reinterpret_cast<char*>(bytes), 4) != 4)
        return false;
    *value = static_cast<std::int32_t>(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                                       std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24);
    return true;
}

// The archive's name with '\' separators, as the format stores it.
QString storedName(const QString& relative) {
    return QString(relative).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// Names an older reader would refuse, or unpack under another name.
bool isPortableName(const QString& relative) {
    // A backslash inside a file name would come back as a folder separator, since storedName turns
    // '/' into the same character.
    return relative.size() <= CKVRArchive::kMaxPortableNameUnits && !relative.contains(QLatin1Char('\\')) &&
           !relative.contains(QLatin1Char(':')) && !relative.contains(QChar(u'\0'));
}

using FileIdentity = std::pair<std::uint64_t, std::uint64_t>; // device, inode

FileIdentity identityOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

// The identity of the file at path itself (a symbolic link is not followed).
std::optional<FileIdentity> identityOfEntry(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return identityOf(info);
}

// The root without trailing separators, '/' or '\' (a caller's Windows-style
// path), so that it names the folder and every name made from it begins with
// exactly one separator. The file system's root stays "/".
QString normalisedRoot(const QString& folder) {
    QString root = folder;
    while (root.size() > 1 && (root.endsWith(QLatin1Char('/')) || root.endsWith(QLatin1Char('\\'))))
        root.chop(1);
    return root;
}

// Opens a regular file for reading. The open never waits (a pipe swapped in
// after the folder was listed would block a plain open until a writer came)
// and never follows a symbolic link.
bool openRegularFile(const QString& path, QFile* file) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    // The type is checked on the descriptor, not the path, so the file tested is the file read.
    // Once open succeeds, the QFile owns the descriptor; in the failing cases it must be closed
    // here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        !file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

// Each unpack leaves one line in the SDK's event log.
void logUnpack(const QString& line) {
    KVR_LOG_EVENT(QStringLiteral("%s"), line);
}

} // namespace

BOOL CKVRArchive::Pack(const QString& folder, const QString& archivePath) {
    m_ownFiles.clear();
    struct stat info {};
    // Must be taken before the commit, because afterwards the path names the new file.
    if (::stat(QFile::encodeName(archivePath).constData(), &info) == 0)
        m_ownFiles.push_back(identityOf(info)); // the archive this one replaces
    QSaveFile archive(archivePath);
    if (!archive.open(QIODevice::WriteOnly))
        return FALSE;
    if (::fstat(archive.handle(), &info) == 0)
        m_ownFiles.push_back(identityOf(info)); // the temporary file being written
    m_strRootFolder = normalisedRoot(folder);
    const BOOL complete = WriteFolderRecord(&archive, QString());
    // An incomplete archive is committed as well. QSaveFile remembers a failed write, so commit
    // also fails after one in any record, and the file that was there before stays.
    if (!archive.commit())
        return FALSE;
    return complete;
}

// Recurses depth first. The folder's own record goes out before those of its children, because the
// unpacker makes one folder level at a time and needs the parent to be there.
BOOL CKVRArchive::WriteFolderRecord(QFileDevice* archive, const QString& relativeName) {
    QByteArray record;
    appendName(&record, storedName(relativeName));
    // A stored size of 0 marks a folder and ends the record; no file size follows, unlike in a
    // file record.
    appendU32(&record, 0);
    if (archive->write(record) != record.size())
        return FALSE;
    BOOL complete = TRUE;
    const QDir dir(m_strRootFolder + relativeName);
    const QFileInfoList entries = dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System |
                                                        QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                    QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString childRelative = relativeName + QLatin1Char('/') + entry.fileName();
        const QString childPath = m_strRootFolder + childRelative;
        if (!entry.isDir() && !entry.isFile()) {
            complete = FALSE; // a pipe, socket or device is never opened
            continue;
        }
        // Left out on purpose, so these files do not make the result incomplete. Without the
        // identity test, an archive written inside the packed folder would take in itself or its
        // predecessor.
        if (entry.isFile() && (entry.fileName().contains(QLatin1Char('$')) || IsOwnArchive(childPath)))
            continue;
        if (!isPortableName(entry.fileName()) || childRelative.size() > kMaxPortableNameUnits) {
            complete = FALSE; // would be lost on the receiving side
            continue;
        }
        // A failing child is noted and the loop goes on, so an unreadable file costs only its own
        // record.
        const BOOL written =
            entry.isDir() ? WriteFolderRecord(archive, childRelative) : WriteFileRecord(archive, childPath);
        if (!written)
            complete = FALSE;
    }
    return complete;
}

// Reads and compresses the whole file before writing to the archive, so a file that cannot be read
// or is too large leaves no partial record behind.
BOOL CKVRArchive::WriteFileRecord(QFileDevice* archive, const QString& filePath) {
    QFile file;
    if (!openRegularFile(filePath, &file) || file.size() > kMaxEntryBytes)
        return FALSE;
    const QByteArray raw = file.readAll();
    // readAll cannot report an error, so a read that failed midway shows only as a shorter result.
    if (raw.size() != file.size())
        return FALSE;
    // compressBound gives the worst case, so the buffer is large enough. packedSize goes in as its
    // capacity and comes back as the length used. Even an empty file yields a non-empty stream, so
    // its stored size is not 0 and it is not read back as a folder.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<Bytef> packed(packedSize);
    if (compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(raw.constData()),
                  static_cast<uLong>(raw.size()), 9) != Z_OK ||
        packedSize > static_cast<uLongf>(kMaxEntryBytes))
        return FALSE;
    QByteArray header;
    // With the root "/tmp/a", the file "/tmp/a/b/c.ecg" is stored as "\b\c.ecg".
    appendName(&header, storedName(filePath.mid(m_strRootFolder.size())));
    appendU32(&header, static_cast<std::uint32_t>(packedSize));
    appendU32(&header, static_cast<std::uint32_t>(raw.size()));
    const qint64 packedBytes = static_cast<qint64>(packedSize);
    return archive->write(header) == header.size() &&
           archive->write(reinterpret_cast<const char*>(packed.data()), packedBytes) == packedBytes;
}

bool CKVRArchive::IsOwnArchive(const QString& path) const {
    const std::optional<FileIdentity> identity = identityOfEntry(path);
    return identity && std::find(m_ownFiles.begin(), m_ownFiles.end(), *identity) != m_ownFiles.end();
}

BOOL CKVRArchive::UnpackData(const QString& destFolder, const QString& archivePath) {
    m_nRecordsFound = 0;
    m_nFoldersFound = 0;
    QFile archive(archivePath);
    if (!archive.open(QIODevice::ReadOnly))
        return FALSE;
    QDir().mkdir(destFolder);
    // The archive's normal end is the end of its last record.
    bool complete = false;
    // The end is tested only between records, so an archive cut off inside one makes ReadBlock
    // fail and leaves complete false.
    while (!(complete = archive.atEnd()) && ReadBlock(&archive, destFolder)) {
    }
    logUnpack(QStringLiteral("UnpackData(%1, %2): %3 folders, %4 records, %5")
                  .arg(destFolder, archivePath)
                  .arg(m_nFoldersFound)
                  .arg(m_nRecordsFound)
                  .arg(complete ? QStringLiteral("complete")
                                : QStringLiteral("stopped at offset %1").arg(archive.pos())));
    return complete ? TRUE : FALSE;
}

BOOL CKVRArchive::ReadBlock(QIODevice* archive, const QString& destFolder) {
    std::int32_t nameBytes = 0;
    if (!readI32(archive, &nameBytes) || nameBytes < 0 || nameBytes > kMaxNameBytes)
        return FALSE;
    const QByteArray rawName = archive->read(nameBytes);
    if (rawName.size() != nameBytes)
        return FALSE;
    QString name(nameBytes / 2, Qt::Uninitialized);
    for (int i = 0; i < name.size(); i++)
        name[i] = QChar(static_cast<char16_t>(static_cast<unsigned char>(rawName[2 * i]) |
                                              static_cast<unsigned char>(rawName[2 * i + 1]) << 8));
    QString target;
    // An empty name is the root folder itself. Any other must begin with a backslash, which mid(1)
    // drops below so that the rest is relative to destFolder.
    if (!name.isEmpty() && !name.startsWith(QLatin1Char('\\')))
        return FALSE;
    if (!ResolveEntryPath(destFolder, name.mid(1), name.isEmpty(), &target))
        return FALSE;
    std::int32_t storedSize = 0;
    if (!readI32(archive, &storedSize))
        return FALSE;
    // mkdir makes a single level and its result is not looked at, so a folder that already exists
    // is accepted and still counted.
    if (storedSize <= 0) {
        QDir().mkdir(target);
        m_nFoldersFound++;
        return TRUE;
    }
    std::int32_t fileSize = 0;
    // The root's empty name is valid for a folder only, so a record that carries data under it is
    // refused.
    if (name.isEmpty() || !readI32(archive, &fileSize) || fileSize < 0 ||
        !UnpackFile(archive, target, storedSize, fileSize))
        return FALSE;
    if (ExtensionToDeviceType(name) != -1)
        m_nRecordsFound++;
    return TRUE;
}

// Inflates storedSize bytes of the archive into target, chunk by chunk. The
// stream must end exactly with the stored bytes and give exactly fileSize
// bytes; anything else is a corrupt record and leaves target untouched.
bool CKVRArchive::UnpackFile(QIODevice* archive, const QString& target, std::int32_t storedSize,
                             std::int32_t fileSize) {
    if (storedSize > kMaxEntryBytes || fileSize > kMaxEntryBytes ||
        storedSize > archive->size() - archive->pos())
        return false;
    // Writes go to a temporary file that takes the target's place only at commit; this is what
    // keeps an existing target intact on failure.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // The zeroed structure selects zlib's default allocators and says that there is no input yet,
    // as inflateInit requires.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    std::vector<char> in(kChunk);
    std::vector<char> decoded(kChunk);
    qint64 remaining = storedSize;
    qint64 produced = 0;
    int status = Z_OK;
    while (status == Z_OK && remaining > 0) {
        const qint64 got = archive->read(in.data(), std::min(remaining, kChunk));
        if (got <= 0)
            break;
        remaining -= got;
        stream.next_in = reinterpret_cast<Bytef*>(in.data());
        stream.avail_in = static_cast<uInt>(got);
        // One input piece may expand to more than one buffer, so inflate runs again while it fills
        // the buffer completely. A piece giving 600 KiB takes three turns: 256, 256 and 88. If it
        // gives exactly 256 KiB, the second turn makes no progress and reports Z_BUF_ERROR, which
        // only means that the next piece is needed.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(decoded.data());
            stream.avail_out = static_cast<uInt>(decoded.size());
            status = inflate(&stream, Z_NO_FLUSH);
            if (status == Z_BUF_ERROR) // this piece is used up and its output filled the buffer
                status = Z_OK;
            const qint64 chunk = static_cast<qint64>(decoded.size() - stream.avail_out);
            produced += chunk;
            // The total is checked before the write, so no byte beyond fileSize reaches the output
            // file.
            if ((status != Z_OK && status != Z_STREAM_END) || produced > fileSize ||
                out.write(decoded.data(), chunk) != chunk) {
                status = Z_DATA_ERROR;
                break;
            }
        } while (status == Z_OK && stream.avail_out == 0);
    }
    // Each test catches another case: remaining finds stored bytes not yet read when the stream
    // ended, avail_in finds such bytes within the last piece, and produced finds a stream shorter
    // than declared.
    const bool whole =
        status == Z_STREAM_END && remaining == 0 && stream.avail_in == 0 && produced == fileSize;
    inflateEnd(&stream);
    if (!whole) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

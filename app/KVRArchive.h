// The folder archive of ".lz" and ".clz" files: a folder tree packed into a
// plain sequence of records (u32 name length, UTF-16LE name beginning with a
// backslash, stored size, file size, zlib stream), one zlib stream per file,
// folders as records without data. Side files (names with "$") are never
// packed. Archives come from other computers: unpacking checks every name
// and size before it writes anything.
#pragma once

#include "platform/win/WinDefs.h"

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

class QFileDevice;
class QIODevice;

class CKVRArchive {
public:
    // Largest file and largest stored entry taken from an archive.
    static constexpr std::int64_t kMaxEntryBytes = std::int64_t(1) << 30;
    // Longest name older readers take back: 259 bytes, so 129 UTF-16 units.
    static constexpr int kMaxPortableNameUnits = 129;
    // Longest name this reader takes: 4096 UTF-16 units.
    static constexpr int kMaxNameBytes = 2 * 4096;

    // Packs the tree under folder into a new archivePath (replacing a file
    // of that name). FALSE when the archive cannot be written, or when some
    // file or folder could not be packed (the archive then holds all others).
    BOOL Pack(const QString& folder, const QString& archivePath);
    // Recreates the archived tree inside destFolder, overwriting files of the
    // same names, and sets the two counters. TRUE when the archive was read to
    // its end without a refused or corrupt record; the unpack stops at the
    // first such record and keeps what it wrote before.
    BOOL UnpackData(const QString& destFolder, const QString& archivePath);

    // File records unpacked by the last UnpackData whose extension names a
    // record kind (compared exactly).
    int m_nRecordsFound = 0;
    // Folder records read by the last UnpackData, the root included.
    int m_nFoldersFound = 0;
    // The folder packed by the last Pack.
    QString m_strRootFolder;

private:
    BOOL WriteFolderRecord(QFileDevice* archive, const QString& relativeName);
    BOOL WriteFileRecord(QFileDevice* archive, const QString& filePath);
    BOOL ReadBlock(QIODevice* archive, const QString& destFolder);
    bool UnpackFile(QIODevice* archive, const QString& target, std::int32_t storedSize,
                    std::int32_t fileSize);
    bool IsOwnArchive(const QString& path) const;

    // Device and inode of the archive being written and of the file it
    // replaces, which Pack leaves out however their paths are spelled.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> m_ownFiles;
};

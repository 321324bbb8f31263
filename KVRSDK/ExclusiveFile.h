// Whole-file reads and writes under an advisory lock on the file: a writer
// meets any other holder (in this process or in another one) and fails
// instead of interleaving, a reader meets a writer, readers share. A write
// goes to a temporary file in the same folder that is renamed into place, so
// a crash never leaves half a file.
#pragma once

#include <QByteArray>
#include <QString>

namespace kvrfile {

enum class ReadStatus {
    Ok,
    Missing,  // no such file
    Busy,     // a writer has the file locked
    TooLarge, // larger than the limit the caller gave
    Failed,   // any other error
};

// Reads the whole file while holding its shared lock; at most maxBytes bytes.
ReadStatus ReadExclusive(const QString& path, QByteArray& bytes, qint64 maxBytes);

// Replaces the file's content with bytes: locks the current file (when there
// is one) so that no other holder is reading or writing it, writes a
// temporary file beside it, flushes it to disk and renames it over the file.
// False when another holder has the file or anything fails; the old file is
// then untouched.
bool WriteExclusive(const QString& path, const QByteArray& bytes);

// True when something (a file, folder or link) exists at the path.
bool PathExists(const QString& path);

} // namespace kvrfile

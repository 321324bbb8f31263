// Silent file operations (no prompt, no progress, no recycle bin), folder
// creation, existence checks and moving large buffers through a file in
// chunks.
#pragma once

#include "platform/win/WinDefs.h"

#include <QIODevice>
#include <QString>

// Each returns 0 on success, else an error code. A folder is deleted, copied
// or moved with its whole content; symbolic links are never followed.
int DeleteFileOrFolder(const QString& path);
// The same for paths of at most 259 characters; a longer path is refused
// (ENAMETOOLONG) and nothing is deleted.
int DeleteFileOrFolderFixed(const QString& path);
int CopyFileOrFolder(const QString& from, const QString& to);
int MoveFileOrFolder(const QString& from, const QString& to);
int RenameFileOrFolder(const QString& from, const QString& to);
// Creates every folder along the path; folders that exist or cannot be made
// are no error.
void CreateFolderPath(const QString& path);
// True when a file or folder exists at the path; FALSE for an empty path.
BOOL FileExists(const QString& path);

// The size of the chunks that large reads and writes are split into.
constexpr qint64 kFileChunkBytes = 60000;
// Reads count bytes in chunks of 60000 bytes into buffer and returns the
// number of bytes read; stops at the first chunk that comes back short.
qint64 ReadFileInChunks(QIODevice& file, void* buffer, qint64 count);
// Writes count bytes in chunks of 60000 bytes and returns the number of
// bytes written; stops at the first chunk that is not written whole.
qint64 WriteFileInChunks(QIODevice& file, const void* buffer, qint64 count);

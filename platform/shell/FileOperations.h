// Silent file operations: copy, move, rename and delete of files and whole
// folders without any prompt, progress or recycle bin, that never follow a
// symbolic link out of the tree they work on (a link is copied, moved or
// deleted as the link it is). Each returns 0 on success, else an errno code.
#pragma once

#include <QString>

namespace platform::shell {

// Deletes a file, a link or a folder with everything in it. A last path
// component holding '*' or '?' deletes every matching entry of its folder
// (no match is success).
int DeletePath(const QString& path);

// Copies a file or a folder tree. When `to` is an existing folder the copy
// is made inside it under the source's name, else `to` is the copy's name;
// missing parent folders are created and existing files are replaced. A
// wildcard source copies every match into the folder `to`. Each file is
// written under a temporary name and renamed into place.
int CopyPath(const QString& from, const QString& to);

// Moves like CopyPath places, renaming where it can and copying and then
// deleting the source across file systems or into an existing folder.
int MovePath(const QString& from, const QString& to);

// Gives a file or folder the new path `to`; an existing file there is
// replaced, an existing folder is not.
int RenamePath(const QString& from, const QString& to);

enum class FolderAccess {
    Shared,  // the user's default mode
    Private, // mode 0700; an existing folder must be the user's own, not a link
};

// Creates a folder and every missing folder above it. True when the folder
// exists afterwards (for Private: with mode 0700 and owned by the user).
bool CreateFolder(const QString& path, FolderAccess access = FolderAccess::Shared);

// Whether a file, folder or link exists at the path; false for an empty path.
bool PathExists(const QString& path);

} // namespace platform::shell

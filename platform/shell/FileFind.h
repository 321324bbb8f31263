// Listing a folder with a wildcard pattern, as the Windows find functions do.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace platform::shell {

struct FoundEntry {
    QString name; // the name inside the folder
    QString path; // the folder, '/', the name
    bool isFolder = false;
    bool isLink = false; // a symbolic link; isFolder and size then describe the link itself
    qint64 size = 0;
    QDateTime lastWrite; // not set for a link
};

// The entries of a folder whose names match a pattern ('*', '?', no regard
// to case), sorted by name without regard to case; "." and ".." are never
// listed. `pathWithPattern` is a folder, '/', and a pattern such as
// "/data/00000001/*.dat". Empty when the folder cannot be read.
QList<FoundEntry> FindFiles(const QString& pathWithPattern);

} // namespace platform::shell

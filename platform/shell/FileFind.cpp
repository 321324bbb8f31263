/*
 * Splits a path into folder and pattern, filters the folder's entries by name and returns them
 * sorted.
 */
#include "platform/shell/FileFind.h"

#include "platform/shell/FileNames.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace platform::shell {

QList<FoundEntry> FindFiles(const QString& pathWithPattern) {
    const qsizetype slash = pathWithPattern.lastIndexOf('/');
    const QString folder = slash < 0 ? QStringLiteral(".") : pathWithPattern.left(slash == 0 ? 1 : slash);
    const QString pattern = pathWithPattern.mid(slash + 1);
    QList<FoundEntry> entries;
    const QDir dir(folder);
    const QFileInfoList infos = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& info : infos) {
        if (!WildcardMatch(pattern, info.fileName()))
            continue;
        FoundEntry entry;
        entry.name = info.fileName();
        // For the root the folder is left out, giving "/x" instead of "//x".
        entry.path = (folder == "/" ? QString() : folder) + '/' + entry.name;
        entry.isLink = info.isSymLink();
        // isDir follows links, so the link test must come first; otherwise a link to a folder
        // would be reported as a folder and could be descended into.
        entry.isFolder = !entry.isLink && info.isDir();
        entry.size = entry.isLink || entry.isFolder ? 0 : info.size();
        if (!entry.isLink)
            entry.lastWrite = info.lastModified();
        entries.append(entry);
    }
    std::sort(entries.begin(), entries.end(),
              [](const FoundEntry& a, const FoundEntry& b) { return CompareNoCase(a.name, b.name) < 0; });
    return entries;
}

} // namespace platform::shell

/*
 * Reads a folder once into memory, then answers wildcard queries from that listing. MatchingFiles
 * returns pointers into the caller's vector, so the listing must outlive the result and must not
 * change meanwhile.
 */
#include "app/FolderListing.h"

#include "platform/shell/FileNames.h"

#include <QFile>
#include <filesystem>

std::vector<FolderEntry> ListFolder(const QString& folder) {
    std::vector<FolderEntry> entries;
    std::error_code error;
    std::filesystem::directory_iterator it(QFile::encodeName(folder).toStdString(), error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        FolderEntry entry;
        entry.name = QFile::decodeName(QByteArray::fromStdString(it->path().filename().string()));
        // A link is never marked as a folder, so a link to a folder stays among the entries
        // MatchingFiles can return.
        entry.isLink = it->is_symlink(error);
        entry.isFolder = !entry.isLink && it->is_directory(error);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<const FolderEntry*> MatchingFiles(const std::vector<FolderEntry>& entries,
                                              const QString& pattern) {
    std::vector<const FolderEntry*> matches;
    for (const FolderEntry& entry : entries)
        if (!entry.isFolder && platform::shell::WildcardMatch(pattern, entry.name))
            matches.push_back(&entry);
    return matches;
}

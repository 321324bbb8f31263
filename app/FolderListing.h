// One quick listing of a folder (names and kinds, no file status per entry)
// that the patient store matches several wildcard patterns against, as the
// platform's file search would, without reading the folder once per pattern.
#pragma once

#include <QString>
#include <vector>

struct FolderEntry {
    QString name;
    bool isFolder = false; // a real folder, not a link to one
    bool isLink = false;
};

// The entries of the folder in no particular order; empty when it cannot be
// read.
std::vector<FolderEntry> ListFolder(const QString& folder);
// The entries that are no folders and whose names match the pattern as the
// platform's file search matches it (without regard to case).
std::vector<const FolderEntry*> MatchingFiles(const std::vector<FolderEntry>& entries,
                                              const QString& pattern);

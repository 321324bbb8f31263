// Turns an entry name read from an archive or a package (untrusted input from
// other computers and the cloud) into a path inside a target folder, or
// refuses it.
#pragma once

#include <QString>

// Splits name on both '\' and '/' and joins its components to rootFolder.
// Refuses (returns false) an empty component, ".", "..", a NUL, a colon (a
// drive or stream name), and any existing component below rootFolder that is
// a symbolic link, so nothing lands outside rootFolder or is written through
// a link. An empty name gives rootFolder itself only when allowRoot is set.
bool ResolveEntryPath(const QString& rootFolder, QString name, bool allowRoot, QString* target);

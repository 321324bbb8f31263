// New unique names: GUID strings and uniquely named subfolders.
#pragma once

#include <QString>

// A new UUID as "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" in lower case (38
// characters); empty when none can be made.
QString CreateGuidString();

// Creates a new subfolder of `base` with a GUID name (or, failing that, a
// name made from a high-resolution counter) that no file or folder there has
// yet, and returns the name (not the path); empty when it cannot be created.
QString CreateUniqueSubfolder(const QString& base);

// Cutting paths and names apart: extensions, file names, folders, and the
// number after a colon in a device's announced name. Paths in memory use '/';
// a '\' in a name read from outside is turned into '/' first.
#pragma once

#include "platform/win/WinDefs.h"

#include <QString>

// The path up to and including its last '.', followed by ext; the last '.'
// is sought in the whole path, folders included. Empty when there is none.
QString ReplaceExtension(const QString& path, const QString& ext);
// The text after the last separator; the whole text when there is none or it
// is the first character.
QString GetFileNameFromPath(const QString& path);
// The text before the last separator; the whole text when there is none or
// it is the first character.
QString GetFolderFromPath(const QString& path);
// The text after the last '/', with no conversion of '\'.
QString GetLastPathPart(const QString& path);
// The number 0 to 255 after the last ':' (which must not stand first), or -1.
int ParseNumberAfterColon(const QString& text);
// Equal after both are lower-cased; characters beyond the 8-bit code page
// keep their identity.
BOOL EqualNoCaseAnsi(const QString& a, const QString& b);

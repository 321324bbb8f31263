// A small reader and writer of INI files ([section] and key=value lines) as
// the profile functions of Windows handle them: section and key names match
// without regard to case, and a file made here starts as UTF-16LE. The
// update check reads the product's .version file with it.
#pragma once

#include <QString>

// The value, or an empty text; at most 259 characters.
QString IniReadString(const QString& section, const QString& key, const QString& file);
// The same into the caller's buffer of size units, always zero-terminated.
void IniReadStringToBuffer(const QString& section, const QString& key, char16_t* buffer, unsigned size,
                           const QString& file);
// Writes key=value into the section, creating the file (UTF-16LE) and the
// section when they are missing. Writes nothing when the file cannot be made.
void IniWriteString(const QString& section, const QString& key, const QString& value, const QString& file);

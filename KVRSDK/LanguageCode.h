// Whether a language code taken from outside (a command line, a stored
// value) may become part of a language file's name.
#pragma once

#include <QString>

// 1 to 16 characters, each a letter A-Z or a-z, a digit, '_' or '-': such a
// code can never name another folder or a wildcard.
bool IsSafeLanguageCode(const QString& code);

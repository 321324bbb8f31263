// File names compared as Windows compares them: without regard to case, unit
// by unit of UTF-16, and matched against the wildcards '*' and '?'.
#pragma once

#include <QString>

namespace platform::shell {

// <0, 0 or >0 as `a` sorts before, equal to or after `b`, ignoring case.
int CompareNoCase(const QString& a, const QString& b);
bool EqualNoCase(const QString& a, const QString& b);

// Whether a name matches a wildcard pattern without regard to case: '*'
// stands for any run of characters (dots included), '?' for exactly one;
// "*.*" matches every name, with or without a dot.
bool WildcardMatch(const QString& pattern, const QString& name);

// Whether a text holds a wildcard character.
bool HasWildcard(const QString& text);

} // namespace platform::shell

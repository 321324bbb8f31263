/*
 * Compares names by upper-casing one UTF-16 unit at a time, and builds equality and wildcard
 * matching on the same folding.
 */
#include "platform/shell/FileNames.h"

namespace platform::shell {

namespace {
char16_t upper(QChar c) {
    return QChar::toUpper(c.unicode());
}
} // namespace

int CompareNoCase(const QString& a, const QString& b) {
    const qsizetype common = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = upper(a[i]);
        const char16_t y = upper(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one name is a prefix of the other, the shorter sorts first: "ab" before "ABC".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool EqualNoCase(const QString& a, const QString& b) {
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

bool HasWildcard(const QString& text) {
    return text.contains('*') || text.contains('?');
}

bool WildcardMatch(const QString& pattern, const QString& name) {
    if (pattern == "*.*")
        return true;
    // Greedy matching with one backtracking point for the last '*'.
    qsizetype p = 0, n = 0, star = -1, resume = 0;
    // On a mismatch the last '*' takes one more character and matching resumes after it. For "*ab"
    // and "aab", 'b' fails against the second 'a', so resume moves to 1 and "ab" then matches.
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || upper(pattern[p]) == upper(name[n]))) {
            ++p;
            ++n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "ab*" accepts "ab"; any other remaining pattern character
    // means the name was too short.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace platform::shell

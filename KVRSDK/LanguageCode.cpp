/*
 * Checks a code's length and then each character against a short ASCII list, so dots, slashes,
 * spaces, '*' and accented letters are all refused.
 */
#include "KVRSDK/LanguageCode.h"

namespace {

constexpr qsizetype kMaxCodeLength = 16;

bool IsCodeCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_' ||
           u == u'-';
}

} // namespace

bool IsSafeLanguageCode(const QString& code) {
    if (code.isEmpty() || code.size() > kMaxCodeLength)
        return false;
    for (const QChar c : code) {
        if (!IsCodeCharacter(c))
            return false;
    }
    return true;
}

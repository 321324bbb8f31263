/*
 * Parses by hand, clamping after every digit so that long digit runs cannot overflow.
 */
#include "platform/format/NumberText.h"

#include <climits>

namespace platform::format {

int LeadingInteger(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    // The cap is INT_MAX + 1, so that "-2147483648" keeps its full magnitude until the sign is
    // applied.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = qMin<long long>(value * 10 + (text[i].unicode() - '0'), 1LL + INT_MAX);
    if (negative)
        return int(qMax<long long>(-value, INT_MIN));
    return int(qMin<long long>(value, INT_MAX));
}

} // namespace platform::format

/*
 * Reads dates out of names by cutting fixed-width fields and passing each to LeadingDecimal, which
 * accepts any text; judging the date is left to COleDateTime.
 */
#include "KVRSDK/RecordTimeStamp.h"

#include <algorithm>
#include <climits>

int LeadingDecimal(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    long long value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        // Growth stops once the value is far beyond int, so a long run of digits cannot overflow
        // and ends at the clamp below.
        if (value < 10000000000LL)
            value = value * 10 + (text[i].unicode() - '0');
    }
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

COleDateTime ReadTimeStampFields(const QString& name) {
    // The fields are passed year first: "05032024101530" becomes 2024, 3, 5, 10, 15, 30.
    auto field = [&name](int start, int width) { return LeadingDecimal(name.mid(start, width)); };
    return COleDateTime(field(4, 4), field(2, 2), field(0, 2), field(8, 2), field(10, 2), field(12, 2));
}

COleDateTime ParseRecordTimeStamp(const QString& name) {
    if (name.size() < 14)
        return COleDateTime();
    return ReadTimeStampFields(name);
}

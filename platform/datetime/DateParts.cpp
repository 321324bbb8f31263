/*
 * Converts between day counts and calendar parts by way of a whole number of days since 1 January
 * 1970. SplitDate first puts the count on the continuous scale, rounds it and then splits days
 * from seconds; JoinDate checks the parts and builds the count in the reverse direction. ToLinear
 * and FromLinear carry the special rule for negative counts, whose fraction runs forward in time
 * although it makes the number smaller.
 */
#include "platform/datetime/DateParts.h"

#include <cmath>

namespace platform::datetime {

namespace {

constexpr double kFirstDay = -657434.0; // 1 January 100
constexpr double kLastDay = 2958465.0;  // 31 December 9999
constexpr double kHalfSecond = 1.0 / 172800.0;

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Days from 1 January 1970 of a proleptic Gregorian date (H. Hinnant's
// algorithm), and back.
long daysFromCivil(long year, long month, long day) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the end.
    year -= month <= 2;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    // Days since 1 March: that day gives 0, and 1 April gives (153 * 1 + 2) / 5 = 31.
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(long days, DateParts& parts) {
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long dayOfEra = days - era * 146097;
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long shiftedMonth = (5 * dayOfYear + 2) / 153;
    parts.day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    parts.month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    parts.year = int(yearOfEra + era * 400 + (parts.month <= 2));
}

// Equals -25569; adding it turns a day count into days since 1970.
const long kEpochOffset = daysFromCivil(1899, 12, 30);

} // namespace

bool IsInRange(double date) {
    // The margin of a day admits times on the boundary days: -657434.75 is 18:00 on 1 January 100.
    return date > kFirstDay - 1.0 && date < kLastDay + 1.0;
}

bool SplitDate(double date, DateParts& parts) {
    if (!IsInRange(date))
        return false;
    // Rounded on the continuous scale, so that a time just before midnight
    // of a negative day count carries into the next day as it does for a
    // positive one (the fraction of a negative count counts forward).
    const double rounded = ToLinear(date) + kHalfSecond;
    const double whole = std::floor(rounded);
    const long days = long(whole);
    // The half second is already added, so cutting off the fraction here rounds to the nearest
    // second.
    const long secondsInDay = long((rounded - whole) * 86400.0);
    const long absolute = days + kEpochOffset;
    civilFromDays(absolute, parts);
    // Rounding can carry the last half second of 9999 into year 10000, which the check on the raw
    // count let through.
    if (parts.year < 100 || parts.year > 9999)
        return false;
    parts.hour = int(secondsInDay / 3600);
    parts.minute = int(secondsInDay / 60 % 60);
    parts.second = int(secondsInDay % 60);
    // 1 January 1970 was a Thursday (5 in the 1-based Sunday-first count).
    parts.dayOfWeek = int(((absolute % 7) + 7 + 4) % 7) + 1;
    parts.dayOfYear = int(absolute - daysFromCivil(parts.year, 1, 1)) + 1;
    return true;
}

bool JoinDate(const DateParts& parts, double& date) {
    if (parts.year < 100 || parts.year > 9999 || parts.month < 1 || parts.month > 12)
        return false;
    // The month must be checked before this line, since daysInMonth uses it as an array index.
    if (parts.day < 1 || parts.day > daysInMonth(parts.year, parts.month) || parts.hour < 0 ||
        parts.hour > 23 || parts.minute < 0 || parts.minute > 59 || parts.second < 0 || parts.second > 59)
        return false;
    const long days = daysFromCivil(parts.year, parts.month, parts.day) - kEpochOffset;
    const double time = (parts.hour * 3600.0 + parts.minute * 60.0 + parts.second) / 86400.0;
    // Below zero the time is subtracted: 06:00 on day -1 becomes -1.25, not -0.75.
    date = double(days) + (days >= 0 ? time : -time);
    return true;
}

double ToLinear(double date) {
    if (date >= 0.0)
        return date;
    // For -1.25 the whole part is -1 and the fraction -0.25, which is turned round to give -0.75.
    const double whole = std::ceil(date);
    return whole - (date - whole);
}

double FromLinear(double linear) {
    if (linear >= 0.0)
        return linear;
    // The reverse: -0.75 has floor -1, and -1 + (-1 + 0.75) gives -1.25.
    const double whole = std::floor(linear);
    return whole + (whole - linear);
}

} // namespace platform::datetime

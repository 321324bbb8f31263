// COleDateTime: a point in time as the number of days since 30 December 1899
// (the fraction is the time of day) with a valid, invalid or null status,
// following the rules of the Windows date type: years 100 to 9999, parts
// rounded to the second, and negative day counts whose fraction counts
// forward from midnight of the day named by their whole part.
#pragma once

#include "platform/datetime/OleDateTimeSpan.h"

#include <QString>
#include <ctime>

class QDateTime;

using DATE = double;

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    // The zero date, 30 December 1899 00:00:00, valid.
    COleDateTime() = default;
    COleDateTime(DATE value);
    COleDateTime(int year, int month, int day, int hour, int minute, int second) {
        SetDateTime(year, month, day, hour, minute, second);
    }
    // From seconds since 1970 in local time; invalid when negative.
    COleDateTime(std::time_t seconds);

    // The current local time, to the second.
    static COleDateTime GetCurrentTime();
    // A local date and time; invalid for an invalid QDateTime.
    static COleDateTime FromQDateTime(const QDateTime& value);
    // The local date and time this value names; invalid when the status is not valid.
    QDateTime ToQDateTime() const;

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // Each returns the new status (0 valid, 1 invalid). Out-of-range parts
    // (year outside 100..9999, month outside 1..12, a day beyond the month,
    // hour above 23, minute or second above 59) give the invalid status.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
    // The time on the zero date.
    int SetTime(int hour, int minute, int second) { return SetDateTime(1899, 12, 30, hour, minute, second); }

    // The parts; -1 when the value is not valid or lies outside the years 100..9999.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    // 1 for Sunday to 7 for Saturday.
    int GetDayOfWeek() const;
    // 1 for 1 January.
    int GetDayOfYear() const;

    // Formats with the C library's strftime forms in the current locale. A '#'
    // after '%' drops leading zeros ("%#d", "%#H", ...); "%#c" and "%#x" give
    // the long date ("Tuesday, March 14, 1995") with the time for "%#c". A
    // null value gives an empty text, an invalid one "Invalid DateTime".
    QString Format(const QString& format) const;

    operator DATE() const { return m_dt; }

    // Two valid dates are equal when they lie less than half a second apart,
    // so that a date read back from its text (to the second) finds the date
    // it was written from; other values compare their status and day count.
    bool operator==(const COleDateTime& other) const;
    bool operator<(const COleDateTime& other) const;
    bool operator>(const COleDateTime& other) const { return other < *this; }
    bool operator<=(const COleDateTime& other) const { return !(other < *this); }
    bool operator>=(const COleDateTime& other) const { return !(*this < other); }

    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }
    COleDateTimeSpan operator-(const COleDateTime& other) const;

    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;
};

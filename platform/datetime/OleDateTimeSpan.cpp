/*
 * Holds a span as a fraction of days and derives its parts from one total, rounded to whole
 * seconds. Sums and differences work on the day numbers and merge the statuses separately.
 */
#include "platform/datetime/OleDateTimeSpan.h"

#include <cmath>

void COleDateTimeSpan::SetDateTimeSpan(long days, int hours, int minutes, int seconds) {
    // Parts are simply added, with no range check: 36 hours give 1.5 days.
    m_span = double(days) + double(hours) / 24.0 + double(minutes) / (24.0 * 60.0) +
             double(seconds) / (24.0 * 60.0 * 60.0);
    m_status = valid;
}

long COleDateTimeSpan::roundedSeconds() const {
    // Rounding the total before splitting it keeps a tiny error in the fraction from showing one
    // hour as 59 minutes 59 seconds.
    return std::lround(m_span * 86400.0);
}

long COleDateTimeSpan::GetDays() const {
    return roundedSeconds() / 86400;
}
long COleDateTimeSpan::GetHours() const {
    // Division and remainder both cut towards zero, so the parts share the sign: -1.5 days is
    // -129600 seconds, giving -1 day and -12 hours.
    return (roundedSeconds() / 3600) % 24;
}
long COleDateTimeSpan::GetMinutes() const {
    return (roundedSeconds() / 60) % 60;
}
long COleDateTimeSpan::GetSeconds() const {
    return roundedSeconds() % 60;
}

static COleDateTimeSpan::DateTimeSpanStatus combined(COleDateTimeSpan::DateTimeSpanStatus a,
                                                     COleDateTimeSpan::DateTimeSpanStatus b) {
    if (a == COleDateTimeSpan::valid && b == COleDateTimeSpan::valid)
        return COleDateTimeSpan::valid;
    // Null outranks invalid.
    return a == COleDateTimeSpan::null || b == COleDateTimeSpan::null ? COleDateTimeSpan::null
                                                                      : COleDateTimeSpan::invalid;
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const {
    // The constructor sets the status to valid, so the merged status has to be assigned
    // afterwards.
    COleDateTimeSpan result(m_span + other.m_span);
    result.m_status = combined(m_status, other.m_status);
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const {
    COleDateTimeSpan result(m_span - other.m_span);
    result.m_status = combined(m_status, other.m_status);
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const {
    COleDateTimeSpan result(-m_span);
    result.m_status = m_status;
    return result;
}

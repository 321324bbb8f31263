/*
 * Keeps a day count together with a status and leaves the calendar arithmetic to the DateParts
 * functions. Values built from parts, from seconds or from a QDateTime pass through SetDateTime,
 * which sets the status; the getters, Format and ToQDateTime split the count again on each call.
 * Comparison and arithmetic work on the linear scale, because raw negative counts do not grow
 * steadily with time.
 */
#include "platform/datetime/OleDateTime.h"

#include "platform/datetime/DateParts.h"
#include "platform/datetime/DateTimeFormat.h"

#include <QDateTime>
#include <cmath>

using platform::datetime::DateParts;

// An out-of-range value is still stored, so the DATE conversion returns it even though the status
// is invalid.
COleDateTime::COleDateTime(DATE value) : m_dt(value) {
    m_status = platform::datetime::IsInRange(value) ? valid : invalid;
}

COleDateTime::COleDateTime(std::time_t seconds) {
    std::tm local{};
    if (seconds < 0 || !localtime_r(&seconds, &local)) {
        m_status = invalid;
        return;
    }
    // tm counts years from 1900 and months from 0.
    SetDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                local.tm_sec);
}

COleDateTime COleDateTime::GetCurrentTime() {
    return COleDateTime(std::time(nullptr));
}

COleDateTime COleDateTime::FromQDateTime(const QDateTime& value) {
    COleDateTime result;
    if (!value.isValid()) {
        result.m_status = invalid;
        return result;
    }
    // Converted first, so a value in UTC or another zone is stored as local wall-clock time.
    // Milliseconds are dropped below, not rounded.
    const QDateTime local = value.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    result.SetDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
    return result;
}

QDateTime COleDateTime::ToQDateTime() const {
    DateParts parts;
    if (m_status != valid || !platform::datetime::SplitDate(m_dt, parts))
        return {};
    return QDateTime(QDate(parts.year, parts.month, parts.day),
                     QTime(parts.hour, parts.minute, parts.second));
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
    const DateParts parts{year, month, day, hour, minute, second, 0, 0};
    // When the parts are rejected JoinDate leaves m_dt alone, so the earlier day count remains
    // beside the invalid status.
    m_status = platform::datetime::JoinDate(parts, m_dt) ? valid : invalid;
    return m_status;
}

namespace {
// One part of a valid date, or -1.
template <typename Pick> int part(const COleDateTime& value, Pick pick) {
    DateParts parts;
    // Both checks are needed: SetStatus can mark a value valid whose day count is out of range.
    if (value.m_status != COleDateTime::valid || !platform::datetime::SplitDate(value.m_dt, parts))
        return -1;
    return pick(parts);
}
} // namespace

int COleDateTime::GetYear() const {
    return part(*this, [](const DateParts& p) { return p.year; });
}
int COleDateTime::GetMonth() const {
    return part(*this, [](const DateParts& p) { return p.month; });
}
int COleDateTime::GetDay() const {
    return part(*this, [](const DateParts& p) { return p.day; });
}
int COleDateTime::GetHour() const {
    return part(*this, [](const DateParts& p) { return p.hour; });
}
int COleDateTime::GetMinute() const {
    return part(*this, [](const DateParts& p) { return p.minute; });
}
int COleDateTime::GetSecond() const {
    return part(*this, [](const DateParts& p) { return p.second; });
}
int COleDateTime::GetDayOfWeek() const {
    return part(*this, [](const DateParts& p) { return p.dayOfWeek; });
}
int COleDateTime::GetDayOfYear() const {
    return part(*this, [](const DateParts& p) { return p.dayOfYear; });
}

QString COleDateTime::Format(const QString& format) const {
    // Tested before the general check, which would otherwise report a null value as invalid.
    if (m_status == null)
        return QString();
    DateParts parts;
    if (m_status != valid || !platform::datetime::SplitDate(m_dt, parts))
        return QStringLiteral("Invalid DateTime");
    return platform::datetime::FormatDateParts(parts, format);
}

bool COleDateTime::operator==(const COleDateTime& other) const {
    if (m_status != other.m_status)
        return false;
    // Without a valid status there is no tolerance: the day counts must match exactly.
    if (m_status != valid)
        return m_dt == other.m_dt;
    constexpr double kHalfSecond = 0.5 / 86400.0;
    // On the raw scale, a moment just before midnight on day -1 is near -2 while the midnight that
    // follows is 0. On the linear scale they are neighbours.
    return std::fabs(platform::datetime::ToLinear(m_dt) - platform::datetime::ToLinear(other.m_dt)) <
           kHalfSecond;
}

bool COleDateTime::operator<(const COleDateTime& other) const {
    // Neither the status nor the half-second tolerance of == plays a part here; only the day
    // counts are ordered.
    return platform::datetime::ToLinear(m_dt) < platform::datetime::ToLinear(other.m_dt);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
    COleDateTime result;
    if (m_status != valid || span.m_status != COleDateTimeSpan::valid) {
        // Null wins over invalid when either operand is null. The result's day count stays 0.
        result.m_status = m_status == null || span.m_status == COleDateTimeSpan::null ? null : invalid;
        return result;
    }
    // -1.25 plus half a day is -0.75 + 0.5 = -0.25 on the linear scale, which maps back to -1.75,
    // 18:00 of the same day. The constructor checks the range again, so a sum past the year 9999
    // comes out invalid.
    return COleDateTime(platform::datetime::FromLinear(platform::datetime::ToLinear(m_dt) + span.m_span));
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const {
    // Negation keeps the span's status, so the status rules of + hold here too.
    return *this + (-span);
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const {
    // The span constructor marks the result valid; the status is corrected below when an operand
    // is not.
    COleDateTimeSpan result(platform::datetime::ToLinear(m_dt) - platform::datetime::ToLinear(other.m_dt));
    if (m_status != valid || other.m_status != valid)
        result.m_status =
            m_status == null || other.m_status == null ? COleDateTimeSpan::null : COleDateTimeSpan::invalid;
    return result;
}

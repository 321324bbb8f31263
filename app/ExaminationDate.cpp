/*
 * Chooses the text by comparing calendar days, not elapsed hours, and takes the words for today
 * and yesterday from the language table.
 */
#include "app/ExaminationDate.h"

#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"

namespace {
bool SameDay(const COleDateTime& a, const COleDateTime& b) {
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

QString NamedDay(UINT textId, const COleDateTime& when, BOOL dateOnly) {
    QString text = g_languageTable.GetString(textId);
    if (!dateOnly)
        text += when.Format(QStringLiteral(", %H:%M"));
    return text;
}
} // namespace

QString FormatExaminationDate(const COleDateTime& when, BOOL dateOnly) {
    return FormatExaminationDate(when, dateOnly, COleDateTime::GetCurrentTime());
}

QString FormatExaminationDate(const COleDateTime& when, BOOL dateOnly, const COleDateTime& now) {
    // Only the calendar fields count: later today is still today.
    if (SameDay(when, now))
        return NamedDay(IDS_TEXT_TODAY, when, dateOnly);
    // The subtraction crosses month and year ends: at 00:10 on 1 January, a record of 23:50 on 31
    // December is yesterday's, though only 20 minutes old.
    if (SameDay(when, now - COleDateTimeSpan(1, 0, 0, 0)))
        return NamedDay(IDS_TEXT_YESTERDAY, when, dateOnly);
    // The # flag asks for the long form: %#x is the date alone, %#c the date with the time.
    return when.Format(dateOnly ? QStringLiteral("%#x") : QStringLiteral("%#c"));
}

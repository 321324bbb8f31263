// Formatting of calendar parts with the strftime forms of the Windows C
// library, including its '#' flag, on top of the C library's strftime.
#pragma once

#include "platform/datetime/DateParts.h"

#include <QLocale>
#include <QString>
#include <string>

namespace platform::datetime {

// Formats the parts. "%#c" is the long date and the time, "%#x" the long
// date; '#' before a numeric form drops its leading zeros and is ignored
// before any other form. Everything else is the C library's strftime in the
// current locale.
QString FormatDateParts(const DateParts& parts, const QString& format);
// The same with the long date of "%#c" and "%#x" in the given locale's long
// form (the C library's English form for the C locale); the two-argument
// form uses the locale of the C library's time names (the user's locale
// once the program has set it, as the application object does).
QString FormatDateParts(const DateParts& parts, const QString& format, const QLocale& locale);

// The strftime pattern for the C library that the Windows pattern stands for.
std::string TranslatePattern(const std::string& format);

} // namespace platform::datetime

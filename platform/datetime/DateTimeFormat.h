// Formatting of calendar parts with the strftime forms of the Windows C
// library, including its '#' flag, on top of the C library's strftime.
#pragma once

#include "platform/datetime/DateParts.h"

#include <QString>
#include <string>

namespace platform::datetime {

// Formats the parts. "%#c" is the long date and the time, "%#x" the long
// date; '#' before a numeric form drops its leading zeros and is ignored
// before any other form. Everything else is the C library's strftime in the
// current locale.
QString FormatDateParts(const DateParts& parts, const QString& format);

// The strftime pattern for the C library that the Windows pattern stands for.
std::string TranslatePattern(const std::string& format);

} // namespace platform::datetime

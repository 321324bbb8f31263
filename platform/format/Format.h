// The type-checked printf-style formatter for texts that come from language
// files ("%s", "%d", "%.2f", "%u", "%x", "%c", "%%", with flags, width,
// precision and the usual length modifiers). A text whose conversions do not
// match its arguments in number or kind gives a marked text instead of a
// crash: the mark followed by the format text itself.
#pragma once

#include "platform/format/FormatArg.h"

#include <QString>
#include <initializer_list>
#include <span>

namespace platform::format {

// The mark that begins the text of a format that could not be applied.
inline constexpr const char* kFormatErrorMark = "[format error] ";

// Formats `pattern` with `args`. Integer conversions (d i u x X o c) take
// integers, floating conversions (f F e E g G a A) floating-point numbers,
// text conversions (s S) texts; "%n", "%p", '*' widths and positional
// arguments are refused. Widths and precisions of texts count UTF-16 units.
QString FormatArgs(const QString& pattern, std::span<const FormatArg> args);

// True when the formatted text is a marked text.
bool IsFormatError(const QString& formatted);

template <typename... Args> QString Sprintf(const QString& pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(pattern, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(pattern, list);
    }
}

} // namespace platform::format

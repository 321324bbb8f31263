#include "platform/datetime/DateTimeFormat.h"

#include <QDate>
#include <QLocale>
#include <clocale>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace platform::datetime {

namespace {

constexpr const char* kLongDate = "%A, %B %-d, %Y";
constexpr const char* kTime = "%H:%M:%S";

bool isNumericForm(char form) {
    return std::strchr("dHIjmMSUwWyY", form) != nullptr;
}

// The replacement for "%#<form>", with `longDate` standing for the long date.
std::string alternateForm(char form, const std::string& longDate) {
    if (form == 'c')
        return longDate + " " + kTime;
    if (form == 'x')
        return longDate;
    if (isNumericForm(form))
        return std::string("%-") + form;
    return std::string("%") + form;
}

std::tm toTm(const DateParts& parts) {
    std::tm value{};
    value.tm_year = parts.year - 1900;
    value.tm_mon = parts.month - 1;
    value.tm_mday = parts.day;
    value.tm_hour = parts.hour;
    value.tm_min = parts.minute;
    value.tm_sec = parts.second;
    value.tm_wday = parts.dayOfWeek - 1;
    value.tm_yday = parts.dayOfYear - 1;
    value.tm_isdst = -1;
    return value;
}

// The long date of the locale as a strftime literal; the C library's
// English form in the C locale.
std::string longDateForm(const DateParts& parts, const QLocale& locale) {
    if (locale.language() == QLocale::C)
        return kLongDate;
    const QString text = locale.toString(QDate(parts.year, parts.month, parts.day), QLocale::LongFormat);
    return text.toLocal8Bit().replace('%', "%%").toStdString();
}

std::string translate(const std::string& format, const std::string& longDate) {
    std::string result;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            result += format[i];
            continue;
        }
        if (format[i + 1] == '#' && i + 2 < format.size()) {
            result += alternateForm(format[i + 2], longDate);
            i += 2;
        } else {
            result += format[i];
            result += format[++i];
        }
    }
    return result;
}

} // namespace

std::string TranslatePattern(const std::string& format) {
    return translate(format, kLongDate);
}

QString FormatDateParts(const DateParts& parts, const QString& format) {
    // The locale strftime names days and months in, so that the long date
    // and the names agree.
    const char* timeLocale = std::setlocale(LC_TIME, nullptr);
    const QString name = timeLocale ? QString::fromLatin1(timeLocale) : QString();
    const bool plain = name.isEmpty() || name == "C" || name == "POSIX" || name.startsWith("C.");
    return FormatDateParts(parts, format, plain ? QLocale::c() : QLocale(name));
}

QString FormatDateParts(const DateParts& parts, const QString& format, const QLocale& locale) {
    // A trailing blank keeps the result from being empty, so that a result of
    // 0 from strftime always means the buffer was too small.
    const std::string pattern =
        translate(format.toLocal8Bit().toStdString(), longDateForm(parts, locale)) + " ";
    const std::tm value = toTm(parts);
    std::vector<char> buffer(256 + pattern.size() * 4);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const size_t length = std::strftime(buffer.data(), buffer.size(), pattern.c_str(), &value);
        if (length > 0)
            return QString::fromLocal8Bit(buffer.data(), qsizetype(length - 1));
        buffer.resize(buffer.size() * 4);
    }
    return QString();
}

} // namespace platform::datetime

#include "platform/datetime/DateTimeFormat.h"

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

// The replacement for "%#<form>".
std::string alternateForm(char form) {
    if (form == 'c')
        return std::string(kLongDate) + " " + kTime;
    if (form == 'x')
        return kLongDate;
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

} // namespace

std::string TranslatePattern(const std::string& format) {
    std::string result;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            result += format[i];
            continue;
        }
        if (format[i + 1] == '#' && i + 2 < format.size()) {
            result += alternateForm(format[i + 2]);
            i += 2;
        } else {
            result += format[i];
            result += format[++i];
        }
    }
    return result;
}

QString FormatDateParts(const DateParts& parts, const QString& format) {
    // A trailing blank keeps the result from being empty, so that a result of
    // 0 from strftime always means the buffer was too small.
    const std::string pattern = TranslatePattern(format.toLocal8Bit().toStdString()) + " ";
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

#include "platform/format/Format.h"

#include <QDebug>
#include <fmt/printf.h>
#include <optional>
#include <string>

namespace platform::format {

namespace {

// One conversion of a format text, as parsed.
struct Conversion {
    std::string flags;
    int width = -1;
    int precision = -1;
    int bits = 32; // the width of an integer argument, as on Windows ("%ld" is 32 bits)
    char type = 0;
};

bool isDigit(QChar c) {
    return c >= '0' && c <= '9';
}

int readNumber(const QString& text, qsizetype& i) {
    int value = 0;
    while (i < text.size() && isDigit(text[i])) {
        value = qMin(value * 10 + (text[i].unicode() - '0'), 100000);
        ++i;
    }
    return value;
}

// Reads the length modifiers of the C and Windows libraries (h, hh, l, ll, L,
// j, z, t, w, I, I32, I64) into the integer width they stand for.
int readLength(const QString& text, qsizetype& i) {
    QString modifier;
    while (i < text.size()) {
        if (text[i] == 'I' && (text.mid(i + 1, 2) == "64" || text.mid(i + 1, 2) == "32")) {
            modifier += text.mid(i, 3);
            i += 3;
        } else if (QStringLiteral("hlLjztwI").contains(text[i])) {
            modifier += text[i++];
        } else {
            break;
        }
    }
    if (modifier == "hh")
        return 8;
    if (modifier == "h")
        return 16;
    if (modifier == "ll" || modifier == "I64" || modifier == "j")
        return 64;
    return 32;
}

// Parses the conversion that begins after the '%' at `i`; empty when the
// text there is not one the formatter accepts.
std::optional<Conversion> parseConversion(const QString& text, qsizetype& i) {
    Conversion conversion;
    while (i < text.size() && QStringLiteral("-+ #0").contains(text[i]))
        conversion.flags += char(text[i++].unicode());
    if (i < text.size() && isDigit(text[i]))
        conversion.width = readNumber(text, i);
    if (i < text.size() && text[i] == '.') {
        ++i;
        conversion.precision = readNumber(text, i);
    }
    conversion.bits = readLength(text, i);
    if (i >= text.size())
        return std::nullopt;
    const QChar type = text[i++];
    if (!QStringLiteral("diuxXocfFeEgGaAsS").contains(type))
        return std::nullopt; // '*', '$', 'n', 'p' and unknown forms
    conversion.type = char(type.unicode());
    return conversion;
}

bool accepts(const Conversion& conversion, const FormatArg& arg) {
    switch (conversion.type) {
    case 's':
    case 'S':
        return arg.kind() == FormatArg::Kind::Text;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        return arg.kind() == FormatArg::Kind::Floating;
    default:
        return arg.isInteger();
    }
}

QString pad(QString text, const Conversion& conversion) {
    if (conversion.width > text.size()) {
        const QString fill(conversion.width - text.size(), ' ');
        text = conversion.flags.find('-') != std::string::npos ? text + fill : fill + text;
    }
    return text;
}

// An integer conversion of precision 0 writes no digits for 0, as the C
// library does: only a sign or the octal prefix the flags ask for, padded.
QString zeroWithoutDigits(const Conversion& conversion) {
    const auto has = [&conversion](char flag) { return conversion.flags.find(flag) != std::string::npos; };
    const bool isSigned = conversion.type == 'd' || conversion.type == 'i';
    QString text;
    if (isSigned && has('+'))
        text = QStringLiteral("+");
    else if (isSigned && has(' '))
        text = QStringLiteral(" ");
    else if (conversion.type == 'o' && has('#'))
        text = QStringLiteral("0");
    return pad(text, conversion);
}

std::string numericForm(const Conversion& conversion) {
    std::string form = "%" + conversion.flags;
    if (conversion.width >= 0)
        form += std::to_string(conversion.width);
    if (conversion.precision >= 0)
        form += "." + std::to_string(conversion.precision);
    return form + conversion.type;
}

QString apply(const Conversion& conversion, const FormatArg& arg) {
    if (conversion.type == 's' || conversion.type == 'S') {
        const QString& text = arg.asText();
        return pad(conversion.precision >= 0 ? text.left(conversion.precision) : text, conversion);
    }
    if (conversion.type == 'c')
        return pad(QString(QChar(char16_t(arg.asUnsigned() & 0xFFFF))), conversion);
    const std::string form = numericForm(conversion);
    if (arg.kind() == FormatArg::Kind::Floating)
        return QString::fromStdString(fmt::sprintf(form, arg.asFloating()));
    // The argument is cut to the width the conversion reads, as the C library
    // reads it from the argument list: "%d" of 4294967295u is -1.
    const int unused = 64 - conversion.bits;
    const std::uint64_t bits = (arg.asUnsigned() << unused) >> unused;
    if (conversion.precision == 0 && bits == 0)
        return zeroWithoutDigits(conversion);
    if (conversion.type == 'd' || conversion.type == 'i') {
        const std::int64_t value = std::int64_t(arg.asUnsigned() << unused) >> unused;
        return QString::fromStdString(fmt::sprintf(form, value));
    }
    return QString::fromStdString(fmt::sprintf(form, bits));
}

QString marked(const QString& pattern, const char* reason) {
    qWarning().noquote() << "format text refused (" << reason << "):" << pattern;
    return QString::fromLatin1(kFormatErrorMark) + pattern;
}

} // namespace

QString FormatArgs(const QString& pattern, std::span<const FormatArg> args) {
    QString result;
    size_t next = 0;
    try {
        for (qsizetype i = 0; i < pattern.size();) {
            if (pattern[i] != '%') {
                result += pattern[i++];
                continue;
            }
            ++i;
            if (i < pattern.size() && pattern[i] == '%') {
                result += '%';
                ++i;
                continue;
            }
            const std::optional<Conversion> conversion = parseConversion(pattern, i);
            if (!conversion)
                return marked(pattern, "unknown conversion");
            if (next >= args.size())
                return marked(pattern, "too few arguments");
            if (!accepts(*conversion, args[next]))
                return marked(pattern, "argument of the wrong kind");
            result += apply(*conversion, args[next++]);
        }
    } catch (const std::exception&) {
        return marked(pattern, "formatting failed");
    }
    if (next != args.size())
        return marked(pattern, "too many arguments");
    return result;
}

bool IsFormatError(const QString& formatted) {
    return formatted.startsWith(QLatin1String(kFormatErrorMark));
}

} // namespace platform::format

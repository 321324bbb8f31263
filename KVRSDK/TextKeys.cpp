#include "KVRSDK/TextKeys.h"

#include "platform/format/Format.h"

namespace {

int hexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return 0;
}

// The next token between ':' characters from `position` on, leading ':'
// skipped; empty when none is left.
QString nextToken(const QString& text, qsizetype& position) {
    while (position < text.size() && text[position] == QLatin1Char(':'))
        ++position;
    const qsizetype start = position;
    while (position < text.size() && text[position] != QLatin1Char(':'))
        ++position;
    return text.mid(start, position - start);
}

// Leading decimal value of a text, like the C library's wide atoi: optional
// sign, then digits; 0 when there are none. A magnitude beyond 32 bits stays
// at the largest 32-bit value, so that a huge number still sorts last.
long long leadingDecimal(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    long long value = 0;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i)
        value = std::min<long long>(value * 10 + (text[i].unicode() - u'0'), 0xFFFFFFFFLL);
    return negative ? -value : value;
}

} // namespace

int ParseHexNumber(const QString& text) {
    QString digits = text;
    digits.remove(QStringLiteral("0x"));
    digits = digits.trimmed();
    quint32 value = 0;
    const qsizetype count = std::min<qsizetype>(digits.size(), 8);
    for (qsizetype i = 0; i < count; ++i)
        value |= static_cast<quint32>(hexDigitValue(digits[digits.size() - 1 - i])) << (4 * i);
    return static_cast<int>(value);
}

void MakeNumberSortKey(const QString& text, QString& key, QString& numberText) {
    key.clear();
    numberText.clear();
    qsizetype position = 0;
    const QString label = nextToken(text, position).trimmed();
    if (label.isEmpty())
        return;
    const QString number = nextToken(text, position).trimmed();
    const auto value = static_cast<quint32>(leadingDecimal(number));
    if (!number.isEmpty())
        numberText = number;
    key = platform::format::Sprintf(QStringLiteral("%.8u%s%s"), value, label, number);
}

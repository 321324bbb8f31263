// One argument of the type-checked formatter: an integer, a floating-point
// number or a text, remembered with its kind so that the formatter can check
// it against the conversion that the format text asks for.
#pragma once

#include <QChar>
#include <QString>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::format {

class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Floating, Text };

    template <std::signed_integral T> FormatArg(T value) : m_kind(Kind::Signed), m_signed(value) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) FormatArg(T value) : m_kind(Kind::Unsigned), m_unsigned(value) {}
    FormatArg(bool value) : m_kind(Kind::Signed), m_signed(value ? 1 : 0) {}
    FormatArg(char value) : m_kind(Kind::Signed), m_signed(static_cast<unsigned char>(value)) {}
    FormatArg(QChar value) : m_kind(Kind::Unsigned), m_unsigned(value.unicode()) {}
    template <std::floating_point T> FormatArg(T value) : m_kind(Kind::Floating), m_floating(double(value)) {}
    FormatArg(const QString& value) : m_kind(Kind::Text), m_text(value) {}
    // Narrow texts are UTF-8.
    FormatArg(const char* value) : m_kind(Kind::Text), m_text(QString::fromUtf8(value ? value : "(null)")) {}
    FormatArg(const std::string& value) : m_kind(Kind::Text), m_text(QString::fromStdString(value)) {}
    FormatArg(std::string_view value)
        : m_kind(Kind::Text), m_text(QString::fromUtf8(value.data(), qsizetype(value.size()))) {}
    FormatArg(const wchar_t* value)
        : m_kind(Kind::Text), m_text(QString::fromWCharArray(value ? value : L"(null)")) {}
    // A pointer is no argument of any conversion the formatter accepts.
    FormatArg(const void*) = delete;

    Kind kind() const { return m_kind; }
    bool isInteger() const { return m_kind == Kind::Signed || m_kind == Kind::Unsigned; }
    std::int64_t asSigned() const { return m_kind == Kind::Signed ? m_signed : std::int64_t(m_unsigned); }
    std::uint64_t asUnsigned() const {
        return m_kind == Kind::Unsigned ? m_unsigned : std::uint64_t(m_signed);
    }
    double asFloating() const { return m_floating; }
    const QString& asText() const { return m_text; }

private:
    Kind m_kind;
    std::int64_t m_signed = 0;
    std::uint64_t m_unsigned = 0;
    double m_floating = 0.0;
    QString m_text;
};

} // namespace platform::format

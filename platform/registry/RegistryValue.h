// A registry value as Windows stores it: a type and the exact bytes, so that
// readers above can apply the Windows read rules (strings stored without a
// terminator, sizes in bytes, a wrong type read as absent).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace platform::registry {

// The Windows type numbers, which the key files store.
enum class ValueType : std::uint32_t {
    None = 0,         // REG_NONE
    String = 1,       // REG_SZ
    ExpandString = 2, // REG_EXPAND_SZ
    Binary = 3,       // REG_BINARY
    Dword = 4,        // REG_DWORD, little-endian
};

struct RegistryValue {
    ValueType type = ValueType::None;
    QByteArray data;

    // UTF-16LE characters without a terminating zero (2 bytes a character).
    static RegistryValue fromString(const QString& text, ValueType type = ValueType::String);
    static RegistryValue fromDword(std::uint32_t value);
    static RegistryValue fromBinary(const QByteArray& bytes);

    // The UTF-16LE text of the data up to its first zero (an odd last byte is
    // dropped), whatever the type.
    QString text() const;
    // The little-endian number of a 4-byte value, else 0.
    std::uint32_t dword() const;

    bool operator==(const RegistryValue&) const = default;
};

} // namespace platform::registry

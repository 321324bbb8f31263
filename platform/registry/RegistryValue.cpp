/*
 * Converts text and numbers to the little-endian bytes of a registry value and back, independent
 * of the machine's byte order.
 */
#include "platform/registry/RegistryValue.h"

#include <QtEndian>

namespace platform::registry {

// The size counts UTF-16 units: "A" becomes the two bytes 41 00, and a character outside the basic
// plane takes four.
RegistryValue RegistryValue::fromString(const QString& text, ValueType type) {
    QByteArray bytes(text.size() * 2, '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text[i].unicode(), bytes.data() + 2 * i);
    return {type, bytes};
}

RegistryValue RegistryValue::fromDword(std::uint32_t value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(value, bytes.data());
    return {ValueType::Dword, bytes};
}

RegistryValue RegistryValue::fromBinary(const QByteArray& bytes) {
    return {ValueType::Binary, bytes};
}

QString RegistryValue::text() const {
    QString result;
    // Requires both bytes of a unit: with 5 bytes, units are read at 0 and 2 and the loop ends at
    // 4.
    for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
        const char16_t unit = qFromLittleEndian<quint16>(data.constData() + i);
        if (unit == 0)
            break;
        result += QChar(unit);
    }
    return result;
}

std::uint32_t RegistryValue::dword() const {
    // The size check keeps the read inside the data; the stored type is not consulted.
    return data.size() == 4 ? qFromLittleEndian<quint32>(data.constData()) : 0;
}

} // namespace platform::registry

/*
 * Reads and writes typed registry values, each call building its path from the maker's key and the
 * given section. Reads check the type as well as the presence of a value and fall back to an empty
 * result or 0, so a caller cannot tell a missing number from a stored 0.
 */
#include "KVRSDK/KVRRegistry.h"

#include "platform/registry/RegistryKey.h"

using platform::registry::QueryResult;
using platform::registry::RegistryKey;
using platform::registry::RegistryValue;
using platform::registry::ValueType;

namespace {

// The read buffer of 260 characters holds 259 characters and the terminator.
constexpr std::uint32_t kStringBufferBytes = 259 * 2;

RegistryKey SectionKey(const QString& section) {
    return RegistryKey(QLatin1String(kMakerRegistryKey) + section);
}

} // namespace

QString RegReadString(const QString& name, const QString& section) {
    if (name.isEmpty())
        return QString();
    // The limit is 518 bytes; a longer string fails the status test below and reads as empty.
    const QueryResult result = SectionKey(section).query(name, kStringBufferBytes);
    if (result.status != QueryResult::Ok || result.type != ValueType::String || result.size == 0)
        return QString();
    RegistryValue value;
    value.type = result.type;
    value.data = result.data.left(result.size);
    return value.text();
}

void RegWriteString(const QString& name, const QString& value, const QString& section) {
    RegistryKey key = SectionKey(section);
    key.setValue(name, RegistryValue::fromString(value));
}

DWORD RegReadDword(const QString& name, const QString& section) {
    if (name.isEmpty())
        return 0;
    // Leaves room for one DWORD; the type and size tests below keep other values from being taken
    // as numbers.
    const QueryResult result = SectionKey(section).query(name, 4);
    if (result.status != QueryResult::Ok || result.type != ValueType::Dword || result.size != 4)
        return 0;
    RegistryValue value;
    value.type = result.type;
    value.data = result.data;
    return value.dword();
}

void RegWriteDword(const QString& name, DWORD value, const QString& section) {
    RegistryKey key = SectionKey(section);
    key.setValue(name, RegistryValue::fromDword(value));
}

QByteArray RegReadBinary(const QString& name, const QString& section) {
    if (name.isEmpty())
        return QByteArray();
    // Fetches the whole value, without the size limit that strings have.
    const std::optional<RegistryValue> value = SectionKey(section).value(name);
    if (!value || value->type != ValueType::Binary)
        return QByteArray();
    return value->data;
}

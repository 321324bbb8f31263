/*
 * Reads the trainer's settings from one registry key and writes the window's size and mode back to
 * it. Numbers pass through ReadRawDword, which tells a usable value from none; ReadDword then
 * fills in a default. Without the key, the defaults of the settings struct stand.
 */
#include "vuruva/VuruvaSettings.h"

#include "platform/registry/RegistryKey.h"

#include <cstring>
#include <optional>

namespace vuruva {

namespace {

using platform::registry::QueryResult;
using platform::registry::RegistryKey;
using platform::registry::RegistryValue;

constexpr std::uint32_t kDwordBytes = 4;
constexpr qsizetype kMaxStatusCharacters = 259;

std::optional<std::uint32_t> ReadRawDword(const RegistryKey& key, const QString& name) {
    const QueryResult result = key.query(name, kDwordBytes);
    // The size must be checked before the copy, which takes four bytes whatever the array holds. A
    // shorter or longer value counts as missing.
    if (result.status != QueryResult::Ok || result.data.size() != qsizetype(kDwordBytes))
        return std::nullopt;
    std::uint32_t value = 0;
    std::memcpy(&value, result.data.constData(), kDwordBytes);
    return value;
}

std::uint32_t ReadDword(const RegistryKey& key, const QString& name, std::uint32_t missing) {
    return ReadRawDword(key, name).value_or(missing);
}

QString ReadStatusString(const RegistryKey& key) {
    const std::optional<RegistryValue> value = key.value(QStringLiteral("StatusString"));
    if (!value)
        return QString();
    const QString text = value->text();
    // Text that is too long is dropped whole, not cut: 259 characters are kept, 260 give an empty
    // string.
    return text.size() <= kMaxStatusCharacters ? text : QString();
}

} // namespace

QString VuruvaSettingsKeyPath() {
    return QStringLiteral("Software\\Velmora\\Rididi3R");
}

VuruvaSettings ReadVuruvaSettings() {
    VuruvaSettings settings;
    const RegistryKey key(VuruvaSettingsKeyPath());
    if (!key.exists())
        return settings;
    settings.width = ReadDword(key, QStringLiteral("Width"), 1024);
    settings.height = ReadDword(key, QStringLiteral("Height"), 768);
    settings.windowed = ReadDword(key, QStringLiteral("Windowed"), 0) != 0;
    settings.statusStringVisible = ReadDword(key, QStringLiteral("StatusStringVisible"), 0) != 0;
    // The stored number is unsigned; the cast brings negative positions back, so 4294967286
    // becomes -10.
    settings.statusStringX = std::int32_t(ReadDword(key, QStringLiteral("StatusStringXPos"), 0));
    settings.statusStringY = std::int32_t(ReadDword(key, QStringLiteral("StatusStringYPos"), 0));
    settings.statusString = ReadStatusString(key);
    // Read without a default, because a missing value and a stored 0 differ: `present` decides
    // whether PictureSwapFade counts cycles or adds up time.
    const std::optional<std::uint32_t> swapTime = ReadRawDword(key, QStringLiteral("SwapTime"));
    settings.swapTime.present = swapTime.has_value();
    settings.swapTime.value = swapTime.value_or(0);
    return settings;
}

// The writes run in order and stop at the first failure, so false can mean that the width is
// already stored and the rest is not. The other settings are not written.
bool SaveVuruvaSettings(std::uint32_t width, std::uint32_t height, bool windowed) {
    RegistryKey key(VuruvaSettingsKeyPath());
    return key.setValue(QStringLiteral("Width"), RegistryValue::fromDword(width)) &&
           key.setValue(QStringLiteral("Height"), RegistryValue::fromDword(height)) &&
           key.setValue(QStringLiteral("Windowed"), RegistryValue::fromDword(windowed ? 1 : 0));
}

} // namespace vuruva

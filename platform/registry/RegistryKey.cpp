/*
 * Maps a backslash-separated key path to a file and reads or edits the values in it. The
 * constructor checks the path once and keeps its parts; an empty list marks an invalid key, which
 * the other methods test before touching the disk. Nothing else is cached: each access resolves
 * the file name again and reads the file anew. Reads go through ReadKeyFile, while changes are
 * passed as functions to UpdateKeyFile, which applies them under its lock.
 */
#include "platform/registry/RegistryKey.h"

#include "platform/registry/KeyFile.h"
#include "platform/shell/FileNames.h"
#include "platform/shell/KnownFolders.h"

#include <QDir>
#include <QFileInfo>

namespace platform::registry {

namespace {

const QString kSuffix = QStringLiteral(".reg");

// Parts become folder and file names, so "..", '/' and a zero character must not get through, or a
// key could resolve outside the root folder.
bool isValidPart(const QString& part) {
    return !part.isEmpty() && part != "." && part != ".." && !part.contains('/') && !part.contains(QChar(0));
}

// The entry of `folder` whose name equals `name` without regard to case, or
// `name` itself when there is none.
QString matchingEntry(const QString& folder, const QString& name) {
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (shell::EqualNoCase(entry, name))
            return entry;
    return name;
}

// The result points into the caller's list and is valid only while that list lives unchanged.
const StoredValue* find(const QList<StoredValue>& values, const QString& name) {
    for (const StoredValue& stored : values)
        if (shell::EqualNoCase(stored.name, name))
            return &stored;
    return nullptr;
}

} // namespace

// "Software\A\B" gives the parts A and B, while "Software" alone stays a key of that name. m_parts
// is set only after every part has passed, so one bad part, such as the empty one after a trailing
// '\', invalidates the whole key.
RegistryKey::RegistryKey(const QString& keyPath) {
    QStringList parts = keyPath.split('\\');
    if (parts.size() > 1 && shell::EqualNoCase(parts.first(), "Software"))
        parts.removeFirst();
    for (const QString& part : parts)
        if (!isValidPart(part))
            return;
    m_parts = parts;
}

QString RegistryKey::RootFolder() {
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.startsWith('/'))
        return config;
    return shell::HomePath() + "/.config";
}

QString RegistryKey::filePath() const {
    if (m_parts.isEmpty())
        return QString();
    QString folder = RootFolder();
    // Each part is looked up in the folder resolved so far. With "Tools" on disk, "TOOLS\App"
    // continues in "Tools"; a folder that does not exist yet lists nothing, and the given spelling
    // is kept.
    for (qsizetype i = 0; i + 1 < m_parts.size(); ++i)
        folder += '/' + matchingEntry(folder, m_parts[i]);
    return folder + '/' + matchingEntry(folder, m_parts.last() + kSuffix);
}

bool RegistryKey::exists() const {
    return isValidPath() && QFileInfo(filePath()).isFile();
}

std::optional<RegistryValue> RegistryKey::value(const QString& name) const {
    if (!isValidPath())
        return std::nullopt;
    const std::optional<QList<StoredValue>> values = ReadKeyFile(filePath());
    if (!values)
        return std::nullopt;
    const StoredValue* stored = find(*values, name);
    return stored ? std::optional(stored->value) : std::nullopt;
}

QueryResult RegistryKey::query(const QString& name, std::uint32_t bufferBytes) const {
    QueryResult result;
    const std::optional<RegistryValue> found = value(name);
    if (!found)
        return result;
    result.type = found->type;
    result.size = std::uint32_t(found->data.size());
    // A 6-byte value read with a 4-byte buffer gives MoreData with size 6 and no bytes; a buffer
    // of exactly 6 gives Ok.
    result.status = result.size > bufferBytes ? QueryResult::MoreData : QueryResult::Ok;
    if (result.status == QueryResult::Ok)
        result.data = found->data;
    return result;
}

QStringList RegistryKey::valueNames() const {
    QStringList names;
    if (const std::optional<QList<StoredValue>> values =
            isValidPath() ? ReadKeyFile(filePath()) : std::nullopt)
        for (const StoredValue& stored : *values)
            names.append(stored.name);
    return names;
}

bool RegistryKey::setValue(const QString& name, const RegistryValue& value) {
    if (!isValidPath())
        return false;
    return UpdateKeyFile(filePath(), [&](QList<StoredValue>& values) {
        for (StoredValue& stored : values) {
            if (shell::EqualNoCase(stored.name, name)) {
                // Only the value is replaced; the name keeps the spelling it was first stored
                // with.
                stored.value = value;
                return;
            }
        }
        values.append({name, value});
    });
}

bool RegistryKey::removeValue(const QString& name) {
    // UpdateKeyFile would create the folder and an empty key file, so removing from a missing key
    // stops here.
    if (!exists())
        return false;
    bool removed = false;
    const bool written = UpdateKeyFile(filePath(), [&](QList<StoredValue>& values) {
        removed = values.removeIf(
                      [&](const StoredValue& stored) { return shell::EqualNoCase(stored.name, name); }) > 0;
    });
    return written && removed;
}

} // namespace platform::registry

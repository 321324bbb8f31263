// A registry key: a named set of typed values, kept in one file of its own
// under the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config).
// The key "Software\Velmora Technologies\Quorvane" is the file
// "Velmora Technologies/Quorvane.reg" there (a leading "Software" is
// dropped). Key parts and value names are matched without regard to case.
// Files are written atomically with mode 0600 under an advisory lock, so two
// processes writing at once lose nothing.
#pragma once

#include "platform/registry/RegistryValue.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace platform::registry {

// The outcome of reading a value into a buffer of a given size.
struct QueryResult {
    enum Status { Ok, NotFound, MoreData };
    Status status = NotFound;
    ValueType type = ValueType::None;
    std::uint32_t size = 0; // the value's size in bytes (also for MoreData)
    QByteArray data;        // the bytes, for Ok only
};

class RegistryKey {
public:
    // A key path with '\' separators. A path with an empty part, "." or
    // "..", or a '/' in a part names no key: it never exists and writes fail.
    explicit RegistryKey(const QString& keyPath);

    // The folder all keys live in.
    static QString RootFolder();

    bool isValidPath() const { return !m_parts.isEmpty(); }
    // Whether the key's file exists.
    bool exists() const;
    // The file the key is kept in (resolved without regard to case); empty
    // for an invalid path.
    QString filePath() const;

    std::optional<RegistryValue> value(const QString& name) const;
    // Reads a value as into a buffer of `bufferBytes` bytes: MoreData when it
    // does not fit.
    QueryResult query(const QString& name, std::uint32_t bufferBytes) const;
    QStringList valueNames() const;

    // Creates the key when needed and stores the value, replacing a value of
    // the same name (in any case). False when the file cannot be written.
    bool setValue(const QString& name, const RegistryValue& value);
    bool removeValue(const QString& name);

private:
    QStringList m_parts;
};

} // namespace platform::registry

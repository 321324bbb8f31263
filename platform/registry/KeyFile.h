// The file format of one registry key and its locked, atomic update. The
// file is text: a first line "KVRREG 1", then one line per value of the
// form <type>:<name>:<data>, the name percent-encoded UTF-8 and the data in
// hexadecimal, so every byte and size is kept exactly.
#pragma once

#include "platform/registry/RegistryValue.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace platform::registry {

struct StoredValue {
    QString name;
    RegistryValue value;
};

QByteArray SerializeKeyFile(const QList<StoredValue>& values);
// Empty when the bytes are not a key file.
std::optional<QList<StoredValue>> ParseKeyFile(const QByteArray& bytes);

// The values of a key file; empty when it is missing or unreadable.
std::optional<QList<StoredValue>> ReadKeyFile(const QString& path);

// Reads the key file (a missing one is empty), lets `change` edit the values
// and writes them back to a temporary file (mode 0600) renamed into place,
// all under an exclusive lock of the key's folder. Creates the folder (mode
// 0700) when needed. False when the file cannot be read or written.
bool UpdateKeyFile(const QString& path, const std::function<void(QList<StoredValue>&)>& change);

} // namespace platform::registry

// The byte form of a database's tables, as the reader process hands them to
// the program: every user table with its columns and typed rows. Decoding
// checks every count against the bytes that are there.
#pragma once

#include "platform/db/AccessDatabase.h"

#include <QByteArray>
#include <optional>

namespace platform::db {

struct NamedTable {
    QString name;
    TableRows rows;
};

QByteArray EncodeTables(const std::vector<NamedTable>& tables);
// Nothing when the bytes are not a whole encoding.
std::optional<std::vector<NamedTable>> DecodeTables(const QByteArray& bytes);

} // namespace platform::db

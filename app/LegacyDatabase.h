// The old program's Access database as the legacy import reads it: whole
// tables of typed rows. The Access file behind it is read with platform/db;
// tests put a database of their own behind the same interface.
#pragma once

#include "platform/db/AccessDatabase.h"

#include <QString>
#include <memory>

class LegacyDatabase {
public:
    virtual ~LegacyDatabase() = default;
    virtual bool Open(const QString& path) = 0;
    virtual void Close() = 0;
    // Every row of the table, in stored order; false when it cannot be read.
    virtual bool ReadTable(const QString& name, platform::db::TableRows* rows) = 0;
};

// The database of a real Access file.
std::unique_ptr<LegacyDatabase> MakeAccessLegacyDatabase();

// Read-only access to the tables of an Access (.mdb) database file: the
// stand-in for the DAO classes. A table is read whole into rows of typed
// field values; queries (filters, ordering) are left to the caller.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace platform::db {

// The type of one stored value, as the database declares its column.
enum class FieldType {
    Null,      // no value stored
    Boolean,   // integer 0 or 1
    Byte,      // integer
    Integer16, // integer
    Integer32, // integer (Access "Long Integer")
    Currency,  // real, in currency units
    Single,    // real
    Double,    // real
    Date,      // real: days since 30 December 1899, time as the fraction
    Text,      // text (also memo fields)
    Other,     // binary, OLE, replication id, numeric: text form only
};

struct FieldValue {
    FieldType type = FieldType::Null;
    long long integer = 0;
    double real = 0.0;
    QString text; // the value as mdbtools writes it as text (empty for Null)
};

struct TableRows {
    QStringList columns;
    std::vector<std::vector<FieldValue>> rows;
    // The column of that name without regard to case, -1 when absent.
    int columnIndex(const QString& name) const;
    // The row's value of a column, a Null value when the column is absent.
    const FieldValue& value(std::size_t row, const QString& column) const;
};

class AccessDatabase {
public:
    AccessDatabase();
    ~AccessDatabase();
    AccessDatabase(const AccessDatabase&) = delete;
    AccessDatabase& operator=(const AccessDatabase&) = delete;

    // Opens the file read-only; closes a database opened before. False (with
    // lastError() set) when the file is missing or no Access database.
    bool open(const QString& path);
    void close();
    bool isOpen() const;

    // The names of the user tables (system tables left out).
    QStringList tableNames() const;
    // Reads every row of the table whose name matches without regard to case,
    // in stored order. False when there is no such table or it cannot be read.
    bool readTable(const QString& name, TableRows* out);
    QString lastError() const { return m_error; }

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    QString m_error;
};

} // namespace platform::db

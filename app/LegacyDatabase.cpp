#include "app/LegacyDatabase.h"

#include "platform/db/IsolatedAccessReader.h"

namespace {

// The tables are read whole when the database is opened, by the reader
// process: a damaged database from a package then fails the open instead of
// taking the program down or hanging it.
class AccessLegacyDatabase : public LegacyDatabase {
public:
    bool Open(const QString& path) override {
        platform::db::IsolatedAccessReader reader;
        return reader.read(path, &m_tables);
    }
    void Close() override { m_tables.clear(); }
    bool ReadTable(const QString& name, platform::db::TableRows* rows) override {
        for (const platform::db::NamedTable& table : m_tables)
            if (table.name.compare(name, Qt::CaseInsensitive) == 0) {
                *rows = table.rows;
                return true;
            }
        *rows = platform::db::TableRows();
        return false;
    }

private:
    std::vector<platform::db::NamedTable> m_tables;
};

} // namespace

std::unique_ptr<LegacyDatabase> MakeAccessLegacyDatabase() {
    return std::make_unique<AccessLegacyDatabase>();
}

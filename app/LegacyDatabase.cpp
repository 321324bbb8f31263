#include "app/LegacyDatabase.h"

namespace {

class AccessLegacyDatabase : public LegacyDatabase {
public:
    bool Open(const QString& path) override { return m_db.open(path); }
    void Close() override { m_db.close(); }
    bool ReadTable(const QString& name, platform::db::TableRows* rows) override {
        return m_db.readTable(name, rows);
    }

private:
    platform::db::AccessDatabase m_db;
};

} // namespace

std::unique_ptr<LegacyDatabase> MakeAccessLegacyDatabase() {
    return std::make_unique<AccessLegacyDatabase>();
}

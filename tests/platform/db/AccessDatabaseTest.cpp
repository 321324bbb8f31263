/*
 * Checks the reader of Access files against real databases from the shared fixtures and against
 * broken input. Each test opens its own AccessDatabase, then lists tables or reads one into a
 * TableRows, whose cells are looked up by row number and column name. Where the fixtures are
 * absent, the tests that need them are skipped and do not fail. Wrong files, names and rows must
 * come back as false or as Null cells.
 */
#include "platform/db/AccessDatabase.h"

#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

using platform::db::AccessDatabase;
using platform::db::FieldType;
using platform::db::TableRows;

namespace {

// An empty result means that the fixture is absent; the callers turn that into a skip.
QString fixture(const char* name) {
    const std::filesystem::path dir = kvrtest::sharedFixturesDir();
    if (dir.empty() || !std::filesystem::exists(dir / "mdb" / name))
        return {};
    return QString::fromStdString((dir / "mdb" / name).string());
}

// Has to be a macro, because GTEST_SKIP and ASSERT_TRUE return from the function they stand in,
// which must be the test itself. It declares path, so it fits only once in a scope.
#define OPEN_FIXTURE_OR_SKIP(db, name)                                                                       \
    const QString path = fixture(name);                                                                      \
    if (path.isEmpty())                                                                                      \
        GTEST_SKIP() << "shared fixture mdb/" << name << " is absent";                                       \
    ASSERT_TRUE(db.open(path)) << db.lastError().toStdString()

TEST(AccessDatabase, RefusesWhatIsNoDatabase) {
    kvrtest::TempDir dir;
    AccessDatabase db;
    EXPECT_FALSE(db.open(QString::fromStdString(dir.file("missing.mdb"))));
    EXPECT_FALSE(db.lastError().isEmpty());
    // This file exists and holds 8192 bytes, so it has to be refused for its content.
    EXPECT_FALSE(db.open(QString::fromStdString(dir.write("text.mdb", std::string(8192, 'x')))));
    EXPECT_FALSE(db.isOpen());
    TableRows rows;
    // Reading with no open database must fail cleanly, even after two failed opens on the same
    // object.
    EXPECT_FALSE(db.readTable("Groups", &rows));
}

TEST(AccessDatabase, ListsUserTablesOnly) {
    AccessDatabase db;
    OPEN_FIXTURE_OR_SKIP(db, "nwind.mdb");
    const QStringList names = db.tableNames();
    for (const char* table : {"Employees", "Orders", "Order Details", "Products", "Umsätze"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(table))) << table;
    // Access keeps its own system tables under names that begin with MSys; the list must leave
    // them out.
    for (const QString& name : names)
        EXPECT_FALSE(name.startsWith("MSys")) << name.toStdString();
}

// Checks one cell or more of each type together with the member that holds its value: integer for
// whole numbers and booleans, real for dates and currency, text for text. Rows are addressed by
// position, so the test also relies on the stored order.
TEST(AccessDatabase, ReadsTypedValuesInStoredOrder) {
    AccessDatabase db;
    OPEN_FIXTURE_OR_SKIP(db, "nwind.mdb");
    TableRows employees;
    ASSERT_TRUE(db.readTable("employees", &employees)); // names match without regard to case
    ASSERT_EQ(employees.rows.size(), 9u);
    EXPECT_EQ(employees.value(0, "EmployeeID").type, FieldType::Integer32);
    EXPECT_EQ(employees.value(0, "EmployeeID").integer, 1);
    EXPECT_EQ(employees.value(0, "LastName").type, FieldType::Text);
    EXPECT_EQ(employees.value(0, "lastname").text, "Davolio");
    EXPECT_EQ(employees.value(0, "BirthDate").type, FieldType::Date);
    EXPECT_DOUBLE_EQ(employees.value(0, "BirthDate").real, 17875.0); // 8 December 1948
    // An empty cell, an unknown column and a row past the end all read as Null, so callers need no
    // check of their own before value().
    EXPECT_EQ(employees.value(1, "ReportsTo").type, FieldType::Null);
    EXPECT_EQ(employees.value(0, "NoSuchColumn").type, FieldType::Null);
    EXPECT_EQ(employees.value(99, "LastName").type, FieldType::Null);

    TableRows products;
    ASSERT_TRUE(db.readTable("Products", &products));
    EXPECT_EQ(products.value(0, "Discontinued").type, FieldType::Boolean);
    EXPECT_EQ(products.value(0, "Discontinued").integer, 0);
    EXPECT_EQ(products.value(4, "Discontinued").integer, 1); // Chef Anton's Gumbo Mix
    EXPECT_EQ(products.value(0, "UnitPrice").type, FieldType::Currency);
    EXPECT_DOUBLE_EQ(products.value(0, "UnitPrice").real, 18.0);
    EXPECT_EQ(products.value(0, "UnitsInStock").type, FieldType::Integer16);
    EXPECT_EQ(products.value(0, "UnitsInStock").integer, 39);

    TableRows details;
    ASSERT_TRUE(db.readTable("Order Details", &details));
    EXPECT_EQ(details.rows.size(), 2155u);
    EXPECT_FALSE(db.readTable("NoSuchTable", &details));
    // details still held 2155 rows from the read before; a failed read must empty it, so that old
    // rows are not taken for the missing table's.
    EXPECT_TRUE(details.rows.empty());
}

TEST(AccessDatabase, ReadsDatesAcrossTheCalendar) {
    AccessDatabase db;
    OPEN_FIXTURE_OR_SKIP(db, "DateTestDatabase.mdb");
    TableRows rows;
    ASSERT_TRUE(db.readTable("DateTest", &rows));
    ASSERT_EQ(rows.rows.size(), 6u);
    EXPECT_DOUBLE_EQ(rows.value(0, "DateTimeCol").real, 44532.0); // 2 December 2021
    // Dates before 30 December 1899 have negative day counts, so a sign lost in reading would show
    // here.
    EXPECT_LT(rows.value(2, "DateTimeCol").real, 0.0);            // before 1900
    EXPECT_EQ(rows.value(1, "LongTextCol").text, "Year 9999");
}

// After close() the object must act like one that never opened a file: reads fail and the list of
// tables is empty.
TEST(AccessDatabase, CloseForgetsTheDatabase) {
    AccessDatabase db;
    OPEN_FIXTURE_OR_SKIP(db, "DateTestDatabase.mdb");
    db.close();
    EXPECT_FALSE(db.isOpen());
    TableRows rows;
    EXPECT_FALSE(db.readTable("DateTest", &rows));
    EXPECT_TRUE(db.tableNames().isEmpty());
}

// A database cut short, as a damaged package leaves it, fails or reads what
// is there; it never crashes.
TEST(AccessDatabase, SurvivesATruncatedFile) {
    const QString path = fixture("nwind.mdb");
    if (path.isEmpty())
        GTEST_SKIP() << "shared fixture mdb/nwind.mdb is absent";
    const std::string bytes = kvrtest::readFile(path.toStdString());
    kvrtest::TempDir dir;
    // The cuts run from 100 bytes to half the file, so the data ends at different depths of the
    // structure.
    for (std::size_t cut : {std::size_t(100), std::size_t(4096), std::size_t(40000), bytes.size() / 2}) {
        AccessDatabase db;
        // A refused open is a good outcome here; the tables are tried only where the cut file
        // still opens.
        if (!db.open(QString::fromStdString(dir.write("cut.mdb", bytes.substr(0, cut)))))
            continue;
        for (const QString& name : db.tableNames()) {
            TableRows rows;
            // The result is not checked, since failing and reading a part are both allowed; the
            // test passes if the process survives.
            db.readTable(name, &rows);
        }
    }
}

} // namespace

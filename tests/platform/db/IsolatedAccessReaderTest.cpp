/*
 * Checks reading a database through a separate program, so that a crash or a hang there cannot
 * take the caller down. Tables travel as bytes, written by EncodeTables and read back by
 * DecodeTables, and the codec is tested first on its own. The reader is then compared with a
 * direct AccessDatabase read, and small shell scripts take the program's place to show a crash and
 * a hang.
 */
#include "platform/db/IsolatedAccessReader.h"
#include "platform/db/AccessDatabase.h"

#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using platform::db::AccessDatabase;
using platform::db::DecodeTables;
using platform::db::EncodeTables;
using platform::db::FieldType;
using platform::db::IsolatedAccessReader;
using platform::db::NamedTable;

namespace {

// Takes the program from the stage directory named in the environment; without that variable the
// path is empty.
QString readerProgram() {
    const char* stage = std::getenv("KVR_STAGE_DIR");
    return stage ? QString::fromUtf8(stage) + QStringLiteral("/kvrdbread") : QString();
}

// Covers the shapes the codec has to keep: typed cells, a row of empty cells, and a table with
// neither columns nor rows.
std::vector<NamedTable> sampleTables() {
    NamedTable records{QStringLiteral("Records"), {}};
    records.rows.columns = {QStringLiteral("Code"), QStringLiteral("Path"), QStringLiteral("Date")};
    records.rows.rows.push_back({{FieldType::Integer32, 7, 0.0, QStringLiteral("7")},
                                 {FieldType::Text, 0, 0.0, QStringLiteral("C:\\old\\a.ecg")},
                                 {FieldType::Date, 0, 45000.5, QStringLiteral("01/01/23 12:00:00")}});
    records.rows.rows.push_back({{}, {}, {}});
    return {records, {QStringLiteral("Groups"), {}}};
}

TEST(TableSetCodec, KeepsTablesAndRefusesEveryCutEncoding) {
    const QByteArray bytes = EncodeTables(sampleTables());
    const auto decoded = DecodeTables(bytes);
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->size(), 2u);
    EXPECT_EQ((*decoded)[0].name, "Records");
    EXPECT_EQ((*decoded)[0].rows.value(0, "Path").text, "C:\\old\\a.ecg");
    EXPECT_DOUBLE_EQ((*decoded)[0].rows.value(0, "Date").real, 45000.5);
    EXPECT_EQ((*decoded)[0].rows.value(1, "Code").type, FieldType::Null);
    // Encoding the decoded tables again compares everything at once, including the members not
    // checked one by one above.
    EXPECT_EQ(EncodeTables(*decoded), bytes);
    // Tries every length from 0 to one byte short of the whole, so no cut may pass for a smaller
    // but complete set.
    for (qsizetype cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(DecodeTables(bytes.left(cut)).has_value()) << cut;
    // One byte too many is refused as well: the encoding must end exactly where the data ends.
    EXPECT_FALSE(DecodeTables(bytes + '\0').has_value());
}

TEST(IsolatedAccessReader, ReadsWhatTheLibraryReads) {
    const std::filesystem::path fixture = kvrtest::sharedFixturesDir() / "mdb" / "nwind.mdb";
    if (kvrtest::sharedFixturesDir().empty() || !std::filesystem::exists(fixture))
        GTEST_SKIP() << "shared fixture mdb/nwind.mdb is absent";
    const QString path = QString::fromStdString(fixture.string());
    IsolatedAccessReader reader(readerProgram());
    std::vector<NamedTable> tables;
    ASSERT_TRUE(reader.read(path, &tables)) << reader.lastError().toStdString();
    AccessDatabase db;
    ASSERT_TRUE(db.open(path));
    // Equal counts come first, because the loop below looks only at the tables the reader returned
    // and would not notice a missing one.
    ASSERT_EQ(int(tables.size()), db.tableNames().size());
    for (const NamedTable& table : tables) {
        platform::db::TableRows direct;
        ASSERT_TRUE(db.readTable(table.name, &direct));
        // Comparing the encodings covers the name, the columns and every cell without a comparison
        // operator for tables.
        EXPECT_EQ(EncodeTables({{table.name, direct}}), EncodeTables({table})) << table.name.toStdString();
    }
}

// A reader that dies of a signal, as the database library does on some
// damaged files found by fuzzing, only fails the read. (Those files are
// mutations of the shared fixture databases, which stay out of the
// repository, so a stand-in reader crashes here.)
TEST(IsolatedAccessReader, ReportsACrashingDatabaseAsDamaged) {
    kvrtest::TempDir dir;
    // $$ is the shell's own process number, so the very process that the reader started dies of
    // the signal.
    const std::string crashing = dir.write("crashing-reader", "#!/bin/sh\nkill -SEGV $$\n");
    // A script starts only with the execute permission, which writing the file does not ensure.
    std::filesystem::permissions(crashing, std::filesystem::perms::owner_all);
    IsolatedAccessReader reader(QString::fromStdString(crashing));
    std::vector<NamedTable> tables;
    EXPECT_FALSE(reader.read(QString::fromStdString(dir.write("data.mdb", "x")), &tables));
    EXPECT_TRUE(tables.empty());
    EXPECT_TRUE(reader.lastError().contains("damaged")) << reader.lastError().toStdString();
}

TEST(IsolatedAccessReader, StopsAReaderThatHangs) {
    kvrtest::TempDir dir;
    // With exec the shell becomes sleep instead of starting it as a child, so ending that one
    // process leaves nothing running behind.
    const std::string hanging = dir.write("hanging-reader", "#!/bin/sh\nexec sleep 30\n");
    std::filesystem::permissions(hanging, std::filesystem::perms::owner_all);
    // The limit of 200 is far below the script's 30 seconds, so the read has to give up long
    // before the script would end by itself.
    IsolatedAccessReader reader(QString::fromStdString(hanging), 200);
    std::vector<NamedTable> tables;
    EXPECT_FALSE(reader.read(QString::fromStdString(dir.write("data.mdb", "x")), &tables));
    EXPECT_TRUE(reader.lastError().contains("too long")) << reader.lastError().toStdString();
}

// Three ways to fail: the program is absent, the file is no database, or the file does not exist.
// Each must come back as false.
TEST(IsolatedAccessReader, FailsWithoutItsProgramOrADatabase) {
    kvrtest::TempDir dir;
    std::vector<NamedTable> tables;
    IsolatedAccessReader missing(QString::fromStdString(dir.file("no-such-reader")));
    EXPECT_FALSE(missing.read(QString::fromStdString(dir.write("data.mdb", "x")), &tables));
    IsolatedAccessReader reader(readerProgram());
    EXPECT_FALSE(reader.read(QString::fromStdString(dir.write("text.mdb", std::string(8192, 'x'))), &tables));
    EXPECT_FALSE(reader.read(QString::fromStdString(dir.file("missing.mdb")), &tables));
}

} // namespace

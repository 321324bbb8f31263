/*
 * Builds transfer packages byte by byte, opens them through the importer and checks the files it
 * unpacks and the rows it hands out. The fixture holds the tables and the bytes that data.mdb must
 * decode to. Package building codes those bytes, and the fake database compares them again when
 * the importer opens the unpacked file, so a successful open also proves the decoding. Reads
 * follow a successful OpenPackage, and Close ends them and removes the unpacked folder. Tests that
 * change the tables do so before the importer that should see the change opens its package.
 */
#include "app/KVRLegacyImport.h"

#include "app/Lzari.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace fs = std::filesystem;
using platform::db::FieldType;
using platform::db::FieldValue;
using platform::db::TableRows;

namespace {

// The number is also given as text, so only the type tells I(12) from T("12"). The Home column
// relies on this difference.
FieldValue I(long long v) {
    return {FieldType::Integer32, v, 0.0, QString::number(v)};
}
FieldValue T(const char* v) {
    return {FieldType::Text, 0, 0.0, QString::fromUtf8(v)};
}
FieldValue D(double v) {
    return {FieldType::Date, 0, v, QString()};
}
FieldValue B(bool v) {
    return {FieldType::Boolean, v ? 1 : 0, 0.0, v ? "1" : "0"};
}
FieldValue N() {
    return {};
}

// Cells in a row go by position, so each row added must follow the column order given here.
struct FakeTables {
    TableRows groups{{"Code", "Name", "Note"}, {}};
    TableRows patients{{"Code", "GroupID", "FName", "SName", "TName", "Pol", "DateB", "Photo", "Home"}, {}};
    TableRows records{{"Code", "Pacient", "Path", "Date", "Tag", "Note"}, {}};
    QByteArray expectedDatabase; // what data.mdb must hold once decoded
};

// Stands for the old Access database: opens only a data.mdb that decoded to
// the expected bytes, then serves the tables of the test.
class FakeDatabase : public LegacyDatabase {
public:
    explicit FakeDatabase(const FakeTables& tables) : m_tables(tables) {}
    bool Open(const QString& path) override {
        QFile file(path);
        // The whole file is compared, so one wrong, lacking or extra byte from decoding makes the
        // open fail.
        return file.open(QIODevice::ReadOnly) && file.readAll() == m_tables.expectedDatabase;
    }
    void Close() override {}
    bool ReadTable(const QString& name, TableRows* rows) override {
        *rows = name == "Groups"     ? m_tables.groups
                : name == "Pacients" ? m_tables.patients
                                     : m_tables.records;
        return !rows->columns.isEmpty(); // a table without columns stands for a missing one
    }

private:
    // Held by reference: a test can change the fixture's tables after making an importer, and the
    // tables must outlive the database.
    const FakeTables& m_tables;
};

// Lowest byte first, whatever the byte order of the host: 900000 is 0x000DBBA0 and gives A0 BB 0D
// 00.
std::string u32(std::uint32_t v) {
    std::string out;
    for (int i = 0; i < 4; i++)
        out += static_cast<char>(v >> (8 * i));
    return out;
}

struct Entry {
    std::string name;
    std::string content;        // stored coded when the name ends in mdb, pak or ecg
    std::string rawStored = {}; // used as stored bytes when set
};

// An empty rawStored counts as not set, so an entry cannot be given an empty raw block this way.
std::string stored(const Entry& e) {
    if (!e.rawStored.empty())
        return e.rawStored;
    const bool coded = e.name.ends_with("mdb") || e.name.ends_with("pak") || e.name.ends_with("ecg");
    return coded ? lzari::Encode(QByteArray::fromStdString(e.content)).toStdString() : e.content;
}

// Layout: a 28-byte format text, the coded database behind its 4-byte size, then per entry one
// byte of name length, the name, a 4-byte size and the stored bytes, and last ENDOFFILE. The sizes
// count stored bytes, not decoded ones. No entry count is written. The length byte limits names to
// 255 bytes.
std::string package(const std::string& database, const std::vector<Entry>& entries) {
    std::string bytes = "MAh transfer format (DRAVO2)";
    const std::string db = stored({"data.mdb", database});
    bytes += u32(db.size()) + db;
    for (const Entry& e : entries) {
        const std::string s = stored(e);
        bytes += static_cast<char>(e.name.size()) + e.name + u32(s.size()) + s;
    }
    return bytes + "ENDOFFILE";
}

class KVRLegacyImportTest : public testing::Test {
protected:
    KVRLegacyImportTest() {
        // Bytes that do not shrink, so every package passes the size check.
        std::mt19937 rng(42);
        m_tables.expectedDatabase.resize(1500);
        for (char& byte : m_tables.expectedDatabase)
            byte = static_cast<char>(rng() & 0xFF);
        // Rows are out of Code order here and in the tables below, so a reader that kept the
        // stored order would fail the tests.
        m_tables.groups.rows = {{I(2), T("Second"), T("")}, {I(1), T("First"), T("note")}};
        // The third patient has a text Code and is alone in group 2, which lets a test reach that
        // row without disturbing the counts for group 1.
        m_tables.patients.rows = {
            {I(9), I(1), T("Ann"), T("Lee"), T(""), B(false), D(17875.0), T("C:\\old\\face.jpg"), I(12)},
            {I(7), I(1), T("Bob"), T("Ray"), T("Jr"), B(true), N(), T("face.jpg"), T("12")},
            {T("x"), I(2), T("Bad"), T("Code"), T(""), B(true), N(), N(), N()},
        };
        m_tables.records.rows = {
            {I(5), I(7), T("C:\\old\\ecg\\rec.ecg"), D(45000.5), T("ECG"), T("after lunch")},
            {I(3), I(7), T("C:\\x\\../../escape.ecg"), D(45001.0), T("ECG"), T("")},
            {I(4), I(9), T("norecord"), D(45002.0), T("OTHER"), T("")},
        };
    }
    std::unique_ptr<CKVRLegacyImport> importer() {
        // The factory makes a new fake for each request, but all of them share the fixture's
        // tables. The lambda keeps a pointer to the fixture, so the importer must not outlive it.
        return std::make_unique<CKVRLegacyImport>(
            q(m_dir.file("tmp")), [this] { return std::make_unique<FakeDatabase>(m_tables); });
    }
    static QString q(const std::string& s) { return QString::fromStdString(s); }
    QString writePackage(const std::string& name, const std::string& bytes) {
        return q(m_dir.write(name, bytes));
    }
    std::string defaultPackage() {
        return package(m_tables.expectedDatabase.toStdString(),
                       {{"00000007\\rec.ecg", std::string(2000, 'e')}, {"00000009\\face.jpg", "jpeg"}});
    }

    kvrtest::TempDir m_dir;
    FakeTables m_tables;
};

TEST_F(KVRLegacyImportTest, OnePartWithTheDatabaseOnly) {
    auto imp = importer();
    std::vector<std::pair<WPARAM, LPARAM>> messages;
    // A value no count can have, so the later check shows that OpenPackage wrote the result.
    int records = -5;
    const QString folder = imp->OpenPackage(
        writePackage("only.z", package(m_tables.expectedDatabase.toStdString(), {})),
        [&](WPARAM w, LPARAM l) {
            messages.emplace_back(w, l);
            return LRESULT(1);
        },
        &records);
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(folder, q(m_dir.file("tmp/_kvr_tech/only.z")));
    // Without further entries exactly these two messages arrive, in this order.
    EXPECT_EQ(messages, (std::vector<std::pair<WPARAM, LPARAM>>{{2, 0}, {2, 1}}));
    EXPECT_EQ(records, 3);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), (QStringList{"data.mdb", "data.z"}));
}

TEST_F(KVRLegacyImportTest, RefusesWhatIsNoPackage) {
    const std::string good = defaultPackage();
    struct Case {
        const char* file;
        std::string bytes;
    };
    // Each case departs from a good package in one respect. upper.Z has good bytes and fails by
    // its name alone; the changed format text keeps its 28 bytes, so what follows stays in place.
    const std::vector<Case> cases = {
        {"upper.Z", good},
        {"short.z", package("tiny", {})},
        {"trailer.z", good.substr(0, good.size() - 1) + "X"},
        {"format.z", "MAh transfer format (DRAVO3)" + good.substr(28)},
    };
    for (const Case& c : cases) {
        auto imp = importer();
        int records = 0;
        EXPECT_TRUE(imp->OpenPackage(writePackage(c.file, c.bytes), {}, &records).isEmpty()) << c.file;
    }
    int records = 0;
    EXPECT_TRUE(importer()->OpenPackage(q(m_dir.file("missing.z")), {}, &records).isEmpty());
}

TEST_F(KVRLegacyImportTest, JoinsPartsUpToTheFirstGap) {
    const std::string bytes = defaultPackage();
    // The cuts fall at fixed offsets without regard to entry borders, so the parts only make sense
    // once joined.
    const std::size_t third = bytes.size() / 3;
    writePackage("gap.z", bytes.substr(0, 1100));
    writePackage("gap.z01", bytes.substr(1100, third));
    writePackage("gap.z03", bytes.substr(1100 + third));
    int records = 0;
    // Part .z02 is lacking, so .z03 is not read and the joined bytes stop short of the ENDOFFILE
    // trailer.
    EXPECT_TRUE(importer()->OpenPackage(q(m_dir.file("gap.z")), {}, &records).isEmpty());

    writePackage("two.z", bytes.substr(0, 1100));
    writePackage("two.z01", bytes.substr(1100));
    // If this part were joined, the bytes would no longer end in ENDOFFILE and the open would
    // fail.
    writePackage("two.z03", "never joined");
    EXPECT_FALSE(importer()->OpenPackage(q(m_dir.file("two.z")), {}, &records).isEmpty());
}

TEST_F(KVRLegacyImportTest, DecodesRecordsAndHandsOutRows) {
    auto imp = importer();
    int records = 0;
    const QString folder = imp->OpenPackage(writePackage("p.z", defaultPackage()), {}, &records);
    ASSERT_FALSE(folder.isEmpty());
    // The backslash in the entry name becomes a folder level, and the ecg entry is found decoded,
    // not as stored.
    EXPECT_EQ(kvrtest::readFile((folder + "/00000007/rec.ecg").toStdString()), std::string(2000, 'e'));
    EXPECT_FALSE(QFileInfo::exists(folder + "/00000007/rec.ecg$"));

    LegacyGroup group;
    // Row -1 asks for the number of rows; rows themselves count from 0 and return 1 when found.
    EXPECT_EQ(imp->ReadGroups(-1, &group), 2);
    ASSERT_EQ(imp->ReadGroups(0, &group), 1); // ordered by Code
    EXPECT_EQ(group.code, 1);
    EXPECT_EQ(group.note, "note");
    // One past the last row fails and also resets the output, so the values of the row read before
    // do not linger.
    EXPECT_EQ(imp->ReadGroups(2, &group), -1);
    EXPECT_EQ(group.code, 0);
    EXPECT_TRUE(group.name.isEmpty());

    LegacyPatient patient;
    // The second argument selects by GroupID, so rows are numbered within the group: Bob with code
    // 7 is row 0, Ann with code 9 is row 1.
    EXPECT_EQ(imp->ReadPatients(-1, 1, &patient), 2);
    ASSERT_EQ(imp->ReadPatients(0, 1, &patient), 1);
    EXPECT_EQ(patient.code, 7);
    EXPECT_EQ(patient.pol, 1);
    EXPECT_EQ(patient.home, 0);               // stored as text: left at its reset value
    EXPECT_TRUE(patient.photoPath.isEmpty()); // a bare file name names no photo
    // The empty birth date cell reads as the current date.
    EXPECT_EQ(patient.birthDate.GetYear(), COleDateTime::GetCurrentTime().GetYear());
    ASSERT_EQ(imp->ReadPatients(1, 1, &patient), 1);
    EXPECT_EQ(patient.fName + " " + patient.sName + " " + patient.tName, "Ann Lee ");
    // Only the last part of the stored path is used; the folder comes from the patient code padded
    // to eight digits, so 9 gives 00000009.
    EXPECT_EQ(patient.photoPath, folder + "/00000009/face.jpg");
    // Dates count days from 30 December 1899, which makes 17875 the 8th of December 1948.
    EXPECT_EQ(patient.birthDate.GetYear(), 1948);
    EXPECT_EQ(patient.home, 12);
    EXPECT_EQ(imp->ReadPatients(0, 2, &patient), -1); // Code is no integer

    LegacyRecord record;
    EXPECT_EQ(imp->ReadRecords(-1, 7, &record), 2);
    ASSERT_EQ(imp->ReadRecords(0, 7, &record), 1);
    EXPECT_EQ(record.code, 3);
    // After the last backslash "../../escape.ecg" remains, which still climbs out of the folder.
    // The row is returned all the same, with an empty path.
    EXPECT_TRUE(record.path.isEmpty()); // names a path outside the package
    ASSERT_EQ(imp->ReadRecords(1, 7, &record), 1);
    EXPECT_EQ(record.path, folder + "/00000007/rec.ecg");
    EXPECT_EQ(record.note, "after lunch");
    // The fraction is the time of day: 45000.5 is noon.
    EXPECT_EQ(record.date.GetHour(), 12);
    EXPECT_EQ(imp->ReadRecords(0, 9, &record), 1);
    EXPECT_TRUE(record.path.isEmpty()); // no backslash
    EXPECT_EQ(imp->ReadRecords(0, 1234, &record), -1);

    imp->Close();
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(QFileInfo(q(m_dir.file("tmp/_kvr_tech"))).isDir());
    EXPECT_EQ(imp->ReadGroups(-1, &group), -1);
}

TEST_F(KVRLegacyImportTest, EmptyRecordTableCountsZero) {
    // The columns stay, so the table exists and merely has no rows: that gives a count of 0 and no
    // failure.
    m_tables.records.rows.clear();
    int records = -1;
    EXPECT_FALSE(importer()->OpenPackage(writePackage("e.z", defaultPackage()), {}, &records).isEmpty());
    EXPECT_EQ(records, 0);
}

TEST_F(KVRLegacyImportTest, MissingTables) {
    const QString path = writePackage("t.z", defaultPackage());
    int records = 0;
    m_tables.groups = TableRows();
    auto imp = importer();
    ASSERT_FALSE(imp->OpenPackage(path, {}, &records).isEmpty()); // only the record table is required
    LegacyGroup group;
    // A missing table gives -1 even when the count is asked for, which sets it apart from an empty
    // one.
    EXPECT_EQ(imp->ReadGroups(-1, &group), -1);
    EXPECT_EQ(imp->ReadGroups(0, &group), -1);
    m_tables.records = TableRows();
    EXPECT_TRUE(importer()->OpenPackage(path, {}, &records).isEmpty());
}

TEST_F(KVRLegacyImportTest, StopsOnRequest) {
    const QString path = writePackage("stop.z", defaultPackage());
    int records = 0;
    for (int stopAt = 0; stopAt < 3; stopAt++) {
        int calls = 0;
        // Counts from 0 and refuses one call: with stopAt 1 the replies are 1, then -1. The
        // package must cause at least three calls, or the last round would succeed.
        auto reply = [&](WPARAM, LPARAM) { return LRESULT(calls++ == stopAt ? -1 : 1); };
        EXPECT_TRUE(importer()->OpenPackage(path, reply, &records).isEmpty()) << stopAt;
    }
    const std::atomic<bool> cancel{true};
    EXPECT_TRUE(importer()->OpenPackage(path, {}, &records, &cancel).isEmpty());
    EXPECT_FALSE(fs::exists(m_dir.file("tmp/_kvr_tech/stop.z"))); // each importer cleaned up
}

// Entries a hostile package may carry: each ends the extraction, the entries
// before it stay, and nothing is written outside the extraction folder.
TEST_F(KVRLegacyImportTest, HostileEntryNamesEndTheExtraction) {
    // The last name needs its length of 5 spelled out, since a plain literal would end at the zero
    // byte and become "ev".
    const std::vector<std::string> names = {
        "..\\evil", "../evil",          "00000001\\..\\..\\evil", "/tmp/evil",
        "C:\\evil", "00000001\\\\evil", "00000001\\.\\x",         std::string("ev\0il", 5)};
    for (const std::string& name : names) {
        const std::string bytes =
            package(m_tables.expectedDatabase.toStdString(),
                    {{"00000001\\before.txt", "kept"}, {name, "bad"}, {"after.txt", "x"}});
        auto imp = importer();
        int records = 0;
        const QString framed = imp->OpenPackage(writePackage("h.z", bytes), {}, &records);
        // The open still succeeds, because the database comes before the entries and was unpacked
        // whole.
        ASSERT_FALSE(framed.isEmpty()) << name;
        EXPECT_EQ(kvrtest::readFile((framed + "/00000001/before.txt").toStdString()), "kept");
        EXPECT_FALSE(QFileInfo::exists(framed + "/after.txt")) << name;
        // Unpacking happens in tmp/_kvr_tech/h.z, so "..\\evil" would land in _kvr_tech; the three
        // checks cover that folder and the two above it.
        EXPECT_FALSE(fs::exists(m_dir.file("evil")));
        EXPECT_FALSE(fs::exists(m_dir.file("tmp/evil")));
        EXPECT_FALSE(fs::exists(m_dir.file("tmp/_kvr_tech/evil")));
    }
}

TEST_F(KVRLegacyImportTest, UndecodableRecordLeavesNoFile) {
    // The raw block declares 900000 decoded bytes but has only seven bytes of data behind the
    // length, so decoding runs out. Unlike a refused name, this does not end the extraction: the
    // photo after it must still appear.
    const std::string bytes =
        package(m_tables.expectedDatabase.toStdString(), {{"00000007\\rec.ecg", "", u32(900000) + "garbage"},
                                                          {"00000009\\face.jpg", std::string(1200, 'j')}});
    auto imp = importer();
    int records = 0;
    const QString folder = imp->OpenPackage(writePackage("bad.z", bytes), {}, &records);
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder + "/00000007/rec.ecg"));
    EXPECT_FALSE(QFileInfo::exists(folder + "/00000007/rec.ecg$"));
    EXPECT_TRUE(QFileInfo::exists(folder + "/00000009/face.jpg"));
}

TEST_F(KVRLegacyImportTest, CutPackageKeepsWhatCameBefore) {
    std::string bytes = package(m_tables.expectedDatabase.toStdString(),
                                {{"00000009\\face.jpg", std::string(1500, 'j')}, {"late.txt", "late"}});
    // Declare a far larger size for the last entry than the package holds.
    const std::size_t late = bytes.find("late.txt") + 8;
    bytes.replace(late, 4, u32(0x7FFFFFF0));
    auto imp = importer();
    int records = 0;
    const QString folder = imp->OpenPackage(writePackage("cut.z", bytes), {}, &records);
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(fs::file_size((folder + "/00000009/face.jpg").toStdString()), 1500u);
    // Only "late" and the trailer, 13 bytes, follow the size field. The file must exist, since
    // file_size throws for a missing one, but it must not grow towards the declared size.
    EXPECT_LT(fs::file_size((folder + "/late.txt").toStdString()), 100u);
}

} // namespace

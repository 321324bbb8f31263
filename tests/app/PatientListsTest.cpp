/*
 * Checks the lists that the patient store builds from files on disk: patients, one patient's
 * examinations, and the shared history. In the fixture tests patient() returns an absolute folder,
 * record() puts a file beneath it, relative() turns that path into an index value, and
 * writeIndex() stores it under a numbered key for LoadHistory to read. The remaining tests pass
 * items or strings straight to the static helpers. Several expectations rely on insertion order or
 * on who owns an item, so the order of steps inside a test matters.
 */
#include "KVRSDK/KVRKeyFile.h"
#include "app/HistoryIndex.h"
#include "app/PatientStore.h"
#include "tests/app/PatientStoreFixture.h"

#include <QFile>

namespace {

class PatientListsTest : public PatientStoreFixture {
protected:
    QString patient(const QString& name, const QString& gender = "M") {
        return CPatientStore::CreatePatient(name, "01.01.1970", gender, "");
    }
    void setProfile(const QString& folder, const QString& key, const QString& value) {
        CKVRKeyFile file;
        file.WriteKey(key, value, folder + "/patient.profile", CKVRKeyFile::kScrambledMarker);
    }
    // The folder must be an absolute path below database(), because put() wants a relative one:
    // with a database of "/t/Database" (11 characters), mid(12) turns "/t/Database/00000001" into
    // "00000001".
    QString record(const QString& folder, const QString& stamp, int kind = 19) {
        return put(folder.mid(database().size() + 1) + "/" + recordName(stamp, kind));
    }
    // Reads keys 1 to 6 and puts "-" where a key is absent, so the result keeps six entries and
    // entry [2] is key 3.
    QStringList indexValues() {
        CKVRKeyFile index;
        index.Load(HistoryIndexPath(), 1, 0);
        QStringList values;
        for (int i = 1; i <= 6; i++) {
            QString value;
            values << (index.Get(QString::number(i), value) ? value : QString("-"));
        }
        return values;
    }
    // Loads the index before setting keys, so keys from an earlier call survive unless they are
    // named again. The helper returns void because ASSERT_TRUE needs that; a failure leaves this
    // helper, not the calling test.
    void writeIndex(const std::vector<std::pair<int, QString>>& keys) {
        CKVRKeyFile index;
        index.Load(HistoryIndexPath(), 1, 0);
        for (const auto& [key, value] : keys)
            index.Set(QString::number(key), value, CKVRKeyFile::kScrambledMarker);
        ASSERT_TRUE(index.Close(1, 0));
    }
    static QString relative(const QString& path) { return HistoryIndexValue(path); }

    CPatientStore m_store;
};

// The "tmp" folder and the loose file sit beside the patients but have no profile, so they must
// not add rows. Anna's count of 2 covers records of two different kinds.
TEST_F(PatientListsTest, ListsFoldersWithAProfile) {
    const QString anna = patient("Anna", "F");
    const QString boris = patient("Boris", "f");
    setProfile(boris, "Filial", "North");
    record(anna, "01022023100000");
    record(anna, "01022023110000", 1);
    QDir().mkpath(database() + "/tmp");
    put("loose.txt");

    FakeListRows rows;
    m_store.FillPatientList(&rows);
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.fits, 2);
    // Every row went to the top, so the rows stand in reverse listing order.
    const CLeftWndItem* b = rows.rows[0].item;
    const CLeftWndItem* a = rows.rows[1].item;
    EXPECT_EQ(rows.rows[1].text, "Anna");
    EXPECT_EQ(a->pszPath, anna);
    EXPECT_EQ(a->nCount, 2);
    EXPECT_EQ(a->nKind, CLeftWndItem::kPatient);
    // A profile without the Filial key gives an empty string that is not null; QString tells the
    // two apart, so both checks are needed.
    EXPECT_TRUE(a->pszExtra.isEmpty());
    EXPECT_FALSE(a->pszExtra.isNull());
    EXPECT_EQ(b->pszExtra, "North");
    EXPECT_EQ(b->nCount, 0);
    EXPECT_EQ(b->nNewMark, 0);
    // This call deletes the patient items as well as the rows, so a and b dangle afterwards and
    // must not be read again.
    EXPECT_TRUE(m_store.FreeListItems(&rows));
    EXPECT_TRUE(rows.rows.empty());
}

TEST_F(PatientListsTest, ExaminationsNewestFirstSkippingBadStamps) {
    const QString folder = patient("A");
    record(folder, "01022023100000", 1);
    record(folder, "01022023100000", 19); // same stamp, two kinds: kind order decides
    record(folder, "05022023100000", 11);
    record(folder, "31022023100000", 19); // 31 February
    record(folder, "99999999999999", 19);
    record(folder, "30121899000000", 19); // the zero date is a real one
    record(folder, "01022023100000", 5);  // a kind this edition does not list
    // The literal folder is the one patient() has just created, the first number in an empty
    // database. The extension is not that of a listed kind, so the file must not appear.
    put("00000001/01022023100000.$raw");

    CExaminationList list;
    m_store.LoadExaminations(&list, folder);
    std::vector<QString> names;
    for (const auto& item : list)
        names.push_back(item->path.mid(folder.size() + 1));
    EXPECT_EQ(names,
              (std::vector<QString>{recordName("05022023100000", 11), recordName("01022023100000", 19),
                                    recordName("01022023100000", 1), recordName("30121899000000", 19)}));
    EXPECT_EQ(list.front()->date, COleDateTime(2023, 2, 5, 10, 0, 0));
    EXPECT_TRUE(list.front()->text.isNull());

    // The list still holds four items here. An empty result shows that loading replaces the old
    // content even when the folder name is empty.
    m_store.LoadExaminations(&list, "");
    EXPECT_TRUE(list.empty());
}

TEST(PatientListsInsert, KeepsNewestFirstAndInsertionOrderOfEqualDates) {
    CExaminationList list;
    const struct {
        int day;
        const char* path;
    } items[] = {{2, "a"}, {5, "b"}, {2, "c"}, {9, "d"}, {1, "e"}};
    // The list grows as a, ba, bac, dbac, dbace: c has the same day as a and goes behind it, while
    // d goes to the front.
    for (const auto& i : items) {
        auto item = std::make_unique<CExaminationItem>();
        item->date = COleDateTime(2024, 1, i.day, 0, 0, 0);
        item->path = i.path;
        CPatientStore::InsertByDate(&list, std::move(item));
    }
    QString order;
    for (const auto& item : list)
        order += item->path;
    EXPECT_EQ(order, "dbace");

    CHistoryList history;
    // Offsets are fractions of a day, so these stand for 0, 0.4 and 2 seconds. The second one is
    // less than a second from the first and counts as the same date.
    for (const double offset : {0.0, 0.4 / 86400, 2.0 / 86400}) {
        auto item = std::make_unique<CLeftWndItem>();
        item->date = COleDateTime(COleDateTime(2024, 1, 1, 12, 0, 0) + offset);
        const BOOL inserted = CPatientStore::InsertByDateUnique(&history, &item);
        EXPECT_EQ(inserted == FALSE, offset > 0 && offset < 1.0 / 86400) << offset;
        // Ownership moves only on success: an inserted item leaves the caller's pointer null, and
        // a refused duplicate stays with the caller.
        EXPECT_EQ(item == nullptr, inserted != FALSE);
    }
    EXPECT_EQ(history.size(), 2u);
    EXPECT_GT(history.front()->date, history.back()->date);
}

TEST(PatientListsBadge, ScoresMapToThreeColours) {
    // The upper bounds belong to the lower band: 33 still gives 417 and 66 still gives 418. A
    // negative score gives 0, which means no badge.
    const struct {
        double score;
        UINT badge;
    } cases[] = {{-1, 0}, {0, 417}, {33, 417}, {33.5, 418}, {66, 418}, {66.01, 419}, {100, 419}};
    for (const auto& c : cases)
        EXPECT_EQ(CPatientStore::BadgeForScore(c.score), c.badge) << c.score;
}

TEST_F(PatientListsTest, HistoryReadsConsecutiveKeysWithinTheLimit) {
    const QString anna = patient("Anna");
    const QString bob = patient("Bob");
    const QString r1 = record(anna, stampHoursAgo(50));
    const QString r2 = record(bob, stampHoursAgo(30));
    const QString r4 = record(anna, stampHoursAgo(10));
    const QString old = record(anna, stampHoursAgo(24 * 40));
    // Key 2 carries an extra leading backslash, which must not keep the record from being found.
    // Key 3 is left out on purpose, as reading stops at the first absent key.
    writeIndex({{1, relative(r1)}, {2, "\\" + relative(r2)}, {4, relative(r4)}});

    CHistoryList history;
    m_store.LoadHistory(&history, 365);
    ASSERT_EQ(history.size(), 2u); // key 4 stands behind the gap
    EXPECT_EQ(history.front()->pszPath, r2);
    EXPECT_EQ(history.front()->nKind, CLeftWndItem::kHistoryRecord);
    EXPECT_TRUE(history.front()->pszName.endsWith(" Bob"));
    EXPECT_EQ(history.front()->pszName, history.front()->date.Format("%H:%M ") + "Bob");
    EXPECT_TRUE(history.front()->pszExtra.isNull());
    EXPECT_EQ(history.back()->pszPath, r1);

    // The left pane writes the list back, oldest first; key 4 stays as it was.
    ASSERT_TRUE(RewriteHistoryIndex(history));
    // The history holds r2 before r1, so writing it oldest first puts r1 back at key 1 and r2 at
    // key 2, now without the extra backslash.
    EXPECT_EQ(indexValues(), (QStringList{relative(r1), relative(r2), "-", relative(r4), "-", "-"}));
    // The next record fills the gap, and key 4 is read again.
    const QString r3 = record(bob, stampHoursAgo(1));
    ASSERT_TRUE(AddToHistoryIndex(r3));
    EXPECT_EQ(indexValues()[2], relative(r3));
    m_store.LoadHistory(&history, 365);
    EXPECT_EQ(history.size(), 4u);

    // Keys 1 to 4 stay in place, so key 5 follows without a gap and only the age limit in days
    // decides whether it is listed.
    writeIndex({{5, relative(old)}});
    m_store.LoadHistory(&history, 30);
    EXPECT_EQ(history.size(), 4u); // the 40-day-old record is past the limit
    m_store.LoadHistory(&history, 41);
    EXPECT_EQ(history.size(), 5u);
}

TEST_F(PatientListsTest, HistoryDropsMissingFilesBadStampsAndDuplicates) {
    const QString anna = patient("Anna");
    const QString bob = patient("Bob");
    // Taken once and shared: two separate calls could fall on different seconds, and the records
    // would no longer be duplicates.
    const QString stamp = stampHoursAgo(5);
    const QString a = record(anna, stamp);
    const QString b = record(bob, stamp);
    const QString bad = put("00000001/31022023100000." + DeviceTypeToExtension(19));
    // The keys run from 1 to 5 without a gap, so no entry is lost merely by standing behind an
    // absent key.
    writeIndex({{1, relative(a)},
                {2, relative(b)},
                {3, "00000001\\" + recordName(stampHoursAgo(3), 19)}, // no such file
                {4, relative(bad)},
                {5, "..\\..\\outside.dat"}});
    CHistoryList history;
    m_store.LoadHistory(&history, 365);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history.front()->pszPath, b);      // the higher key wins the same stamp
    EXPECT_EQ(history.front()->pImage, nullptr); // no readable summary: no badge
}

TEST(HistoryIndexValue, KeepsFolderStampAndExtension) {
    // The kept part is an 8-digit folder, a separator and a 14-digit stamp, 23 characters before
    // the point, plus the extension. A shorter path comes back whole, and one without a point
    // gives an empty value.
    const struct {
        const char* path;
        const char* value;
    } cases[] = {
        {"/home/u/Database/00000001/01022023100000.ecgx", "00000001\\01022023100000.ecgx"},
        {"/d/00000012/01022023100000.x", "00000012\\01022023100000.x"},
        {"short.x", "short.x"},
        {"/no/point/at/all", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HistoryIndexValue(c.path), QString(c.value)) << c.path;
}

TEST_F(PatientListsTest, FreeingRowsLeavesHistoryItemsToTheirList) {
    CHistoryList history;
    history.push_back(std::make_unique<CLeftWndItem>());
    history.back()->nKind = CLeftWndItem::kHistoryRecord;
    FakeListRows rows;
    auto* heading = new CLeftWndItem;
    heading->nKind = CLeftWndItem::kDayHeading;
    rows.InsertItem(0, "Monday", heading);
    rows.InsertItem(1, "10:00 A", history.back().get());
    rows.InsertItem(2, "no data", nullptr);
    // The unique_ptr in history still owns the record, so deleting it here would free it twice.
    // The null item of the "no data" row must be tolerated too.
    EXPECT_TRUE(m_store.FreeListItems(&rows)); // the heading is freed, the record is not
    EXPECT_TRUE(rows.rows.empty());
    EXPECT_EQ(history.size(), 1u);
    EXPECT_TRUE(m_store.FreeListItems(&rows));
}

} // namespace

/*
 * Checks what the patient store writes, copies, counts and deletes in the database folder. Most
 * tests first create a patient, since the returned folder is where records, notes, photos and
 * cached avatars go, and then look at the files themselves and not just at return values. The
 * fixture starts each test with an empty database, which is why the first patient can be addressed
 * as 00000001.
 */
#include "app/PatientStore.h"

#include "KVRSDK/ImageHelpers.h"
#include "KVRSDK/KVRKeyFile.h"
#include "tests/app/PatientStoreFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

class PatientStoreTest : public PatientStoreFixture {};

// GetNextPair moves pos forward, and 0 means both "start" and "no more pairs". The break after the
// last pair is therefore essential: calling again with 0 would begin at the first pair once more.
QStringList profileKeys(const QString& path) {
    CKVRKeyFile file;
    file.Load(path, 1, 0);
    QStringList keys;
    POSITION pos = 0;
    while (const CKVRKeyPair* pair = file.GetNextPair(pos)) {
        keys << pair->key;
        if (pos == 0)
            break;
    }
    return keys;
}

TEST_F(PatientStoreTest, TakesTheFirstFreeFolderNumber) {
    struct Case {
        std::vector<QString> present; // folders, or files when they end in '!'
        QString expected;
    };
    // The lowest unused number wins, so 1 and 3 leave 2 free, and nine taken folders lead to
    // 00000010, still eight digits wide. A plain file named 00000001 blocks that number just as a
    // folder does.
    const std::vector<Case> cases = {
        {{}, "00000001"},
        {{"00000001", "00000003"}, "00000002"},
        {{"00000001", "00000002", "00000003", "00000004", "00000005", "00000006", "00000007", "00000008",
          "00000009"},
         "00000010"},
        {{"00000001!"}, "00000002"},
    };
    for (const Case& c : cases) {
        // Every case starts from an empty database; otherwise patients created by the previous
        // case would shift the expected number.
        QDir(database()).removeRecursively();
        QDir().mkpath(database());
        for (const QString& name : c.present) {
            if (name.endsWith('!'))
                put(name.chopped(1));
            else
                QDir().mkpath(database() + "/" + name);
        }
        EXPECT_EQ(CPatientStore::CreatePatient("A", "01.02.1990", "M", ""), database() + "/" + c.expected);
    }
}

TEST_F(PatientStoreTest, NewProfileHoldsFourKeysInOrder) {
    const QString folder = CPatientStore::CreatePatient("Anna", "02.03.1980", "F", "");
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(profileKeys(folder + "/patient.profile"),
              (QStringList{"Name", "BDate", "Gender", "ShowInTamber"}));
    QString value;
    CKVRKeyFile file;
    EXPECT_TRUE(file.ReadKey("Gender", &value, folder + "/patient.profile"));
    EXPECT_EQ(value, "F");
    QFile raw(folder + "/patient.profile");
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The length is given explicitly because the expected bytes contain a zero, at which a plain
    // string conversion would stop.
    EXPECT_EQ(raw.read(2), QByteArray("^\0", 2)); // scrambled form

    // An empty birth date leaves the BDate key out altogether instead of storing an empty value.
    const QString noDate = CPatientStore::CreatePatient("Bob", "", "M", "");
    EXPECT_EQ(profileKeys(noDate + "/patient.profile"), (QStringList{"Name", "Gender", "ShowInTamber"}));
}

TEST_F(PatientStoreTest, CreatesUnderAGivenParentOrFailsEmpty) {
    const QString parent = QString::fromStdString(m_dir.file("staging"));
    QDir().mkpath(parent);
    EXPECT_EQ(CPatientStore::CreatePatient("A", "", "M", parent), parent + "/00000001");
    // The parent has to exist already. Missing levels are not made, and the failure is reported as
    // an empty path.
    EXPECT_TRUE(CPatientStore::CreatePatient("A", "", "M", parent + "/missing/deeper").isEmpty());
}

TEST_F(PatientStoreTest, SavesImportedRecordsWithTheirNotes) {
    const QString folder = CPatientStore::CreatePatient("A", "", "M", "");
    const QString source = put("source.bin", QByteArray(4000, '\x10'));
    const COleDateTime when(2023, 4, 5, 6, 7, 8);
    // The record's name comes from the date, here 05042023060708, and from the first listed kind,
    // whatever the source file was called.
    const QString record = folder + "/" + recordName("05042023060708", CPatientStore::RecordKinds().front());

    ASSERT_TRUE(CPatientStore::SaveRecord(source, when, folder, "line one\r\nline two"));
    EXPECT_TRUE(QFileInfo(record).isFile());
    QString note;
    CKVRKeyFile file;
    EXPECT_TRUE(file.ReadKey("Note", &note, folder + "/05042023060708.note"));
    EXPECT_EQ(note, "line one\r\nline two");

    const COleDateTime other(2023, 4, 5, 6, 7, 9);
    EXPECT_TRUE(CPatientStore::SaveRecord(source, other, folder, ""));
    // An empty note must not leave an empty note file behind.
    EXPECT_FALSE(QFileInfo::exists(folder + "/05042023060709.note"));

    const COleDateTime third(2023, 4, 5, 6, 7, 10);
    EXPECT_FALSE(CPatientStore::SaveRecord(database() + "/none.bin", third, folder, "note"));
    // The pattern matches the stamp with any extension, so it proves that a failed copy leaves
    // neither a record nor an orphaned note.
    EXPECT_EQ(QDir(folder).entryList({"05042023060710*"}, QDir::Files).size(), 0);
}

QImage writePhoto(const QString& path, QColor color, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    image.save(path);
    return image;
}

TEST_F(PatientStoreTest, AvatarsAreBuiltOnceAndCached) {
    const QString folder = CPatientStore::CreatePatient("A", "", "M", "");
    const QString photo = folder + "/photo.png";
    writePhoto(photo, Qt::red, QSize(120, 60));
    auto avatar = CPatientStore::LoadAvatar(photo, FALSE);
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->GetWidth(), 30u);
    EXPECT_EQ(avatar->GetHeight(), 30u);
    ASSERT_TRUE(QFileInfo(folder + "/Avatar30.png").isFile());
    // The photo is 120 by 60 but the avatar is square. The centre pixel is compared, away from the
    // edges.
    EXPECT_EQ(QImage(folder + "/Avatar30.png").pixelColor(15, 15), QColor(Qt::red));

    writePhoto(photo, Qt::blue, QSize(50, 50)); // the cache wins until someone deletes it
    EXPECT_EQ(QImage(folder + "/Avatar30.png").pixelColor(15, 15), QColor(Qt::red));
    auto cached = CPatientStore::LoadAvatar(photo, FALSE);
    ASSERT_TRUE(cached);
    // The photo is blue by now, so a red file after the second load shows that the cached avatar
    // was not rebuilt.
    EXPECT_EQ(QImage(folder + "/Avatar30.png").pixelColor(15, 15), QColor(Qt::red));
}

TEST_F(PatientStoreTest, DefaultAvatarWithoutPhoto) {
    const QString folder = CPatientStore::CreatePatient("A", "", "M", "");
    const std::unique_ptr<Gdiplus::Bitmap> female(LoadPngResource(1032));
    auto avatar = CPatientStore::LoadAvatar("", TRUE);
    // The resource may be unavailable where the tests run, so the avatar only has to be present
    // exactly when the resource is.
    EXPECT_EQ(avatar != nullptr, female != nullptr);
    if (avatar && female) {
        EXPECT_EQ(avatar->GetWidth(), female->GetWidth());
    }
    CPatientStore::LoadAvatar(folder + "/missing.jpg", FALSE);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"patient.profile"}); // nothing written
}

TEST_F(PatientStoreTest, CountsRecordsOfTheListedKindsOnly) {
    const QString folder = CPatientStore::CreatePatient("A", "", "M", "");
    // The last digit of the kind completes the hour: kind 19 gives 01022023190000. The hour stays
    // between 10 and 19, so each stamp is a valid time.
    for (int kind : CPatientStore::RecordKinds())
        put("00000001/" + recordName("010220231" + QString::number(kind % 10) + "0000", kind));
    put("00000001/01022023100000.$raw");
    put("00000001/01022023100000.note");
    put("00000001/01022023100000.statenote");
    // The extension is right but the name is no 14-digit stamp, so it must not be counted.
    put("00000001/short." + DeviceTypeToExtension(19));
    QDir().mkpath(folder + "/" + recordName("01022023110000", 19)); // a folder is no record
    EXPECT_EQ(CPatientStore::CountRecords(folder), 4);
}

TEST_F(PatientStoreTest, DeletesWholeTrees) {
    const QString empty = database() + "/empty";
    QDir().mkpath(empty);
    EXPECT_TRUE(CPatientStore::DeleteFolder(empty));
    EXPECT_FALSE(QFileInfo::exists(empty));

    put("tree/a/b/c/file.txt");
    put("tree/a/top.txt");
    const QString outside = put("outside/keep.txt");
    // The link is made after put() has created tree/a, and it points at a folder outside the tree.
    // A deletion that followed it would also remove keep.txt.
    QFile::link(database() + "/outside", database() + "/tree/a/link");
    EXPECT_TRUE(CPatientStore::DeleteFolder(database() + "/tree"));
    EXPECT_FALSE(QFileInfo::exists(database() + "/tree"));
    EXPECT_TRUE(QFileInfo::exists(outside)); // a link is removed, not followed

    // A folder that does not exist is reported as a failure, not as already deleted.
    EXPECT_FALSE(CPatientStore::DeleteFolder(database() + "/never"));
}

TEST(PatientStorePhoto, OnlyABareFileNameInsideTheFolderIsAPhoto) {
    // Either kind of slash, a drive prefix, or a name made only of dots gives an empty path. Only
    // a plain name is joined to the folder.
    const struct {
        const char* value;
        const char* expected;
    } cases[] = {
        {"photo.jpg", "/p/photo.jpg"},
        {"", ""},
        {"..", ""},
        {".", ""},
        {"..\\x.jpg", ""},
        {"C:\\p.jpg", ""},
        {"/etc/passwd", ""},
        {"sub/p.jpg", ""},
        {"c:p.jpg", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPatientStore::PhotoPath("/p", c.value), QString(c.expected)) << c.value;
}

} // namespace

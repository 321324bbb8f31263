// Registry values under the maker's key with the Windows read rules, and the
// folder set with its private temporary folder that is emptied at start.
#include "KVRSDK/AppFolders.h"
#include "KVRSDK/KVRRegistry.h"

#include "platform/registry/RegistryKey.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::registry::RegistryKey;
using platform::registry::RegistryValue;
using platform::registry::ValueType;

// The tests hold their texts as UTF-8 literals, so this is the one place where they become
// QString.
QString Q(const char* text) {
    return QString::fromUtf8(text);
}

const QString kSection = Q("Quorvane");

// Each test gets its own folder as the configuration home, so the values it writes stay apart from
// the user's and from those of other tests. dir must stay declared before config, because the
// initialiser of config reads dir.path().
class RegistryTest : public ::testing::Test {
protected:
    // Stores a value through RegistryKey itself, past RegWriteString and RegWriteDword, so a test
    // can choose types and lengths which those two don't offer. The assertion in here leaves only
    // this helper: if a write fails, the failure is recorded and the calling test runs on.
    void put(const char* name, const RegistryValue& value) {
        // The last part of this path is the text of kSection, which is why the readers find these
        // values when they are given kSection.
        RegistryKey key(Q("Software\\Velmora Technologies\\Quorvane"));
        ASSERT_TRUE(key.setValue(Q(name), value));
    }
    kvrtest::TempDir dir;
    kvrtest::ScopedEnv config{"XDG_CONFIG_HOME", dir.path().string()};
};

TEST_F(RegistryTest, StringsAndNumbersRoundTrip) {
    RegWriteString(Q("NameForPrint_Text"), Q("Dr. Anna Meier"), kSection);
    EXPECT_EQ(RegReadString(Q("NameForPrint_Text"), kSection), Q("Dr. Anna Meier"));
    RegWriteDword(Q("MainWindowCX"), 1280, kSection);
    EXPECT_EQ(RegReadDword(Q("MainWindowCX"), kSection), 1280u);
    RegWriteString(Q("SetEMail_SmtpPort"), Q("587"), Q("GlobalSettings"));
    EXPECT_EQ(RegReadString(Q("SetEMail_SmtpPort"), Q("GlobalSettings")), Q("587"));
    EXPECT_TRUE(RegReadString(Q("SetEMail_SmtpPort"), kSection).isEmpty()) << "sections are separate";

    RegistryKey key(Q("Software\\Velmora Technologies\\Quorvane"));
    // The text has 14 characters of two bytes each, so 28 bytes are expected; a stored terminator
    // would make it 30.
    EXPECT_EQ(key.value(Q("NameForPrint_Text"))->data.size(), 14 * 2) << "stored without a terminator";
}

TEST_F(RegistryTest, ReadRules) {
    // These three lengths fix the limit: 259 characters is the longest text that reads back, 260
    // the first that doesn't. The 300 characters show that a longer text comes back empty instead
    // of being cut to fit.
    put("s259", RegistryValue::fromString(QString(259, QLatin1Char('a'))));
    put("s260", RegistryValue::fromString(QString(260, QLatin1Char('a'))));
    put("s300", RegistryValue::fromString(QString(300, QLatin1Char('a'))));
    // Only the value type differs from a plain string here. The read must return neither the raw
    // text nor the expanded home path, but an empty string.
    put("expand", RegistryValue::fromString(Q("%HOME%"), ValueType::ExpandString));
    put("dword", RegistryValue::fromDword(7));
    // Two bytes are fewer than the four of a double word. The read below must give 0 and not a
    // number built from the part that is there.
    put("binary2", RegistryValue::fromBinary(QByteArray("\x01\x02", 2)));
    put("empty", RegistryValue::fromString(QString()));
    put("zero", RegistryValue::fromString(Q("ab\0cd")));

    EXPECT_EQ(RegReadString(Q("s259"), kSection).size(), 259);
    EXPECT_TRUE(RegReadString(Q("s260"), kSection).isEmpty());
    EXPECT_TRUE(RegReadString(Q("s300"), kSection).isEmpty());
    EXPECT_TRUE(RegReadString(Q("expand"), kSection).isEmpty());
    EXPECT_TRUE(RegReadString(Q("dword"), kSection).isEmpty());
    EXPECT_TRUE(RegReadString(Q("empty"), kSection).isEmpty());
    EXPECT_TRUE(RegReadString(Q("missing"), kSection).isEmpty());
    EXPECT_TRUE(RegReadString(QString(), kSection).isEmpty());
    EXPECT_TRUE(RegReadString(Q("s259"), Q("NoSuchSection")).isEmpty());
    EXPECT_EQ(RegReadDword(Q("dword"), kSection), 7u);
    // A wrong type, too few bytes and an empty name all read as 0, so a caller can't tell them
    // from a stored 0.
    EXPECT_EQ(RegReadDword(Q("s259"), kSection), 0u);
    EXPECT_EQ(RegReadDword(Q("binary2"), kSection), 0u);
    EXPECT_EQ(RegReadDword(QString(), kSection), 0u);
}

// Points all the folder variables of the environment below one temporary folder, so InitAppFolders
// can create and delete without touching the user's files. dir comes first among the members
// because the four variables take their paths from it.
class FolderSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(QString::fromStdString(dir.file("tmp")));
        QDir().mkpath(QString::fromStdString(dir.file("home/Desktop")));
    }
    // Stands for one program start; tests call it twice to play the next start. The six results
    // are all QString references, so the compiler won't notice if two of them are swapped here.
    void init(const QString& product = Q("Quorvane")) {
        InitAppFolders(program, data, database, temporary, common, exportFolder, product);
    }
    QString base(const char* sub) const { return QString::fromStdString(dir.file(sub)); }

    kvrtest::TempDir dir;
    kvrtest::ScopedEnv dataHome{"XDG_DATA_HOME", dir.file("share")};
    kvrtest::ScopedEnv tmp{"TMPDIR", dir.file("tmp")};
    kvrtest::ScopedEnv home{"HOME", dir.file("home")};
    kvrtest::ScopedEnv config{"XDG_CONFIG_HOME", dir.file("config")};
    QString program, data, database, temporary, common, exportFolder;
};

TEST_F(FolderSetTest, ComputesAndCreatesTheSixFolders) {
    init();
    // The user id in the name gives each user a separate base folder below a shared temporary
    // path.
    const QString tempBase = base("tmp") + Q("/Velmora-") + QString::number(::getuid());
    EXPECT_EQ(program, QDir::currentPath());
    EXPECT_EQ(data, base("share") + Q("/Velmora/Quorvane"));
    EXPECT_EQ(database, base("share") + Q("/Velmora/Database"));
    EXPECT_EQ(temporary, tempBase + Q("/Quorvane"));
    EXPECT_EQ(common, base("share") + Q("/CommonFiles/Velmora"));
    EXPECT_EQ(exportFolder, base("home/Desktop"));
    // The program and export folders are left out: the first is the current folder and the second
    // was already made by SetUp, so neither would show that InitAppFolders creates anything.
    for (const QString& folder : {data, database, temporary, common})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    struct stat status {};
    // The mode is checked on the base folder, not on the product folder inside it, since 0700
    // there already keeps other users out of everything below. The mask 0777 drops the file type
    // bits from st_mode.
    ASSERT_EQ(::stat(QFile::encodeName(tempBase).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "the temporary folder is private to the user";
}

// With an empty product name the temporary folder is the base folder itself, which is the parent
// of the product folders. Emptying it at start would delete their files too, so the second init
// must leave keep.txt in place.
TEST_F(FolderSetTest, WithoutAProductNothingIsDeleted) {
    init(QString());
    EXPECT_EQ(data, base("share") + Q("/Velmora"));
    const QString tempBase = base("tmp") + Q("/Velmora-") + QString::number(::getuid());
    EXPECT_EQ(temporary, tempBase);
    QFile(temporary + Q("/keep.txt")).open(QIODevice::WriteOnly);
    init(QString());
    EXPECT_TRUE(QFile::exists(temporary + Q("/keep.txt")));
}

TEST_F(FolderSetTest, FilesOfTheLastRunAreGoneAfterTheNextStart) {
    init();
    // A file inside a subfolder is needed as well, because removing only the top level would leave
    // it behind.
    ASSERT_TRUE(QDir().mkpath(temporary + Q("/sub")));
    QFile(temporary + Q("/report.png")).open(QIODevice::WriteOnly);
    QFile(temporary + Q("/sub/letter.eml")).open(QIODevice::WriteOnly);
    init();
    EXPECT_TRUE(QFileInfo(temporary).isDir());
    // Hidden makes leftover dot files count, and NoDotAndDotDot drops the two entries that each
    // folder has.
    EXPECT_TRUE(QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST_F(FolderSetTest, PlantedLinksDeleteNothingOutside) {
    const QString outside = base("precious");
    ASSERT_TRUE(QDir().mkpath(outside));
    QFile(outside + Q("/patient.profile")).open(QIODevice::WriteOnly);

    // A link inside the temporary folder is removed as a link.
    init();
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(),
                        QFile::encodeName(temporary + Q("/link")).constData()),
              0);
    init();
    EXPECT_TRUE(QFile::exists(outside + Q("/patient.profile")));
    // isSymLink looks at the link itself. An existence check would follow it and report on the
    // target instead.
    EXPECT_FALSE(QFileInfo(temporary + Q("/link")).isSymLink());

    // A link planted in place of the user's temporary base folder is refused:
    // the data folder's Temp is used and the link's target is left alone.
    const QString tempBase = base("tmp") + Q("/Velmora-") + QString::number(::getuid());
    // The real base folder has to go first, since symlink fails when the name is already taken.
    ASSERT_TRUE(QDir(tempBase).removeRecursively());
    // Seen through the link, this folder has exactly the path of the product's temporary folder.
    // If init followed the link it would empty this folder, so keep.txt shows whether it did.
    ASSERT_TRUE(QDir().mkpath(outside + Q("/Quorvane")));
    QFile(outside + Q("/Quorvane/keep.txt")).open(QIODevice::WriteOnly);
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(tempBase).constData()), 0);
    init();
    EXPECT_TRUE(QFile::exists(outside + Q("/Quorvane/keep.txt")));
    EXPECT_EQ(temporary, data + Q("/Temp"));
    EXPECT_TRUE(QFileInfo(temporary).isDir());
}

TEST_F(FolderSetTest, NoTemporaryPathFallsBackToTheDataFolder) {
    // A temporary path that cannot hold the private folder (a file is in the way).
    kvrtest::ScopedEnv badTmp{"TMPDIR", dir.write("tmpfile", "x")};
    // badTmp overrides the fixture's TMPDIR for this test only. It names a regular file, so no
    // folder can be made below it.
    init();
    EXPECT_EQ(temporary, base("share") + Q("/Velmora/Quorvane/Temp"));
    EXPECT_TRUE(QFileInfo(temporary).isDir());
}

} // namespace

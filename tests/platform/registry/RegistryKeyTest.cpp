/*
 * Stores values through RegistryKey and reads them back, often through a second object built from
 * the same path, so results cannot rest on state held in one object. The fixture points
 * XDG_CONFIG_HOME at a temporary folder, and that folder is where the tests look for the key
 * files, their permissions and their contents. Besides the plain round trip, the tests cover
 * lookup without regard to case, refused paths, an unreadable file and several threads writing to
 * one key.
 */
#include "platform/registry/RegistryKey.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <QFile>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

using namespace platform::registry;

namespace {

const QString kProductKey = "Software\\Velmora Technologies\\Quorvane";

class Registry : public ::testing::Test {
protected:
    // The order of these members matters: env takes its value from config, and key is built once
    // the variable is set. Destruction runs the other way, so the folder goes last.
    kvrtest::TempDir config;
    kvrtest::ScopedEnv env{"XDG_CONFIG_HOME", config.path().string()};
    RegistryKey key{kProductKey};
};

// What a reader with a buffer of 260 UTF-16 characters (520 bytes) sees of
// each kind of stored value.
struct ReadCase {
    const char* label;
    RegistryValue stored;
    QueryResult::Status status;
    // Full size of the stored value in bytes, reported even when the buffer is too small for it.
    std::uint32_t size;
};

TEST_F(Registry, ValuesKeepTheirTypeAndExactByteSize) {
    // Sizes count two bytes per UTF-16 character and no terminator: "english.lng" has 11
    // characters and so 22 bytes. With 260 characters the value takes 520 bytes and just fits;
    // with 300 it takes 600 and gives MoreData.
    const ReadCase cases[] = {
        {"string without terminator", RegistryValue::fromString("english.lng"), QueryResult::Ok, 22},
        {"empty string", RegistryValue::fromString(""), QueryResult::Ok, 0},
        {"259 characters", RegistryValue::fromString(QString(259, 'x')), QueryResult::Ok, 518},
        {"260 characters", RegistryValue::fromString(QString(260, 'x')), QueryResult::Ok, 520},
        {"300 characters", RegistryValue::fromString(QString(300, 'x')), QueryResult::MoreData, 600},
        {"expandable string", RegistryValue::fromString("%TEMP%", ValueType::ExpandString), QueryResult::Ok,
         12},
        {"dword", RegistryValue::fromDword(0x01020304), QueryResult::Ok, 4},
        {"binary of 2 bytes", RegistryValue::fromBinary(QByteArray("\x01\x00", 2)), QueryResult::Ok, 2},
        {"binary of odd size", RegistryValue::fromBinary(QByteArray("\x00\xff\x0a", 3)), QueryResult::Ok, 3},
    };
    for (const ReadCase& c : cases) {
        ASSERT_TRUE(key.setValue(c.label, c.stored)) << c.label;
        const QueryResult read = RegistryKey(kProductKey).query(c.label, 520);
        EXPECT_EQ(read.status, c.status) << c.label;
        EXPECT_EQ(read.type, c.stored.type) << c.label;
        EXPECT_EQ(read.size, c.size) << c.label;
        // A value that does not fit is not cut short: type and size are still reported, but the
        // data stays empty.
        if (c.status == QueryResult::Ok)
            EXPECT_EQ(read.data, c.stored.data) << c.label;
        else
            EXPECT_TRUE(read.data.isEmpty()) << c.label;
    }
    EXPECT_EQ(key.value("string without terminator")->text(), "english.lng");
    EXPECT_EQ(key.value("dword")->dword(), 0x01020304u);
    // Bytes 01 00 read as a little-endian number would be 1, so the 0 shows that a two-byte value
    // is not widened to a dword.
    EXPECT_EQ(key.value("binary of 2 bytes")->dword(), 0u);
}

TEST_F(Registry, MissingKeysAndValuesReadAsNotFound) {
    // Building a RegistryKey creates nothing; the key comes into being with its first setValue.
    EXPECT_FALSE(key.exists());
    EXPECT_EQ(key.query("CheckUpdates", 520).status, QueryResult::NotFound);
    ASSERT_TRUE(key.setValue("CheckUpdates", RegistryValue::fromString("1")));
    EXPECT_TRUE(key.exists());
    EXPECT_EQ(key.query("DisableSound", 520).status, QueryResult::NotFound);
    // This key shares its parent with the one just written, and the value must not show up there.
    EXPECT_EQ(RegistryKey("Software\\Velmora Technologies\\GlobalSettings").query("CheckUpdates", 520).status,
              QueryResult::NotFound);
}

TEST_F(Registry, KeyPartsAndValueNamesIgnoreCase) {
    ASSERT_TRUE(key.setValue("CurrLangFileName", RegistryValue::fromString("english.lng")));
    const RegistryKey other("SOFTWARE\\velmora technologies\\QUORVANE");
    // File names on Linux differ by case, so each spelling of a key path has to lead to the same
    // file, or one key would split into several.
    EXPECT_EQ(other.filePath(), key.filePath());
    EXPECT_EQ(other.value("currlangfilename")->text(), "english.lng");

    ASSERT_TRUE(RegistryKey("software\\VELMORA TECHNOLOGIES\\quorvane")
                    .setValue("CURRLANGFILENAME", RegistryValue::fromString("de.lng")));
    // Writing under another spelling replaces the data but keeps the name as first stored, and
    // adds no second entry.
    EXPECT_EQ(key.valueNames(), QStringList{"CurrLangFileName"});
    EXPECT_EQ(key.value("CurrLangFileName")->text(), "de.lng");
}

TEST_F(Registry, EachKeyIsAPrivateFileUnderTheConfigurationFolder) {
    ASSERT_TRUE(key.setValue("DisableSound", RegistryValue::fromString("0")));
    // The leading "Software" part does not appear in the file path; the middle part becomes a
    // folder and the last one the file name, with ".reg" added.
    const std::string expected = config.file("Velmora Technologies/Quorvane.reg");
    EXPECT_EQ(key.filePath().toStdString(), expected);
    struct stat info {};
    ASSERT_EQ(::stat(expected.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries. What remains must be read and
    // write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(config.file("Velmora Technologies").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Nothing but the key file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(config.path() / "Velmora Technologies"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(Registry, RemovesValues) {
    ASSERT_TRUE(key.setValue("A", RegistryValue::fromDword(1)));
    ASSERT_TRUE(key.setValue("B", RegistryValue::fromDword(2)));
    EXPECT_TRUE(key.removeValue("a"));
    // The first call already removed "A" under its other spelling, so there is nothing left to
    // remove and the result is false.
    EXPECT_FALSE(key.removeValue("a"));
    EXPECT_EQ(key.valueNames(), QStringList{"B"});
}

TEST_F(Registry, PathsThatLeaveTheRootNameNoKey) {
    // Parts of a key path become folder and file names, so "..", ".", a slash inside a part, an
    // empty part and an empty path are all refused. The constructor still accepts them; it is the
    // calls on the object that fail.
    for (const char* path :
         {"Software\\..\\..\\escape", "Software\\a/b", "Software\\\\gap", "", "Software\\."}) {
        RegistryKey bad(path);
        EXPECT_FALSE(bad.isValidPath()) << path;
        EXPECT_FALSE(bad.setValue("x", RegistryValue::fromDword(1))) << path;
        EXPECT_FALSE(bad.value("x").has_value()) << path;
    }
}

TEST_F(Registry, AnUnreadableFileIsNeitherReadNorOverwritten) {
    config.write("Velmora Technologies/Quorvane.reg", "not a key file");
    EXPECT_FALSE(key.value("x").has_value());
    // The write has to fail as well: replacing a file that could not be read would destroy
    // whatever it held.
    EXPECT_FALSE(key.setValue("x", RegistryValue::fromDword(1)));
    EXPECT_EQ(kvrtest::readFile(config.file("Velmora Technologies/Quorvane.reg")), "not a key file");
}

TEST_F(Registry, NamesAndTextsWithAnyCharactersSurvive) {
    // Holds characters that could pass for structure in a text file: colon, equals sign, quotes
    // and a line break. The literal "%41" must not come back as "A", as it would if percent signs
    // were decoded without having been escaped.
    const QString name = "Set EMail:Name=\"x\"\n%41 Ä";
    const QString text = QString("line1\nline2 : ") + QChar(0x4E2D);
    ASSERT_TRUE(key.setValue(name, RegistryValue::fromString(text)));
    EXPECT_EQ(RegistryKey(kProductKey).value(name)->text(), text);
}

TEST_F(Registry, WritersAtTheSameTimeLoseNothing) {
    constexpr int kWriters = 4;
    constexpr int kValuesEach = 25;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        // The number is captured by value because w goes on changing while the threads run.
        writers.emplace_back([w] {
            RegistryKey own(kProductKey); // each writer with its own object, as separate processes would
            for (int v = 0; v < kValuesEach; ++v)
                own.setValue(QString("W%1_%2").arg(w).arg(v), RegistryValue::fromDword(std::uint32_t(v)));
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    // The names are all different, so 4 writers with 25 values each must leave 100. Writers
    // overwriting each other's changes would leave fewer, and so would a failed setValue, whose
    // result the threads do not check.
    EXPECT_EQ(key.valueNames().size(), kWriters * kValuesEach);
}

} // namespace

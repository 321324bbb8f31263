/*
 * Checks the comparison of file names without regard to case, wildcard matching, and the folder
 * listing that combines the two. The first two work on plain strings, while the listing runs
 * against a temporary folder holding files, a folder and a link.
 */
#include "platform/shell/FileNames.h"
#include "platform/shell/FileFind.h"

#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace platform::shell;

namespace {

TEST(FileNames, CompareWithoutRegardToCase) {
    EXPECT_TRUE(EqualNoCase("Patient.Profile", "PATIENT.profile"));
    EXPECT_TRUE(EqualNoCase("Ärger.dat", "äRGER.DAT"));
    EXPECT_FALSE(EqualNoCase("record.dat", "record.da"));
    EXPECT_FALSE(EqualNoCase("a", "b"));
    // By character code "B" (66) comes before "a" (97), so this order holds only if case is
    // ignored.
    EXPECT_LT(CompareNoCase("apple", "Banana"), 0);
    EXPECT_GT(CompareNoCase("b", "A"), 0);
    EXPECT_LT(CompareNoCase("abc", "ABCD"), 0);
}

TEST(FileNames, WildcardsMatchAsOnWindows) {
    // "*.*" also matches a name without a dot, yet "autoinstall.*" insists on one. Each "?" stands
    // for exactly one character, so eight of them refuse the seven of "0000001".
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*", "anything.txt", true},
        {"*.*", "no_dot", true},
        {"*.dat", "01022020103000.DAT", true},
        {"*.dat", "record.data", false},
        {"autoinstall.*", "autoinstall.exe", true},
        {"autoinstall.*", "autoinstall", false},
        {"????????", "00000001", true},
        {"????????", "0000001", false},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},
        {"*.note", "x.note.bak", false},
        {"", "", true},
        {"*$raw", "01022020103000.$raw", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

TEST(FileFind, ListsMatchesSortedWithoutRegardToCase) {
    kvrtest::TempDir dir;
    dir.write("b.dat", "12345");
    dir.write("A.DAT", "1");
    dir.write("c.note", "");
    std::filesystem::create_directories(dir.path() / "d.dat");
    std::filesystem::create_symlink("/", dir.path() / "link.dat");

    const QList<FoundEntry> found = FindFiles(QString::fromStdString(dir.file("*.dat")));
    ASSERT_EQ(found.size(), 4);
    EXPECT_EQ(found[0].name, "A.DAT");
    EXPECT_EQ(found[1].name, "b.dat");
    EXPECT_EQ(found[1].size, 5);
    EXPECT_EQ(found[1].path, QString::fromStdString(dir.file("b.dat")));
    EXPECT_TRUE(found[2].isFolder);
    EXPECT_TRUE(found[3].isLink);
    // The link leads to a directory but is not reported as a folder, so a caller that descends
    // into folders does not follow it.
    EXPECT_FALSE(found[3].isFolder);
    EXPECT_TRUE(FindFiles(QString::fromStdString(dir.file("missing/*"))).isEmpty());
}

} // namespace

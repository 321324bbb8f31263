// Cutting paths and names apart, and reading the number after a colon.
#include "KVRSDK/PathHelpers.h"

#include <gtest/gtest.h>

namespace {

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

TEST(PathHelpersTest, ReplaceExtension) {
    // The cut is made at the last dot of the whole path, not of the file name. A name without an
    // extension below the folder "Velmora.d" therefore loses everything after "/data/Velmora". A
    // path without a dot gives an empty string.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/db/00000001/01022020103000.dat", "$raw", "/db/00000001/01022020103000.$raw"},
        {"/data/Velmora.d/00000001/01022020103000", "note", "/data/Velmora.note"},
        {"/db/00000001/01022020103000", "note", ""},
        {"name.", "note", "name.note"},
        {"a.b.c", "x", "a.b.x"}};
    for (const auto& [path, ext, expected] : cases)
        EXPECT_EQ(ReplaceExtension(Q(path), Q(ext)), Q(expected)) << path;
}

TEST(PathHelpersTest, FileNameAndFolder) {
    // Both kinds of slash separate, and the folder comes back with forward slashes. A separator at
    // position 0 does not count, so "/a.dat" is returned whole by both functions.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        // path, file name, folder
        {"/db/00000001/a.dat", "a.dat", "/db/00000001"},
        {"C:\\db\\00000001\\a.dat", "a.dat", "C:/db/00000001"},
        {"db\\sub/a.dat", "a.dat", "db/sub"},
        {"/a.dat", "/a.dat", "/a.dat"},
        {"a.dat", "a.dat", "a.dat"},
        {"", "", ""}};
    for (const auto& [path, name, folder] : cases) {
        EXPECT_EQ(GetFileNameFromPath(Q(path)), Q(name)) << path;
        EXPECT_EQ(GetFolderFromPath(Q(path)), Q(folder)) << path;
    }
    // This function splits at forward slashes only and, unlike the two above, accepts one at
    // position 0.
    EXPECT_EQ(GetLastPathPart(Q("/db/x\\y.dat")), Q("x\\y.dat"));
    EXPECT_EQ(GetLastPathPart(Q("/y.dat")), Q("y.dat"));
    EXPECT_EQ(GetLastPathPart(Q("y.dat")), Q("y.dat"));
}

TEST(PathHelpersTest, NumberAfterColon) {
    // The number follows the last colon, which must not be the first character. Valid results are
    // 0 to 255; anything outside, or nothing but blanks, gives -1. Reading stops at the first
    // non-digit, so "12abc" gives 12 and "abc" gives 0.
    const std::pair<const char*, int> cases[] = {
        {"COM:7", 7},       {"port: 12 ", 12}, {"a::12", 12},
        {"port:300", -1},   {":7", -1},        {"no colon", -1},
        {"port:", -1},      {":a:7", 7},       {"port:  ", -1},
        {"port:255", 255},  {"port:0", 0},     {"port:-3", -1},
        {"port:12abc", 12}, {"port:abc", 0},   {"port:99999999999999999999", -1}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseNumberAfterColon(Q(text)), expected) << text;
}

TEST(PathHelpersTest, EqualNoCaseAnsi) {
    const std::tuple<const char*, const char*, BOOL> cases[] = {
        {"Anna Meier", "anna MEIER", TRUE},
        {"JÜRGEN", "jürgen", TRUE},
        {"Anna", "Anna ", FALSE},
        // Names in a script beyond the 8-bit code page keep their letters.
        {"Анна", "Иван", FALSE},
        {"АННА", "анна", TRUE},
        {"?", "Ж", FALSE}};
    for (const auto& [a, b, equal] : cases)
        EXPECT_EQ(EqualNoCaseAnsi(Q(a), Q(b)), equal) << a << " " << b;
}

} // namespace

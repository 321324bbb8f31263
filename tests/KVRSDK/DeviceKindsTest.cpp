// Record kinds and extensions, model names and generations, and the names of
// error codes and device categories.
#include "KVRSDK/DeviceKinds.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

// Codes 1 to 55 are converted to an extension and back. Code 15 cannot make the round trip because
// it shares "dat" with the fallback, and "dat" reads back as 0.
TEST(DeviceKindsTest, EveryKindButFifteenMapsBackToItself) {
    QSet<QString> seen;
    for (int kind = 1; kind <= 55; ++kind) {
        const QString ext = DeviceTypeToExtension(kind);
        // Leaving the iteration here keeps "dat" out of the set, so the check for distinct
        // extensions covers just the codes that own one.
        if (kind == 15) {
            EXPECT_EQ(ext, Q("dat"));
            continue;
        }
        EXPECT_EQ(ExtensionToDeviceType(ext), kind) << kind;
        EXPECT_FALSE(seen.contains(ext)) << "extensions are distinct: " << ext.toStdString();
        seen.insert(ext);
        EXPECT_NE(ext, Q("dat"));
    }
    // 0 and 56 are the direct neighbours of the valid range. They get the fallback extension, not
    // an empty string.
    for (const int outside : {0, 15, 56, -1, 1000})
        EXPECT_EQ(DeviceTypeToExtension(outside), Q("dat")) << outside;
}

TEST(DeviceKindsTest, ExtensionOfNamesAndPaths) {
    const QString kind7 = DeviceTypeToExtension(7);
    // The argument may be a path or a bare extension, and case matters. "dat" yields 0, while -1
    // means not recognised, so callers must keep the two apart. A dot inside a folder name does
    // not count as the start of an extension, and ".dat" with nothing before the dot is rejected.
    const std::pair<QString, int> cases[] = {{Q("dat"), 0},
                                             {Q("/db/00000001/01022020103000.dat"), 0},
                                             {Q("/db/00000001/01022020103000.DAT"), -1},
                                             {Q(".dat"), -1},
                                             {Q("/db/patients.old/01022020103000"), -1},
                                             {Q("01022020103000.") + kind7, 7},
                                             {kind7, 7},
                                             {kind7.toUpper(), -1},
                                             {Q("01022020103000.$raw"), -1},
                                             {Q(""), -1}};
    for (const auto& [text, kind] : cases)
        EXPECT_EQ(ExtensionToDeviceType(text), kind) << text.toStdString();
}

TEST(DeviceKindsTest, ModelNamesMapBackToTheirCode) {
    for (int code = 1; code <= 75; ++code) {
        const QString name = DeviceTypeToModelName(code);
        // Code 67 lies inside the range but has no name, so there is nothing to look up.
        if (code == 67) {
            EXPECT_TRUE(name.isEmpty());
            continue;
        }
        ASSERT_FALSE(name.isEmpty()) << code;
        EXPECT_LE(name.count(QLatin1Char(' ')), 1) << code;
        // Model 12 announces its name with a blank and a serial number, and
        // 75 is sold under the name of 74.
        const int expected = code == 75 ? 74 : code;
        const QString announced = code == 12 ? name + Q(" 0042") : name;
        EXPECT_EQ(ModelNameToDeviceType(announced), expected) << name.toStdString();
        // The suffix goes behind the announced text, so for model 12 the lookup sees its name
        // followed by " 0042-rev2" and must still return 12.
        EXPECT_EQ(ModelNameToDeviceType(announced + Q("-rev2")), expected)
            << "a name that continues behind a model's name";
    }
    EXPECT_EQ(DeviceTypeToModelName(0), QString());
    EXPECT_EQ(DeviceTypeToModelName(76), QString());
    EXPECT_EQ(DeviceTypeToModelName(74), DeviceTypeToModelName(75));
}

TEST(DeviceKindsTest, TheMostSpecificModelWins) {
    // Several names begin with another model's name: "RHYTHMO 4MX 1234" also starts with "RHYTHMO
    // 4M" and "RHYTHMO 4". A lookup that stopped at the first matching beginning could return 9 or
    // 4 instead of 10. Unknown or wrongly cased names give 0, not the -1 used for extensions.
    const std::pair<const char*, int> cases[] = {
        {"RHYTHMO 4MX 1234", 10}, {"RHYTHMO 4M 1234", 9}, {"RHYTHMO 4 1234", 4}, {"PULSE_LINK2", 64},
        {"PULSE_LINK", 11},       {"rhythmo 4", 0},       {"KARDIA-S5", 0},      {"", 0},
        {"HeartLine Pro", 66}};
    for (const auto& [name, code] : cases)
        EXPECT_EQ(ModelNameToDeviceType(Q(name)), code) << name;
}

TEST(DeviceKindsTest, GenerationsAndTheirGenericModels) {
    // Generations are not unbroken ranges of codes: 39 and 41 belong to 2 while 40 has none, and
    // 71 belongs to 1 while 70 and 72 have none. A code without a generation gives -1 and goes
    // with the generic code 0.
    const std::tuple<int, int, int> cases[] = {
        // code, generation, generic code
        {45, 0, 46}, {55, 0, 46}, {1, 1, 3},   {10, 1, 3},  {71, 1, 3},  {14, 2, 15},
        {39, 2, 15}, {40, -1, 0}, {41, 2, 15}, {44, 2, 15}, {5, 3, 7},   {13, 3, 7},
        {56, 4, 57}, {63, 4, 57}, {11, 5, 64}, {64, 5, 64}, {65, 6, 65}, {66, 7, 66},
        {67, -1, 0}, {70, -1, 0}, {72, -1, 0}, {75, -1, 0}, {0, -1, 0},  {-3, -1, 0}};
    for (const auto& [code, generation, generic] : cases) {
        EXPECT_EQ(DeviceTypeToGeneration(code), generation) << code;
        EXPECT_EQ(DeviceTypeToGenericDeviceType(code), generic) << code;
    }
}

TEST(DeviceKindsTest, NamesOfErrorCodesAndCategories) {
    EXPECT_EQ(ErrorCodeToName(KVRErrorSuccess), Q("KVRErrorSuccess"));
    EXPECT_EQ(ErrorCodeToName(KVRErrorConnectionClosed), Q("KVRErrorConnectionClosed"));
    EXPECT_EQ(ErrorCodeToName(KVRErrorMem), Q("KVRErrorMem"));
    // Numbers without a name give an empty string. QString compares null and empty as equal, so
    // either would pass.
    EXPECT_EQ(ErrorCodeToName(13), QString());
    EXPECT_EQ(ErrorCodeToName(-1), QString());
    EXPECT_EQ(DeviceCategoryToName(KVRDeviceCategoryFTDI), Q("KVRDeviceCategoryFTDI"));
    EXPECT_EQ(DeviceCategoryToName(KVRDeviceCategoryHID), Q("KVRDeviceCategoryHID"));
    EXPECT_EQ(DeviceCategoryToName(4), QString());
}

} // namespace

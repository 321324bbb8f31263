/*
 * Checks small helpers of the SDK that don't depend on each other: the calibration pulse, number
 * and sort key parsing, unique names, folder probes, installer names and scoped object names. Most
 * tests compare a table of inputs with exact results. Where a result differs from run to run or
 * between machines, only its form is checked. Folders and environment variables are replaced for
 * the length of one test or block.
 */
#include "KVRSDK/CalibrationPulse.h"
#include "KVRSDK/FolderChecks.h"
#include "KVRSDK/GuidString.h"
#include "KVRSDK/ScopedObjectName.h"
#include "KVRSDK/TextKeys.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

#include <filesystem>

namespace {

TEST(CalibrationPulse, PutsThePulseBeforeTheSignal) {
    std::vector<int16_t> samples(1000, 123);
    PrependCalibrationPulse(&samples);
    ASSERT_EQ(samples.size(), 1280u);
    // The pulse is 40 samples at the rest level 2047, then 200 at 2456, then 40 at rest again.
    // These 280 make 1280 with the 1000 given, and the first original sample moves to index 280.
    for (int i = 0; i < 280; ++i)
        EXPECT_EQ(samples[static_cast<size_t>(i)], (i >= 40 && i < 240) ? 2456 : 2047) << i;
    EXPECT_EQ(samples[280], 123);
    EXPECT_EQ(samples.back(), 123);
    // A null pointer must simply be accepted; the test passes if the call returns.
    PrependCalibrationPulse(nullptr);
}

TEST(ParseHexNumber, ReadsTheLastEightHexDigits) {
    // The result is the 32-bit pattern read as a signed number, so eight times f gives -1 while
    // 7fffffff is still positive. In "1g" the g takes a digit's place with value 0, which makes 1
    // * 16 + 0 = 16.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"0x1f", 31},
        {"1F", 31}, // upper-case digits count as well
        {"  0xFF  ", 255},
        {"ffffffff", -1},
        {"123456789", 0x23456789}, // nine digits: the first is ignored
        {"0x0x10", 16},
        {"1g", 16}, // other characters count as 0
        {"", 0},
        {"7fffffff", 0x7fffffff},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseHexNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(MakeNumberSortKey, BuildsKeysThatSortByNumberThenLabel) {
    // The key is the number padded with zeros to eight digits, then the label, then the number as
    // written: "Beta: 7" gives 00000007, Beta and 7. Longer numbers are not cut, and a missing
    // number counts as 0. Without a label both results are empty.
    const struct {
        const char* text;
        const char* key;
        const char* number;
    } cases[] = {
        {"Beta: 7", "00000007Beta7", "7"},
        {":Beta:7", "00000007Beta7", "7"},
        {"Beta", "00000000Beta", ""},
        {"  :7", "", ""},
        {"", "", ""},
        {"Alpha: 123456789", "123456789Alpha123456789", "123456789"},
        {"Huge: 99999999999", "4294967295Huge99999999999", "99999999999"}, // beyond 32 bits: sorts last
    };
    for (const auto& c : cases) {
        // Both results start with old text, so the cases with empty results show that it is
        // cleared and not left standing.
        QString key = QStringLiteral("old");
        QString number = QStringLiteral("old");
        MakeNumberSortKey(QString::fromLatin1(c.text), key, number);
        EXPECT_EQ(key.toStdString(), c.key) << c.text;
        EXPECT_EQ(number.toStdString(), c.number) << c.text;
    }
    QString two, ten, unused;
    MakeNumberSortKey(QStringLiteral("Zeta: 2"), two, unused);
    MakeNumberSortKey(QStringLiteral("Alpha: 10"), ten, unused);
    // The keys are compared as text, 00000002Zeta2 with 00000010Alpha10. The padding puts 2 before
    // 10 although the labels alone would sort the other way.
    EXPECT_LT(two, ten);
}

TEST(GuidString, IsALowerCaseBracedUuid) {
    const QString guid = CreateGuidString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}\\}$"))
                    .match(guid)
                    .hasMatch())
        << guid.toStdString();
    EXPECT_NE(CreateGuidString(), guid);
}

TEST(CreateUniqueSubfolder, CreatesANewFolderAndReturnsItsName) {
    kvrtest::TempDir dir;
    const QString base = QString::fromStdString(dir.path().string());
    // The parent folder may be given with or without a slash at its end.
    for (const QString& given : {base, base + QLatin1Char('/')}) {
        const QString name = CreateUniqueSubfolder(given);
        ASSERT_FALSE(name.isEmpty());
        // Only the name comes back, not a path, so a caller has to join it to the parent folder.
        EXPECT_FALSE(name.contains(QLatin1Char('/')));
        EXPECT_TRUE(QFileInfo(base + QLatin1Char('/') + name).isDir());
    }
    // Missing parent folders are not created; the empty name is the sign of failure.
    EXPECT_TRUE(CreateUniqueSubfolder(base + QStringLiteral("/missing/deeper")).isEmpty());
}

TEST(IsFolderWritable, ProbesWithoutLeavingAFile) {
    kvrtest::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    EXPECT_TRUE(IsFolderWritable(folder));
    // Must come after the probe, since it shows that nothing of it stays in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_FALSE(IsFolderWritable(folder + QStringLiteral("/missing")));
}

TEST(IsKnownInstallerFile, MatchesTheFileNameByPrefixIgnoringCase) {
    // A changed prefix list stops the test here, so the cases below have to be looked at again.
    ASSERT_EQ(KnownInstallerPrefixes().size(), 15);
    // The path with backslashes shows that they separate folders too, even where the system itself
    // uses only the slash.
    const struct {
        const char* path;
        BOOL known;
    } cases[] = {
        {"/home/anna/Downloads/QuorvaneSetup.exe", TRUE},
        {"RemoteSupport_DE.exe", TRUE},
        {"C:\\Temp\\vcredist_x86.exe", TRUE},
        {"/tmp/quorvanesetup", FALSE}, // the prefix needs its '.'
        {"/tmp/report.pdf", FALSE},
        {"/vovozesetup.exe/readme.txt", FALSE}, // only the file name counts
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsKnownInstallerFile(QString::fromLatin1(c.path)), c.known) << c.path;
}

TEST(MakeScopedObjectName, AddsTheScopesName) {
    const QString base = QStringLiteral("KvrHostMutex");
    // The system scope and the value 9 both leave the name as it is.
    EXPECT_EQ(MakeScopedObjectName(base, KVR_SCOPE_SYSTEM), base);
    EXPECT_EQ(MakeScopedObjectName(base, 9), base);
    {
        kvrtest::ScopedEnv display("DISPLAY", ":1");
        EXPECT_EQ(MakeScopedObjectName(base, KVR_SCOPE_DESKTOP), base + QStringLiteral("-:1"));
    }
    {
        kvrtest::ScopedEnv display("DISPLAY", std::nullopt);
        // Both display variables must be unset to reach the fallback name, as a machine may have
        // either.
        kvrtest::ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
        EXPECT_EQ(MakeScopedObjectName(base, KVR_SCOPE_DESKTOP), base + QStringLiteral("-Win9x"));
    }
    const QString session = MakeScopedObjectName(base, KVR_SCOPE_SESSION);
    // The session scope may return the bare name, so the suffix is checked only if there is one.
    if (session != base) {
        const QString suffix = session.mid(base.size());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^-[0-9a-f]{16}$")).match(suffix).hasMatch())
            << suffix.toStdString();
    }
    const QString user = MakeScopedObjectName(base, KVR_SCOPE_USER);
    const QString hostPart = base + QLatin1Char('-') + QSysInfo::machineHostName() + QLatin1Char('-');
    EXPECT_TRUE(user.startsWith(hostPart)) << user.toStdString();
    // The user running the test isn't known here, so it is enough that something follows the host
    // name.
    EXPECT_GT(user.size(), hostPart.size()); // the user name follows
}

} // namespace

/*
 * Starts the process-wide event log on files in a temporary folder and compares what lands on disk
 * with the exact text expected. Each start writes a separator, entries follow it, and both go out
 * as UTF-16 behind a two-byte mark. The log's state outlives a fixture, so a test starts it
 * through KVR_LOG_INIT and the teardown stops it with an empty path. The tests then read the file
 * back whole, either as raw bytes for sizes or decoded for lines.
 */
#include "KVRSDK/EventLog.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <filesystem>
#include <fstream>

namespace {

// 2 + 91 + 4 = 97 UTF-16 units, so a fresh log holds 2 + 2 * 97 = 196 bytes.
const QString kSeparator =
    QStringLiteral("\r\n") + QString(91, QLatin1Char('=')) + QStringLiteral("\r\n\r\n");

// The file's text after its byte-order mark.
QString logText(const std::string& path) {
    const std::string bytes = kvrtest::readFile(path);
    // A missing mark yields a placeholder text, so the comparison in the caller fails with a
    // readable reason instead of decoding misaligned bytes.
    if (bytes.size() < 2 || bytes.compare(0, 2, "\xFF\xFE") != 0)
        return QStringLiteral("<no byte-order mark>");
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data() + 2),
                              static_cast<qsizetype>((bytes.size() - 2) / 2));
}

class EventLogTest : public ::testing::Test {
protected:
    // An empty path stops logging. This runs before `dir` is destroyed, so the log no longer
    // points into a folder that is about to go.
    void TearDown() override { KVR_LOG_INIT(QString(), FALSE); }
    std::string start(BOOL flag = FALSE) {
        const std::string path = dir.file("events.log");
        KVR_LOG_INIT(QString::fromStdString(path), flag);
        return path;
    }
    kvrtest::TempDir dir;
};

TEST_F(EventLogTest, StartsWithTheMarkAndASeparatorWhateverTheFlag) {
    for (BOOL flag : {FALSE, TRUE}) {
        // Each flag needs a new file: a start on an existing one appends, and the size would then
        // count two separators.
        std::filesystem::remove(dir.file("events.log"));
        const std::string path = start(flag);
        // No stray byte after the mark: the text stays aligned on two bytes.
        EXPECT_EQ(kvrtest::readFile(path).size(), 2u + 2u * static_cast<size_t>(kSeparator.size()));
        EXPECT_EQ(logText(path), kSeparator);
    }
}

TEST_F(EventLogTest, WritesEntriesInBothFormsAndKeepsEarlierContent) {
    const std::string path = start();
    KVR_LOG_EVENT(QStringLiteral("opened %s with %d records"), QStringLiteral("Anna"), 3);
    KVR_LOG_EVENT_FORMAT(QStringLiteral("Import"), KVR_LOG_MESSAGE, QStringLiteral("%s"),
                         QStringLiteral("ok"));
    KVR_LOG_EVENT_FORMAT(QStringLiteral("Import"), KVR_LOG_ERROR, QStringLiteral("code %u"), 7u);
    // Kind 2 is neither of the two named kinds here, and its label comes out as empty brackets.
    KVR_LOG_EVENT_FORMAT(QStringLiteral("Cloud"), 2, QStringLiteral("other"));
    KVR_LOG_INIT(QString::fromStdString(path), FALSE); // a second start appends

    const QStringList lines = logText(path).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 8);
    // lines[0] is the empty line that opens the separator, [1] the rule, [2] empty
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral(":\topened Anna with 3 records"))) << lines[3].toStdString();
    EXPECT_FALSE(lines[3].startsWith(QLatin1Char(':'))); // a time stands before it
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral("\t[Message]\t[Import]\tok"))) << lines[4].toStdString();
    EXPECT_TRUE(lines[5].endsWith(QStringLiteral("\t[Error]\t[Import]\tcode 7"))) << lines[5].toStdString();
    EXPECT_TRUE(lines[6].endsWith(QStringLiteral("\t[]\t[Cloud]\tother"))) << lines[6].toStdString();
    EXPECT_EQ(lines[8], QString(91, QLatin1Char('=')));
}

TEST_F(EventLogTest, ABadFormatIsMarkedInsteadOfCrashing) {
    const std::string path = start();
    // The one argument is a number where the format wants text, and the second %s has none at all.
    KVR_LOG_EVENT(QStringLiteral("%s and %s"), 5);
    EXPECT_TRUE(logText(path).contains(QString::fromLatin1(platform::format::kFormatErrorMark)));
}

TEST_F(EventLogTest, WritesNothingBeforeItIsStarted) {
    KVR_LOG_INIT(QString(), FALSE);
    EXPECT_FALSE(KvrLogIsInitialized());
    KVR_LOG_EVENT(QStringLiteral("lost"));
    KVR_LOG_EVENT_FORMAT(QStringLiteral("x"), 0, QStringLiteral("lost"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(EventLogTest, MovesALogAboveTenMebibytesToPrev) {
    const std::string path = dir.file("events.log");
    const std::string previous = path + ".prev";
    const struct {
        size_t size;
        // The limit is 10 * 1024 * 1024 = 10485760 bytes: a log of exactly that size stays, one
        // byte more moves it.
        bool moved;
    } cases[] = {{10485760, false}, {10485761, true}};
    for (const auto& c : cases) {
        std::filesystem::remove(path);
        dir.write("events.log.prev", "older");
        // Resizing pads the two-byte mark with zeros up to the wanted size, so the file still
        // begins as a log does.
        std::filesystem::resize_file(dir.write("events.log", "\xFF\xFE"), c.size);
        KVR_LOG_INIT(QString::fromStdString(path), FALSE);
        if (c.moved) {
            // The size shows that the big log replaced the "older" file already standing under
            // that name.
            EXPECT_EQ(std::filesystem::file_size(previous), c.size);
            EXPECT_EQ(logText(path), kSeparator);
        } else {
            EXPECT_EQ(kvrtest::readFile(previous), "older");
            // Appending adds only the separator's 194 bytes and no second mark: 10485760 becomes
            // 10485954.
            EXPECT_EQ(std::filesystem::file_size(path), c.size + 2 * static_cast<size_t>(kSeparator.size()));
        }
    }
}

} // namespace

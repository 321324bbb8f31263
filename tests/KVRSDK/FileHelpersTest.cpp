// Silent file operations, folder creation, chunked reads and writes, and the
// INI reader and writer.
#include "KVRSDK/FileHelpers.h"
#include "KVRSDK/IniFile.h"

#include "tests/support/TempDir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

class FileHelpersTest : public ::testing::Test {
protected:
    // Builds a path inside the test's own temporary folder; nothing is created by asking for it.
    QString at(const char* name) const { return QString::fromStdString(dir.file(name)); }
    kvrtest::TempDir dir;
};

TEST_F(FileHelpersTest, CopyMoveRenameAndDeleteFolders) {
    dir.write("patient/00000001/patient.profile", "p");
    dir.write("patient/00000001/01022020103000.dat", "r");
    // These operations return 0 on success and something else on failure, so the result must not
    // be read as a boolean.
    EXPECT_EQ(CopyFileOrFolder(at("patient"), at("copy")), 0);
    EXPECT_TRUE(FileExists(at("copy/00000001/01022020103000.dat")));
    EXPECT_EQ(MoveFileOrFolder(at("copy"), at("moved")), 0);
    EXPECT_FALSE(FileExists(at("copy")));
    EXPECT_EQ(RenameFileOrFolder(at("moved/00000001/patient.profile"), at("moved/00000001/old.profile")), 0);
    EXPECT_TRUE(FileExists(at("moved/00000001/old.profile")));
    EXPECT_EQ(DeleteFileOrFolder(at("moved")), 0);
    EXPECT_FALSE(FileExists(at("moved")));
    // An empty path is reported as a failure of the delete, and as a file that does not exist.
    EXPECT_NE(DeleteFileOrFolder(QString()), 0);
    EXPECT_FALSE(FileExists(QString()));
}

TEST_F(FileHelpersTest, FixedBufferDeleteRefusesLongPaths) {
    dir.write("short.txt", "x");
    EXPECT_EQ(DeleteFileOrFolderFixed(at("short.txt")), 0);
    // The 300 letters make the path long however short the temporary folder's own path is.
    const QString longPath = at("") + QString(300, QLatin1Char('a'));
    EXPECT_NE(DeleteFileOrFolderFixed(longPath), 0);
}

TEST_F(FileHelpersTest, CreateFolderPathMakesEveryLevel) {
    // The doubled and the trailing slash give empty names between separators, which must not stop
    // the levels after them from being made.
    CreateFolderPath(at("a//b/c/"));
    EXPECT_TRUE(QFileInfo(at("a/b/c")).isDir());
    CreateFolderPath(at("a/b/c"));
    EXPECT_TRUE(QFileInfo(at("a/b/c")).isDir()) << "existing folders are no error";
}

// A device that takes at most `limit` bytes in all, to see a short chunk.
class LimitedBuffer : public QBuffer {
public:
    explicit LimitedBuffer(qint64 limit) : m_limit(limit) {}
    // Holds the length asked for in each call, not the length taken, so the chunk size stays
    // visible even when the device is full.
    std::vector<qint64> calls;

protected:
    qint64 writeData(const char* data, qint64 length) override {
        calls.push_back(length);
        // With a limit of 70000, the first 60000 bytes fit; the second call finds room for 10000
        // and returns that short count. The clamp to zero keeps a full device from passing a
        // negative length on.
        const qint64 room = std::max<qint64>(0, m_limit - size());
        return QBuffer::writeData(data, std::min(length, room));
    }

private:
    qint64 m_limit;
};

TEST(ChunkedFileTest, ReadsAndWritesInChunksAndReportsTheTotal) {
    QByteArray data(150000, '\0');
    // The pattern repeats only every 256 bytes and 60000 is no multiple of 256, so a chunk copied
    // to the wrong place would not match.
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 7);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // At 60000 bytes a chunk, this takes three writes: 60000, 60000 and 30000.
    EXPECT_EQ(WriteFileInChunks(out, data.constData(), data.size()), 150000);
    EXPECT_EQ(out.data(), data);

    QBuffer in(&out.buffer());
    in.open(QIODevice::ReadOnly);
    QByteArray back(200000, '\0');
    EXPECT_EQ(ReadFileInChunks(in, back.data(), 150000), 150000);
    EXPECT_EQ(back.left(150000), data);

    in.seek(100000);
    // From 100000 only 50000 bytes remain, less than one chunk, so the short read ends the loop
    // and the real total comes back instead of the 120000 asked for.
    EXPECT_EQ(ReadFileInChunks(in, back.data(), 120000), 50000) << "the file ends in the first chunk";

    LimitedBuffer limited(70000);
    limited.open(QIODevice::WriteOnly);
    EXPECT_EQ(WriteFileInChunks(limited, data.constData(), data.size()), 70000);
    EXPECT_EQ(limited.calls, (std::vector<qint64>{60000, 60000})) << "stops at the short chunk";
}

TEST_F(FileHelpersTest, IniFilesReadAndWrite) {
    const QString file = at("Quorvane.version");
    // The file does not exist yet; reading gives an empty string, the same as for a missing key.
    EXPECT_EQ(IniReadString(Q("Product"), Q("Build"), file), QString());
    IniWriteString(Q("Product"), Q("Build"), Q("1024"), file);
    EXPECT_TRUE(kvrtest::readFile(dir.file("Quorvane.version")).starts_with("\xFF\xFE"));
    IniWriteString(Q("Product"), Q("Link"), Q("https://updates.example/q.exe"), file);
    IniWriteString(Q("Other"), Q("Build"), Q("7"), file);
    // Section and key match without regard to case, so this replaces 1024 rather than adding a
    // second entry. The same key under Other keeps its 7.
    IniWriteString(Q("product"), Q("BUILD"), Q("1025"), file);
    EXPECT_EQ(IniReadString(Q("Product"), Q("Build"), file), Q("1025"));
    EXPECT_EQ(IniReadString(Q("PRODUCT"), Q("link"), file), Q("https://updates.example/q.exe"));
    EXPECT_EQ(IniReadString(Q("Other"), Q("Build"), file), Q("7"));
    EXPECT_EQ(IniReadString(Q("Product"), Q("Missing"), file), QString());

    // A file without a byte-order mark, with spaces around the equals sign and quotes around the
    // value; the reader drops both.
    dir.write("narrow.version", "; made elsewhere\r\n[Product]\r\nBuild = \"2048\"\r\nLink=x\r\n");
    const QString narrow = at("narrow.version");
    EXPECT_EQ(IniReadString(Q("Product"), Q("Build"), narrow), Q("2048"));
    char16_t small[4];
    // The size of 4 includes the closing zero, which leaves three characters. The check below
    // relies on that zero, as fromUtf16 gets no length.
    IniReadStringToBuffer(Q("Product"), Q("Build"), small, 4, narrow);
    EXPECT_EQ(QString::fromUtf16(small), Q("204")) << "cut to the buffer";
    // Only the matching line is rewritten, in the plain form without spaces or quotes. The
    // comment, the other key and the single-byte text stay, and no mark is added.
    IniWriteString(Q("Product"), Q("Build"), Q("4096"), narrow);
    EXPECT_EQ(kvrtest::readFile(dir.file("narrow.version")),
              "; made elsewhere\r\n[Product]\r\nBuild=4096\r\nLink=x\r\n");

    // The writer makes no folders: the value is dropped without an error reaching the caller.
    IniWriteString(Q("Product"), Q("Build"), Q("1"), at("no/such/folder/x.ini"));
    EXPECT_FALSE(FileExists(at("no/such/folder/x.ini")));
}

} // namespace

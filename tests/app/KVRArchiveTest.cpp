/*
 * Packs folders and unpacks archives inside a temporary directory, then looks at the archive's
 * bytes and at what landed on disk. Small builders also assemble archives by hand, so the reader
 * meets input that did not come from Pack. A record is a name length in bytes, a UTF-16 name and a
 * stored size; a file adds its decoded size and a zlib stream, while a folder ends at a stored
 * size of 0. The parameterised suites inherit the fixture's paths. Where leftovers could hide a
 * result, a test deletes the destination before it unpacks again.
 */
#include "app/KVRArchive.h"

#include "KVRSDK/Numkit/RecordKinds.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Lowest byte first whatever the machine's own order: 8 becomes 08 00 00 00.
std::string u32(std::uint32_t value) {
    std::string out;
    for (int i = 0; i < 4; i++)
        out += static_cast<char>(value >> (8 * i));
    return out;
}

// Two bytes for each unit, the low one first, and no terminator. A backslash and three letters
// make 8 bytes, which is the name length the hand-made records below give.
std::string utf16(const std::u16string& name) {
    std::string out;
    for (char16_t unit : name) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    }
    return out;
}

// The stored size of 0 is what marks a folder, and no decoded size follows it. The root has an
// empty name, so its record is eight zero bytes.
std::string folderRecord(const std::u16string& name) {
    return u32(2 * name.size()) + utf16(name) + u32(0);
}

std::string zlibOf(const std::string& data) {
    // Goes in as the room available and comes back as the length used, hence the resize
    // afterwards. compressBound allows for the worst case, so the output cannot run out of room.
    uLongf size = compressBound(data.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
              data.size(), 9);
    out.resize(size);
    return out;
}

// The name length counts bytes, so it is twice the number of units. The stored size comes before
// the decoded size.
std::string fileRecord(const std::u16string& name, const std::string& data) {
    const std::string packed = zlibOf(data);
    return u32(2 * name.size()) + utf16(name) + u32(packed.size()) + u32(data.size()) + packed;
}

// Every regular file below root, as relative paths.
std::set<std::string> filesBelow(const fs::path& root) {
    // Folders are listed too, with a trailing slash, so an empty folder left behind by a refused
    // record shows up. A link to a folder gets no slash, and the iterator does not enter it.
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        files.insert(entry.path().lexically_relative(root).string() +
                     (entry.is_directory() && !entry.is_symlink() ? "/" : ""));
    return files;
}

// A zlib stream of data whose first `boundary` bytes (header included) end
// exactly where `decoded` bytes have come out and nothing more is pending: a
// run of zeros, then stored random bytes whose count is tuned, then a flush.
std::string streamWithBoundary(std::size_t boundary, std::size_t decoded, std::string* data) {
    std::mt19937 rng(5);
    std::string random(decoded, '\0');
    for (char& c : random)
        c = static_cast<char>(rng() & 0xFF);
    const std::string tail(1000, 't');
    // Compresses the zeros at level 9, then switches to level 0 so that the random bytes go out as
    // stored blocks, one byte each plus block headers. The sync flush pushes out all pending
    // output and ends on a whole byte, so total_out is then the exact position at which `decoded`
    // bytes have come out.
    auto deflateAll = [&](std::size_t randomBytes, bool finish) {
        *data = std::string(decoded - randomBytes, '\0') + random.substr(0, randomBytes);
        z_stream z{};
        deflateInit(&z, 9);
        std::string out(2 * decoded + 4096, '\0');
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        z.next_in = reinterpret_cast<Bytef*>(data->data());
        z.avail_in = static_cast<uInt>(decoded - randomBytes);
        deflate(&z, Z_NO_FLUSH);
        deflateParams(&z, 0, Z_DEFAULT_STRATEGY);
        z.avail_in = static_cast<uInt>(randomBytes);
        deflate(&z, Z_SYNC_FLUSH);
        const std::size_t flushed = z.total_out;
        if (finish) {
            *data += tail;
            deflateParams(&z, 9, Z_DEFAULT_STRATEGY);
            // Set again because appending the tail may have moved the string's buffer.
            z.next_in = reinterpret_cast<Bytef*>(data->data() + decoded);
            z.avail_in = static_cast<uInt>(tail.size());
            deflate(&z, Z_FINISH);
        }
        out.resize(finish ? z.total_out : flushed);
        deflateEnd(&z);
        return out;
    };
    // A first guess that leaves about 1000 bytes for the packed zeros and the headers. With a
    // boundary of 262144 and 524288 decoded bytes it means 261144 random bytes after 263144 zeros.
    std::size_t randomBytes = boundary - 1000;
    for (int step = 0; step < 100; step++) {
        const std::size_t flushed = deflateAll(randomBytes, false).size();
        // The second run makes the same calls up to the flush, so its first bytes are the ones
        // just measured; it then adds the tail and finishes the stream.
        if (flushed == boundary)
            return deflateAll(randomBytes, true);
        // Also corrects downwards: when flushed is the larger, the unsigned difference wraps and
        // the addition wraps back.
        randomBytes += boundary - flushed; // each stored byte adds one
    }
    // Empty when no count fits within 100 steps; the caller has to test for it.
    return std::string();
}

std::string recordExtension() {
    return RecordKindExtension(19);
}

// GoogleTest builds a new fixture for each test, so each has a temporary directory of its own. The
// archive lies beside the source and not in it, except where a test chooses otherwise.
class KVRArchiveTest : public testing::Test {
protected:
    QString source() const { return q(m_dir.file("source")); }
    QString dest() const { return q(m_dir.file("dest")); }
    QString archivePath() const { return q(m_dir.file("out.lz")); }
    void put(const std::string& name, const std::string& bytes) { m_dir.write("source/" + name, bytes); }
    QString writeArchive(const std::string& bytes) { return q(m_dir.write("in.lz", bytes)); }
    bool unpack(const QString& path) {
        // A new object for each call; tests that need the folder and record counts keep their own
        // instead.
        CKVRArchive archive;
        return archive.UnpackData(dest(), path) != FALSE;
    }

    kvrtest::TempDir m_dir;
};

TEST_F(KVRArchiveTest, EmptyOrMissingFolderGivesTheRootRecordAlone) {
    CKVRArchive archive;
    // The missing folder has to come first, since the second pass creates it. Both count as
    // success and give the same archive.
    for (bool exists : {false, true}) {
        if (exists)
            QDir().mkpath(source());
        ASSERT_TRUE(archive.Pack(source(), archivePath()));
        EXPECT_EQ(kvrtest::readFile(archivePath().toStdString()), std::string(8, '\0'));
    }
    ASSERT_TRUE(archive.UnpackData(dest(), archivePath()));
    EXPECT_EQ(archive.m_nFoldersFound, 1);
    EXPECT_EQ(archive.m_nRecordsFound, 0);
    EXPECT_TRUE(QFileInfo(dest()).isDir());
    EXPECT_TRUE(filesBelow(dest().toStdString()).empty());
}

TEST_F(KVRArchiveTest, PacksAndUnpacksAPatientStore) {
    const std::string stamp = "01022024103000." + recordExtension();
    put("00000001/patient.profile", "profile one");
    put("00000001/" + stamp, std::string(100000, 'r'));
    put("00000001/01022024103000.$raw", "side file");
    put("00000001/01022024103000.note", "");
    put("00000002/photo.jpg", "jpeg");
    put("00000003/sub$folder/kept.txt", "inside");
    put("00000003/UPPER." + QString::fromStdString(recordExtension()).toUpper().toStdString(), "x");
    CKVRArchive archive;
    ASSERT_TRUE(archive.Pack(source(), archivePath()));
    const std::string bytes = kvrtest::readFile(archivePath().toStdString());
    EXPECT_EQ(bytes.substr(0, 8), std::string(8, '\0'));
    // Names are stored uncompressed, so a search of the raw bytes is enough to show that the file
    // was left out.
    EXPECT_EQ(bytes.find(utf16(u"$raw")), std::string::npos);

    for (int round = 0; round < 2; round++) { // a second unpack overwrites and counts the same
        ASSERT_TRUE(archive.UnpackData(dest(), archivePath()));
        EXPECT_EQ(archive.m_nFoldersFound, 5); // root, three patients, the "$" folder
        EXPECT_EQ(archive.m_nRecordsFound, 1); // the upper-case extension is no record
    }
    // The expectation is taken from the source tree itself, less the one file with $ in its
    // extension. The folder with $ in its name stays, along with its content.
    std::set<std::string> expected = filesBelow(source().toStdString());
    expected.erase("00000001/01022024103000.$raw");
    EXPECT_EQ(filesBelow(dest().toStdString()), expected);
    EXPECT_EQ(kvrtest::readFile(dest().toStdString() + "/00000001/" + stamp), std::string(100000, 'r'));
    EXPECT_EQ(fs::file_size(dest().toStdString() + "/00000001/01022024103000.note"), 0u);
}

TEST_F(KVRArchiveTest, EmptyFileIsAnEightByteStream) {
    put("empty.txt", "");
    CKVRArchive archive;
    ASSERT_TRUE(archive.Pack(source(), archivePath()));
    const std::string bytes = kvrtest::readFile(archivePath().toStdString());
    // The name has 10 units and so 20 bytes. The root takes bytes 0 to 7, the name length 8 to 11,
    // the name 12 to 31 and the two sizes 32 to 39; the stream of 8 bytes brings the total to 48.
    // An empty file needs that stream, because a stored size of 0 would make it a folder.
    const std::string name = utf16(u"\\empty.txt");
    ASSERT_EQ(bytes.substr(8, 4 + name.size()), u32(name.size()) + name);
    EXPECT_EQ(bytes.substr(12 + name.size(), 8), u32(8) + u32(0));
    EXPECT_EQ(bytes.size(), 8 + 12 + name.size() + 8);
}

TEST_F(KVRArchiveTest, PackRefusesNamesOlderReadersLose) {
    put("a.txt", "kept");
    put(std::string(130, 'n'), "too long");
    put("z.txt", "kept too");
    CKVRArchive archive;
    // A failed result here means that something was left out, not that the archive is unusable:
    // the files before and after the long name are both in it.
    EXPECT_FALSE(archive.Pack(source(), archivePath()));
    ASSERT_TRUE(archive.UnpackData(dest(), archivePath()));
    EXPECT_EQ(filesBelow(dest().toStdString()), (std::set<std::string>{"a.txt", "z.txt"}));
}

TEST_F(KVRArchiveTest, ReaderTakesLongNames) {
    // 201 units with the backslash, longer than the name Pack refuses above. The limit is thus one
    // of writing and not of reading.
    const std::u16string longName = u"\\" + std::u16string(200, u'L');
    ASSERT_TRUE(unpack(writeArchive(folderRecord(u"") + fileRecord(longName, "data"))));
    EXPECT_EQ(kvrtest::readFile(dest().toStdString() + "/" + std::string(200, 'L')), "data");
}

// Entries Pack cannot take as a file: each is left out, the others go in,
// and Pack reports the loss. `make` returns false where this machine cannot
// show the case.
struct LeftOutCase {
    const char* name;
    bool (*make)(const std::string& path);
};

bool makeUnreadableFile(const std::string& path) {
    std::ofstream(path) << "secret";
    // The temporary stream closes at the end of its own statement, so the content is on disk
    // before the rights are taken away.
    fs::permissions(path, fs::perms::none);
    return !QFile(q(path)).open(QIODevice::ReadOnly); // false with rights that read every file
}

bool makeFifo(const std::string& path) {
    // Opening a FIFO for reading waits until somebody opens it for writing, so a Pack that simply
    // opened it would hang.
    return ::mkfifo(path.c_str(), 0600) == 0;
}

bool makeSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address holds a path of fixed size. A path that just fills it is turned down too, which
    // leaves room for the closing zero that the empty initialiser provides.
    if (path.size() >= sizeof(address.sun_path))
        return false;
    path.copy(address.sun_path, path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0)
        ::close(fd); // the socket's file stays behind
    return bound;
}

class KVRArchiveLeftOut : public KVRArchiveTest, public testing::WithParamInterface<LeftOutCase> {};

TEST_P(KVRArchiveLeftOut, IsLeftOutAndReported) {
    put("a.txt", "kept");
    const std::string special = source().toStdString() + "/special";
    if (!GetParam().make(special))
        GTEST_SKIP() << "this machine cannot make the entry " << GetParam().name;
    // Pack runs on a thread of its own, so that this one can notice when it does not return.
    auto packed = std::async(std::launch::async, [&] {
        CKVRArchive archive;
        return archive.Pack(source(), archivePath());
    });
    // A hang guard, not a speed limit: a reader blocked on the entry is let
    // go by opening it for writing once, so the test ends either way.
    if (packed.wait_for(std::chrono::seconds(30)) == std::future_status::timeout) {
        ADD_FAILURE() << "Pack blocked on " << GetParam().name;
        // Without O_NONBLOCK this open could itself wait for a reader. Closing at once gives the
        // blocked reader an end of file.
        const int fd = ::open(special.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    // Waits for Pack to finish, so the archive is complete before it is unpacked.
    EXPECT_FALSE(packed.get());
    ASSERT_TRUE(unpack(archivePath()));
    EXPECT_EQ(filesBelow(dest().toStdString()), (std::set<std::string>{"a.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Entries, KVRArchiveLeftOut,
                         testing::Values(LeftOutCase{"unreadable", makeUnreadableFile},
                                         LeftOutCase{"fifo", makeFifo}, LeftOutCase{"socket", makeSocket}),
                         [](const auto& info) { return std::string(info.param.name); });

// The archive may be written inside the folder it packs: neither the archive
// being written nor the one it replaces goes into it, however its path is
// spelled.
class KVRArchiveInside : public KVRArchiveTest, public testing::WithParamInterface<const char*> {};

TEST_P(KVRArchiveInside, LeavesOutItsOwnFile) {
    put("a.txt", std::string(300000, 'a'));
    put("sub/b.txt", "bee");
    const QString inside = source() + "/" + GetParam();
    // In the first round the file under that name is the archive being written; in the second it
    // is also a complete archive from before.
    for (int round = 0; round < 2; round++) { // the second pack replaces the first archive
        CKVRArchive archive;
        ASSERT_TRUE(archive.Pack(source(), inside)) << round;
        // Files left from the first round would otherwise be counted in the second.
        fs::remove_all(dest().toStdString());
        ASSERT_TRUE(unpack(inside)) << round;
        EXPECT_EQ(filesBelow(dest().toStdString()), (std::set<std::string>{"a.txt", "sub/", "sub/b.txt"}))
            << round;
    }
}

// The last two spellings tell apart comparing files and comparing text: sub/../out.lz is the same
// file as out.lz, though the paths differ.
INSTANTIATE_TEST_SUITE_P(Paths, KVRArchiveInside, testing::Values("out.lz", "sub/out.lz", "sub/../out.lz"));

// A root given with trailing separators packs the same bytes as the plain one.
class KVRArchiveRoot : public KVRArchiveTest, public testing::WithParamInterface<const char*> {};

TEST_P(KVRArchiveRoot, TrailingSeparatorsAreIgnored) {
    put("00000001/patient.profile", "profile");
    put("top.txt", "top");
    CKVRArchive archive;
    ASSERT_TRUE(archive.Pack(source(), archivePath()));
    const std::string plain = kvrtest::readFile(archivePath().toStdString());
    // Written over the plain archive, whose bytes are already in memory. The backslash counts as a
    // separator here as well, although Linux allows it in a file name.
    ASSERT_TRUE(archive.Pack(source() + GetParam(), archivePath()));
    EXPECT_EQ(kvrtest::readFile(archivePath().toStdString()), plain);
}

INSTANTIATE_TEST_SUITE_P(Spellings, KVRArchiveRoot, testing::Values("/", "//", "\\", "/\\"));

TEST_F(KVRArchiveTest, MissingArchiveCreatesNothing) {
    CKVRArchive archive;
    // The failure has to come before the destination is created, so that a mistyped path leaves no
    // empty folder behind.
    EXPECT_FALSE(archive.UnpackData(dest(), q(m_dir.file("none.lz"))));
    EXPECT_FALSE(QFileInfo::exists(dest()));
}

// Truncation anywhere keeps the records before the cut, never half a file.
TEST_F(KVRArchiveTest, CutArchiveKeepsWholeRecordsOnly) {
    const std::string a = fileRecord(u"\\a.txt", "alpha alpha");
    const std::string b = fileRecord(u"\\b.txt", std::string(3000, 'b'));
    const std::string whole = folderRecord(u"") + a + b;
    for (std::size_t cut = 0; cut <= whole.size(); cut++) {
        // An a.txt from a shorter cut would hide its loss at a longer one.
        fs::remove_all(dest().toStdString());
        CKVRArchive archive;
        const BOOL ok = archive.UnpackData(dest(), writeArchive(whole.substr(0, cut)));
        // The cuts that fall between records. An archive of no bytes counts as complete, and so
        // does one that ends after a.txt; one byte less and the result is a failure without a.txt.
        const bool atBoundary = cut == 8 || cut == 8 + a.size() || cut == whole.size() || cut == 0;
        EXPECT_EQ(ok != FALSE, atBoundary) << cut;
        const std::string dir = dest().toStdString();
        EXPECT_EQ(QFileInfo::exists(q(dir + "/a.txt")), cut >= 8 + a.size()) << cut;
        EXPECT_EQ(QFileInfo::exists(q(dir + "/b.txt")), cut == whole.size()) << cut;
        if (cut >= 8 + a.size()) {
            EXPECT_EQ(kvrtest::readFile(dir + "/a.txt"), "alpha alpha");
        }
    }
}

// The reader takes the archive in pieces of 256 KiB; a piece that ends
// exactly where the decoded output fills its buffer must not end the file.
TEST_F(KVRArchiveTest, StreamPieceEndingWithAFullBuffer) {
    std::string data;
    // The first 262144 stream bytes decode to 524288 bytes, and a tail of 1000 is still to come. A
    // reader that took the full buffer for the end would lose that tail.
    const std::string stream = streamWithBoundary(256 * 1024, 512 * 1024, &data);
    ASSERT_FALSE(stream.empty());
    // Put together by hand because fileRecord would compress the data anew and lose the tuned
    // boundary.
    const std::string record = u32(8) + utf16(u"\\big") + u32(stream.size()) + u32(data.size()) + stream;
    ASSERT_TRUE(unpack(writeArchive(folderRecord(u"") + record)));
    // Compared inside EXPECT_TRUE so that a failure does not print half a megabyte.
    EXPECT_TRUE(kvrtest::readFile(dest().toStdString() + "/big") == data);
}

struct HostileCase {
    const char* name;
    std::string bytes; // follows a valid root record and one good file
};

// Takes the lengths as given, so that they can contradict the name and the data that follow.
std::string rawRecord(std::uint32_t nameBytes, const std::string& name, std::uint32_t stored,
                      std::uint32_t size, const std::string& data) {
    return u32(nameBytes) + name + u32(stored) + u32(size) + data;
}

class KVRArchiveHostile : public KVRArchiveTest, public testing::WithParamInterface<HostileCase> {};

TEST_P(KVRArchiveHostile, IsRefusedWithoutWritingOutside) {
    fs::create_directories(m_dir.file("outside"));
    fs::create_directories(dest().toStdString());
    // A link inside the destination that leads out of it. A name such as \link\evil has no parent
    // step in it, so a check of the text alone would let it through.
    fs::create_directory_symlink(m_dir.file("outside"), dest().toStdString() + "/link");
    const std::string prefix = folderRecord(u"") + fileRecord(u"\\good.txt", "good");
    CKVRArchive archive;
    EXPECT_FALSE(archive.UnpackData(dest(), writeArchive(prefix + GetParam().bytes)));
    // The good record comes first and must survive, although the call as a whole fails.
    EXPECT_EQ(kvrtest::readFile(dest().toStdString() + "/good.txt"), "good");
    EXPECT_TRUE(fs::is_empty(m_dir.file("outside")));
    // The place beside the destination where \..\evil would land.
    EXPECT_FALSE(fs::exists(m_dir.file("evil")));
    std::set<std::string> expected{"good.txt", "link"};
    // Compares the whole tree, so folders made on the way to a refused name count as well:
    // \a\..\..\evil must not leave a folder a behind.
    EXPECT_EQ(filesBelow(dest().toStdString()), expected);
}

// The stream for the word data is 12 bytes long and decodes to 4. The size cases change one of
// these numbers at a time: a decoded size of 5, 3 or 0, or a stored size of 6 that cuts the stream
// short. 0xFFFFFFF0 is -16 when read as a signed length. The nul case passes its length of 6,
// since the string would otherwise end at the embedded zero.
INSTANTIATE_TEST_SUITE_P(
    Entries, KVRArchiveHostile,
    testing::Values(
        HostileCase{"parent", fileRecord(u"\\..\\evil", "x")},
        HostileCase{"deepParent", fileRecord(u"\\a\\..\\..\\evil", "x")},
        HostileCase{"slashParent", fileRecord(u"\\a/../../evil", "x")},
        HostileCase{"parentFolder", folderRecord(u"\\..")}, HostileCase{"dot", fileRecord(u"\\.\\evil", "x")},
        HostileCase{"noLeadingBackslash", fileRecord(u"evil", "x")},
        HostileCase{"absoluteSlash", fileRecord(u"/tmp/evil", "x")},
        HostileCase{"emptyComponent", fileRecord(u"\\\\evil", "x")},
        HostileCase{"trailingSeparator", fileRecord(u"\\evil\\", "x")},
        HostileCase{"drive", fileRecord(u"\\C:\\evil", "x")},
        HostileCase{"nul", fileRecord(std::u16string(u"\\ev\0il", 6), "x")},
        HostileCase{"throughLink", fileRecord(u"\\link\\evil", "x")},
        HostileCase{"folderThroughLink", folderRecord(u"\\link\\sub")},
        HostileCase{"negativeNameLength", u32(0xFFFFFFF0u) + "rest"},
        HostileCase{"hugeNameLength", u32(0x7FFFFFFFu) + "rest"},
        HostileCase{"storedBeyondInput", rawRecord(8, utf16(u"\\bad"), 0x7FFFFFFF, 4, zlibOf("data"))},
        HostileCase{"fileSizeNegative", rawRecord(8, utf16(u"\\bad"), 12, 0xFFFFFFFF, zlibOf("data"))},
        HostileCase{"fileSizeHuge", rawRecord(8, utf16(u"\\bad"), 12, 0x7FFFFFFF, zlibOf("data"))},
        HostileCase{"fileSizeTooLarge", rawRecord(8, utf16(u"\\bad"), 12, 5, zlibOf("data"))},
        HostileCase{"fileSizeTooSmall", rawRecord(8, utf16(u"\\bad"), 12, 3, zlibOf("data"))},
        HostileCase{"zeroSizeForData", rawRecord(8, utf16(u"\\bad"), 12, 0, zlibOf("data"))},
        HostileCase{"storedTooShort", rawRecord(8, utf16(u"\\bad"), 6, 4, zlibOf("data"))},
        HostileCase{"garbageStream", rawRecord(8, utf16(u"\\bad"), 8, 4, "notzlib!")},
        HostileCase{"fileOverFolder", fileRecord(u"\\link", "x")}),
    [](const auto& info) { return std::string(info.param.name); });

// Seeded random mutations of a small archive: no crash, no write outside
// the destination, whatever the bytes say.
TEST_F(KVRArchiveTest, MutatedArchivesStayInside) {
    const std::string base = folderRecord(u"") + folderRecord(u"\\00000001") +
                             fileRecord(u"\\00000001\\patient.profile", "Name=Test") +
                             fileRecord(u"\\00000001\\r.txt", std::string(500, 'r'));
    // The fixed seed repeats the same 300 archives in each run, so a failing round can be
    // reproduced.
    std::mt19937 rng(77);
    for (int round = 0; round < 300; round++) {
        std::string mutated = base;
        // One to six bytes are overwritten, and an edit may hit lengths, names or streams alike.
        for (int e = 0, edits = 1 + int(rng() % 6); e < edits; e++)
            mutated[rng() % mutated.size()] = static_cast<char>(rng() & 0xFF);
        fs::remove_all(dest().toStdString());
        CKVRArchive archive;
        // The result is not looked at, because some edits may leave an archive that is still
        // valid.
        archive.UnpackData(dest(), writeArchive(mutated));
        // Lists the whole temporary directory and not just the destination. Apart from the archive
        // itself, each path has to begin with dest; rfind from position 0 is a test of the prefix.
        for (const std::string& file : filesBelow(m_dir.path()))
            EXPECT_TRUE(file.rfind("dest", 0) == 0 || file == "in.lz") << file;
    }
}

} // namespace

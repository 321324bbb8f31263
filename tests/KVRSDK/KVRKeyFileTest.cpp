// The key-file format byte for byte, the reader's line rules, the one-shot
// operations, saves that meet another holder, and saves cut off half-way.
#include "KVRSDK/KVRKeyFile.h"

#include "tests/support/TempDir.h"

#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<QString, QString>>;

// Builds file bytes by hand so the tests do not depend on CKVRKeyFile's own writer. Each UTF-16
// unit goes out low byte first, so marker 0xFEFF gives FF FE and 'a' gives 61 00.
std::string Utf16Bytes(const QString& text, char16_t marker, WORD scramble = 0) {
    std::string bytes;
    auto put = [&bytes](char16_t unit) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    };
    // The marker is written without the XOR, because it is what tells a reader whether the units
    // after it are scrambled.
    put(marker);
    for (const QChar c : text)
        put(static_cast<char16_t>(c.unicode() ^ scramble));
    return bytes;
}

std::string PlainFile(const QString& body) {
    return Utf16Bytes(body, 0xFEFF);
}

// Collects the pairs in the order the object holds them, so comparisons also check order and
// duplicates.
Pairs AllPairs(const CKVRKeyFile& file) {
    Pairs pairs;
    POSITION pos = 0;
    // Position 0 means both "start" and "no more pairs", so the test has to come after the first
    // call; a plain while loop would not run at all.
    do {
        const CKVRKeyPair* pair = file.GetNextPair(pos);
        // An object without pairs answers the first call with nullptr, which gives an empty result
        // here.
        if (pair == nullptr)
            break;
        pairs.emplace_back(pair->key, pair->value);
    } while (pos != 0);
    return pairs;
}

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

// Holds a file the way another program would: open, with its lock (a
// writer's, or a reader's when shared).
class Holder {
public:
    // flock belongs to the open file, not to the process, so this separate open collides with
    // CKVRKeyFile's lock even inside one test process. LOCK_NB turns a lock that is already taken
    // into a test failure instead of a hang.
    explicit Holder(const std::string& path, bool shared = false) : m_fd(::open(path.c_str(), O_RDONLY)) {
        EXPECT_GE(m_fd, 0);
        EXPECT_EQ(::flock(m_fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB), 0);
    }
    // Closing the descriptor releases the lock, so the tests end a hold by closing the block
    // around the Holder.
    ~Holder() { ::close(m_fd); }
    // A copy would close the same descriptor twice and could drop the lock early.
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

private:
    int m_fd;
};

// Each test gets a fresh object and so its own folder. bytes() reads the raw file past
// CKVRKeyFile, which lets a test check what was written without relying on the reader.
class KeyFileTest : public ::testing::Test {
protected:
    QString path(const char* name = "patient.profile") const {
        return QString::fromStdString(dir.file(name));
    }
    std::string bytes(const char* name = "patient.profile") const {
        return kvrtest::readFile(dir.file(name));
    }
    kvrtest::TempDir dir;
};

// One reader case: body is UTF-8 text without the marker, and expected lists the pairs in file
// order.
struct ParseCase {
    const char* what;
    const char* body;
    BOOL escape;
    Pairs expected;
};

class KeyFileParseTest : public KeyFileTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(KeyFileParseTest, ReadsThePairsOfTheBody) {
    const ParseCase& c = GetParam();
    dir.write("patient.profile", PlainFile(Q(c.body)));
    CKVRKeyFile file;
    // The escape mode has to be set before Load, since it decides how backslash-n in a value is
    // read while the body is parsed.
    ASSERT_TRUE(file.SetEscapeMode(c.escape)->Load(path(), 1, 0)) << c.what;
    EXPECT_EQ(AllPairs(file), c.expected) << c.what;
}

// Only CR LF ends a line. A bare LF therefore stays inside its value and comes back as CR LF
// ("one\ntwo" reads as "one\r\ntwo"), while a lone CR stays as it is. The "\\n" in the escape
// cases is a backslash and an 'n' in the file.
INSTANTIATE_TEST_SUITE_P(
    Lines, KeyFileParseTest,
    ::testing::Values(
        ParseCase{"marker only", "", FALSE, {}},
        ParseCase{"two pairs", "a=1\r\nb=2\r\n", FALSE, {{"a", "1"}, {"b", "2"}}},
        ParseCase{"split at the first '='", "a=b=c\r\n", FALSE, {{"a", "b=c"}}},
        ParseCase{"ignored lines", "=x\r\n//a=1\r\n;b=2\r\nnothing\r\n\r\nc=3\r\n", FALSE, {{"c", "3"}}},
        ParseCase{"blanks belong to key and value", " a = 1 \r\n", FALSE, {{" a ", " 1 "}}},
        ParseCase{"duplicates stay in order", "k=1\r\nk=2\r\n", FALSE, {{"k", "1"}, {"k", "2"}}},
        ParseCase{"bare LF in a value", "k=one\ntwo\r\n", FALSE, {{"k", "one\r\ntwo"}}},
        ParseCase{"escape off keeps backslash-n", "k=a\\nb\r\n", FALSE, {{"k", "a\\nb"}}},
        ParseCase{"escape on reads backslash-n", "k=a\\nb\r\n", TRUE, {{"k", "a\r\nb"}}},
        ParseCase{"last line without CR LF", "a=1\r\nb=2", FALSE, {{"a", "1"}, {"b", "2"}}},
        ParseCase{"lone CR ends no line", "a=1\rb=2\r\n", FALSE, {{"a", "1\rb=2"}}},
        ParseCase{"empty value is kept when read", "a=\r\n", FALSE, {{"a", ""}}},
        ParseCase{"text beyond ASCII", "name=Jürgen Ødegård\r\n", FALSE, {{"name", "Jürgen Ødegård"}}}));

TEST_F(KeyFileTest, ScrambledFileReadsLikeThePlainOne) {
    // The '=' signs and line ends are scrambled too, so the reader has to undo the XOR before it
    // can split lines and keys.
    dir.write("patient.profile", Utf16Bytes(Q("a=1\r\nb=x=y\r\n"), 0x005E, CKVRKeyFile::kScrambleValue));
    CKVRKeyFile file;
    ASSERT_TRUE(file.Load(path(), 1, 0));
    EXPECT_EQ(file.GetMarker(), CKVRKeyFile::kScrambledMarker);
    EXPECT_EQ(AllPairs(file), (Pairs{{"a", "1"}, {"b", "x=y"}}));
}

// The contents are a std::string rather than a C string so that a case can contain zero bytes.
struct BadFile {
    const char* what;
    std::string bytes;
};

TEST_F(KeyFileTest, FilesThatAreNoKeyFilesFailToLoad) {
    // The explicit lengths matter: without the 4, "a\0=\0" would end after its first byte. Its
    // first two bytes read as marker 0x0061 and those of the UTF-8 case as 0x3D61, and neither is
    // one of the two known markers.
    const BadFile cases[] = {{"empty", ""},
                             {"one byte", std::string("\xFF", 1)},
                             {"other marker", std::string("a\0=\0", 4)},
                             {"UTF-8 text", "a=1\r\n"}};
    for (const BadFile& c : cases) {
        dir.write("patient.profile", c.bytes);
        CKVRKeyFile file;
        EXPECT_FALSE(file.Load(path(), 1, 0)) << c.what;
        // A failed load reports marker 0, the same value that Set refuses as a marker.
        EXPECT_EQ(file.GetMarker(), 0) << c.what;
        EXPECT_EQ(file.GetPath(), path()) << c.what << ": the path stays bound";
        EXPECT_TRUE(AllPairs(file).empty()) << c.what;
    }
}

TEST_F(KeyFileTest, OddLastByteIsIgnored) {
    // "a=1" makes 2 + 6 = 8 bytes, and the added 'x' is half a unit at the end, which the reader
    // drops.
    dir.write("patient.profile", PlainFile(Q("a=1")) + "x");
    CKVRKeyFile file;
    ASSERT_TRUE(file.Load(path(), 1, 0));
    EXPECT_EQ(AllPairs(file), (Pairs{{"a", "1"}}));
}

TEST_F(KeyFileTest, WritesPlainAndScrambledFormsExactly) {
    // The file is removed at the end of each round, so the second marker also starts from a
    // missing file; otherwise the Load below would succeed.
    for (const WORD marker : {CKVRKeyFile::kPlainMarker, CKVRKeyFile::kScrambledMarker}) {
        CKVRKeyFile file;
        // Load fails because the file is missing, but it still binds the path, and Set needs a
        // bound path.
        EXPECT_FALSE(file.Load(path(), 1, 0));
        ASSERT_TRUE(file.Set(Q("Name"), Q("Anna"), marker));
        ASSERT_TRUE(file.Set(Q("Notes"), Q("line one\r\nline two"), marker));
        // Set accepts the empty value, yet the saved bytes below have no "Empty" line: the save is
        // what leaves it out.
        ASSERT_TRUE(file.Set(Q("Empty"), QString(), marker));
        ASSERT_TRUE(file.Close(3, 0));
        const WORD scramble = marker == CKVRKeyFile::kScrambledMarker ? CKVRKeyFile::kScrambleValue : 0;
        // A CR LF inside a value is written as a bare LF, since CR LF would end the line. The
        // reader turns it back, so the value survives the round trip.
        EXPECT_EQ(bytes(), Utf16Bytes(Q("Name=Anna\r\nNotes=line one\nline two\r\n"), marker, scramble));

        CKVRKeyFile reader;
        ASSERT_TRUE(reader.Load(path(), 1, 0));
        EXPECT_EQ(AllPairs(reader), (Pairs{{"Name", "Anna"}, {"Notes", "line one\r\nline two"}}));
        ::unlink(dir.file("patient.profile").c_str());
    }
}

TEST_F(KeyFileTest, DuplicatesChangeTheFirstAndWriteBothBack) {
    dir.write("patient.profile", PlainFile(Q("k=1\r\nk=2\r\n")));
    CKVRKeyFile file;
    ASSERT_TRUE(file.Load(path(), 1, 0));
    QString value;
    EXPECT_TRUE(file.Get(Q("k"), value));
    EXPECT_EQ(value, Q("1"));
    // Set changes the first pair with the key, the same one Get returns, and leaves the later
    // duplicate with its value and place.
    ASSERT_TRUE(file.Set(Q("k"), Q("3"), CKVRKeyFile::kPlainMarker));
    ASSERT_TRUE(file.Close(1, 0));
    EXPECT_EQ(bytes(), PlainFile(Q("k=3\r\nk=2\r\n")));
}

TEST_F(KeyFileTest, EmptyValueRemovesTheKeyAtTheNextSave) {
    dir.write("patient.profile", PlainFile(Q("a=1\r\nb=2\r\n")));
    CKVRKeyFile file;
    // WriteKey loads, changes and saves in one call, so the removal shows in the file at once.
    ASSERT_TRUE(file.WriteKey(Q("a"), QString(), path(), CKVRKeyFile::kPlainMarker));
    EXPECT_EQ(bytes(), PlainFile(Q("b=2\r\n")));
    ASSERT_TRUE(file.WriteKey(Q("b"), QString(), path(), CKVRKeyFile::kPlainMarker));
    // Removing the last pair leaves a two-byte file, which still loads as a valid file without
    // pairs.
    EXPECT_EQ(bytes(), PlainFile(QString())) << "the marker alone";
}

TEST_F(KeyFileTest, SetAndGetRefuseWhatTheyCannotDo) {
    CKVRKeyFile unbound;
    // The preset text tells two failures apart: an unbound object leaves the value alone, while a
    // bound one without the key empties it.
    QString value = Q("untouched");
    EXPECT_FALSE(unbound.Set(Q("a"), Q("1"), CKVRKeyFile::kPlainMarker)) << "no path";
    EXPECT_FALSE(unbound.Get(Q("a"), value));
    EXPECT_EQ(value, Q("untouched"));
    POSITION pos = 0;
    EXPECT_EQ(unbound.GetNextPair(pos), nullptr);

    CKVRKeyFile bound;
    // The result is ignored on purpose; the call is here to bind the path of a file that does not
    // exist.
    bound.Load(path("missing.profile"), 1, 0);
    EXPECT_FALSE(bound.Set(QString(), Q("1"), CKVRKeyFile::kPlainMarker)) << "empty key";
    EXPECT_FALSE(bound.Set(Q("a"), Q("1"), 0)) << "marker 0";
    EXPECT_FALSE(bound.Get(Q("a"), value));
    EXPECT_TRUE(value.isEmpty()) << "a missing key empties the value";
    EXPECT_TRUE(bound.Set(Q("a"), Q("1"), CKVRKeyFile::kPlainMarker)) << "a bound missing file";
}

TEST_F(KeyFileTest, OneShotReadAndWrite) {
    CKVRKeyFile file;
    QString value = Q("untouched");
    // With no file to load, ReadKey fails before it touches the value. Further down the file
    // exists but lacks the key, and the value is emptied.
    EXPECT_FALSE(file.ReadKey(Q("BDate"), &value, path()));
    EXPECT_EQ(value, Q("untouched"));

    ASSERT_TRUE(file.WriteKey(Q("BDate"), Q("15.03.1970"), path(), CKVRKeyFile::kScrambledMarker));
    ASSERT_TRUE(file.WriteKey(Q("Name"), Q("Anna"), path(), CKVRKeyFile::kScrambledMarker));
    // BDate was written before Name, so reading it now also shows that the second WriteKey kept
    // the earlier pair.
    EXPECT_TRUE(file.ReadKey(Q("BDate"), &value, path()));
    EXPECT_EQ(value, Q("15.03.1970"));
    EXPECT_FALSE(file.ReadKey(Q("Gender"), &value, path()));
    EXPECT_TRUE(value.isEmpty());
    EXPECT_TRUE(file.GetPath().isEmpty()) << "one-shot operations leave the object empty";
}

TEST_F(KeyFileTest, WriteKeyNeverReplacesAFileItCannotRead) {
    // The length covers 2 marker bytes and 7 letters. The 'g' is no hex digit, so it ends the \x02
    // escape; the marker reads as 0x0201, which is unknown.
    const std::string damaged("\x01\x02garbage", 9);
    dir.write("patient.profile", damaged);
    CKVRKeyFile file;
    EXPECT_FALSE(file.WriteKey(Q("a"), Q("1"), path(), CKVRKeyFile::kScrambledMarker));
    EXPECT_EQ(bytes(), damaged);

    dir.write("patient.profile", PlainFile(Q("keep=me\r\n")));
    {
        // Here the file is valid but locked. WriteKey has to give up, because saving without
        // having loaded would lose "keep=me".
        Holder other(dir.file("patient.profile"));
        EXPECT_FALSE(file.WriteKey(Q("a"), Q("1"), path(), CKVRKeyFile::kPlainMarker));
    }
    EXPECT_EQ(bytes(), PlainFile(Q("keep=me\r\n")));
    EXPECT_TRUE(file.WriteKey(Q("a"), Q("1"), path(), CKVRKeyFile::kPlainMarker));
    EXPECT_EQ(bytes(), PlainFile(Q("keep=me\r\na=1\r\n")));
}

TEST_F(KeyFileTest, SaveMeetsAnotherHolderAndKeepsTheChanges) {
    dir.write("patient.profile", PlainFile(Q("a=1\r\n")));
    CKVRKeyFile file;
    ASSERT_TRUE(file.Load(path(), 1, 0));
    ASSERT_TRUE(file.Set(Q("a"), Q("2"), CKVRKeyFile::kPlainMarker));
    {
        Holder other(dir.file("patient.profile"));
        // A Close that runs out of attempts keeps path, pairs and dirty state, so the caller can
        // call it again. That is what saves a=2 after the block.
        EXPECT_FALSE(file.Close(3, 1));
        EXPECT_TRUE(file.IsDirty());
        EXPECT_EQ(file.GetPath(), path());
        CKVRKeyFile reader;
        EXPECT_FALSE(reader.Load(path(), 2, 1)) << "a load meets the holder too";
    }
    EXPECT_TRUE(file.Close(3, 1));
    EXPECT_EQ(bytes(), PlainFile(Q("a=2\r\n")));
    // Nothing is left to save here, but zero attempts still counts as failure, whereas one attempt
    // on an unchanged object succeeds.
    EXPECT_FALSE(file.Close(0, 0)) << "no attempt, no success";
}

TEST_F(KeyFileTest, ReplacedFileKeepsItsPermissions) {
    dir.write("patient.profile", PlainFile(Q("a=1\r\n")));
    // 0640 differs from the 0644 that a new file gets under the usual umask, so a save that lost
    // the old mode would show.
    ASSERT_EQ(::chmod(dir.file("patient.profile").c_str(), 0640), 0);
    CKVRKeyFile file;
    ASSERT_TRUE(file.WriteKey(Q("a"), Q("2"), path(), CKVRKeyFile::kPlainMarker));
    struct stat status {};
    ASSERT_EQ(::stat(dir.file("patient.profile").c_str(), &status), 0);
    // The mask strips the file-type bits from st_mode and leaves the permission bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(KeyFileTest, ReadersShareAFileThatNoWriterHolds) {
    dir.write("patient.profile", PlainFile(Q("a=1\r\n")));
    // A shared lock lets Load in, as reading needs no more than that, but it blocks the exclusive
    // lock that saving needs.
    Holder reader(dir.file("patient.profile"), true);
    CKVRKeyFile file;
    EXPECT_TRUE(file.Load(path(), 1, 0));
    EXPECT_TRUE(file.Set(Q("a"), Q("2"), CKVRKeyFile::kPlainMarker));
    EXPECT_FALSE(file.Close(1, 0)) << "a writer meets the reader";
    // The destructor saves pending changes, and reader, declared earlier and so destroyed later,
    // would still hold its lock then.
    file.Clear();
}

TEST_F(KeyFileTest, CloseOfAnUnchangedObjectWritesNothing) {
    CKVRKeyFile file;
    // Binding a missing file is not a change, so Close succeeds without creating it.
    file.Load(path(), 1, 0);
    EXPECT_TRUE(file.Close(1, 0));
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(KeyFileTest, LoadSavesTheChangesOfTheFileBoundBefore) {
    CKVRKeyFile file;
    file.Load(path("first.profile"), 1, 0);
    ASSERT_TRUE(file.Set(Q("a"), Q("1"), CKVRKeyFile::kPlainMarker));
    // Loading another file first saves the pending change to the file bound so far. The second
    // file does not exist, so the object ends up empty.
    file.Load(path("second.profile"), 1, 0);
    EXPECT_EQ(bytes("first.profile"), PlainFile(Q("a=1\r\n")));
    EXPECT_TRUE(AllPairs(file).empty());
}

TEST_F(KeyFileTest, ChangesThatCannotBeSavedAreNotCarriedIntoTheNextFile) {
    dir.write("first.profile", PlainFile(Q("a=1\r\n")));
    CKVRKeyFile file;
    ASSERT_TRUE(file.Load(path("first.profile"), 1, 0));
    ASSERT_TRUE(file.Set(Q("secret"), Q("of the first patient"), CKVRKeyFile::kPlainMarker));
    {
        Holder other(dir.file("first.profile"));
        // The save of first.profile that this Load starts fails on the lock. The pending pair is
        // then dropped, since keeping it would write one patient's data into the next patient's
        // file.
        file.Load(path("second.profile"), 1, 0);
    }
    EXPECT_TRUE(AllPairs(file).empty());
    ASSERT_TRUE(file.Set(Q("b"), Q("2"), CKVRKeyFile::kPlainMarker));
    ASSERT_TRUE(file.Close(1, 0));
    EXPECT_EQ(bytes("second.profile"), PlainFile(Q("b=2\r\n")));
    EXPECT_EQ(bytes("first.profile"), PlainFile(Q("a=1\r\n")));
}

TEST_F(KeyFileTest, ConvertFileSwitchesTheFormAndBack) {
    // Conversion goes through the parsed pairs, so the comment line and the empty value do not
    // survive it; the expected bytes hold just a and b.
    const QString body = Q("// comment\r\na=1\r\nempty=\r\nb=2\r\n");
    dir.write("patient.profile", PlainFile(body));
    CKVRKeyFile file;
    ASSERT_TRUE(file.ConvertFile(path(), CKVRKeyFile::kScrambledMarker));
    EXPECT_EQ(bytes(), Utf16Bytes(Q("a=1\r\nb=2\r\n"), 0x005E, CKVRKeyFile::kScrambleValue));
    ASSERT_TRUE(file.ConvertFile(path(), CKVRKeyFile::kPlainMarker));
    EXPECT_EQ(bytes(), PlainFile(Q("a=1\r\nb=2\r\n")));
    EXPECT_FALSE(file.ConvertFile(path("missing.profile"), CKVRKeyFile::kPlainMarker));
}

// The inner block ends the object's life before the bytes are read; no Close is called.
TEST_F(KeyFileTest, DestructorSavesPendingChanges) {
    {
        CKVRKeyFile file;
        file.Load(path(), 1, 0);
        file.Set(Q("a"), Q("1"), CKVRKeyFile::kPlainMarker);
    }
    EXPECT_EQ(bytes(), PlainFile(Q("a=1\r\n")));
}

// A save that dies half-way (here: the process is killed by the file-size
// limit while it writes) leaves the old file whole.
TEST_F(KeyFileTest, SaveCutOffHalfWayLeavesTheOldFileWhole) {
    const std::string old = PlainFile(Q("Name=Anna\r\nBDate=15.03.1970\r\n"));
    dir.write("patient.profile", old);
    // The save runs in a child process, so the size limit and the signal that kills it do not
    // reach the test program.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CKVRKeyFile file;
        file.Load(path(), 1, 0);
        // 4096 characters take 8192 bytes, well past the 1024-byte limit, while the old file is 60
        // bytes long.
        file.Set(Q("Notes"), QString(4096, QLatin1Char('x')), CKVRKeyFile::kPlainMarker);
        // The limit is set after Load and Set, just before the save. Going over it raises SIGXFSZ,
        // which ends the process by default.
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // This call should not return. If it does, _exit ends the child without destructors, so
        // the child cannot remove the parent's temporary folder, and WIFSIGNALED below reports the
        // failure.
        file.Close(1, 0);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child should have been stopped in the middle of its write";
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(bytes(), old);
    CKVRKeyFile reader;
    // The child's lock went away with its process, so a new reader can load the file straight
    // away.
    EXPECT_TRUE(reader.Load(path(), 1, 0));
}

} // namespace

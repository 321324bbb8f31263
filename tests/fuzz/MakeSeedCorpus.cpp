// Writes the seed inputs of the fuzz harnesses with the system's own writers
// (key files, registry key files, record and side files, archives, LZARI,
// Base64) into <corpus folder>/<harness>/seed-*:
//     kvr_fuzz_make_corpus tests/fuzz/corpus
// Inputs that once made a harness fail are kept beside the seeds by hand.
#include "KVRSDK/Base64.h"
#include "KVRSDK/KVRKeyFile.h"
#include "KVRSDK/Numkit/RecordFile.h"
#include "KVRSDK/Numkit/RecordKinds.h"
#include "KVRSDK/Numkit/RecordPaths.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "app/KVRArchive.h"
#include "app/Lzari.h"
#include "platform/db/TableSetCodec.h"
#include "platform/registry/KeyFile.h"
#include "tests/app/charts/OutlineBytes.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/SyntheticEcg.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Each seed function below builds its bytes in memory, or has the SDK write a real file into
// scratch space and reads that back, then hands them to Seed, which stores them under this folder.
// main sets the folder before the first seed function runs, and nothing changes it afterwards.
// Inputs of several parts are joined from leading bytes and Section blocks, often with a last part
// that has no length, so their order must stay the order in which the harness reads them. No seed
// function uses the output of another.
fs::path g_corpus;

using ByteString = std::string;

// A file that is missing or cannot be opened gives an empty string, not an error. SideFileSeeds
// relies on this: a side file that does not exist becomes an empty section and the later ones keep
// their places.
ByteString ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ByteString FromQt(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Writes to <corpus>/<harness>/seed-<name>, so the harness argument must be the exact folder name,
// and a name used twice for one harness would land on the same path.
void Seed(const char* harness, const std::string& name, const ByteString& bytes) {
    const fs::path path = g_corpus / harness / ("seed-" + name);
    kvrfuzz::WriteFile(path, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    std::printf("%s (%zu bytes)\n", path.c_str(), bytes.size());
}

// One section of a harness input: u16 length, then the bytes.
ByteString Section(const ByteString& bytes) {
    // The length field holds at most 65535, so longer input is cut to that and the rest is
    // dropped; prefix and data still agree.
    const std::size_t length = std::min<std::size_t>(bytes.size(), 0xFFFF);
    // Low byte first: 300 bytes are 0x012C and give the prefix 2C 01.
    return ByteString{static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)} +
           bytes.substr(0, length);
}

// Low byte first whatever the byte order of the host: 700 is 0x2BC and becomes BC 02 00 00.
ByteString U32(std::uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
            static_cast<char>(v >> 24)};
}

// A key file of the pairs in the form of the marker, as CKVRKeyFile writes it.
ByteString KeyFile(const std::vector<std::pair<const char*, const char*>>& pairs, WORD marker) {
    const fs::path path = kvrfuzz::FreshScratch() / "key.dat";
    // Every pair goes through its own CKVRKeyFile object onto the same path, so the file grows by
    // one WriteKey call at a time, each given the same marker.
    for (const auto& [key, value] : pairs) {
        CKVRKeyFile file;
        file.WriteKey(QString::fromUtf8(key), QString::fromUtf8(value), QString::fromStdString(path.string()),
                      marker);
    }
    return ReadBytes(path);
}

void KeyFileSeeds() {
    // The values cover a real line break, a backslash followed by the letter n, an empty value,
    // and a key and value outside ASCII. The same pairs go into both seeds, which therefore differ
    // only in the marker.
    const std::vector<std::pair<const char*, const char*>> pairs = {{"Name", "Ann Example"},
                                                                    {"Note", "two\nlines"},
                                                                    {"Escaped", "a\\nb"},
                                                                    {"Empty", ""},
                                                                    {"Ünïcode", "→ ok"}};
    Seed("key_file", "plain", KeyFile(pairs, CKVRKeyFile::kPlainMarker));
    Seed("key_file", "scrambled", KeyFile(pairs, CKVRKeyFile::kScrambledMarker));
}

void IniSeeds() {
    const QString text =
        QStringLiteral("; product\r\n[Version]\r\nCurrent = \"1.2.3\"\r\nBuild=45\r\n[Other]\r\nx=y\r\n");
    // The mark FF FE announces little-endian UTF-16. The units are then copied in host order, two
    // bytes each, which agrees with the mark on a little-endian host.
    QByteArray utf16("\xFF\xFE", 2);
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // The two sections name an ini section and a key that occur in the text, so the lookup has
    // something to find. The file bytes come last, without a length.
    Seed("ini_file", "utf16", Section("Version") + Section("Current") + FromQt(utf16));
    Seed("ini_file", "utf8", Section("Other") + Section("x") + FromQt(text.toUtf8()));
}

void LanguageSeeds() {
    const ByteString list = KeyFile({{"lang_fullname_01", "English"},
                                     {"lang_shortname_01", "EN"},
                                     {"lang_filename_01", "English_EN.lng"},
                                     {"lang_fullname_02", "Deutsch"},
                                     {"lang_shortname_02", "DE"},
                                     {"lang_filename_02", "German_DE.lng"}},
                                    CKVRKeyFile::kPlainMarker);
    const ByteString language = KeyFile({{"LANG_SHORT_NAME", "EN"},
                                         {"IDS_OK", "OK"},
                                         {"IDS_CANCEL", "Cancel\\nnow"},
                                         {"MOD_TIMELINE_24H_FORMAT", "true"}},
                                        CKVRKeyFile::kScrambledMarker);
    const ByteString common = KeyFile({{"IDS_HELP", "Help"}}, CKVRKeyFile::kPlainMarker);
    // The list and the language file carry lengths because more follows them; the common file is
    // simply the remainder of the input.
    Seed("language_file", "english", Section(list) + Section(language) + common);
}

void RegistrySeeds() {
    using namespace platform::registry;
    // The names and values include a colon, percent signs and spaces, and each of the text,
    // expandable text, number and binary types occurs. The blob is given its size of 3 because its
    // first byte is zero and would end a C string at once.
    const QList<StoredValue> values = {
        {QStringLiteral("CurrLangFileName"), RegistryValue::fromString(QStringLiteral("English_EN.lng"))},
        {QStringLiteral("Path with: colon %"),
         RegistryValue::fromString(QStringLiteral("%HOME%"), ValueType::ExpandString)},
        {QStringLiteral("Count"), RegistryValue::fromDword(42)},
        {QStringLiteral("Blob"), RegistryValue::fromBinary(QByteArray("\x00\x01\xFF", 3))},
    };
    Seed("registry_key_file", "values", FromQt(SerializeKeyFile(values)));
}

std::vector<std::uint16_t> Ecg(double seconds) {
    kvrtest::EcgOptions options;
    options.seconds = seconds;
    options.noise = 5;
    return kvrtest::MakeSyntheticEcg(options).samples;
}

// The first kind of each layout.
std::vector<int> KindPerLayout() {
    std::vector<int> kinds;
    for (RecordLayout layout : {RecordLayout::Plain, RecordLayout::Stamped, RecordLayout::Packed})
        for (int kind = 0; kind < kRecordKindCount; ++kind)
            if (RecordKindLayout(kind) == layout) {
                // The break leaves only the inner loop, so the search goes on with the next
                // layout. A layout that no kind uses adds nothing, and the list is then shorter
                // than three.
                kinds.push_back(kind);
                break;
            }
    return kinds;
}

// WriteRecordSamples receives no kind, only the path, so the extension must be the one that
// belongs to the kind. The file stays in scratch space after the call; pathOut tells a caller
// where, so that it can derive side files from it.
ByteString RecordFile(int kind, const std::vector<std::uint16_t>& samples, std::string* pathOut = nullptr) {
    const std::string path =
        (kvrfuzz::FreshScratch() / ("20240101_101010." + RecordKindExtension(kind))).string();
    WriteRecordSamples(path, samples);
    if (pathOut)
        *pathOut = path;
    return ReadBytes(path);
}

void RecordSeeds() {
    // RecordFileFuzzer takes the first byte modulo kRecordKindCount and treats the rest as the
    // file. The kinds here are below that count, so the remainder leaves them unchanged.
    const std::vector<std::uint16_t> samples = Ecg(2);
    for (int kind : KindPerLayout())
        Seed("record_file", "kind" + std::to_string(kind),
             ByteString(1, static_cast<char>(kind)) + RecordFile(kind, samples));
}

void SideFileSeeds() {
    const std::vector<std::uint16_t> samples = Ecg(12);
    for (int kind : KindPerLayout()) {
        std::string record;
        const ByteString main = RecordFile(kind, samples, &record);
        KVR_ACM acm;
        // The value in acm is not used. The call comes before the side files are read, so that
        // those written in the course of it can be picked up.
        GetRecordAcm(record, &acm);
        ByteString sections;
        // The order must match the files table in SideFilesFuzzer, where raw is entry 1 and acm
        // entry 6, since a section is recognised by its position alone.
        for (const char* suffix :
             {kRawSuffix, kAllRRSuffix, kCleanRRSuffix, kStrokesSuffix, kSummarySuffix, kAcmSuffix})
            sections += Section(ReadBytes(ReplaceRecordExtension(record, suffix)));
        // Built by count and value because kind 0 is a zero byte, which a string literal would
        // treat as its end.
        const ByteString kindByte(1, static_cast<char>(kind));
        const std::string name = "kind" + std::to_string(kind);
        // The first byte is the presence mask, bit 0 for the main file and bits 1 to 6 for the
        // side files. 0x01 gives only the main file. 0x7e sets bits 1 to 6, and 0x0a sets bits 1
        // and 3, the raw signal and the clean RR series. The last two keep an empty main section
        // so that the side files stay at positions 1 to 6.
        Seed("side_files", name + "-main-only", "\x01" + kindByte + Section(main));
        Seed("side_files", name + "-sides", "\x7e" + kindByte + Section("") + sections);
        Seed("side_files", name + "-raw-and-rr", "\x0a" + kindByte + Section("") + sections);
    }
}

void ArchiveSeeds() {
    // The tree lies one level below the scratch folder, so the archive written beside it is not
    // part of what is being packed.
    const fs::path tree = kvrfuzz::FreshScratch() / "tree";
    const auto write = [&](const char* name, const ByteString& bytes) {
        kvrfuzz::WriteFile(tree / name, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    };
    // KeyFile asks for scratch space again, so this entry comes first, while nothing has been
    // written under the tree yet.
    write("Profile.dat", KeyFile({{"Name", "Ann"}}, CKVRKeyFile::kScrambledMarker));
    write("2024/20240101_101010.ecg", ByteString(600, 'e'));
    write("2024/notes.txt", "a note");
    // A folder without files, which no write call would create.
    fs::create_directories(tree / "empty");
    CKVRArchive archive;
    const fs::path out = tree.parent_path() / "patient.lz";
    archive.Pack(QString::fromStdString(tree.string()), QString::fromStdString(out.string()));
    Seed("archive_unpack", "patient", ReadBytes(out));
}

ByteString Lzari(const ByteString& plain) {
    return FromQt(lzari::Encode(QByteArray(plain.data(), static_cast<qsizetype>(plain.size()))));
}

void LzariSeeds() {
    Seed("lzari", "text",
         Lzari("The quick brown fox jumps over the lazy dog. The quick brown fox jumps again."));
    ByteString ramp;
    // The squares modulo 251 repeat every 251 bytes, because (i + 251)² leaves the same remainder
    // as i². The run starts 0, 1, 4, 9, and 16² = 256 gives 5. The 3000 bytes thus hold long
    // repeats at a fixed distance.
    for (int i = 0; i < 3000; ++i)
        ramp += static_cast<char>(i * i % 251);
    Seed("lzari", "ramp", Lzari(ramp));
    Seed("lzari", "empty", Lzari(""));
}

// Bytes that do not compress, so a package reaches its least size.
ByteString Noise(std::size_t count, unsigned seed) {
    ByteString bytes;
    for (std::size_t i = 0; i < count; ++i) {
        // Unsigned arithmetic wraps, so the same seed gives the same bytes on each run. The top
        // byte is taken because the low bits of such a generator repeat after short periods. Seed
        // 1 becomes 0x41C67EA6 and yields 0x41 first.
        seed = seed * 1103515245u + 12345u;
        bytes += static_cast<char>(seed >> 24);
    }
    return bytes;
}

void LegacyPackageSeeds() {
    ByteString package = "MAh transfer format (DRAVO2)";
    // The length counts the content as stored, after any LZARI coding, not the plain size.
    const auto entry = [&](const ByteString& content) {
        package += U32(static_cast<std::uint32_t>(content.size())) + content;
    };
    // The length is a single byte, so a name may have at most 255 characters;
    // "00000001\record.ecg" has 19.
    const auto name = [&](const ByteString& text) { package += static_cast<char>(text.size()) + text; };
    // The first entry has no name; each later one follows its name. The first two contents are
    // LZARI-coded, while the last is 300 plain bytes.
    entry(Lzari(Noise(700, 1)));
    name("00000001\\record.ecg");
    entry(Lzari(Noise(300, 2)));
    name("00000001\\photo.jpg");
    entry(ByteString(300, 'p'));
    package += "ENDOFFILE";
    Seed("legacy_package", "three-entries", package);
}

void Base64Seeds() {
    Seed("base64", "text",
         FromQt(Base64Encode(QByteArray("Patient report of 1 January 2024, page one of two."))));
    ByteString bytes;
    // All 256 byte values occur once. 256 is 85 groups of three and one byte over, so the final
    // group is incomplete.
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    Seed("base64", "all-bytes", FromQt(Base64Encode(QByteArray(bytes.data(), 256))));
}

void FormatSeeds() {
    // Argument count, then per argument a kind byte and a section.
    const ByteString textArg = "\x03" + Section("Ann");
    // The kind byte is zero and needs an explicit length of 1. The value is eight bytes, low half
    // first, so the section reads 08 00 2A and seven zero bytes.
    const ByteString intArg = ByteString("\x00", 1) + Section(U32(42) + U32(0));
    const ByteString doubleArg = "\x02" + Section(ByteString("\x1f\x85\xeb\x51\xb8\x1e\x09\x40", 8));
    Seed("format", "text-int", "\x02" + textArg + intArg + "%s has %d beats");
    // One argument for four conversions, so three of them find none left; the flags seed likewise
    // has three arguments for four. "%%" takes no argument.
    Seed("format", "float", "\x01" + doubleArg + "%.2f%% of %-8s|%5.1e|%+g");
    Seed("format", "flags", "\x03" + intArg + intArg + textArg + "%05x|%-3c|%10.2s|%lu|%%");
}

void AccessDatabaseSeeds() {
    // The first page of an empty Jet 4 database file: enough for the reader
    // to look further; the fuzzer builds on it.
    ByteString page(4096, '\0');
    page.replace(0, 4, ByteString("\x00\x01\x00\x00", 4));
    // The text is exactly 15 characters, so the page keeps its size and the text ends at offset
    // 18, before the version byte at 0x14.
    page.replace(4, 15, "Standard Jet DB");
    for (const char* harness : {"access_database", "access_database_isolated"}) {
        // The version byte is set anew for each seed because both harnesses share the page. With
        // version 1 the file is three pages of 4096 bytes, with version 0 three of 2048; the pages
        // after the first are zero.
        page[0x14] = 1;
        Seed(harness, "jet4-header", page + ByteString(4096 * 2, '\0'));
        page[0x14] = 0;
        Seed(harness, "jet3-header", page.substr(0, 2048) + ByteString(2048 * 2, '\0'));
    }
}

void TableSetSeeds() {
    using namespace platform::db;
    NamedTable records{QStringLiteral("Records"), {}};
    records.rows.columns = {QStringLiteral("Code"), QStringLiteral("Path"), QStringLiteral("Date")};
    records.rows.rows.push_back({{FieldType::Integer32, 7, 0.0, QStringLiteral("7")},
                                 {FieldType::Text, 0, 0.0, QStringLiteral("C:\\old\\a.ecg")},
                                 {FieldType::Date, 0, 45000.5, QStringLiteral("01/01/23 12:00:00")}});
    // A row of default cells, still three of them to match the columns. The second table has
    // neither columns nor rows.
    records.rows.rows.push_back({{}, {}, {}});
    const NamedTable empty{QStringLiteral("Groups"), {}};
    Seed("table_set", "two-tables", FromQt(EncodeTables({records, empty})));
}

void BodyOutlineSeeds() {
    // Gender byte; body, aura base, aura directions and chakra figure; the
    // box as four floats.
    const ByteString body = kvrtest::OutlineBytes({{4, 2}, {6, 2}, {6, 8}, {4, 8}});
    const ByteString base = kvrtest::OutlineBytes({{3, 1}, {7, 1}, {7, 9}, {3, 9}});
    const ByteString chakra = kvrtest::OutlineBytes({{5, 0}, {10, 10}, {0, 10}});
    const ByteString box = kvrtest::OutlineBytes({{10, 20}, {300, 400}});
    // Four points, as many as base has. A point takes 8 bytes, so the cut to 24 bytes below keeps
    // three, and "abc" adds a tail too short for a fourth.
    const ByteString directions = kvrtest::OutlineBytes({{1, 0}, {9, 0}, {9, 10}, {1, 10}});
    Seed("body_outline_file", "female",
         ByteString(1, '\0') + Section(body) + Section(base) + Section(directions) + Section(chakra) +
             Section(box));
    // Directions shorter than the base: the missing points are (0, 0).
    Seed("body_outline_file", "male-short-directions",
         "\x01" + Section(body) + Section(base) + Section(directions.substr(0, 24) + "abc") +
             Section(chakra) + Section(box));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    // Must come before the seed functions, since Seed builds every path from it.
    g_corpus = argv[1];
    KeyFileSeeds();
    IniSeeds();
    LanguageSeeds();
    RegistrySeeds();
    RecordSeeds();
    SideFileSeeds();
    ArchiveSeeds();
    LzariSeeds();
    LegacyPackageSeeds();
    Base64Seeds();
    FormatSeeds();
    AccessDatabaseSeeds();
    BodyOutlineSeeds();
    TableSetSeeds();
    return 0;
}

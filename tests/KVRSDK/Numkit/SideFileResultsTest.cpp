// The six side files of fixed records, pinned byte for byte by their length
// and a 64-bit FNV-1a digest, so that work on the speed of the record
// analysis can never move a beat or change a score unnoticed.
#include "KVRSDK/Numkit/RecordFile.h"
#include "KVRSDK/Numkit/RecordKinds.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"

#include "tests/support/SyntheticEcg.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The length is kept beside the hash so that a failure shows at once whether the file changed its
// size or just its content.
struct Digest {
    std::uint64_t length;
    std::uint64_t fnv;
    bool operator==(const Digest&) const = default;
};

// Prints a digest in the form of the table rows below, so the actual value in a failure message
// can be compared with the source directly or copied into it after an intended change. GoogleTest
// picks this operator up for EXPECT_EQ. The longest text takes 45 characters, which fits the
// buffer.
std::ostream& operator<<(std::ostream& out, const Digest& d) {
    char text[64];
    std::snprintf(text, sizeof text, "{%llu, 0x%016llxull}", static_cast<unsigned long long>(d.length),
                  static_cast<unsigned long long>(d.fnv));
    return out << text;
}

Digest DigestOf(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // FNV-1a mixes in the byte first and multiplies afterwards, modulo 2^64. The cast matters
    // where char is signed: a byte of 0x80 would otherwise be sign-extended and flip the upper 56
    // bits too.
    for (const char c : bytes) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 0x100000001b3ull;
    }
    return {bytes.size(), hash};
}

// The order ties each suffix to the entry with the same index in Expected::files. A new suffix
// needs a digest in every table, and the two sixes below must grow with it.
constexpr const char* kSuffixes[] = {kRawSuffix,     kAllRRSuffix,   kCleanRRSuffix,
                                     kStrokesSuffix, kSummarySuffix, kAcmSuffix};

struct Expected {
    const char* name;
    Digest files[6];
};

// Builds every side file of the record at path as the charts' first calls do
// and checks each against its digest.
void ExpectSideFiles(const std::string& record, const Expected& expected) {
    // ASSERT_TRUE leaves just this function; the calling test carries on with its next record.
    ASSERT_TRUE(EnsureRecordSideFiles(record, true)) << expected.name;
    // The content of acm is not compared here. The call comes before the loop because the loop
    // reads all six files.
    KVR_ACM acm;
    ASSERT_TRUE(GetRecordAcm(record, &acm)) << expected.name;
    for (int i = 0; i < 6; ++i) {
        // Keeps the path up to and including its last dot, so the suffixes carry none themselves.
        // The record path must contain a dot.
        const std::string side = record.substr(0, record.rfind('.') + 1) + kSuffixes[i];
        EXPECT_EQ(DigestOf(kvrtest::readFile(side)), expected.files[i])
            << expected.name << " " << kSuffixes[i];
    }
}

// Ten minutes of the synthetic ECG, written as a record of kind.
std::string SyntheticRecord(const kvrtest::TempDir& dir, int kind, double noise) {
    // The fixed seed makes the samples repeatable, without which no digest could be pinned. 600 s
    // at 1000 samples of two bytes give the 1200000 bytes expected of the first side file.
    kvrtest::EcgOptions o;
    o.seconds = 600;
    o.seed = 100;
    o.noise = noise;
    const std::string path = dir.file("01012026000000." + RecordKindExtension(kind));
    // A fatal ASSERT cannot be used in a function that returns a string, so a failed write is
    // recorded and the test goes on.
    EXPECT_TRUE(WriteRecordSamples(path, kvrtest::MakeSyntheticEcg(o).samples));
    return path;
}

constexpr int kPackedKind = 1;
constexpr int kStampedKind = 19;

} // namespace

TEST(SideFileResults, SyntheticRecordsOfBothCompressedLayouts) {
    const Expected clean = {"clean, packed",
                            {{1200000, 0x3e620b8f7ea83c15ull},
                             {3102, 0xd6a14434dee61ef2ull},
                             {2892, 0x0c29d2ce4128df98ull},
                             {2440, 0x8bbc039aee5222d8ull},
                             {144, 0xa39084693e284c7dull},
                             {160, 0xe2753fa23a804ef6ull}}};
    const Expected noisy = {"noisy, stamped",
                            {{1200000, 0x49ee444459405a4dull},
                             {3102, 0x9898883eccb90008ull},
                             {2896, 0x37c07ff9380c33fcull},
                             {2440, 0xf94469ce3d7e08acull},
                             {144, 0xf98f56848ab9c719ull},
                             {160, 0x02b39ef2c74f9a80ull}}};
    kvrtest::TempDir dir;
    ExpectSideFiles(SyntheticRecord(dir, kPackedKind, 0), clean);
    // Both records have the same stamp, and side file names drop the record's extension. In one
    // directory the second record would meet the side files of the first, hence a directory of its
    // own.
    kvrtest::TempDir other;
    ExpectSideFiles(SyntheticRecord(other, kStampedKind, 20), noisy);
}

TEST(SideFileResults, RecordedArrhythmia) {
    const char* source = std::getenv("KVR_SOURCE_DIR");
    const std::filesystem::path excerpt =
        source ? std::filesystem::path(source) / "tests/KVRSDK/Numkit/data/arrhythmia-excerpt.dat"
               : std::filesystem::path();
    // An unset variable leaves the path empty, which is tested before the disk is asked. The test
    // then counts as skipped, not as passed.
    if (excerpt.empty() || !std::filesystem::exists(excerpt))
        GTEST_SKIP() << "the recorded excerpt is not available (KVR_SOURCE_DIR unset or file missing)";
    const Expected real = {"recorded arrhythmia",
                           {{600000, 0x20a50851aa457036ull},
                            {1353, 0x364b93c371237418ull},
                            {1460, 0xb6ee4ade5c81e3ddull},
                            {1160, 0x11b03facfbe199b5ull},
                            {144, 0x86b5ce3503d99e3aull},
                            {160, 0x37a85b05ef86c075ull}}};
    kvrtest::TempDir dir;
    const std::string record = dir.file("05052020120000.dat");
    // The side files are written next to the record, so working on a copy keeps them out of the
    // source tree.
    std::filesystem::copy_file(excerpt, record);
    ExpectSideFiles(record, real);
}

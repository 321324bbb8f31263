/*
 * Fills a temporary patient folder with ECG records for chart tests and hands out their paths. The
 * constructor writes the profile; the synthetic variants go through write(), which makes a file on
 * first request and remembers its path by time stamp. The excerpt is copied in from the source
 * tree instead. An empty path reports a record that could not be written or copied.
 */
#include "tests/support/charts/FixtureRecords.h"

#include "KVRSDK/KVRKeyFile.h"
#include "KVRSDK/Numkit/RecordFile.h"
#include "KVRSDK/Numkit/RecordKinds.h"
#include "KVRSDK/Numkit/RecordPaths.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "tests/support/SyntheticEcg.h"

#include <cstdlib>
#include <filesystem>

namespace kvrtest {

namespace {

constexpr int kRecordKind = 0;

} // namespace

FixtureRecords::FixtureRecords() {
    CKVRKeyFile profile;
    profile.Load(QString::fromStdString(m_dir.file("patient.profile")), 1, 0);
    profile.Set(QStringLiteral("Name"), QStringLiteral("Test Patient"), CKVRKeyFile::kScrambledMarker);
    profile.Set(QStringLiteral("BDate"), QStringLiteral("14.03.1980"), CKVRKeyFile::kScrambledMarker);
    profile.Close(1, 0);
}

std::string FixtureRecords::folder() const {
    return m_dir.path().generic_string();
}

std::string FixtureRecords::write(const std::string& stamp, double seconds, double prematureShare) {
    // The stamp alone is the key: on a hit seconds and prematureShare are ignored, so two variants
    // must not share a stamp.
    if (const auto it = m_made.find(stamp); it != m_made.end())
        return it->second;
    EcgOptions options;
    options.seconds = seconds;
    options.prematureShare = prematureShare;
    const std::string path = m_dir.file(stamp + "." + RecordKindExtension(kRecordKind));
    // A failed write is not remembered, so the next call tries again.
    if (!WriteRecordSamples(path, MakeSyntheticEcg(options).samples))
        return {};
    m_made[stamp] = path;
    return path;
}

std::string FixtureRecords::normal() {
    return write("01032026090000", 300, 0.0);
}

std::string FixtureRecords::premature() {
    return write("02032026091500", 300, 0.1);
}

std::string FixtureRecords::shortRecord() {
    return write("03032026093000", 30, 0.0);
}

std::string FixtureRecords::unreadable() {
    const std::string path = write("04032026094500", 300, 0.0);
    // The folder takes the name of the summary file; a repeated call finds it there and changes
    // nothing.
    std::filesystem::create_directories(ReplaceRecordExtension(path, kSummarySuffix));
    return path;
}

std::string FixtureRecords::missing() const {
    return m_dir.file("05032026100000." + RecordKindExtension(kRecordKind));
}

std::string FixtureRecords::realExcerpt() {
    const char* source = std::getenv("KVR_SOURCE_DIR");
    if (!source)
        return {};
    const std::filesystem::path excerpt =
        std::filesystem::path(source) / "tests/KVRSDK/Numkit/data/arrhythmia-excerpt.dat";
    const std::string path = m_dir.file("06032026101500.dat");
    // Given an error code, copy_file returns false instead of throwing, so an absent excerpt ends
    // in an empty path.
    std::error_code error;
    if (!std::filesystem::exists(path) && !std::filesystem::copy_file(excerpt, path, error))
        return {};
    return path;
}

} // namespace kvrtest

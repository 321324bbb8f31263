#include "KVRSDK/Numkit/BeatDetection.h"
#include "KVRSDK/Numkit/RecordFile.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Beats counted by eye in the rendered excerpt (see data/README.md).
constexpr int kVisibleBeats = 501;

std::filesystem::path ExcerptPath() {
    const char* source = std::getenv("KVR_SOURCE_DIR");
    return source ? std::filesystem::path(source) / "tests/KVRSDK/Numkit/data/arrhythmia-excerpt.dat"
                  : std::filesystem::path();
}

} // namespace

TEST(RealEcg, DetectorRunsOverARecordedArrhythmia) {
    const std::filesystem::path excerpt = ExcerptPath();
    if (excerpt.empty() || !std::filesystem::exists(excerpt))
        GTEST_SKIP() << "the recorded excerpt is not available (KVR_SOURCE_DIR unset or file missing)";
    const auto raw = DecodeRecordFile(excerpt.string());
    ASSERT_TRUE(raw);
    ASSERT_EQ(raw->size(), 600000u); // five minutes at 1000 samples per second

    std::vector<KVR_BEAT> beats;
    std::vector<int> clean;
    std::vector<KVR_WINDOW> windows;
    ASSERT_TRUE(DetectBeatsInRaw(*raw, beats, clean, windows));
    const int found = static_cast<int>(beats.size());
    // Narrow beats are all found; about half of the wide ectopic beats fall
    // short of the detector's slope threshold (their peaks are too round), so
    // the count stays some 10 % below the visible beats. It must never exceed
    // them by more than 3 %, which would mean false beats.
    EXPECT_LE(found, kVisibleBeats * 103 / 100);
    EXPECT_GE(found, kVisibleBeats * 88 / 100);
    EXPECT_FALSE(windows.empty());

    // The same record through the side files.
    kvrtest::TempDir dir;
    const std::string record = dir.file("05052020120000.dat");
    std::filesystem::copy_file(excerpt, record);
    KVR_SUMMARY summary;
    ASSERT_TRUE(GetRecordSummary(record, &summary));
    EXPECT_EQ(summary.beatCount, found);
    KVR_ACM acm;
    EXPECT_TRUE(GetRecordAcm(record, &acm));
}

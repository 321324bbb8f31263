/*
 * Builds records from a synthetic ECG and checks the files derived from them: the raw samples,
 * four RR files that belong together, and a block of further scores made on its own request. The
 * getters create what is missing before they read, so most tests call one getter and then look at
 * the folder or at what another getter returns. To find out whether a file was rebuilt, the tests
 * plant recognisable filler of a valid or broken length and compare the bytes after the next
 * request. Each test has a fresh folder.
 */
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "KVRSDK/Numkit/BeatDetection.h"
#include "KVRSDK/Numkit/LevelIndices.h"
#include "KVRSDK/Numkit/RecordFile.h"
#include "KVRSDK/Numkit/RecordKinds.h"
#include "KVRSDK/Numkit/WindowScores.h"

#include "tests/support/SyntheticEcg.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <thread>

namespace fs = std::filesystem;

namespace {

// These four are rebuilt as a group. The raw and "$acm" files are left out because each of them is
// replaced separately.
const char* const kRRSuffixes[] = {kAllRRSuffix, kCleanRRSuffix, kStrokesSuffix, kSummarySuffix};

// The signal is made once per process and shared by the tests. The fixed seed keeps it the same
// from run to run.
const std::vector<std::uint16_t>& FiveMinuteEcg() {
    static const std::vector<std::uint16_t> samples = [] {
        kvrtest::EcgOptions o;
        o.seconds = 300;
        o.seed = 21;
        o.noise = 20;
        return kvrtest::MakeSyntheticEcg(o).samples;
    }();
    return samples;
}

// GoogleTest constructs a new fixture for each test, so no side file carries over from one test to
// the next.
class SideFiles : public ::testing::Test {
protected:
    // Uses EXPECT_TRUE because an ASSERT needs a function that returns void. The stamp is the same
    // for each kind, so in one folder the records of different kinds share their side file names.
    std::string Record(int kind, const std::vector<std::uint16_t>& samples = FiveMinuteEcg()) {
        const std::string path = dir.file("21122026102030." + RecordKindExtension(kind));
        EXPECT_TRUE(WriteRecordSamples(path, samples));
        return path;
    }
    // Keeps the path up to and including its last dot and puts the suffix in place of the
    // extension. The record name must contain a dot.
    std::string Side(const std::string& record, const char* suffix) {
        return record.substr(0, record.rfind('.') + 1) + suffix;
    }
    // Only the file name is used, so the bytes land in the fixture's folder whatever folder the
    // path names.
    void Write(const std::string& path, const std::string& bytes) {
        dir.write(fs::path(path).filename().string(), bytes);
    }
    std::string Read(const std::string& path) { return kvrtest::readFile(path); }

    kvrtest::TempDir dir;
};

} // namespace

TEST_F(SideFiles, FirstRequestBuildsEveryFile) {
    for (int kind : {1, 19, 12}) {
        const std::string record = Record(kind);
        std::vector<int> rr;
        ASSERT_TRUE(GetCleanRR(record, &rr)) << kind;
        for (const char* suffix : {kRawSuffix, kAllRRSuffix, kCleanRRSuffix, kStrokesSuffix, kSummarySuffix})
            EXPECT_TRUE(fs::exists(Side(record, suffix))) << suffix;
        // The further scores are not part of the first request; GetRecordAcm builds them when
        // asked.
        EXPECT_FALSE(fs::exists(Side(record, kAcmSuffix)));
        std::vector<std::uint16_t> samples;
        ASSERT_TRUE(GetRawSamples(record, &samples));
        EXPECT_EQ(samples, FiveMinuteEcg());
        EXPECT_EQ(GetRawSampleCount(record), static_cast<int>(FiveMinuteEcg().size()));
        // Nothing but the record and its side files is left in the folder.
        int files = 0;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            EXPECT_EQ(entry.path().string().find("~tmp"), std::string::npos) << entry.path();
            ++files;
        }
        // The record and its five side files.
        EXPECT_EQ(files, 6);
        // The next kind would otherwise find these side files under its own names and build
        // nothing. As remove_all deletes the folder too, it has to be created again.
        fs::remove_all(dir.path());
        fs::create_directory(dir.path());
    }
}

TEST_F(SideFiles, SummaryAgreesWithTheOtherFiles) {
    const std::string record = Record(1);
    // The dummy beat shows that GetBeatArray appends: it must still be in front afterwards, and is
    // erased before the comparisons.
    std::vector<KVR_BEAT> beats = {KVR_BEAT{1, 1}};
    ASSERT_TRUE(GetBeatArray(record, &beats));
    beats.erase(beats.begin()); // the array is appended to
    std::list<KVR_BEAT> list;
    ASSERT_TRUE(GetBeatList(record, &list));
    ASSERT_EQ(list.size(), beats.size());
    std::vector<int> rr;
    ASSERT_TRUE(GetCleanRR(record, &rr));
    std::vector<KVR_WINDOW> windows;
    ASSERT_TRUE(GetStrokes(record, &windows));
    KVR_SUMMARY summary;
    ASSERT_TRUE(GetRecordSummary(record, &summary));

    ASSERT_GT(beats.size(), 300u);
    // The limits start outside the range of real intervals, so the first normal beat replaces
    // both.
    double flag1 = 0, flag2 = 0, low = 1e9, high = 0;
    std::vector<int> normal;
    for (const KVR_BEAT& b : beats) {
        flag1 += b.flag == kBeatRejected;
        flag2 += b.flag == kBeatArtefact;
        if (b.flag == kBeatNormal) {
            normal.push_back(b.rr);
            low = std::min<double>(low, b.rr);
            high = std::max<double>(high, b.rr);
        }
    }
    // The clean series is exactly the intervals of the beats flagged normal, in their order.
    EXPECT_EQ(normal, rr);
    EXPECT_EQ(summary.beatCount, static_cast<double>(beats.size()));
    EXPECT_EQ(summary.cleanCount, static_cast<double>(rr.size()));
    EXPECT_EQ(summary.flag1Count, flag1);
    EXPECT_EQ(summary.flag2Count, flag2);
    EXPECT_EQ(summary.minRR, low);
    EXPECT_EQ(summary.maxRR, high);
    EXPECT_EQ(summary.reserved, 0);
    EXPECT_EQ(summary.stabilityScore, ComputeStabilityScore(windows));
    // The count fits windows of 57 intervals that start 11 apart: 300 intervals would give 243 /
    // 11 + 1 = 23. The subtraction is unsigned, so the series must hold at least 57.
    EXPECT_EQ(windows.size(), (rr.size() - 57) / 11 + 1);
    KVR_SUMMARY indices;
    ComputeSummaryIndices(rr.data(), static_cast<int>(rr.size()), indices, 0);
    // The first 80 bytes of the summary must match a fresh computation bit for bit, so the stored
    // file has to come from the same function and the same clean series.
    EXPECT_EQ(std::memcmp(&indices, &summary, 80), 0);
    for (double v : {summary.amoToRange, summary.stressIndex, summary.totalScore})
        EXPECT_TRUE(std::isfinite(v));
}

TEST_F(SideFiles, AMissingOrBrokenRRFileRebuildsAllFour) {
    const std::string record = Record(1);
    KVR_SUMMARY summary;
    ASSERT_TRUE(GetRecordSummary(record, &summary));
    std::map<std::string, std::string> good;
    for (const char* suffix : kRRSuffixes)
        good[suffix] = Read(Side(record, suffix));

    for (const char* removed : kRRSuffixes) {
        // Mark the other three with contents of a whole size that a rebuild replaces.
        for (const char* suffix : kRRSuffixes)
            Write(Side(record, suffix), std::string(suffix == std::string(kSummarySuffix) ? 144 : 120, '\0'));
        // The zeros written above have lengths that pass the size check, so the missing file is
        // the only reason for a rebuild. That all four match again shows that they are replaced
        // together.
        fs::remove(Side(record, removed));
        std::vector<int> rr;
        ASSERT_TRUE(GetCleanRR(record, &rr)) << removed;
        for (const char* suffix : kRRSuffixes)
            EXPECT_EQ(Read(Side(record, suffix)), good[suffix]) << "removed " << removed << ", " << suffix;
    }

    struct Case {
        const char* suffix;
        std::size_t size;
        bool rebuilt;
    };
    // Only the length is examined: 144 bytes of filler pass as a summary and 143 do not. Clean
    // intervals take 4 bytes each, so 400 is whole and 402 is not.
    const Case cases[] = {{kSummarySuffix, 143, true}, {kSummarySuffix, 144, false},
                          {kCleanRRSuffix, 402, true}, {kCleanRRSuffix, 400, false},
                          {kAllRRSuffix, 31, true},    {kStrokesSuffix, 41, true}};
    // Restoring the good files first leaves one suspect file per case. If the filler is still
    // there after the call, the file was accepted.
    for (const Case& c : cases) {
        for (const auto& [suffix, bytes] : good)
            Write(Side(record, suffix.c_str()), bytes);
        Write(Side(record, c.suffix), std::string(c.size, '\x01'));
        ASSERT_TRUE(EnsureRecordSideFiles(record, true));
        EXPECT_EQ(Read(Side(record, c.suffix)) == good[c.suffix], c.rebuilt) << c.suffix << " of " << c.size;
    }
}

TEST_F(SideFiles, EnsureWithoutBuildOnlyLooks) {
    const std::string record = Record(1);
    EXPECT_FALSE(EnsureRecordSideFiles(record, false));
    EXPECT_FALSE(fs::exists(Side(record, kRawSuffix)));
    EXPECT_TRUE(EnsureRecordSideFiles(record, true));
    EXPECT_TRUE(EnsureRecordSideFiles(record, false));
    // A rebuilt "$raw" alone leaves the RR files as they are.
    const std::string strokes = Read(Side(record, kStrokesSuffix));
    // 40 bytes is a whole length for this file, so the zeros are accepted and serve as a marker
    // that a recomputation would overwrite.
    Write(Side(record, kStrokesSuffix), std::string(40, '\0'));
    fs::remove(Side(record, kRawSuffix));
    EXPECT_TRUE(EnsureRecordSideFiles(record, true));
    EXPECT_EQ(Read(Side(record, kStrokesSuffix)), std::string(40, '\0'));
    // Without this the marker would prove nothing, since real contents of 40 zero bytes would look
    // the same.
    EXPECT_NE(strokes, std::string(40, '\0'));
}

TEST_F(SideFiles, ASideFileThatCannotBeWrittenFailsEveryGetter) {
    const std::string record = Record(0);
    // The four RR files succeed or fail together, so the blocked summary also makes the request
    // for clean intervals fail.
    fs::create_directories(Side(record, kSummarySuffix)); // a folder where the summary belongs
    std::vector<int> rr;
    KVR_SUMMARY summary;
    EXPECT_FALSE(EnsureRecordSideFiles(record, true));
    EXPECT_FALSE(GetCleanRR(record, &rr));
    EXPECT_FALSE(GetRecordSummary(record, &summary));
}

TEST_F(SideFiles, RecordsThatCannotBeAnalysed) {
    // A plain record of 2000 signal bytes gives a "$raw" too short for beats.
    std::vector<std::uint16_t> short1000(1000, 2000);
    // 1000 samples are 2000 bytes, the shortest plain record that still decodes. The raw file is
    // therefore written, and only the beat detection fails.
    const std::string record = Record(12, short1000);
    std::vector<int> rr;
    EXPECT_FALSE(GetCleanRR(record, &rr));
    EXPECT_TRUE(fs::exists(Side(record, kRawSuffix)));
    // The count is 0 although the raw file exists, so 0 does not mean that the file is missing.
    EXPECT_EQ(GetRawSampleCount(record), 0);
    KVR_SUMMARY summary;
    EXPECT_FALSE(GetRecordSummary(record, &summary));
    KVR_ACM acm;
    EXPECT_FALSE(GetRecordAcm(record, &acm));
    EXPECT_FALSE(fs::exists(Side(record, kAcmSuffix)));

    // No record at all, a record without extension, null containers.
    EXPECT_FALSE(GetCleanRR(dir.file("01012020101010.kvrone"), &rr));
    EXPECT_FALSE(GetCleanRR(dir.file("noextension"), &rr));
    EXPECT_FALSE(GetCleanRR(record, nullptr));
    EXPECT_FALSE(GetRecordSummary(record, nullptr));
    EXPECT_FALSE(GetRecordAcm(record, nullptr));
}

// A flat signal of sufficient length is a success with no beats, unlike the short record above,
// which fails. The minimum and maximum are then 0.
TEST_F(SideFiles, RecordWithoutNormalBeats) {
    const std::string record = Record(1, std::vector<std::uint16_t>(20000, 3000));
    KVR_SUMMARY summary;
    ASSERT_TRUE(GetRecordSummary(record, &summary));
    EXPECT_EQ(summary.beatCount, 0);
    EXPECT_EQ(summary.minRR, 0);
    EXPECT_EQ(summary.maxRR, 0);
    // The old value must disappear: GetCleanRR replaces the contents of its vector, whereas
    // GetBeatArray appends.
    std::vector<int> rr = {5};
    ASSERT_TRUE(GetCleanRR(record, &rr));
    EXPECT_TRUE(rr.empty());
}

TEST_F(SideFiles, Kind16StoresNeutralStrokes) {
    const std::string neutral = Record(16);
    std::vector<KVR_WINDOW> windows;
    ASSERT_TRUE(GetStrokes(neutral, &windows));
    ASSERT_FALSE(windows.empty());
    for (const KVR_WINDOW& w : windows)
        EXPECT_EQ(w.amplitudeScore + w.spreadScore + w.areaScore + w.envelopeScore + w.totalScore, 250);
    KVR_SUMMARY summary;
    ASSERT_TRUE(GetRecordSummary(neutral, &summary));
    std::vector<int> rr;
    ASSERT_TRUE(GetCleanRR(neutral, &rr));
    // The summary's score comes from windows computed on the clean intervals, not from the neutral
    // ones in the file.
    EXPECT_EQ(summary.stabilityScore, ComputeStabilityScore(ComputeSeriesWindows(rr)));
    EXPECT_LT(summary.stabilityScore, 100); // not the score of the stored 50s
}

TEST_F(SideFiles, FurtherScores) {
    const std::string record = Record(19);
    KVR_ACM acm;
    ASSERT_TRUE(GetRecordAcm(record, &acm));
    ASSERT_EQ(fs::file_size(Side(record, kAcmSuffix)), 160u);
    // Walks the block as 20 doubles in a row, 160 / 8, starting at its first score. A member of
    // another type or a new first member would break this loop.
    const double* values = &acm.wholeTotalScore;
    for (int i = 0; i < 20; ++i) {
        EXPECT_GE(values[i], 1) << i;
        EXPECT_LE(values[i], 100) << i;
    }
    std::vector<int> rr;
    ASSERT_TRUE(GetCleanRR(record, &rr));
    for (int i = 0; i < kAcmLevelCount; ++i) {
        double index = 0;
        ComputeLevelIndex(rr, kAcmLevels[i], index, 1);
        // Stored scores are limited to 1 to 100, so the fresh value needs the same clamp before
        // the two can be equal.
        EXPECT_EQ(acm.levelIndex[i], std::clamp(index, 1.0, 100.0)) << "level " << kAcmLevels[i];
    }
    KVR_SUMMARY whole;
    ComputeSummaryIndices(rr.data(), static_cast<int>(rr.size()), whole, 0);
    EXPECT_EQ(acm.wholeTotalScore, std::clamp(whole.totalScore, 1.0, 100.0));
    KVR_SUMMARY trimmed;
    // The trimmed scores skip the first three intervals and use the next 300, rr[3] to rr[302], so
    // the series needs at least 303 entries.
    ComputeSummaryIndices(rr.data() + 3, 300, trimmed, 0);
    EXPECT_EQ(acm.trimmedSpreadScore, std::clamp(trimmed.spreadScore, 1.0, 100.0));

    // A stored block is read back; one of the wrong length is replaced.
    const std::string stored = Read(Side(record, kAcmSuffix));
    Write(Side(record, kAcmSuffix), stored + "x");
    KVR_ACM again;
    ASSERT_TRUE(GetRecordAcm(record, &again));
    // The extra byte made the length wrong, and recomputing from the same record gives back
    // identical bytes.
    EXPECT_EQ(Read(Side(record, kAcmSuffix)), stored);
    EXPECT_EQ(std::memcmp(&again, &acm, sizeof acm), 0);
}

// Six threads ask for the same record before any side file exists. Each must succeed and see the
// same complete series, not one that another thread is still writing.
TEST_F(SideFiles, ConcurrentFirstRequestsBuildOnce) {
    const std::string record = Record(19);
    std::vector<std::vector<int>> results(6);
    std::vector<bool> ok(6);
    std::vector<std::thread> threads;
    // t is captured by value because the loop goes on changing it while the threads run.
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&, t] {
            std::vector<int> rr;
            ok[t] = GetCleanRR(record, &rr);
            results[t] = rr;
        });
    // All threads must have finished before their results are read.
    for (std::thread& t : threads)
        t.join();
    for (int t = 0; t < 6; ++t) {
        EXPECT_TRUE(ok[t]);
        EXPECT_EQ(results[t], results[0]);
    }
    // Rules out that the six results agree only because they are all empty.
    EXPECT_GT(results[0].size(), 200u);
}

/*
 * Derives the side files of a record and serves their contents, building what is absent or
 * malformed on demand. The main record file is decoded into "$raw"; beat detection on that signal
 * yields the beat, clean RR, window and summary files, and the ACM file is computed separately
 * from the clean RR values. Getters of the first group call EnsureRecordSideFiles before they
 * read. The record's lock is held across both steps, and nested calls take it again, which
 * RecordLock permits within one thread.
 */
#include "KVRSDK/Numkit/RecordSideFiles.h"

#include "KVRSDK/Numkit/BeatDetection.h"
#include "KVRSDK/Numkit/FileIO.h"
#include "KVRSDK/Numkit/LevelIndices.h"
#include "KVRSDK/Numkit/RecordFile.h"
#include "KVRSDK/Numkit/RecordKinds.h"
#include "KVRSDK/Numkit/RecordLock.h"
#include "KVRSDK/Numkit/RecordPaths.h"
#include "KVRSDK/Numkit/WindowScores.h"

#include <algorithm>
#include <new>

namespace {

constexpr std::uint64_t kMinimumRawBytes = 2001;
constexpr int kKindWithNeutralStrokes = 16;
constexpr int kTrimmedFirst = 3;
constexpr int kTrimmedMaximum = 300;

// A side file of the first group and the size of its records.
struct SideFile {
    const char* suffix;
    std::uint64_t recordSize;
};
// The order matters: EnsureRecordSideFiles walks the table from the top, and the later files are
// built from the raw signal, so its entry must come first. A record size of 1 lets a raw file of
// whatever length count as whole.
constexpr SideFile kFirstGroup[] = {
    {kRawSuffix, 1},
    {kAllRRSuffix, sizeof(KVR_BEAT)},
    {kCleanRRSuffix, sizeof(std::int32_t)},
    {kStrokesSuffix, sizeof(KVR_WINDOW)},
    {kSummarySuffix, sizeof(KVR_SUMMARY)},
};

std::string SidePath(const std::string& recordPath, const char* suffix) {
    return ReplaceRecordExtension(recordPath, suffix);
}

// A side file is usable when it exists and holds whole records (the summary
// at least one); anything else is rebuilt rather than trusted.
bool IsUsable(const std::string& path, const SideFile& side) {
    const std::optional<std::uint64_t> size = FileSizeOf(path);
    if (!size)
        return false;
    // The summary is recognised by its record size. Other files may be empty, since 0 is a
    // multiple of every record size; a record without beats is therefore not rebuilt at each
    // access.
    if (side.recordSize == sizeof(KVR_SUMMARY) && *size < sizeof(KVR_SUMMARY))
        return false;
    return *size % side.recordSize == 0;
}

KVR_SUMMARY SummaryOf(const std::vector<KVR_BEAT>& beats, const std::vector<int>& cleanRR,
                      const std::vector<KVR_WINDOW>& windows) {
    KVR_SUMMARY summary;
    // Runs before the fields below are set, because the flag counts and the RR limits continue
    // from the values the structure holds after this call.
    ComputeSummaryIndices(cleanRR.data(), static_cast<int>(cleanRR.size()), summary, 0);
    summary.stabilityScore = ComputeStabilityScore(windows);
    summary.beatCount = static_cast<double>(beats.size());
    summary.cleanCount = static_cast<double>(cleanRR.size());
    for (const KVR_BEAT& beat : beats) {
        if (beat.flag == kBeatRejected) {
            ++summary.flag1Count;
        } else if (beat.flag == kBeatArtefact) {
            ++summary.flag2Count;
        } else if (beat.flag == kBeatNormal) {
            // A maxRR of 0 means that no normal beat has been seen yet. Normal beats of 800, 750
            // and 900 first set both limits to 800, then minRR to 750 and maxRR to 900. Rejected
            // beats and artefacts do not affect the limits.
            if (summary.maxRR == 0) {
                summary.minRR = summary.maxRR = beat.rr;
            } else {
                summary.minRR = std::min<double>(summary.minRR, beat.rr);
                summary.maxRR = std::max<double>(summary.maxRR, beat.rr);
            }
        }
    }
    return summary;
}

bool BuildRRSideFilesFrom(const std::string& recordPath, std::span<const std::uint8_t> raw) {
    if (raw.size() < kMinimumRawBytes)
        return false;
    std::vector<KVR_BEAT> beats;
    std::vector<int> cleanRR;
    std::vector<KVR_WINDOW> windows;
    DetectBeatsInRaw(raw, beats, cleanRR, windows);
    const KVR_SUMMARY summary = SummaryOf(beats, cleanRR, windows);
    // Comes after the summary, so the stability score still reflects the detected windows, while
    // the strokes file of this kind holds 50 throughout.
    if (RecordKindFromExtension(recordPath) == kKindWithNeutralStrokes)
        std::fill(windows.begin(), windows.end(), KVR_WINDOW{50.0, 50.0, 50.0, 50.0, 50.0});

    // A file that cannot be written is left missing and built again next time.
    WriteFileAtomically(SidePath(recordPath, kAllRRSuffix), {BytesOf(beats)});
    WriteFileAtomically(SidePath(recordPath, kStrokesSuffix), {BytesOf(windows)});
    WriteFileAtomically(SidePath(recordPath, kCleanRRSuffix), {BytesOf(cleanRR)});
    WriteFileAtomically(SidePath(recordPath, kSummarySuffix), {BytesOf(summary)});
    // True means that the signal was long enough and was processed; the results of the four writes
    // are not looked at. EnsureRecordSideFiles checks the file it needs afterwards.
    return true;
}

// Decodes the main record file and writes "$raw"; the signal when both worked.
std::optional<std::vector<std::uint8_t>> DecodeAndWriteRaw(const std::string& recordPath) {
    const std::string path = SidePath(recordPath, kRawSuffix);
    // A record path without a dot has no side-file names, so it is turned away before the lock is
    // taken.
    if (path.empty())
        return std::nullopt;
    RecordLock lock(recordPath);
    auto raw = DecodeRecordFile(recordPath);
    // An unsuccessful write also discards the decoded signal, so the caller never goes on to the
    // RR files without a "$raw" on disk.
    if (!raw || raw->empty() || !WriteFileAtomically(path, {*raw}))
        return std::nullopt;
    return raw;
}

double LimitTo1To100(double value) {
    return std::clamp(value, 1.0, 100.0);
}

// Combines scores of the whole series with scores of a trimmed part, each limited to 1..100. Only
// the total score and the level indices use the whole series.
KVR_ACM AcmOf(const std::vector<int>& rr) {
    KVR_ACM acm;
    const int count = static_cast<int>(rr.size());
    KVR_SUMMARY whole;
    ComputeSummaryIndices(rr.data(), count, whole, 0);
    acm.wholeTotalScore = LimitTo1To100(whole.totalScore);

    // Drops the first 3 values and keeps at most 300: 400 values leave rr[3..302], 100 leave 97,
    // and 2 give -1, which is raised to 0.
    const int trimmedCount = std::clamp(count - kTrimmedFirst, 0, kTrimmedMaximum);
    // With nothing left, a null pointer is passed along with the count 0, so no address beyond the
    // end of the data is formed.
    const int* trimmed = trimmedCount > 0 ? rr.data() + kTrimmedFirst : nullptr;
    KVR_SUMMARY part;
    ComputeSummaryIndices(trimmed, trimmedCount, part, 0);
    acm.trimmedSpreadScore = LimitTo1To100(part.spreadScore);
    acm.trimmedAreaVariabilityScore = LimitTo1To100(part.areaVariabilityScore);
    acm.trimmedEnvelopeScore = LimitTo1To100(part.envelopeScore);
    acm.trimmedAmplitudeScore = LimitTo1To100(part.amplitudeScore);
    acm.variationScore = LimitTo1To100(ComputeVariationPercentile(trimmed, trimmedCount));
    int bins[kWaveBins];
    double magnitude = 0, amplitude = 0;
    ComputeWaveDistribution(trimmed, trimmedCount, bins, kWaveBins, magnitude, amplitude, kTrimmedFirst);
    acm.waveMagnitudeScore = LimitTo1To100(magnitude);
    acm.areaVariationScore = LimitTo1To100(ComputeAreaVariabilityScore(trimmed, trimmedCount));

    for (int i = 0; i < kAcmLevelCount; ++i) {
        double index = 0;
        ComputeLevelIndex(rr, kAcmLevels[i], index, 1);
        acm.levelIndex[i] = LimitTo1To100(index);
    }
    return acm;
}

template <typename T>
bool ReadReplacing(const std::string& recordPath, const char* suffix, std::vector<T>* out) {
    if (!out)
        return false;
    // Held from the check to the end of the read, so another user of the lock cannot rebuild the
    // file in between.
    RecordLock lock(recordPath);
    if (!EnsureRecordSideFiles(recordPath, true))
        return false;
    // Read into a local first: the caller's vector is replaced only after the whole file has been
    // read and keeps its contents on failure.
    auto records = ReadRecordsOfFile<T>(SidePath(recordPath, suffix));
    if (!records)
        return false;
    *out = std::move(*records);
    return true;
}

template <typename T> bool ReadBlock(const std::string& path, T* out) {
    InputFile file(path);
    const std::optional<std::uint64_t> size = file.IsOpen() ? file.Size() : std::nullopt;
    // A longer file is accepted and only its first sizeof(T) bytes are read.
    return size && *size >= sizeof(T) && file.Read(out, sizeof(T));
}

// The beats of "$allrr", handed to add() one by one.
template <typename Add> bool ReadBeats(const std::string& recordPath, Add add) {
    RecordLock lock(recordPath);
    if (!EnsureRecordSideFiles(recordPath, true))
        return false;
    // The file is read completely before the first add(), so a failed read hands over nothing.
    auto beats = ReadRecordsOfFile<KVR_BEAT>(SidePath(recordPath, kAllRRSuffix));
    if (!beats)
        return false;
    for (const KVR_BEAT& beat : *beats)
        add(beat);
    return true;
}

} // namespace

// Makes sure the five files of the first group are usable, in table order. With none present, the
// first step decodes the signal and writes "$raw", the second builds the four RR files together,
// and the remaining steps merely find them usable. With build false it is a pure check that stops
// at the first unusable file.
bool EnsureRecordSideFiles(const std::string& recordPath, bool build) {
    try {
        RecordLock lock(recordPath);
        // The signal when this call decoded it: the RR files are built from it
        // rather than from "$raw" read back.
        std::optional<std::vector<std::uint8_t>> decoded;
        for (const SideFile& side : kFirstGroup) {
            const std::string path = SidePath(recordPath, side.suffix);
            if (path.empty())
                return false;
            if (IsUsable(path, side))
                continue;
            if (!build)
                return false;
            bool built = false;
            // Comparing pointers is enough here, because the table entry was initialised from
            // kRawSuffix itself.
            if (side.suffix == kRawSuffix) {
                decoded = DecodeAndWriteRaw(recordPath);
                built = decoded.has_value();
            } else {
                // When "$raw" was already usable, nothing has been decoded in this call and the
                // signal is read from that file.
                built = decoded ? BuildRRSideFilesFrom(recordPath, *decoded) : BuildRRSideFiles(recordPath);
            }
            // A build whose file could not be written leaves it unusable.
            if (!built || !IsUsable(path, side))
                return false;
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Decodes and writes anew even when a usable "$raw" exists; skipping that work is left to
// EnsureRecordSideFiles.
bool BuildRawSideFile(const std::string& recordPath) {
    try {
        return DecodeAndWriteRaw(recordPath).has_value();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Starts from an existing "$raw" and does not create one: without it, or with fewer than 2001
// bytes, the result is false. The size is looked up first, so a short file is not loaded at all.
bool BuildRRSideFiles(const std::string& recordPath) {
    try {
        const std::string rawPath = SidePath(recordPath, kRawSuffix);
        if (rawPath.empty())
            return false;
        RecordLock lock(recordPath);
        const std::optional<std::uint64_t> size = FileSizeOf(rawPath);
        if (!size || *size < kMinimumRawBytes)
            return false;
        const auto raw = ReadWholeFile(rawPath);
        if (!raw)
            return false;
        return BuildRRSideFilesFrom(recordPath, *raw);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool BuildAcmSideFile(const std::string& recordPath, KVR_ACM* out) {
    try {
        RecordLock lock(recordPath);
        std::vector<int> rr;
        // Builds the first group when needed, so this function can be called on a record that has
        // only its main file.
        if (!GetCleanRR(recordPath, &rr))
            return false;
        const KVR_ACM acm = AcmOf(rr);
        if (out)
            *out = acm;
        // The result of the write is ignored on purpose of the return value: true means the
        // figures were computed and handed to out, and a file left missing is computed again by
        // the next GetRecordAcm.
        WriteFileAtomically(SidePath(recordPath, kAcmSuffix), {BytesOf(acm)});
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

int GetRawSampleCount(const std::string& recordPath) {
    RecordLock lock(recordPath);
    if (!EnsureRecordSideFiles(recordPath, true))
        return 0;
    const std::optional<std::uint64_t> size = FileSizeOf(SidePath(recordPath, kRawSuffix));
    // Two bytes make a sample, so 6001 bytes give 3000; the count is capped to fit an int. A
    // return of 0 can mean failure as well as an empty file.
    return size ? static_cast<int>(std::min<std::uint64_t>(*size / 2, INT32_MAX)) : 0;
}

bool GetRawSamples(const std::string& recordPath, std::vector<std::uint16_t>* samples) {
    try {
        return ReadReplacing(recordPath, kRawSuffix, samples);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Appends to the list, whereas the getters built on ReadReplacing overwrite their output. If
// memory runs out midway, the beats added so far stay in it.
bool GetBeatList(const std::string& recordPath, std::list<KVR_BEAT>* beats) {
    if (!beats)
        return false;
    try {
        return ReadBeats(recordPath, [beats](const KVR_BEAT& beat) { beats->push_back(beat); });
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Appends in the same way, so a caller that reuses the vector has to clear it first.
bool GetBeatArray(const std::string& recordPath, std::vector<KVR_BEAT>* beats) {
    if (!beats)
        return false;
    try {
        return ReadBeats(recordPath, [beats](const KVR_BEAT& beat) { beats->push_back(beat); });
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool GetCleanRR(const std::string& recordPath, std::vector<int>* rr) {
    try {
        return ReadReplacing(recordPath, kCleanRRSuffix, rr);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool GetStrokes(const std::string& recordPath, std::vector<KVR_WINDOW>* windows) {
    try {
        return ReadReplacing(recordPath, kStrokesSuffix, windows);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool GetRecordSummary(const std::string& recordPath, KVR_SUMMARY* summary) {
    if (!summary)
        return false;
    RecordLock lock(recordPath);
    if (!EnsureRecordSideFiles(recordPath, true))
        return false;
    return ReadBlock(SidePath(recordPath, kSummarySuffix), summary);
}

bool GetRecordAcm(const std::string& recordPath, KVR_ACM* acm) {
    if (!acm)
        return false;
    const std::string path = SidePath(recordPath, kAcmSuffix);
    if (path.empty())
        return false;
    RecordLock lock(recordPath);
    // A missing file has no size and so never compares equal. A file of exactly the right size is
    // returned as it stands, without checking the first group or comparing it with the current RR
    // values; a different size leads to a rebuild.
    if (FileSizeOf(path) == sizeof(KVR_ACM))
        return ReadBlock(path, acm);
    return BuildAcmSideFile(recordPath, acm);
}

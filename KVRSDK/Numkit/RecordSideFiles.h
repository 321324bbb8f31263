// The side files of a record and their getters: the raw samples, the beats,
// the clean RR series, the window scores, the summary and the further scores.
// Every getter takes the record path, builds what is missing on the spot and
// fills a caller-owned container. Builds are serialised per record (within
// the process and, through an advisory file lock, between processes) and
// every file is written to a temporary name and renamed into place.
#pragma once

#include "KVRSDK/Numkit/RecordStructs.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

// Suffixes of the side files (they replace the record's extension).
inline constexpr const char* kRawSuffix = "$raw";
inline constexpr const char* kAllRRSuffix = "$allrr";
inline constexpr const char* kCleanRRSuffix = "$clearrr";
inline constexpr const char* kStrokesSuffix = "$strokes";
inline constexpr const char* kSummarySuffix = "$fs";
inline constexpr const char* kAcmSuffix = "$acm";

// True when "$raw", "$allrr", "$clearrr", "$strokes" and "$fs" all exist
// and are whole (built first when build is true).
bool EnsureRecordSideFiles(const std::string& recordPath, bool build);

// Decodes the main record file into "$raw".
bool BuildRawSideFile(const std::string& recordPath);

// Detects the beats in "$raw" and writes "$allrr", "$strokes", "$clearrr" and "$fs".
bool BuildRRSideFiles(const std::string& recordPath);

// Computes the further scores from the clean RR series into out and writes "$acm".
bool BuildAcmSideFile(const std::string& recordPath, KVR_ACM* out);

// Number of samples in "$raw"; 0 on failure.
int GetRawSampleCount(const std::string& recordPath);

// The samples of "$raw" (the array is replaced).
bool GetRawSamples(const std::string& recordPath, std::vector<std::uint16_t>* samples);

// The beats of "$allrr", appended to what the container holds.
bool GetBeatList(const std::string& recordPath, std::list<KVR_BEAT>* beats);
bool GetBeatArray(const std::string& recordPath, std::vector<KVR_BEAT>* beats);

// The clean RR series of "$clearrr" in milliseconds (the array is replaced).
bool GetCleanRR(const std::string& recordPath, std::vector<int>* rr);

// The window records of "$strokes" (the array is replaced).
bool GetStrokes(const std::string& recordPath, std::vector<KVR_WINDOW>* windows);

// The summary block of "$fs".
bool GetRecordSummary(const std::string& recordPath, KVR_SUMMARY* summary);

// The further scores of "$acm", built when it is missing or not 160 bytes long.
bool GetRecordAcm(const std::string& recordPath, KVR_ACM* acm);

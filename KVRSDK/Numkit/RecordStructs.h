// The records of the side files: one beat, the scores of one window, the
// summary of a record and its further scores. Their byte layouts are the
// layouts of the files (little-endian, no padding), so they are read and
// written as they lie in memory.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "side files are little-endian");

// Flags of a beat.
inline constexpr std::uint8_t kBeatNormal = 0;
inline constexpr std::uint8_t kBeatRejected = 1;    // rejected by the beat qualifier
inline constexpr std::uint8_t kBeatArtefact = 2;    // marked as an artefact of the RR histogram
inline constexpr std::uint8_t kBeatRunArtefact = 3; // marked in memory only, never stored

#pragma pack(push, 1)
// One detected beat: its RR interval and its flag (3 bytes).
struct KVR_BEAT {
    std::uint16_t rr = 0; // milliseconds
    std::uint8_t flag = kBeatNormal;
};
#pragma pack(pop)
static_assert(sizeof(KVR_BEAT) == 3);

// The five scores (0..100) of one window of 57 clean RR intervals (40 bytes).
struct KVR_WINDOW {
    double amplitudeScore = 0;
    double spreadScore = 0;
    double areaScore = 0;
    double envelopeScore = 0;
    double totalScore = 0;
};
static_assert(sizeof(KVR_WINDOW) == 40);

// The summary of a record (144 bytes); counts are held as doubles.
struct KVR_SUMMARY {
    double amplitudeScore = 0;
    double spreadScore = 0;
    double areaVariabilityScore = 0;
    double envelopeScore = 0;
    double totalScore = 0;
    double meanRR = 0;
    double amoToRange = 0;
    double rangeToMode = 0;
    double amoToMode = 0;
    double stressIndex = 0;
    double reserved = 0; // always 0
    double minRR = 0;
    double maxRR = 0;
    double beatCount = 0;
    double cleanCount = 0;
    double flag1Count = 0;
    double flag2Count = 0;
    double stabilityScore = 0;
};
static_assert(sizeof(KVR_SUMMARY) == 144);
static_assert(offsetof(KVR_SUMMARY, minRR) == 88 && offsetof(KVR_SUMMARY, stabilityScore) == 136);

// Number of level values of KVR_ACM, and the level each of them holds.
inline constexpr int kAcmLevelCount = 12;
inline constexpr int kAcmLevels[kAcmLevelCount] = {8, 9, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7};

// Further record-level scores (160 bytes), each limited to 1..100.
struct KVR_ACM {
    double wholeTotalScore = 0;
    double trimmedEnvelopeScore = 0;
    double areaVariationScore = 0;
    double trimmedAreaVariabilityScore = 0;
    double trimmedSpreadScore = 0;
    double waveMagnitudeScore = 0;
    double variationScore = 0;
    double trimmedAmplitudeScore = 0;
    double levelIndex[kAcmLevelCount] = {}; // levels in the order of kAcmLevels
};
static_assert(sizeof(KVR_ACM) == 160);
static_assert(offsetof(KVR_ACM, levelIndex) == 64);

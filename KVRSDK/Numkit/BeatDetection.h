// Beat detection over a whole record: the beats with their flags, artefact
// marking on the RR histogram, the clean RR series and its window scores.
#pragma once

#include "KVRSDK/Numkit/RecordStructs.h"

#include <cstdint>
#include <span>
#include <vector>

// Runs a detector over byteLength / 2 samples: one beat per confirmed peak
// (flag 0 or 1), artefacts marked with flag 2, the intervals of the beats with
// flag 0 as the clean series, and the scores of its 57-interval windows every
// 11 intervals. The outputs are appended to. Always true.
bool DetectBeats(const std::uint16_t* samples, unsigned byteLength, std::vector<KVR_BEAT>& beats,
                 std::vector<int>& cleanRR, std::vector<KVR_WINDOW>& windows);

// The same over an array of samples, also counting the beats the qualifier
// rejected and the artefacts marked (either pointer may be null).
bool DetectBeatsWithCounts(std::span<const std::uint16_t> samples, std::vector<KVR_BEAT>& beats,
                           std::vector<int>& cleanRR, std::vector<KVR_WINDOW>& windows, int* rejectedCount,
                           int* artefactCount);

// The same over the bytes of a raw signal (16-bit little-endian samples, a
// trailing odd byte ignored), as "$raw" holds them.
bool DetectBeatsInRaw(std::span<const std::uint8_t> raw, std::vector<KVR_BEAT>& beats,
                      std::vector<int>& cleanRR, std::vector<KVR_WINDOW>& windows);

// Marks with flag 2 the normal beats that fall into thin outlying bins of
// the RR histogram, when there are more than 150 normal beats; returns how
// many it marked.
int MarkArtefactBeats(std::vector<KVR_BEAT>& beats);

// The scores of the 57-interval windows of a clean series, starting every 11
// intervals.
std::vector<KVR_WINDOW> ComputeSeriesWindows(const std::vector<int>& cleanRR);

// The breathing trainer's programme number (6 to 20), chosen from the waves of
// a patient's clean RR series, and the regularity score computed beside it.
#pragma once

#include <cstdint>

// Layout of the parameter block handed between the programme computation and
// its callers.
inline constexpr int kVuruvaMaxIntervals = 400;
inline constexpr int kVuruvaCountIndex = 400;
inline constexpr int kVuruvaScoreIndex = 401;
inline constexpr int kVuruvaProgrammeIndex = 402;

struct KVR_VURUVA_PARAMS {
    // 0..399: cleaned intervals in per mille of their mean; 400: count (set by
    // the caller); 401: regularity score; 402: programme number.
    int32_t values[403];
};

// Cleans rr[0..count-1] in place (outliers replaced, then scaled to per mille
// of the mean), copies it into the block, stores the programme number and the
// regularity score there and returns the score. A count above 400 is limited
// to 400; a null block or series returns 0 and changes nothing.
int ComputeVuruvaProgramme(KVR_VURUVA_PARAMS* block, int count, int* rr);

// Replaces intervals more than 30 % away from their predecessor and scales all
// values to per mille of the mean. A series whose mean truncates to 0 is left
// unscaled.
void CleanVuruvaSeries(int count, int* values);

// The programme number 6..20 from the mean length of the counted wave spans.
int VuruvaProgrammeFromCycles(int count, const int* values);

// 1 + the summed distance of each value from the mean of the 15 values around
// it, in units of 2000.
int VuruvaRegularityScore(int count, const int* values);

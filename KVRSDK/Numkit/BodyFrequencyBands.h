// Body-frequency bands: the power of nine narrow bands of an RR series judged
// as shares of the total power against reference shares, the twelve band
// powers as three groups of percentages, and their day-clock weighting.
#pragma once

#include <cstdint>

inline constexpr int kBodyBands = 9;

// One judged band: state 1 within the reference, 2 below it, 3 above it;
// value the share (state 1) or its distance from the reference.
struct KVR_BODY_BAND {
    double value = 0;
    int32_t state = 0;
};

// The band (0..8) that holds bin k of the 1024-point beat spectrum, -1 for
// none.
int BodyBandOfBin(int k);

// Judges a share (percent) of band 0..8 against its reference and tolerance.
KVR_BODY_BAND JudgeBodyBand(int band, double share);

// Fills the nine bands and the total power over all bins above 0.003 cycles
// per beat; returns 1, or 0 with nothing written for a null or empty series
// or null outputs. With a total of 0 every share is 0.
int ComputeBodyFrequencyBands(const int* rr, int n, KVR_BODY_BAND* bands, double* total);

// Each of the groups 0..3, 4..7 and 8..11 becomes percentages of its sum; a
// group whose sum is 0 becomes zeros.
void NormalizeBandGroups(double* values);

// The factor (0.3..1.0) of a total power.
float TotalPowerFactor(double totalPower);

// The day-clock slot (0..11) of a time of day in minutes.
int DayClockSlot(float minutes);

// Scales the twelve values by the factor of the total power and the weights
// of the day clock starting at the slot of the time of day.
void WeightBodyFrequencyBands(double* values, double totalPower, float minutes);

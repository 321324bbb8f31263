// Scores (0..100) of RR series: the wave measures of a series, the five scores
// of a 57-interval window, the summary indices of a record and the further
// record scores. Every score places a raw measure in a reference table.
#pragma once

#include "KVRSDK/Numkit/RecordStructs.h"

#include <vector>

// Number of intervals of one window, and the step between windows.
inline constexpr int kWindowLength = 57;
inline constexpr int kWindowStep = 11;
// Number of bins of the wave distribution (13 rising, 13 falling).
inline constexpr int kWaveBins = 26;

// Position of value in a 101-point ascending table: 0 at or below point 0,
// 100 at or above point 100, linear in between; 0 for a NaN.
double PercentileInTable(double value, const double* table);

// The first (common) and second (full) wave areas of exactly 57 values.
// False, outputs untouched, unless count is 57.
bool ComputeWaveAreas(const int* rr, int count, double& firstArea, double& secondArea);

// Wave magnitudes of rr[start..count-1] in 26 bins (0..12 rising, 13..25
// falling), the percentile of their mean total magnitude and the mean wave
// amplitude. bins must hold at least 26 values (binCount). False when binCount
// is below 26 (nothing written) or count <= 3 or count - start <= 0 (outputs 0).
bool ComputeWaveDistribution(const int* rr, int count, int* bins, int binCount, double& magnitudeScore,
                             double& meanAmplitude, int start);

// The 26 bins of ComputeWaveDistribution alone, for the pyramid chart.
bool ComputePyramidLevels(const int* rr, int count, int* bins, int binCount, int start);

// The five scores of one window of exactly 57 values; all 0 and false
// unless count is 57.
bool ComputeWindowScores(const int* rr, int count, KVR_WINDOW& scores);

// The area and envelope scores of a window alone; 0 and false unless count is 57.
bool ComputeWindowPercentiles(const int* rr, int count, double& areaScore, double& envelopeScore);

// Values 0 to 9 of the summary (amplitudeScore .. stressIndex) over the series
// from index start + 3; the other fields of summary are left as they are.
// False (nothing written) for a null rr or count 0; false with the values as
// computed when the series is too short for a window. Divisions by a zero
// range or mode give 0.
bool ComputeSummaryIndices(const int* rr, int count, KVR_SUMMARY& summary, int start);

// 120 - (largest - smallest window totalScore), at most 100; 0 for fewer than
// two windows.
double ComputeStabilityScore(const std::vector<KVR_WINDOW>& windows);

// Percentile of the coefficient of variation: -1 for a null rr or a negative
// count, 0 for 5 values or fewer.
double ComputeVariationPercentile(const int* rr, int count);

// Score of the variance of the first wave area over up to 29 windows from
// index 3; 0 for 60 values or fewer.
double ComputeAreaVariabilityScore(const int* rr, int count);

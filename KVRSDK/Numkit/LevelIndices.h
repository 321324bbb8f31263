// The RR series at twelve time scales ("levels"): artefact filtering, the
// lag difference at a Fibonacci lag chosen by the level, and the level index
// with its rising and falling shares.
#pragma once

#include <vector>

inline constexpr int kTransformLevels = 15; // the transform accepts 0..14
inline constexpr int kIndexLevels = 12;     // the index routines accept 0..11

// The lag of a level (1, 2, 3, 5, 8, ... 987); 0 outside 0..14.
int FibonacciLagOfLevel(int level);

// Replaces gross artefacts of the series in place (first value, jumps and
// spikes) and returns the mean of all values but the last that it used.
// Series of fewer than 3 values are left as they are (their mean is returned).
double FilterRRArtifacts(std::vector<int>& rr);

// out = the n - 1 values trunc((in[j] - in[(j + lag) mod n]) * factor + mean),
// factor 0.79 (0.75 at level 7). Nothing happens for a level outside 0..14;
// an empty input gives an empty output.
void ApplyFibonacciLagTransform(const std::vector<int>& in, int level, std::vector<int>& out);

// Ratio (1 + total rise) / (1 + total fall) over the runs of more than three values.
double ComputeRiseFallRatio(const std::vector<int>& rr);

// Level index (0..100) of a series with its rising and falling shares (each
// at most 50), optionally the area scores of the windows of the transformed
// series. False, nothing written, for a level outside 0..11.
bool ComputeLevelIndices(const std::vector<int>& rr, int level, double& index, double& riseShare,
                         double& fallShare, std::vector<double>* windowScores, int filter);

// The level index alone (rounded to single precision).
bool ComputeLevelIndex(const std::vector<int>& rr, int level, double& index, int filter);

// Time-domain statistics of an RR series: mean, standard deviation, range,
// mode and mode amplitude on a fixed 40-ms histogram, and the spread measure.
#pragma once

// Number and width of the bins of the RR histogram, and the left edge of
// bin 0 (milliseconds). Values below the first edge count in bin 0, values
// at or above the last edge in the last bin.
inline constexpr int kRRHistogramBins = 50;
inline constexpr int kRRHistogramBinWidth = 40;
inline constexpr int kRRHistogramFirstEdge = 320;

// The histogram bin of an RR value (milliseconds, read as unsigned).
int RRHistogramBin(double rr);

// Statistics over rr[start .. end-1]; values are read as unsigned 32-bit.
// mode is the left edge of the fullest bin (the lowest one on a tie),
// modeAmplitude the share of the values in it (0..1), range max - min, sd the
// population standard deviation and spread = 2 * sd * mode / modeAmplitude.
// With no values at all (end <= start) every output is 0.
void ComputeRRStatistics(const int* rr, int end, int start, double& mean, double& mode, double& modeAmplitude,
                         double& range, double& sd, double& spread);

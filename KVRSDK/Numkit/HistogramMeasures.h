// Histogram measures of RR series beside the statistics of RRStatistics: the
// histogram of a series in seconds with a chosen bin width, the shape index
// of the RR histogram around its mode, the mode statistic over 40-ms bins and
// the largest heart rate.
#pragma once

#include "KVRSDK/Numkit/RecordStructs.h"

#include <vector>

// Histogram of values (seconds) over 0..1 s in bins of step ms: the centre of
// the first fullest bin, its share of all values and the range of the binned
// values. False, outputs untouched, for a missing or empty series or a step
// outside 1..1000.
bool ComputeValueHistogram(const std::vector<double>* values, double& mode, double& modeShare, double& range,
                           int step);

// Shape index of the histogram of up to 301 normal beats from the fourth on:
// (R + 1) * (hi - lo) / ((L + 1) * modeShare) * 100, L and R the occupied
// bins left and right of the mode. 0 when no beat is taken or none falls into
// the 35 bins.
double ComputeHistogramShapeIndex(const KVR_BEAT* beats, int count);

// Mode (left edge of the first fullest 40-ms bin from 0 ms), its share in
// percent, the range and the standard deviation of rr; all 0 for an empty
// series.
void ComputeRRModeStatistics(const std::vector<int>& rr, double& mode, double& modeShare, double& range,
                             double& sd);

// Largest 60000 / rr[i] (integer division) over the non-zero values from
// index 2 on; false for a null series.
bool ComputeMaxHeartRate(const int* rr, int count, float& rate);

// The colour strip of an RR histogram over the five-ramp palette together with
// the time-domain indices printed beside it: rmssd, nn50, pnn50 and the ratio
// of the number of intervals to the fullest 8-ms bin.
#pragma once

#include <cstdint>
#include <vector>

// Strip (palette row limited to 29) and indices of rr; returns the pair count.
// An empty series gives the strip of an empty histogram and indices of 0;
// rmssd is 0 for a single interval and fineBinRatio 0 when no interval lies
// in 280..1679 ms.
int32_t ComputeSpectralIndices(const std::vector<int>& rr, double* positions, uint32_t* colours,
                               int32_t& pairCount, double& rmssd, double& nn50, double& pnn50,
                               int32_t& fineBinRatio);

// Strip (run limited to 34 bins) and indices of rr; an empty series leaves
// every output untouched.
void ComputeHistogramIndices(const std::vector<int>& rr, double* positions, uint32_t* colours,
                             int32_t& pairCount, double& rmssd, int32_t& nn50, double& pnn50,
                             uint32_t& fineBinRatio);

// The strips of the two routines above alone.
int32_t ComputeSpectralIndex(const std::vector<int>& rr, double* positions, uint32_t* colours,
                             int32_t& pairCount);
void ComputeHistogramIndex(const std::vector<int>& rr, double* positions, uint32_t* colours,
                           int32_t& pairCount);

// The 1024-point power spectrum of an RR series in milliseconds, treated as
// sampled once per beat, that the body-frequency bands and the band score
// report are measured on.
#pragma once

#include <vector>

inline constexpr int kBeatSpectrumSize = 1024;
inline constexpr int kBeatSpectrumBins = 512;

// The frequency of bin k in cycles per beat.
constexpr double BeatBinFrequency(int k) {
    return k / static_cast<double>(kBeatSpectrumSize);
}

// True for the bins that count: frequencies above 0.003 cycles per beat.
constexpr bool IsCountedBeatBin(int k) {
    return BeatBinFrequency(k) > 0.003;
}

// Powers of bins 0..511 of the series repeated cyclically to 1024 values (no
// mean removed): 2 ((Re / 1024)^2 + (Im / 1024)^2) in ms^2, with the
// transform's rounding noise (below 1e-12 ms^2) taken as 0, so a constant
// series has no power outside bin 0. Empty for a null or empty series.
std::vector<double> ComputeBeatSpectrum(const int* rr, int n);

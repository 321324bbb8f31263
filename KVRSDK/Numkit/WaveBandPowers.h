// The wave spectrum of a clean RR series: a lag-window spectral estimate over
// 300 beats, in seconds squared per hertz.
#pragma once

#include <vector>

inline constexpr int kWaveSpectrumPoints = 150;

// Fills spectrum[0..149]; point l lies at l / (300 T) Hz, T the mean interval
// in seconds. The series is read cyclically over 300 values. An empty series
// gives 150 zeros; a null spectrum is ignored.
void ComputeWaveBandPowers(const std::vector<int>& rr, double* spectrum);

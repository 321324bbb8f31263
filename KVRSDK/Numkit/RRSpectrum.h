// Power spectrum of an RR series (treated as sampled once per beat) and its
// band powers: the four classic bands and twelve finer bands.
#pragma once

#include <vector>

// Number of points of every RR spectrum; the series is repeated cyclically
// (or cut) to this length.
inline constexpr int kRRSpectrumSize = 1024;

// Spectrum of rr[0..count-1]: bands 1..4 hold the power (ms^2) of the bins
// with frequency in (0.003, 0.015], (0.015, 0.04], (0.04, 0.15] and
// (0.15, 0.4] cycles per beat; total is their sum. When spectrum is given it
// receives 512 values (bin 0 = 0, bins 1..511 their power), turned into their
// peak envelope for display. False for a null rr (outputs untouched) or an
// empty series (bands and total 0).
bool ComputeRRSpectrum(const int* rr, int count, std::vector<double>* spectrum, double& band1, double& band2,
                       double& band3, double& band4, double& total);

// Replaces the values between consecutive peaks of a spectrum by the straight
// line through the two peaks (the first peak is index 0, a plateau's peak its
// middle); values from the last peak on stay as they are.
void SpectrumToPeakEnvelope(std::vector<double>& spectrum);

// Very low (0.003-0.04), low (0.04-0.15) and high (0.15-0.4) frequency power of
// the series, and their sum. All 0 for an empty series.
void ComputeBandPowers(const std::vector<int>& rr, double& vlf, double& lf, double& hf, double& total);

// Turns a, b and c into percentages of total; all three become 0 when total
// is 0.
void BandPowersToPercent(double& a, double& b, double& c, double total);

// Power of the twelve bands between the edges 0.003, 0.01, 0.02, 0.03, 0.04,
// 0.0675, 0.095, 0.1225, 0.15, 0.2125, 0.275, 0.3375 and 0.4 (lower edge
// exclusive, upper inclusive). False for a null rr (bands untouched) or an
// empty series (bands 0).
bool ComputeTwelveBandPowers(const int* rr, int count, double bands[12]);

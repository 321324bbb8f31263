// Colour strips: the RR histogram around its modal bin turned into up to 100
// (position, colour) pairs, positions running from 70.5 down to 0, colours
// taken from a 1280-entry palette.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int kStripBins = 35;
inline constexpr int kStripMaxPairs = 100;

using StripHistogram = std::array<uint32_t, kStripBins>;

// 40-ms bins from 300 to 1699 ms; with countFineAgain every value of 280..559
// ms is counted a second time in bin (r - 280) / 8 of the same array.
StripHistogram CountStripHistogram(const std::vector<int>& rr, bool countFineAgain);

// How the modal run selects its palette row: the run as it is with the row
// limited to 29, or the run limited to 34 bins and used as the row.
enum class StripRunLimit { RowLimited, RunLimited };

// Builds the strip of a histogram over a 1280-entry COLORREF palette into
// positions and colours (room for 100 each) and returns the pair count.
int BuildColourStrip(const StripHistogram& bins, const std::vector<uint32_t>& palette, StripRunLimit limit,
                     double* positions, uint32_t* colours);

// The strip of rr over the gradient through the stop colours (ARGB) at the
// stop positions (evenly spread when null). The histogram counts the values
// of 280..559 ms twice; long runs use palette row 29. Nothing is written when
// an output or the stop colours are missing or stopCount is below 1.
void ComputeColorStrip(const std::vector<int>& rr, const uint32_t* stopColours, int stopCount,
                       double* positions, uint32_t* colours, int32_t* pairCount, const float* stopPositions);

// As ComputeColorStrip with a plain 40-ms histogram and the run limited to 34
// bins; an empty series leaves every output untouched.
void ComputeColorStripChecked(const std::vector<int>& rr, const uint32_t* stopColours, int stopCount,
                              double* positions, uint32_t* colours, int32_t* pairCount,
                              const float* stopPositions);

// The brain chart's data from a clean RR series: 50 window scores, their mean
// index and two pictures of palette indices interpolated from them.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

inline constexpr int kBrainWindows = 50;
inline constexpr int kBrainPictureWidth = 182;
inline constexpr int kBrainPictureHeight = 220;
inline constexpr int kBrainPictureCells = kBrainPictureWidth * kBrainPictureHeight; // 40,040
inline constexpr int kBrainMinIntervals = 57;

// The generator that varies full window scores. The default one is shared by
// the calling thread and starts from a fixed seed, so runs are repeatable.
using BrainMapRandom = std::minstd_rand;
BrainMapRandom& DefaultBrainMapRandom();

// The envelope scores of `windows` windows of 57 intervals starting at 0, 11,
// 22, ... (read cyclically), as they are: a full window scores 100. Needs at
// least 57 values (all 0 otherwise).
std::vector<double> ComputeBrainWindowScoresAsIs(const std::vector<int>& rr, int windows);

// The envelope scores of the 50 windows of 57 intervals starting at 0, 11,
// 22, ... (read cyclically); a score of 100 is replaced by a value in
// [85, 100) drawn from random. Needs at least 57 values (all 0 otherwise).
std::array<double, kBrainWindows> ComputeBrainWindowScores(const std::vector<int>& rr,
                                                           BrainMapRandom& random);

// Adds the mean of window scores 0..24 divided by 100 to *meanIndex and
// replaces *pictures with two pictures of 182 x 220 cells, one after the
// other, from window scores 0..24 and 25..49. Nothing is written when an
// output is null or rr holds fewer than 57 values.
void ComputeBrainMap(const std::vector<int>& rr, float* meanIndex, std::vector<uint16_t>* pictures,
                     BrainMapRandom& random = DefaultBrainMapRandom());

// The window levels of the matrix chart: the clean RR series cut into 378
// overlapping windows of 57 intervals, each window's area score turned into
// one of 18 levels, and the shares of low, middle and high windows. The
// window chart, its report painter and the aura charts walk the same windows.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kMatrixWindows = 378;
inline constexpr int kMatrixLevelCount = 18;

struct MatrixLevels {
    std::array<std::uint8_t, kMatrixWindows> levels{};
    // Percent of the windows scoring at most 33, above 33 and at most 66,
    // above 66; all three -1 when the series was too short.
    float lowShare = -1.0f;
    float middleShare = -1.0f;
    float highShare = -1.0f;

    bool hasData() const { return lowShare >= 0.0f; }
};

// The level of a window score: the integer part of score x 0.17 (17 only for 100).
std::uint8_t MatrixLevelOf(double score);

// The levels and shares of a series; a null series or one of 57 intervals or
// fewer gives all levels 0 and shares of -1. Window w starts at index
// 11 w, taken modulo the count, and wraps past the series' end, so the
// windows cycle over a short record.
MatrixLevels ComputeMatrixLevels(const int* rr, int count);

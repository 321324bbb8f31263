// Smooth picture of palette indices 0..1279 from 25 (or 100) window scores laid
// out on a square grid, filled by bicubic natural-spline interpolation.
#pragma once

#include <cstdint>

inline constexpr int kValueGridMaxIndex = 1279;

// Fills picture (width x height, row by row) from scores placed on a 5 x 5
// grid, or a 10 x 10 grid when gridSize is 10. Returns false, writing nothing,
// for null arrays, a size below 1, or fewer scores than the grid has nodes
// (25, or 100 for the 10 x 10 grid).
bool InterpolateValueGrid(const double* scores, int count, uint16_t* picture, int width, int height,
                          int gridSize);

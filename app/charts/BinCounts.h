// RR intervals counted into bins of a fixed width, and the fullest bin, as
// the histogram and scatterogram charts and their report painters use them.
#pragma once

#include <cstdint>
#include <vector>

// `count` bins of `width` ms from 0; values at or beyond the last bin and
// negative values are not counted.
std::vector<std::uint32_t> CountIntoBins(const int* values, std::size_t n, std::uint32_t width,
                                         std::size_t count);

// The first bin with the largest count (ties go to the lower index); 0 for no bins.
std::size_t FirstModalBin(const std::vector<std::uint32_t>& bins);

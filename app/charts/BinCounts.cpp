/*
 * Counts values into equal bins and finds the fullest one.
 */
#include "app/charts/BinCounts.h"

std::vector<std::uint32_t> CountIntoBins(const int* values, std::size_t n, std::uint32_t width,
                                         std::size_t count) {
    std::vector<std::uint32_t> bins(count, 0);
    if (!values || width == 0)
        return bins;
    for (std::size_t i = 0; i < n; ++i) {
        // Must be tested before the cast, which would turn a negative value into a large positive
        // one.
        if (values[i] < 0)
            continue;
        // With a width of 50, a value of 820 goes to bin 16.
        const std::size_t bin = static_cast<std::uint32_t>(values[i]) / width;
        if (bin < count)
            ++bins[bin];
    }
    return bins;
}

std::size_t FirstModalBin(const std::vector<std::uint32_t>& bins) {
    std::size_t mode = 0;
    for (std::size_t i = 1; i < bins.size(); ++i)
        if (bins[i] > bins[mode])
            mode = i;
    return mode;
}

/*
 * Builds the waves in two passes: one drops repeated neighbours, the next marks where the slope
 * changes sign. ReduceToWaves only lends its vectors to the in-place version, so both give the
 * same waves.
 */
#include "KVRSDK/Numkit/WaveSeries.h"

#include <cstdlib>

int WaveSeries::WaveAmplitude(int w) const {
    return std::abs(reduced[boundaries[w + 1]] - reduced[boundaries[w]]);
}

int ReduceToWavesInPlace(const int* v, int k, int* reduced, int* boundaries, int& first, int& end) {
    int size = 0;
    for (int i = 0; i + 1 < k; ++i)
        if (v[i + 1] != v[i])
            reduced[size++] = v[i];
    reduced[size++] = v[k - 1];
    const int n = size - 1;

    int m = 0;
    boundaries[0] = 0;
    for (int i = 1; i <= n - 1; ++i) {
        // Widened first, because the product of two steps can exceed an int.
        const long long before = static_cast<long long>(reduced[i]) - reduced[i - 1];
        const long long after = static_cast<long long>(reduced[i + 1]) - reduced[i];
        if (before * after < 0)
            boundaries[++m] = i;
    }
    boundaries[++m] = n;

    // End waves may be cut off, so they are left out: 5 3 8 4 9 gives first 1 and end 3, the waves
    // 3 to 8 and 8 to 4. A constant series gives 2 and -1, an empty range.
    first = reduced[0] > reduced[boundaries[1]] ? 1 : 2;
    end = reduced[boundaries[m]] > reduced[boundaries[m - 1]] ? m - 1 : m - 2;
    return m + 1;
}

WaveSeries ReduceToWaves(const int* v, int k) {
    WaveSeries waves;
    waves.reduced.resize(k);
    // One more slot than values: a series of one value has the two boundaries 0 and 0.
    waves.boundaries.resize(k + 1);
    const int count =
        ReduceToWavesInPlace(v, k, waves.reduced.data(), waves.boundaries.data(), waves.first, waves.end);
    waves.boundaries.resize(count);
    return waves;
}

// The waves of an RR series: the reduced series without repeated neighbours,
// its turning points, and the alternating rising and falling waves between
// them that the wave scores are built from.
#pragma once

#include <vector>

// The reduced series A[0..N] of v[0..k-1] (every value whose successor
// differs, then the last value), the boundary list T (0, the turning points,
// N) and the range of complete waves: waves first..end-1 run from A[T[w]] to
// A[T[w+1]], the first one rising from a trough, then alternating.
struct WaveSeries {
    std::vector<int> reduced;
    std::vector<int> boundaries;
    int first = 0;
    int end = 0;

    int TurningPointCount() const { return static_cast<int>(boundaries.size()) - 2; }
    int WaveLength(int w) const { return boundaries[w + 1] - boundaries[w]; }
    int WaveAmplitude(int w) const;
    bool IsRising(int w) const { return (w - first) % 2 == 0; }
};

// The waves of v[0..k-1]; k must be at least 1.
WaveSeries ReduceToWaves(const int* v, int k);

// The same into caller-provided fixed storage, for hot paths that must not
// allocate: reduced must hold k values and boundaries k + 1. Returns the
// number of boundaries; first and end receive the wave range.
int ReduceToWavesInPlace(const int* v, int k, int* reduced, int* boundaries, int& first, int& end);

// The eight reference tables that turn raw measures into scores: 101
// ascending points each, point i being the measure at the i-th percentile
// of a reference population.
#pragma once

inline constexpr int kReferenceTableCount = 8;
inline constexpr int kReferenceTablePoints = 101;

// Table numbers by the measure each one places.
enum ReferenceTableId {
    kTableWaveAmplitude = 0,   // mean wave amplitude (ms)
    kTableSpread = 1,          // spread measure / 10000
    kTableAreaVariability = 2, // area variability of the windows
    kTableSecondArea = 3,      // second wave area / 1000
    kTableVariation = 4,       // coefficient of variation (%)
    kTableFirstArea = 5,       // first wave area / 100
    kTableWaveMagnitude = 6,   // mean total wave magnitude
    kTableAreaVariance = 7,    // variance of the window areas / 10000
};

extern const double kReferenceTables[kReferenceTableCount][kReferenceTablePoints];

// The 101 points of a table (0..7).
inline const double* ReferenceTable(ReferenceTableId id) {
    return kReferenceTables[id];
}

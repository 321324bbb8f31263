// Wave areas and the wave distribution of WindowScores.h.
#include "KVRSDK/Numkit/ReferenceTables.h"
#include "KVRSDK/Numkit/Rounding.h"
#include "KVRSDK/Numkit/WaveSeries.h"
#include "KVRSDK/Numkit/WindowScores.h"

#include <algorithm>
#include <new>

namespace {

// A window of 57 values has waves of at most 56 steps, so 57 positions.
constexpr int kProfilePositions = 60;

// The mean course of the rising or of the falling waves of a window.
struct WaveProfile {
    double sum[kProfilePositions] = {};
    int count[kProfilePositions] = {};
    int length = 0;

    // Waves are laid over each other from their first value, so position j collects the j-th value
    // of each wave. positions must not exceed kProfilePositions.
    void Add(const int* values, int positions) {
        for (int j = 0; j < positions; ++j) {
            sum[j] += values[j];
            ++count[j];
        }
        length = std::max(length, positions);
    }
    // Valid only for j below length, where at least one wave has contributed.
    double Mean(int j) const { return sum[j] / count[j]; }
    // Each wave fills positions from 0 without gaps, so the counts never rise with j and the scan
    // may stop at the first one below 2.
    int SharedLength() const {
        int c = 0;
        while (c < length && count[c] >= 2)
            ++c;
        return c;
    }
    // Area under the means of positions 0..c-1 above their smallest value
    // (trapezoids), times the largest height.
    double Area(int c) const {
        // One position spans no trapezoid, and with none Mean(0) would divide by zero.
        if (c < 2)
            return 0;
        double lowest = Mean(0);
        for (int p = 1; p < c; ++p)
            lowest = std::min(lowest, Mean(p));
        double area = 0;
        double highest = 0;
        for (int p = 0; p < c; ++p) {
            const double d = Mean(p) - lowest;
            highest = std::max(highest, d);
            // Means 700, 760, 800 have heights 0, 60, 100; the trapezoids give 30 + 80 = 110, and
            // the method returns 110 x 100 = 11000.
            if (p > 0)
                area += (d + Mean(p - 1) - lowest) / 2;
        }
        return area * highest;
    }
};

// amplitudeSum and waveCount also include waves whose magnitude rounded to 0, so waveCount can
// exceed the size of the two lists together.
struct WaveMagnitudes {
    std::vector<int> rising;
    std::vector<int> falling;
    double amplitudeSum = 0;
    int waveCount = 0;
};

// Magnitudes (length x amplitude / 100, rounded) of the waves longer than one
// step; zero magnitudes are left out.
WaveMagnitudes MagnitudesOf(const WaveSeries& waves) {
    WaveMagnitudes result;
    for (int w = waves.first; w < waves.end; ++w) {
        const int length = waves.WaveLength(w);
        if (length == 1)
            continue;
        const int amplitude = waves.WaveAmplitude(w);
        result.amplitudeSum += amplitude;
        ++result.waveCount;
        // Length 3 with amplitude 40 gives 1.2 and is kept as 1; length 2 with amplitude 20 gives
        // 0.4 and is dropped from the lists.
        const int magnitude = RoundHalfUp(static_cast<double>(length) * amplitude / 100.0);
        if (magnitude != 0)
            (waves.IsRising(w) ? result.rising : result.falling).push_back(magnitude);
    }
    return result;
}

// The bins are cumulative and mirrored: rising waves run from bin 12 down to 0, falling waves from
// 13 up to 25. A rising magnitude of 3 raises bins 12, 11 and 10, a falling one bins 13, 14 and
// 15; anything above 12 raises all 13 bins of its side.
void FillWaveBins(const WaveMagnitudes& magnitudes, int* bins) {
    for (int t = 0; t <= 12; ++t) {
        bins[12 - t] = static_cast<int>(
            std::count_if(magnitudes.rising.begin(), magnitudes.rising.end(), [t](int m) { return m > t; }));
        bins[13 + t] = static_cast<int>(std::count_if(magnitudes.falling.begin(), magnitudes.falling.end(),
                                                      [t](int m) { return m > t; }));
    }
}

// The minimum of 4 applies to the whole series, not to the part after start; a short remainder
// passes here and is caught by the callers' turning point check.
bool HasWaveInput(const int* rr, int count, int start) {
    return rr && start >= 0 && count > 3 && count - start > 0;
}

} // namespace

bool ComputeWaveAreas(const int* rr, int count, double& firstArea, double& secondArea) {
    if (!rr || count != kWindowLength)
        return false;
    int reduced[kWindowLength];
    int boundaries[kWindowLength + 1];
    int first = 0, end = 0;
    ReduceToWavesInPlace(rr, kWindowLength, reduced, boundaries, first, end);

    WaveProfile profiles[2]; // rising, falling
    // Parity counted from first separates the two directions. The + 1 takes in both boundary
    // values, so adjoining waves share one: boundaries 4 and 9 give 6 positions.
    for (int w = first; w < end; ++w)
        profiles[(w - first) % 2].Add(reduced + boundaries[w], boundaries[w + 1] - boundaries[w] + 1);
    // The first area stops where fewer than two waves overlap; the second also uses the tail
    // covered by a single long wave.
    firstArea = profiles[0].Area(profiles[0].SharedLength()) + profiles[1].Area(profiles[1].SharedLength());
    secondArea = profiles[0].Area(profiles[0].length) + profiles[1].Area(profiles[1].length);
    return true;
}

bool ComputeWaveDistribution(const int* rr, int count, int* bins, int binCount, double& magnitudeScore,
                             double& meanAmplitude, int start) {
    if (!bins || binCount < kWaveBins)
        return false;
    // Clearing comes before the input check, so a failure from here on still leaves zeros in the
    // outputs.
    std::fill(bins, bins + kWaveBins, 0);
    magnitudeScore = 0;
    meanAmplitude = 0;
    if (!HasWaveInput(rr, count, start))
        return false;
    try {
        const WaveSeries waves = ReduceToWaves(rr + start, count - start);
        // With fewer than 4 turning points the raw results stay 0, yet the call succeeds and the
        // score still goes through the table.
        if (waves.TurningPointCount() >= 4) {
            const WaveMagnitudes magnitudes = MagnitudesOf(waves);
            FillWaveBins(magnitudes, bins);
            double total = 0;
            for (int m : magnitudes.rising)
                total += m;
            for (int m : magnitudes.falling)
                total += m;
            // Half the total is the average of the rising and the falling sum.
            magnitudeScore = total / 2;
            meanAmplitude = magnitudes.waveCount ? magnitudes.amplitudeSum / magnitudes.waveCount : 0;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Replaces the raw magnitude by its percentile, so callers never see the raw value.
    magnitudeScore = PercentileInTable(magnitudeScore, ReferenceTable(kTableWaveMagnitude));
    return true;
}

// Fills the same bins as ComputeWaveDistribution but needs neither the score nor the reference
// table.
bool ComputePyramidLevels(const int* rr, int count, int* bins, int binCount, int start) {
    if (!bins || binCount < kWaveBins)
        return false;
    std::fill(bins, bins + kWaveBins, 0);
    if (!HasWaveInput(rr, count, start))
        return false;
    try {
        const WaveSeries waves = ReduceToWaves(rr + start, count - start);
        if (waves.TurningPointCount() >= 4)
            FillWaveBins(MagnitudesOf(waves), bins);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

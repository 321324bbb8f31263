/*
 * Estimates the spectrum by taking the covariances of 300 cyclically read beats, weighting them by
 * lag and summing cosines over the lags. Intervals are converted from milliseconds to seconds
 * first, and the mean interval scales the result from per beat to per hertz.
 */
#include "KVRSDK/Numkit/WaveBandPowers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr int kBeats = 300;

} // namespace

void ComputeWaveBandPowers(const std::vector<int>& rr, double* spectrum) {
    if (spectrum == nullptr)
        return;
    std::fill(spectrum, spectrum + kWaveSpectrumPoints, 0.0);
    const std::size_t n = rr.size();
    if (n == 0)
        return;
    std::vector<double> x(kBeats);
    double mean = 0;
    for (int k = 0; k < kBeats; ++k) {
        x[k] = static_cast<uint32_t>(rr[k % n]) / 1000.0;
        mean += x[k];
    }
    mean /= kBeats;
    // Covariances at every lag; the sums start at the second value and are
    // divided by 300 at every lag.
    std::vector<double> c(kBeats, 0.0);
    for (int j = 0; j < kBeats; ++j) {
        for (int k = 1; k <= kBeats - j - 1; ++k)
            c[j] += (x[k] - mean) * (x[k + j] - mean);
        c[j] /= kBeats;
    }
    const double pi = std::numbers::pi;
    for (int l = 0; l < kWaveSpectrumPoints; ++l) {
        double s = 0;
        // The weight falls from nearly 1 at short lags through 0.54 at lag 150 to about 0.08 at
        // lag 299, damping the lags with the fewest products.
        for (int k = 1; k < kBeats; ++k)
            s += (0.54 + 0.46 * std::cos(pi * k / kBeats)) * c[k] * std::cos(pi * k * l / 150.0);
        // s is doubled because each covariance stands for a positive and a negative lag, while lag
        // 0 occurs once.
        spectrum[l] = 2 * mean * (2 * s + c[0]);
    }
}

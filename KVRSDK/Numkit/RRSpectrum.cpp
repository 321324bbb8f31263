/*
 * Measures how the variation of an RR series spreads over frequency bands. PowerOfBins stretches
 * the series to the transform length and returns the power per bin, which the four-band and
 * twelve-band routines add up through BandOfFrequency. The optional spectrum is smoothed to its
 * peak envelope after the bands are summed, so the smoothing does not affect them.
 */
#include "KVRSDK/Numkit/RRSpectrum.h"

#include "KVRSDK/Numkit/Fft.h"

#include <array>
#include <cstdint>

namespace {

constexpr int kHalfSpectrum = kRRSpectrumSize / 2;
constexpr std::array<double, 5> kFourBandEdges = {0.003, 0.015, 0.04, 0.15, 0.4};
// 0.04 and 0.15 are edges in both tables, so bands 5 to 8 here cover the third of the four bands
// and 9 to 12 the fourth.
constexpr std::array<double, 13> kTwelveBandEdges = {0.003,  0.01, 0.02,   0.03,  0.04,   0.0675, 0.095,
                                                     0.1225, 0.15, 0.2125, 0.275, 0.3375, 0.4};

// The band (0-based) whose lower edge is below and whose upper edge is at or
// above frequency; -1 when there is none.
template <std::size_t N> int BandOfFrequency(const std::array<double, N>& edges, double frequency) {
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (edges[i] < frequency && frequency <= edges[i + 1])
            return static_cast<int>(i);
    return -1;
}

// Power of bins 0..511 of the series repeated cyclically to 1024 values.
std::array<double, kHalfSpectrum> PowerOfBins(const int* rr, int count) {
    std::array<double, kRRSpectrumSize> x{};
    // The modulo needs a count of at least 1, which both callers check first.
    for (int i = 0; i < kRRSpectrumSize; ++i)
        x[i] = static_cast<double>(static_cast<std::uint32_t>(rr[i % count]));
    std::array<double, kRRSpectrumSize> re{};
    std::array<double, kRRSpectrumSize> im{};
    ComputeFFT(kRRSpectrumSize, false, x.data(), nullptr, re.data(), im.data());
    std::array<double, kHalfSpectrum> power{};
    // Bin 0, the constant part, is skipped and keeps power 0.
    for (int k = 1; k < kHalfSpectrum; ++k) {
        const double a = re[k] / kRRSpectrumSize;
        const double b = im[k] / kRRSpectrumSize;
        // Doubled because a real series has an equal mirror image in the upper half of the
        // spectrum.
        power[k] = 2 * (a * a + b * b);
    }
    return power;
}

// The indices of the peaks of s (index 0 first; the middle of a plateau).
std::vector<int> PeaksOf(const std::vector<double>& s) {
    std::vector<int> peaks{0};
    double reference = 0;
    int referenceIndex = 0;
    for (int j = 1; j + 1 < static_cast<int>(s.size()); ++j) {
        if (s[j + 1] == s[j])
            continue;
        // On a plateau j is its last index and referenceIndex the one before it: 0, 1, 4, 4, 4, 2
        // gives 4 - (4 - 1) / 2 = 3.
        if (s[j] > reference && (s[j + 1] - s[j]) * (s[j] - reference) < 0)
            peaks.push_back(j - (j - referenceIndex) / 2);
        reference = s[j];
        referenceIndex = j;
    }
    return peaks;
}

} // namespace

void SpectrumToPeakEnvelope(std::vector<double>& s) {
    const std::vector<int> peaks = PeaksOf(s);
    for (std::size_t p = 0; p + 1 < peaks.size(); ++p) {
        const int a = peaks[p];
        const int b = peaks[p + 1];
        const double sa = s[a];
        // Peak indices strictly increase, so b - a is at least 1. Values from the last peak on
        // stay as they are.
        const double step = (s[b] - sa) / (b - a);
        for (int l = a; l < b; ++l)
            s[l] = sa + step * (l - a);
    }
}

bool ComputeRRSpectrum(const int* rr, int count, std::vector<double>* spectrum, double& band1, double& band2,
                       double& band3, double& band4, double& total) {
    if (!rr)
        return false;
    // An empty series therefore yields zeros along with false, while a null rr leaves the outputs
    // untouched.
    band1 = band2 = band3 = band4 = total = 0;
    if (count < 1)
        return false;
    const std::array<double, kHalfSpectrum> power = PowerOfBins(rr, count);
    double* bands[4] = {&band1, &band2, &band3, &band4};
    for (int k = 1; k < kHalfSpectrum; ++k) {
        const int band = BandOfFrequency(kFourBandEdges, static_cast<double>(k) / kRRSpectrumSize);
        if (band >= 0)
            *bands[band] += power[k];
    }
    total = band1 + band2 + band3 + band4;
    if (spectrum) {
        spectrum->assign(power.begin(), power.end());
        SpectrumToPeakEnvelope(*spectrum);
    }
    return true;
}

void ComputeBandPowers(const std::vector<int>& rr, double& vlf, double& lf, double& hf, double& total) {
    // The zeros matter for an empty vector, whose data() may be null: the call then writes
    // nothing.
    double band1 = 0, band2 = 0, band3 = 0, band4 = 0;
    total = 0;
    ComputeRRSpectrum(rr.data(), static_cast<int>(rr.size()), nullptr, band1, band2, band3, band4, total);
    vlf = band1 + band2;
    lf = band3;
    hf = band4;
    total = band1 + band2 + band3 + band4;
}

void BandPowersToPercent(double& a, double& b, double& c, double total) {
    if (total == 0) {
        a = b = c = 0;
        return;
    }
    // A power of 300 out of a total of 1200 becomes 300 / 12 = 25.
    const double percent = total / 100;
    a /= percent;
    b /= percent;
    c /= percent;
}

bool ComputeTwelveBandPowers(const int* rr, int count, double bands[12]) {
    if (!rr || !bands)
        return false;
    for (int i = 0; i < 12; ++i)
        bands[i] = 0;
    if (count < 1)
        return false;
    const std::array<double, kHalfSpectrum> power = PowerOfBins(rr, count);
    for (int k = 1; k < kHalfSpectrum; ++k) {
        const int band = BandOfFrequency(kTwelveBandEdges, static_cast<double>(k) / kRRSpectrumSize);
        if (band >= 0)
            bands[band] += power[k];
    }
    return true;
}

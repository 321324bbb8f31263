/*
 * Judges the power of an RR series in narrow frequency bands, and separately rescales arrays of
 * twelve values in place. Each counted bin of the beat spectrum goes into the total and, if a
 * table range holds it, into that band's sum. The sums then become percentages, which are compared
 * with the table's references.
 */
#include "KVRSDK/Numkit/BodyFrequencyBands.h"

#include "KVRSDK/Numkit/BeatSpectrum.h"

#include <algorithm>
#include <vector>

namespace {

struct BodyBand {
    double lower;
    double upper;
    double reference;
    double tolerance;
};

// Limits are in cycles per beat and inclusive; reference and tolerance are in percent. A band can
// hold a single bin: 0.0062..0.0072 takes only bin 7, as 7 / 1024 = 0.0068.
constexpr BodyBand kBands[kBodyBands] = {
    {0.003, 0.004, 9.27, 0.5},   {0.0062, 0.0072, 10.12, 0.6}, {0.01, 0.014, 9.48, 0.7},
    {0.0163, 0.0173, 3.63, 0.3}, {0.023, 0.029, 4.95, 0.8},    {0.031, 0.035, 2.03, 0.4},
    {0.039, 0.041, 0.69, 0.2},   {0.044, 0.048, 1.76, 0.3},    {0.25, 0.35, 2.5, 0.5},
};

constexpr float kDayClockWeights[12] = {1.0f, 1.16f, 1.32f, 1.48f, 1.64f, 1.8f,
                                        2.0f, 1.8f,  1.64f, 1.48f, 1.32f, 1.16f};

void normalizeGroup(double* values) {
    double sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += values[i];
    for (int i = 0; i < 4; ++i)
        values[i] = sum != 0 ? values[i] * 100 / sum : 0.0;
}

} // namespace

int BodyBandOfBin(int k) {
    const double f = BeatBinFrequency(k);
    for (int b = 0; b < kBodyBands; ++b)
        if (f >= kBands[b].lower && f <= kBands[b].upper)
            return b;
    return -1;
}

// A share exactly on the edge of the tolerance counts as outside. In band 0, 8.0 gives {1.27, 2},
// 9.0 gives {9.0, 1} and 10.0 gives {0.73, 3}.
KVR_BODY_BAND JudgeBodyBand(int band, double share) {
    const BodyBand& b = kBands[std::clamp(band, 0, kBodyBands - 1)];
    if (share <= b.reference - b.tolerance)
        return {b.reference - share, 2};
    if (share >= b.reference + b.tolerance)
        return {share - b.reference, 3};
    return {share, 1};
}

int ComputeBodyFrequencyBands(const int* rr, int n, KVR_BODY_BAND* bands, double* total) {
    if (rr == nullptr || n <= 0 || bands == nullptr || total == nullptr)
        return 0;
    const std::vector<double> power = ComputeBeatSpectrum(rr, n);
    double sums[kBodyBands] = {};
    double sum = 0;
    for (int k = 1; k < kBeatSpectrumBins; ++k) {
        if (!IsCountedBeatBin(k))
            continue;
        const int band = BodyBandOfBin(k);
        if (band >= 0)
            sums[band] += power[k];
        sum += power[k];
    }
    *total = sum;
    for (int b = 0; b < kBodyBands; ++b) {
        const double share = sum > 0 ? std::clamp(sums[b] * 100 / sum, 0.0, 100.0) : 0.0;
        bands[b] = JudgeBodyBand(b, share);
    }
    return 1;
}

void NormalizeBandGroups(double* values) {
    if (values == nullptr)
        return;
    for (int group = 0; group < 3; ++group)
        normalizeGroup(values + 4 * group);
}

float TotalPowerFactor(double totalPower) {
    struct Step {
        double from;
        float factor;
    };
    constexpr Step steps[] = {{3000, 1.0f}, {2600, 0.9f}, {2100, 0.8f}, {1700, 0.7f},
                              {1300, 0.6f}, {900, 0.5f},  {500, 0.4f}};
    // The steps must stay in falling order, as the first one reached wins: 2200 gives 0.8.
    for (const Step& s : steps)
        if (totalPower >= s.from)
            return s.factor;
    return 0.3f;
}

int DayClockSlot(float minutes) {
    // Two-hour periods from 01:00: (60, 180] is slot 11, (180, 300] slot 0, ...
    for (int period = 0; period < 11; ++period) {
        const float lower = 60.0f + 120.0f * period;
        if (minutes > lower && minutes <= lower + 120.0f)
            return (11 + period) % 12;
    }
    // What is left is the period that wraps round midnight, after 23:00 and up to 01:00, and
    // values outside the day.
    return 10;
}

// The weights peak at p = 6, six slots past the start: at 720 minutes the start is slot 4, so slot
// 10 gets the weight 2.0.
void WeightBodyFrequencyBands(double* values, double totalPower, float minutes) {
    if (values == nullptr)
        return;
    const float factor = TotalPowerFactor(totalPower);
    const int start = DayClockSlot(minutes);
    for (int p = 0; p < 12; ++p)
        values[(start + p) % 12] *= static_cast<float>(kDayClockWeights[p] * factor);
}

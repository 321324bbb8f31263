/*
 * Turns a series of RR intervals into a programme number and a regularity score.
 * ComputeVuruvaProgramme limits the count, then cleans and scales the series in place, so the
 * caller's array changes too. Both measurements read the copy in the block, and their divisors of
 * 1000 and 2000 belong to the per mille scale, so cleaning has to come first.
 */
#include "KVRSDK/Numkit/TrainerProgramme.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

long double runningMean(int count, const int* values) {
    long double mean = 0;
    for (int i = 0; i < count; ++i)
        mean += (values[i] - mean) / (i + 1);
    return mean;
}

// The value that replaces an outlier at i, given its corrected predecessor.
int replacementFor(int count, const int* values, int i, int previous, double tolerance, int mean) {
    // The next value is tried before the one after it; a lone outlier is thus bridged by the mean
    // of its two neighbours, and the series mean serves only when neither lies within the
    // tolerance.
    if (i < count - 1 && std::abs(static_cast<double>(previous) - values[i + 1]) < tolerance)
        return static_cast<int>((static_cast<int64_t>(previous) + values[i + 1]) / 2);
    if (i < count - 2 && std::abs(static_cast<double>(previous) - values[i + 2]) < tolerance)
        return static_cast<int>((static_cast<int64_t>(previous) + values[i + 2]) / 2);
    return mean;
}

// A flat bottom counts once, at its last value: in 5 3 3 4 only the second 3 qualifies. Both
// neighbours of t must exist.
bool isTrough(const int* v, int t) {
    return v[t] < v[t + 1] && v[t] <= v[t - 1];
}

int programmeFromMeanSpan(double meanSum) {
    const double x = meanSum / 1000.0 - 4.0;
    // Keeps a negative number out of the square root.
    if (x < 0)
        return 6;
    const double y = std::exp(std::sqrt(x));
    const double number = std::trunc(y) + (y > 0.5 ? 1.0 : 0.0);
    // Clamping before the cast keeps a huge exponential within the range of int.
    return static_cast<int>(std::clamp(number, 6.0, 20.0));
}

} // namespace

void CleanVuruvaSeries(int count, int* values) {
    if (values == nullptr || count <= 0)
        return;
    const long double mean = runningMean(count, values);
    const int truncated = static_cast<int>(mean);
    const double tolerance = static_cast<double>(0.3L * mean);
    if (std::abs(static_cast<double>(truncated) - values[0]) > tolerance)
        values[0] = truncated;
    // The predecessor is already corrected, so a replaced value becomes the reference for the next
    // one. With mean 800 and tolerance 240, the series 800, 1300, 820 turns 1300 into 810.
    for (int i = 1; i < count; ++i) {
        const int previous = values[i - 1];
        if (std::abs(static_cast<double>(previous) - values[i]) >= tolerance)
            values[i] = replacementFor(count, values, i, previous, tolerance, truncated);
    }
    if (truncated == 0)
        return;
    // The divisor is the mean from before the replacements: 810 at mean 800 becomes 1012. The
    // product needs 64 bits.
    for (int i = 0; i < count; ++i)
        values[i] = static_cast<int>(static_cast<int64_t>(values[i]) * 1000 / truncated);
}

int VuruvaProgrammeFromCycles(int count, const int* values) {
    if (values == nullptr)
        return 6;
    int start = 0;
    bool merge = false;
    int counted = 0;
    double meanSum = 0;
    for (int t = 1; t <= count - 2; ++t) {
        if (!isTrough(values, t))
            continue;
        const int span = t - start + 1;
        double sum = 0;
        for (int i = start; i <= t; ++i)
            sum += values[i];
        if (span > 6 || merge)
            start = t;
        else
            merge = true;
        // counted runs one ahead of the spans averaged so far, so the first averaged span gets
        // weight 1 and the old mean weight 0.
        if (counted > 0 && span > 6 && merge) {
            meanSum = (sum + meanSum * (counted - 1)) / counted;
            ++counted;
            merge = false;
        }
        if (counted == 0)
            counted = 1;
    }
    return programmeFromMeanSpan(meanSum);
}

int VuruvaRegularityScore(int count, const int* values) {
    if (values == nullptr || count <= 0)
        return 1;
    double total = 0;
    for (int j = 0; j < count; ++j) {
        // Near the ends the window shrinks, and the divisor with it: the first value is compared
        // with the mean of at most 8 values.
        const int first = std::max(0, j - 7);
        const int last = std::min(count - 1, j + 7);
        double sum = 0;
        for (int i = first; i <= last; ++i)
            sum += values[i];
        total += std::abs(values[j] - sum / (last - first + 1));
    }
    return 1 + static_cast<int>(std::trunc(total / 2000.0));
}

int ComputeVuruvaProgramme(KVR_VURUVA_PARAMS* block, int count, int* rr) {
    if (block == nullptr || rr == nullptr)
        return 0;
    count = std::clamp(count, 0, kVuruvaMaxIntervals);
    CleanVuruvaSeries(count, rr);
    std::copy(rr, rr + count, block->values);
    const int programme = VuruvaProgrammeFromCycles(count, block->values);
    const int score = VuruvaRegularityScore(count, block->values);
    block->values[kVuruvaProgrammeIndex] = programme;
    block->values[kVuruvaScoreIndex] = score;
    return score;
}

/*
 * Independent measures over heartbeat intervals that share no state. Three of them count values
 * into bins, take the fullest bin as the mode through firstFullest and divide its count by the
 * number of values taken; the fourth only scans for the highest rate. Values outside the bins
 * still count in that divisor and so lower the share, but whether they also widen the range
 * differs between the functions.
 */
#include "KVRSDK/Numkit/HistogramMeasures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kShapeBins = 35;
constexpr int kShapeMaxBeats = 301;
constexpr int kModeBins = 51;

template <typename Bins> int firstFullest(const Bins& bins) {
    // max_element returns the first of equal maxima, so a tie goes to the lower bin, and bins that
    // are all zero give index 0.
    return static_cast<int>(std::max_element(bins.begin(), bins.end()) - bins.begin());
}

bool isNormal(const KVR_BEAT& beat) {
    return (beat.flag & 0x3) == 0;
}

} // namespace

bool ComputeValueHistogram(const std::vector<double>* values, double& mode, double& modeShare, double& range,
                           int step) {
    if (values == nullptr || values->empty() || step < 1 || step > 1000)
        return false;
    const int binCount = 1000 / step;
    std::vector<int> bins(binCount, 0);
    double smallest = values->front();
    double largest = values->front();
    for (double v : *values) {
        if (std::isnan(v))
            continue;
        const double scaled = std::trunc(v * 1000 / step);
        // Limited while still a double, since a huge value would not fit an int. Negative values
        // go to bin 0; those past the end get index binCount and are skipped. With step 50, 0.82 s
        // scales to 16.4, so bin 16, whose centre is 0.825 s.
        const int d = scaled < 0 ? 0 : (scaled > binCount ? binCount : static_cast<int>(scaled));
        if (d == binCount)
            continue;
        ++bins[d];
        smallest = std::min(smallest, v);
        largest = std::max(largest, v);
    }
    const int m = firstFullest(bins);
    mode = m * step / 1000.0 + step / 2000.0;
    modeShare = static_cast<double>(bins[m]) / static_cast<double>(values->size());
    range = std::fabs(smallest - largest);
    return true;
}

double ComputeHistogramShapeIndex(const KVR_BEAT* beats, int count) {
    if (beats == nullptr)
        return 0;
    std::array<int, kShapeBins> bins{};
    std::vector<double> taken;
    for (int i = 3; i < count && static_cast<int>(taken.size()) < kShapeMaxBeats; ++i) {
        if (!isNormal(beats[i]))
            continue;
        // Taken before the bin test, so a beat outside the bins still affects the range and the
        // share.
        taken.push_back(beats[i].rr / 1000.0);
        const int b = (static_cast<int>(beats[i].rr) - 280) / 40;
        if (b >= 0 && b < kShapeBins)
            ++bins[b];
    }
    const int m = firstFullest(bins);
    // An empty modal bin would make modeShare 0 and the result below a division by zero.
    if (taken.empty() || bins[m] == 0)
        return 0;
    int left = 0;
    // Stops at the first empty bin, so occupied bins beyond a gap are not counted; the right side
    // works the same way.
    while (m - left - 1 >= 0 && bins[m - left - 1] > 0)
        ++left;
    int right = 0;
    while (m + right + 1 < kShapeBins && bins[m + right + 1] > 0)
        ++right;
    const double modeShare = static_cast<double>(bins[m]) / static_cast<double>(taken.size());
    const double hi = std::max(0.0, *std::max_element(taken.begin(), taken.end()));
    double lo = *std::min_element(taken.begin(), taken.end());
    // Equal intervals would make the index 0, so a spread of one second is used instead.
    if (hi == lo)
        lo = hi - 1;
    return (right + 1) * (hi - lo) / ((left + 1) * modeShare) * 100;
}

void ComputeRRModeStatistics(const std::vector<int>& rr, double& mode, double& modeShare, double& range,
                             double& sd) {
    mode = modeShare = range = sd = 0;
    if (rr.empty())
        return;
    const double n = static_cast<double>(rr.size());
    std::array<int, kModeBins> bins{};
    double sum = 0;
    uint32_t smallest = static_cast<uint32_t>(rr.front());
    uint32_t largest = smallest;
    for (int value : rr) {
        // A negative value becomes a very large one here: it reaches no bin but enters the sum,
        // range and deviation.
        const uint32_t v = static_cast<uint32_t>(value);
        sum += v;
        smallest = std::min(smallest, v);
        largest = std::max(largest, v);
        if (v / 40 < kModeBins)
            ++bins[v / 40];
    }
    const double mean = sum / n;
    range = static_cast<double>(largest - smallest);
    double squares = 0;
    for (int value : rr)
        squares += (static_cast<uint32_t>(value) - mean) * (static_cast<uint32_t>(value) - mean);
    // Divides by n, not n - 1, so a single value gives 0.
    sd = std::sqrt(squares / n);
    const int m = firstFullest(bins);
    mode = m * 40.0;
    modeShare = bins[m] / n * 100;
}

bool ComputeMaxHeartRate(const int* rr, int count, float& rate) {
    if (rr == nullptr)
        return false;
    rate = 0;
    for (int i = 2; i < count; ++i) {
        const uint32_t v = static_cast<uint32_t>(rr[i]);
        if (v != 0)
            rate = std::max(rate, static_cast<float>(60000u / v));
    }
    return true;
}

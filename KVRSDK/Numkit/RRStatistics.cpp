/*
 * Reduces a stretch of RR values to its time-domain figures in two passes: the first gathers sum,
 * extremes and histogram counts, the second needs the finished mean for the squared deviations.
 */
#include "KVRSDK/Numkit/RRStatistics.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

double AsUnsigned(int value) {
    return static_cast<double>(static_cast<std::uint32_t>(value));
}

} // namespace

int RRHistogramBin(double rr) {
    // An RR of 1000 gives (1000 - 320) / 40 = 17.
    const double bin = std::trunc((rr - kRRHistogramFirstEdge) / kRRHistogramBinWidth);
    if (!(bin > 0))
        return 0;
    // The limit is applied to the double, before the cast, so a huge value such as -1 read as
    // 4294967295 lands in bin 49 instead of overflowing int.
    if (bin >= kRRHistogramBins - 1)
        return kRRHistogramBins - 1;
    return static_cast<int>(bin);
}

void ComputeRRStatistics(const int* rr, int end, int start, double& mean, double& mode, double& modeAmplitude,
                         double& range, double& sd, double& spread) {
    mean = mode = modeAmplitude = range = sd = spread = 0;
    if (!rr || end <= start)
        return;
    const double n = end - start;

    double sum = 0;
    double low = AsUnsigned(rr[start]);
    double high = low;
    std::array<int, kRRHistogramBins> bins{};
    for (int i = start; i < end; ++i) {
        const double v = AsUnsigned(rr[i]);
        sum += v;
        low = std::min(low, v);
        high = std::max(high, v);
        ++bins[RRHistogramBin(v)];
    }
    mean = sum / n;
    range = std::fabs(low - high);

    double squares = 0;
    for (int i = start; i < end; ++i) {
        const double d = AsUnsigned(rr[i]) - mean;
        squares += d * d;
    }
    sd = std::sqrt(squares / n);

    int modeBin = 0;
    for (int b = 1; b < kRRHistogramBins; ++b)
        if (bins[b] > bins[modeBin])
            modeBin = b;
    mode = kRRHistogramFirstEdge + kRRHistogramBinWidth * modeBin;
    modeAmplitude = bins[modeBin] / n;
    // The range is not empty here, so the fullest bin holds at least one value and the divisor is
    // above 0.
    spread = 2 * sd * mode / modeAmplitude;
}

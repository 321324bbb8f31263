/*
 * Derives time-domain figures from a series of intervals in one pass and builds a colour strip
 * from its histogram. Both full routines share the helper for the figures and differ in the
 * strip's limit, in output types and in how they treat an empty series. The figures are written
 * before the strip is attempted, so a null strip array still yields them. The two short forms call
 * the full ones and drop the figures.
 */
#include "KVRSDK/Numkit/SpectralIndices.h"

#include "KVRSDK/Numkit/ColourPalettes.h"
#include "KVRSDK/Numkit/ColourStrips.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kFineBins = 175;

struct TimeIndices {
    double rmssd = 0;
    int nn50 = 0;
    double pnn50 = 0;
    int fineBinRatio = 0;
};

TimeIndices timeIndices(const std::vector<int>& rr) {
    TimeIndices indices;
    const size_t n = rr.size();
    std::array<uint32_t, kFineBins> fine{};
    double sumSquares = 0;
    for (size_t i = 0; i < n; ++i) {
        // The unsigned cast turns a negative interval into a huge value that fails the range test.
        // The 1400 ms range fills 175 bins of 8 ms exactly, 1679 landing in bin 174.
        const uint32_t r = static_cast<uint32_t>(rr[i]);
        if (r >= 280 && r < 1680)
            ++fine[(r - 280) / 8];
        if (i == 0)
            continue;
        // Each interval is converted to seconds before the difference, as the
        // printed figures always were.
        const double d = r / 1000.0 - static_cast<uint32_t>(rr[i - 1]) / 1000.0;
        // The conversion to seconds decides steps of exactly 50 ms: 800 to 850 comes out just
        // below 0.05 and is not counted, 1000 to 1050 just above and is. An integer comparison
        // would change nn50.
        if (std::fabs(d) >= 0.05)
            ++indices.nn50;
        sumSquares += d * d * 1000000;
    }
    if (n == 0)
        return indices;
    // The share is taken of all n intervals, while rmssd averages n - 1 differences: one large
    // step among 5 intervals gives 20.
    indices.pnn50 = indices.nn50 * 100.0 / static_cast<double>(n);
    if (n > 1)
        indices.rmssd = std::sqrt(sumSquares / static_cast<double>(n - 1));
    const uint32_t fullest = *std::max_element(fine.begin(), fine.end());
    // Intervals outside the bins still count in n. With 100 intervals and a fullest bin of 40, 2.5
    // is rounded to 3.
    if (fullest > 0)
        indices.fineBinRatio = static_cast<int>(static_cast<float>(n) / static_cast<float>(fullest) + 0.5f);
    return indices;
}

int strip(const std::vector<int>& rr, StripRunLimit limit, double* positions, uint32_t* colours) {
    static const std::vector<uint32_t> palette = FiveRampPalette();
    return BuildColourStrip(CountStripHistogram(rr, true), palette, limit, positions, colours);
}

} // namespace

int32_t ComputeSpectralIndices(const std::vector<int>& rr, double* positions, uint32_t* colours,
                               int32_t& pairCount, double& rmssd, double& nn50, double& pnn50,
                               int32_t& fineBinRatio) {
    const TimeIndices indices = timeIndices(rr);
    rmssd = indices.rmssd;
    nn50 = indices.nn50;
    pnn50 = indices.pnn50;
    fineBinRatio = indices.fineBinRatio;
    // pairCount then keeps, and the routine returns, the value the caller put in.
    if (positions == nullptr || colours == nullptr)
        return pairCount;
    pairCount = strip(rr, StripRunLimit::RowLimited, positions, colours);
    return pairCount;
}

void ComputeHistogramIndices(const std::vector<int>& rr, double* positions, uint32_t* colours,
                             int32_t& pairCount, double& rmssd, int32_t& nn50, double& pnn50,
                             uint32_t& fineBinRatio) {
    if (rr.empty())
        return;
    const TimeIndices indices = timeIndices(rr);
    rmssd = indices.rmssd;
    nn50 = indices.nn50;
    pnn50 = indices.pnn50;
    fineBinRatio = static_cast<uint32_t>(indices.fineBinRatio);
    if (positions != nullptr && colours != nullptr)
        pairCount = strip(rr, StripRunLimit::RunLimited, positions, colours);
}

int32_t ComputeSpectralIndex(const std::vector<int>& rr, double* positions, uint32_t* colours,
                             int32_t& pairCount) {
    double rmssd = 0, nn50 = 0, pnn50 = 0;
    int32_t ratio = 0;
    return ComputeSpectralIndices(rr, positions, colours, pairCount, rmssd, nn50, pnn50, ratio);
}

void ComputeHistogramIndex(const std::vector<int>& rr, double* positions, uint32_t* colours,
                           int32_t& pairCount) {
    double rmssd = 0, pnn50 = 0;
    int32_t nn50 = 0;
    uint32_t ratio = 0;
    ComputeHistogramIndices(rr, positions, colours, pairCount, rmssd, nn50, pnn50, ratio);
}

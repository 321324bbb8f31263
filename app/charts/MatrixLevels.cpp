/*
 * Slides a fixed-length window around an RR series treated as a ring, scores each window, and
 * keeps both its level and its place in one of three score groups.
 */
#include "app/charts/MatrixLevels.h"

#include "KVRSDK/Numkit/WindowScores.h"

namespace {

constexpr double kLowLimit = 33.0;
constexpr double kMiddleLimit = 66.0;

} // namespace

std::uint8_t MatrixLevelOf(double score) {
    const double level = score * 0.17;
    // Written as a negation so that NaN also gives level 0 and never reaches the integer cast. A
    // score of 50 gives 8.5 and so level 8.
    if (!(level > 0.0))
        return 0;
    return static_cast<std::uint8_t>(level >= kMatrixLevelCount - 1 ? kMatrixLevelCount - 1 : level);
}

MatrixLevels ComputeMatrixLevels(const int* rr, int count) {
    MatrixLevels result;
    // A series longer than one window also guarantees that a single subtraction of the count is
    // enough for both wraps below.
    if (!rr || count <= kWindowLength)
        return result;
    int counts[3] = {0, 0, 0};
    int window[kWindowLength];
    int start = 0;
    for (int w = 0; w < kMatrixWindows; ++w) {
        for (int i = 0; i < kWindowLength; ++i) {
            const int index = start + i;
            window[i] = rr[index >= count ? index - count : index];
        }
        double areaScore = 0.0;
        double envelopeScore = 0.0;
        ComputeWindowPercentiles(window, kWindowLength, areaScore, envelopeScore);
        result.levels[w] = MatrixLevelOf(areaScore);
        ++counts[areaScore <= kLowLimit ? 0 : areaScore <= kMiddleLimit ? 1 : 2];
        start += kWindowStep;
        // With 100 intervals, window 9 starts at 99 and window 10 at 110 - 100 = 10.
        if (start > count - 1)
            start -= count;
    }
    result.lowShare = 100.0f * counts[0] / kMatrixWindows;
    result.middleShare = 100.0f * counts[1] / kMatrixWindows;
    result.highShare = 100.0f * counts[2] / kMatrixWindows;
    return result;
}

/*
 * Scores overlapping windows of an RR series, replaces full scores with random ones just below,
 * and derives a mean index and two pictures from the result. The replacement happens once per map,
 * so index and pictures rest on the same scores. Each full score takes a draw from the generator,
 * so results depend on its state and on earlier calls.
 */
#include "KVRSDK/Numkit/BrainMap.h"

#include "KVRSDK/Numkit/ValueGrid.h"
#include "KVRSDK/Numkit/WindowScores.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

constexpr int kPictureWindows = 25;

double variedFullScore(BrainMapRandom& random) {
    std::uniform_int_distribution<int> draw(0, 32767);
    // Dividing by 32768 while the draw stops at 32767 keeps the result below 100; a draw of 16384
    // gives 92.5.
    return 85.0f + 15.0f * static_cast<float>(draw(random)) / 32768.0f;
}

} // namespace

BrainMapRandom& DefaultBrainMapRandom() {
    thread_local BrainMapRandom random;
    return random;
}

std::vector<double> ComputeBrainWindowScoresAsIs(const std::vector<int>& rr, int windows) {
    std::vector<double> scores(static_cast<size_t>(std::max(windows, 0)), 0.0);
    const int n = static_cast<int>(rr.size());
    if (n < kBrainMinIntervals)
        return scores;
    int window[kWindowLength];
    int start = 0;
    for (double& score : scores) {
        for (int j = 0; j < kWindowLength; ++j)
            window[j] = rr[(start + j) % n];
        double areaScore = 0;
        ComputeWindowPercentiles(window, kWindowLength, areaScore, score);
        // One subtraction is enough to wrap, because n is at least 57 and the step is smaller:
        // with n = 60, start 55 moves to 66 and becomes 6.
        start += kWindowStep;
        if (start > n - 1)
            start -= n;
    }
    return scores;
}

std::array<double, kBrainWindows> ComputeBrainWindowScores(const std::vector<int>& rr,
                                                           BrainMapRandom& random) {
    std::array<double, kBrainWindows> scores{};
    if (static_cast<int>(rr.size()) < kBrainMinIntervals)
        return scores;
    const std::vector<double> asIs = ComputeBrainWindowScoresAsIs(rr, kBrainWindows);
    for (int i = 0; i < kBrainWindows; ++i)
        scores[i] = asIs[i] >= 100.0 ? variedFullScore(random) : asIs[i];
    return scores;
}

void ComputeBrainMap(const std::vector<int>& rr, float* meanIndex, std::vector<uint16_t>* pictures,
                     BrainMapRandom& random) {
    if (meanIndex == nullptr || pictures == nullptr || static_cast<int>(rr.size()) < kBrainMinIntervals)
        return;
    const std::array<double, kBrainWindows> scores = ComputeBrainWindowScores(rr, random);
    std::vector<uint16_t> cells;
    // The pictures are built in a local buffer and moved out at the end, so a failed allocation
    // here leaves both outputs as they were.
    try {
        cells.assign(2 * kBrainPictureCells, 0);
    } catch (const std::bad_alloc&) {
        return; // no memory for the pictures: nothing is written
    }
    for (int picture = 0; picture < 2; ++picture)
        InterpolateValueGrid(scores.data() + picture * kPictureWindows, kPictureWindows,
                             cells.data() + picture * kBrainPictureCells, kBrainPictureWidth,
                             kBrainPictureHeight, 5);
    // Only the first picture's windows enter the index; 2500 is 25 windows times 100, so scores
    // averaging 80 add 0.8.
    float sum = 0;
    for (int i = 0; i < kPictureWindows; ++i)
        sum += static_cast<float>(scores[i]);
    *meanIndex += sum / 2500.0f;
    *pictures = std::move(cells);
}

/*
 * Cuts a series into runs in one pass, looking at three neighbouring values at a time and flipping
 * the direction at each cut.
 */
#include "KVRSDK/Numkit/RRRuns.h"

namespace {

bool endsRising(int left, int middle, int right) {
    return (middle > left || middle == left) && middle > right;
}

bool endsFalling(int left, int middle, int right) {
    return (middle < left || middle == left) && middle < right;
}

} // namespace

std::vector<RRRun> CutRRRuns(const std::vector<int>& values) {
    std::vector<RRRun> runs;
    const int n = static_cast<int>(values.size());
    if (n < 2)
        return runs;
    bool rising = values[0] < values[1];
    int start = 0;
    for (int i = 2; i <= n - 1; ++i) {
        const int left = values[i - 2], middle = values[i - 1], right = values[i];
        const bool ends = rising ? endsRising(left, middle, right) || i == n - 1
                                 : i == n - 1 || endsFalling(left, middle, right);
        if (!ends)
            continue;
        runs.push_back({start, i - 1, rising});
        // The turning value also starts the next run: 1, 3, 2, 4 gives 0..1 rising, 1..2 falling
        // and 3..3 rising.
        start = i - 1;
        rising = !rising;
    }
    runs.push_back({n - 1, n - 1, rising});
    return runs;
}

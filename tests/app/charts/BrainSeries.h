// Clean RR series for the brain map chart's tests and benchmark.
#pragma once

#include <cmath>
#include <vector>

// Irregular intervals, so that the windows score differently.
inline std::vector<int> IrregularBrainSeries(int count) {
    std::vector<int> rr(count);
    unsigned state = 12345;
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        rr[i] = 700 + static_cast<int>((state >> 16) % 200);
    }
    return rr;
}

// A series whose every window scores 100.
inline std::vector<int> FullScoreBrainSeries() {
    std::vector<int> rr(200);
    for (int i = 0; i < 200; ++i)
        rr[i] = 800 + static_cast<int>(std::lround(200 * std::sin(2 * M_PI * i / 8)));
    return rr;
}

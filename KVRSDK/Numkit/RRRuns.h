// The rising and falling runs of an RR series, as both the run artefact
// filter and the rise and fall shares of the level indices cut them.
#pragma once

#include <vector>

// One run of the series: values start..end (successive runs share their
// boundary value), rising or falling.
struct RRRun {
    int start = 0;
    int end = 0;
    bool rising = true;
};

// Cuts values into alternating rising and falling runs: the first direction
// is rising when values[0] < values[1]; a run ends at a peak (rising) or a
// trough (falling), or a flat step into one, at the second-last value, and the
// last value forms a run of its own. Fewer than two values give no run.
std::vector<RRRun> CutRRRuns(const std::vector<int>& values);

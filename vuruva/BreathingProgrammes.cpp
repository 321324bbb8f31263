/*
 * Scales one base table of cycle lengths into the phase durations of all programmes and adds them
 * up to an exercise length. The first request for a programme fills the whole table through
 * ComputeProgramme and PhaseDuration; later requests get references into that same table.
 */
#include "vuruva/BreathingProgrammes.h"

#include <algorithm>
#include <cmath>

namespace vuruva {

namespace {

// Cycle lengths of programme 7 in seconds: faster breathing at the start,
// slowest at cycle 26, faster again towards the end.
constexpr std::array<double, kCycleCount> kBaseCycleLengths = {
    3.32000, 3.63886, 3.94134, 4.22827, 4.50046, 4.75867, 5.00361, 5.23597, 5.45639, 5.66548,
    5.86383, 6.05199, 6.23047, 6.39979, 6.56042, 6.71278, 6.85731, 6.99442, 7.12449, 7.24787,
    7.36493, 7.47595, 7.58128, 7.68120, 7.77597, 7.86587, 7.54703, 7.24455, 6.95761, 6.68542,
    6.42721, 6.18227, 5.94991, 5.72950, 5.52042, 5.32205, 5.13390, 4.95542, 4.78608, 4.62548,
    4.47311, 4.32857, 4.19146, 4.06139, 3.93800, 3.82097, 3.70993, 3.60462, 3.50469, 3.40991};

constexpr int kBaseProgramme = 7;
// Shares of a cycle: breathing in, holding, breathing out, pausing.
constexpr double kInhaleShare = 0.266;
// The four shares add up to 1, so the phases together fill the cycle.
constexpr double kHoldShare = 0.114;
constexpr double kExhaleShare = 0.434;
constexpr double kPauseShare = 0.186;
constexpr float kExerciseLimit = 300.0f;

// Programme 14, cycle 0, inhale: 14 / 7 x 3.32 x 0.266 = 1.76624. The cast to double comes first,
// because in whole numbers 8 / 7 would be 1.
float PhaseDuration(int programme, int cycle, double share) {
    const double seconds = double(programme) / kBaseProgramme * kBaseCycleLengths[cycle] * share;
    return float(std::round(seconds * 100000.0) / 100000.0);
}

PhaseArrays ComputeProgramme(int programme) {
    PhaseArrays phases;
    for (int i = 0; i < kCycleCount; ++i) {
        phases.inhale[i] = PhaseDuration(programme, i, kInhaleShare);
        phases.hold[i] = PhaseDuration(programme, i, kHoldShare);
        phases.exhale[i] = PhaseDuration(programme, i, kExhaleShare);
        phases.pause[i] = PhaseDuration(programme, i, kPauseShare);
    }
    return phases;
}

using ProgrammeTable = std::array<PhaseArrays, kLastProgramme + 1>; // row 0: no programme

// The static local is built on the first call and kept until the program ends, so references to
// its rows stay valid. The loop skips row 0, which keeps the zeros of `rows{}`.
const ProgrammeTable& Table() {
    static const ProgrammeTable table = [] {
        ProgrammeTable rows{};
        for (int n = kFirstProgramme; n <= kLastProgramme; ++n)
            rows[n] = ComputeProgramme(n);
        return rows;
    }();
    return table;
}

} // namespace

const PhaseArrays& ProgrammePhases(int programme) {
    if (programme < kFirstProgramme || programme > kLastProgramme)
        return Table()[0];
    return Table()[programme];
}

float ExerciseLength(const PhaseArrays& phases) {
    float sum = 0.0f;
    for (int i = 0; i < kCycleCount; ++i) {
        sum += phases.inhale[i];
        sum += phases.hold[i];
        sum += phases.exhale[i];
        sum += phases.pause[i];
    }
    // The limit matters from programme 8 on: the base lengths add up to about 279.6 s, so
    // programme 8 would take about 319.6 s and gives 300.
    return std::min(sum, kExerciseLimit);
}

} // namespace vuruva

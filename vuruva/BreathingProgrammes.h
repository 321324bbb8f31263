// The twenty breathing programmes: for every programme the four phase
// durations (inhale, hold, exhale, pause) of each of the 50 cycles, and the
// length of the exercise they make.
#pragma once

#include <array>

namespace vuruva {

constexpr int kCycleCount = 50;
constexpr int kFirstProgramme = 1;
constexpr int kLastProgramme = 20;

// The four phase durations of the 50 cycles, in seconds; all 0 until a
// programme is copied in.
struct PhaseArrays {
    std::array<float, kCycleCount> inhale{};
    std::array<float, kCycleCount> hold{};
    std::array<float, kCycleCount> exhale{};
    std::array<float, kCycleCount> pause{};
};

// The row of a programme (1 to 20), computed once from the base cycle
// lengths of programme 7: N / 7 x length x the phase's share, rounded to
// five decimals. A number outside 1 to 20 gives all zeros.
const PhaseArrays& ProgrammePhases(int programme);

// The exercise length L in seconds: the sum of the four durations of all 50
// entries, added entry by entry in single precision, at most 300.
float ExerciseLength(const PhaseArrays& phases);

} // namespace vuruva

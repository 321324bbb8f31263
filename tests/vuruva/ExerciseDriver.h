// Runs the exercise frame by frame on a test clock and records what a
// viewer would see change: cycle starts and picture changes.
#pragma once

#include "vuruva/VuruvaClock.h"
#include "vuruva/VuruvaExercise.h"
#include "vuruva/VuruvaRenderer.h"
#include "vuruva/VuruvaState.h"

#include <cstdint>
#include <vector>

namespace vuruvatest {

// A performance counter that moves only when the test says so (in
// microseconds).
class TestClock : public vuruva::VuruvaClock {
public:
    std::int64_t Counter() const override { return counter; }
    std::int64_t Frequency() const override { return 1'000'000; }
    std::int64_t counter = 0;
};

struct ExerciseRun {
    int framesDrawn = 0;               // frames whose move did not end the exercise
    std::vector<float> cycleStarts;    // clock at each cycle start
    std::vector<float> pictureChanges; // clock at each cross-fade start
    float endTime = 0.0f;              // clock on the frame that ended the exercise
};

class ExerciseDriver {
public:
    // A state running `programme` with `pictureCount` pictures named
    // p00.png, p01.png, ... (the files need not exist).
    ExerciseDriver(int programme, bool exportMode, int pictureCount = 20);

    // Moves frames `stepMicroseconds` apart (live: the clock's step; export:
    // the wall clock, the exercise clock moving by 1/25 s a frame) until the
    // exercise ends or `maxFrames` have run.
    ExerciseRun Run(std::int64_t stepMicroseconds, int maxFrames = 1'000'000);
    // One frame move after the clock moved by `stepMicroseconds`.
    bool Step(std::int64_t stepMicroseconds);

    vuruva::VuruvaState state;
    TestClock clock;
    vuruva::VuruvaRenderer renderer;
    vuruva::VuruvaExercise exercise{state, clock};
};

} // namespace vuruvatest

/*
 * Sets up an exercise state and moves it frame by frame on a clock the caller controls. The
 * constructor fills the state before the exercise takes its pictures. Run repeats Step and finds
 * events by comparing the state before and after each frame.
 */
#include "ExerciseDriver.h"

namespace vuruvatest {

ExerciseDriver::ExerciseDriver(int programme, bool exportMode, int pictureCount) {
    state.exportMode = exportMode;
    state.programme = programme;
    state.phases = vuruva::ProgrammePhases(programme);
    state.pictures.SetFolder(QStringLiteral("/nonexistent/Images"));
    for (int i = 0; i < pictureCount; ++i)
        state.pictures.Append(QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0')));
    if (exportMode)
        state.exercise.length = vuruva::ExerciseLength(state.phases);
    exercise.TakeDevicePictures(renderer);
}

bool ExerciseDriver::Step(std::int64_t stepMicroseconds) {
    // Until the exercise's clock has started the counter stands still and the step is dropped.
    if (state.exercise.clockStarted)
        clock.counter += stepMicroseconds;
    return exercise.OnVuruvaFrameMove(renderer);
}

ExerciseRun ExerciseDriver::Run(std::int64_t stepMicroseconds, int maxFrames) {
    ExerciseRun run;
    const vuruva::ExerciseState& e = state.exercise;
    for (int frame = 0; frame < maxFrames; ++frame) {
        // Copies, because e refers to the live state that Step changes.
        const std::uint32_t cycles = e.cycleCounter;
        const QString preloaded = e.preloadedPath;
        const bool quit = Step(stepMicroseconds);
        if (e.cycleCounter != cycles)
            run.cycleStarts.push_back(e.cycleStart);
        if (e.preloadedPath != preloaded)
            run.pictureChanges.push_back(e.fadeStart);
        // The ending frame is not counted as drawn. If maxFrames runs out first, endTime stays 0.
        if (quit) {
            run.endTime = e.t;
            break;
        }
        ++run.framesDrawn;
    }
    return run;
}

} // namespace vuruvatest

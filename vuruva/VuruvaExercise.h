// The exercise's course, once per frame before the frame is drawn: the
// clock, the phase of the current cycle and the sphere's breath scale, the
// next cycle when one ends, the picture changes, the progress and the end.
#pragma once

#include "vuruva/VuruvaState.h"

#include <cstdint>

namespace vuruva {

class VuruvaClock;
class VuruvaRenderer;

// Frame rate of the export clock.
constexpr int kExportFramesPerSecond = 25;
// The exercise ends at this time whatever its cycles.
constexpr float kExerciseLimitSeconds = 300.0f;

class VuruvaExercise {
public:
    VuruvaExercise(VuruvaState& state, const VuruvaClock& clock) : m_state(state), m_clock(clock) {}

    // One frame's move (OnVuruvaFrameMove); true when the exercise has
    // ended (the finished flag is then set) and the run is to quit.
    bool OnVuruvaFrameMove(VuruvaRenderer& device);

    // Sets the phase boundaries of a new cycle from the clock; returns the
    // cycle counter as it was.
    std::uint32_t StartVuruvaCycle(float inhale, float hold, float exhale, float pause);
    // Advances the fade, sets the breath scale and the phase label; true
    // when the clock has passed the end of the current cycle.
    bool UpdateVuruvaPhase(VuruvaRenderer& device);
    // Starts a cross-fade of `fadeSeconds` and reads the picture after the
    // next one ahead.
    void LoadNextPicture(float fadeSeconds);
    // The context was made: the current picture from the next name of the
    // list, the next picture from the one after.
    void TakeDevicePictures(VuruvaRenderer& device);
    // The context goes: both textures are released.
    void ReleaseTextures();

private:
    void AdvanceClock();
    void EndFade(VuruvaRenderer& device);
    bool StartNextCycle();

    VuruvaState& m_state;
    const VuruvaClock& m_clock;
};

// Progress in percent: t x 100 / L, at most 100; 100 when L is 0.
float ExerciseProgress(float t, float length);

} // namespace vuruva

/*
 * Moves the exercise on by one frame: the clock sets t, UpdateVuruvaPhase turns t into fade,
 * breath scale and label, and at a cycle's end StartNextCycle sets new boundaries and may start a
 * picture fade. All of them work on the one shared exercise state. Pictures move along a chain:
 * TakeDevicePictures makes the current and next textures, LoadNextPicture reads the bytes of the
 * one after, and EndFade shifts them forward.
 */
#include "vuruva/VuruvaExercise.h"

#include "vuruva/BreathCurves.h"
#include "vuruva/PictureSwap.h"
#include "vuruva/VuruvaClock.h"
#include "vuruva/VuruvaRenderer.h"

#include <QFile>
#include <algorithm>

namespace vuruva {

namespace {

// 1 / 25 = 0.04 seconds for each exported frame.
constexpr float kExportFrameStep = 1.0f / float(kExportFramesPerSecond);

// A file that cannot be opened gives an empty array, which EndFade turns into no texture.
QByteArray ReadWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace

// With t = 75 and a length of 300 this gives 25. The test is written negated so that a length that
// is not a number also gives 100 instead of spreading.
float ExerciseProgress(float t, float length) {
    if (!(length > 0.0f))
        return 100.0f;
    return std::min(t * 100.0f / length, 100.0f);
}

bool VuruvaExercise::OnVuruvaFrameMove(VuruvaRenderer& device) {
    ExerciseState& e = m_state.exercise;
    AdvanceClock();
    bool quit = false;
    // On the frame that ends a cycle the breath scale and label keep their earlier values; the new
    // cycle shows from the next frame on.
    if (UpdateVuruvaPhase(device))
        quit = StartNextCycle();
    e.progress = ExerciseProgress(e.t, e.length);
    if (e.t >= kExerciseLimitSeconds) {
        e.finished = true;
        quit = true;
    }
    return quit;
}

// The first call only sets the origin and leaves t alone, so the time before the first frame does
// not count.
void VuruvaExercise::AdvanceClock() {
    ExerciseState& e = m_state.exercise;
    const std::int64_t counter = m_clock.Counter();
    if (!e.clockStarted) {
        e.clockStarted = true;
        // At least 1, because it becomes a divisor below.
        e.counterFrequency = std::max<std::int64_t>(m_clock.Frequency(), 1);
        e.counterStart = counter;
        e.previousCounter = counter;
        e.frameElapsed = 0.0f;
        return;
    }
    const float frequency = float(e.counterFrequency);
    // The counts are subtracted as integers before the conversion; a float could not hold a large
    // count finely enough to show the small difference.
    const float sinceStart = float(counter - e.counterStart) / frequency;
    e.frameElapsed = float(counter - e.previousCounter) / frequency;
    e.previousCounter = counter;
    // In export mode t grows by a fixed step per frame, so slow drawing does not change the
    // exercise's course; the real time is kept apart. The frame's elapsed time is real time in
    // both modes.
    if (m_state.exportMode) {
        e.t += kExportFrameStep;
        e.realElapsed = sinceStart;
    } else {
        e.t = sinceStart;
    }
}

// The current cycle has ended: the next one, or the end after 50.
bool VuruvaExercise::StartNextCycle() {
    ExerciseState& e = m_state.exercise;
    // A counter of 50 means that entry 49 has just run to its end.
    if (e.cycleCounter >= std::uint32_t(kCycleCount)) {
        e.finished = true;
        return true;
    }
    // Copied first because StartVuruvaCycle raises the counter, while the swap test still needs
    // the old value.
    const std::uint32_t k = e.cycleCounter;
    const PhaseArrays& p = m_state.phases;
    StartVuruvaCycle(p.inhale[k], p.hold[k], p.exhale[k], p.pause[k]);
    if (const auto fade =
            PictureSwapFade(m_state.settings.swapTime, k, p, e.frameElapsed, e.swapAccumulatorMs))
        LoadNextPicture(*fade);
    return false;
}

// Starting at t = 10 with 1, 0.5, 2 and 1 the boundaries are 11, 11.5, 13.5 and 14.5. The start is
// t itself, not the previous cycle's end, so a late frame moves the following cycles back by its
// delay.
std::uint32_t VuruvaExercise::StartVuruvaCycle(float inhale, float hold, float exhale, float pause) {
    ExerciseState& e = m_state.exercise;
    e.cycleStart = e.t;
    e.inhaleEnd = e.t + inhale;
    e.holdEnd = e.inhaleEnd + hold;
    e.exhaleEnd = e.holdEnd + exhale;
    e.cycleEnd = e.exhaleEnd + pause;
    return e.cycleCounter++;
}

// The fade comes before the phase tests because the cycle's end returns early, and a fade that is
// due must be closed before StartNextCycle can begin another. From 10 to 14, t = 11 gives a share
// of 0.25.
bool VuruvaExercise::UpdateVuruvaPhase(VuruvaRenderer& device) {
    ExerciseState& e = m_state.exercise;
    // A fade of no length is complete at once (its share would be 0 / 0).
    if (e.fading)
        e.fadeProgress = e.fadeEnd > e.fadeStart ? (e.t - e.fadeStart) / (e.fadeEnd - e.fadeStart) : 1.0f;
    if (e.fadeProgress >= 1.0f) {
        e.fadeProgress = 1.0f;
        // The progress stays at 1 after a fade, so the flag is what makes EndFade run once per
        // fade.
        if (e.fading)
            EndFade(device);
    }
    if (e.t < e.inhaleEnd) {
        const float q = (e.t - e.cycleStart) / (e.inhaleEnd - e.cycleStart);
        e.breathScale = BreathCurveAt(BreathCurve::Inhale, q);
        e.phaseLabel = m_state.texts.inhalation;
    } else if (e.t < e.holdEnd) {
        // Holding leaves the breath scale where the last inhale frame put it; the pause does the
        // same after the exhale.
        e.phaseLabel.clear();
    } else if (e.t < e.exhaleEnd) {
        const float q = (e.t - e.holdEnd) / (e.exhaleEnd - e.holdEnd);
        e.breathScale = BreathCurveAt(BreathCurve::Exhale, q);
        e.phaseLabel = m_state.texts.exhalation;
    } else if (e.t < e.cycleEnd) {
        e.phaseLabel.clear();
    } else {
        return true;
    }
    e.breathScale = std::clamp(e.breathScale, 0.0f, 1.0f);
    return false;
}

// The next picture has faded in: it becomes the current one, and the
// picture read ahead becomes the next.
void VuruvaExercise::EndFade(VuruvaRenderer& device) {
    ExerciseState& e = m_state.exercise;
    e.fading = false;
    // The order matters: each texture and path moves forward before its place is filled again.
    e.currentTexture = std::move(e.nextTexture);
    e.currentPath = e.nextPath;
    e.nextPath = e.preloadedPath;
    e.nextTexture = e.preloadedBytes.isEmpty() ? nullptr : device.CreateTextureFromBytes(e.preloadedBytes);
    e.preloadedBytes = QByteArray();
}

void VuruvaExercise::LoadNextPicture(float fadeSeconds) {
    ExerciseState& e = m_state.exercise;
    e.fadeStart = e.t;
    e.fadeEnd = e.t + fadeSeconds;
    e.fading = true;
    e.fadeProgress = 0.0f;
    // Must run before the path is replaced: the picture read ahead last time is the one now fading
    // in. With A, B, C and A current, the first fade shows B and reads C.
    e.shownPath = e.preloadedPath;
    e.preloadedPath = m_state.pictures.NextPicturePath();
    e.preloadedBytes = ReadWholeFile(e.preloadedPath);
}

void VuruvaExercise::TakeDevicePictures(VuruvaRenderer& device) {
    ExerciseState& e = m_state.exercise;
    e.currentPath = m_state.pictures.NextPicturePath();
    e.shownPath = e.currentPath;
    e.currentTexture = device.CreateTextureFromFile(e.currentPath);
    e.nextPath = m_state.pictures.NextPicturePath();
    // No bytes are read yet; the path is set so that the first LoadNextPicture names this picture
    // as the one shown.
    e.preloadedPath = e.nextPath;
    e.nextTexture = device.CreateTextureFromFile(e.nextPath);
}

void VuruvaExercise::ReleaseTextures() {
    m_state.exercise.currentTexture.reset();
    m_state.exercise.nextTexture.reset();
}

} // namespace vuruva

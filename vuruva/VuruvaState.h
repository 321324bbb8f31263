// The one trainer state of the process, shared by start-up, the exercise,
// the scene and the export.
#pragma once

#include "vuruva/BreathingProgrammes.h"
#include "vuruva/PictureList.h"
#include "vuruva/VuruvaSettings.h"
#include "vuruva/VuruvaTexts.h"
#include "vuruva/VuruvaTexture.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

namespace vuruva {

// The exercise as it runs: the clock, the current cycle's phase boundaries,
// the sphere's breath scale and the pictures with their cross-fade.
struct ExerciseState {
    float t = 0.0f; // exercise time, seconds
    bool clockStarted = false;
    std::int64_t counterStart = 0;
    std::int64_t counterFrequency = 0;
    std::int64_t previousCounter = 0;
    float realElapsed = 0.0f;  // export: wall-clock seconds since the first frame
    float frameElapsed = 0.0f; // wall-clock seconds since the previous frame

    std::uint32_t cycleCounter = 0; // cycles started
    float cycleStart = 0.0f;
    float inhaleEnd = 0.0f;
    float holdEnd = 0.0f;
    float exhaleEnd = 0.0f;
    float cycleEnd = 0.0f;

    float breathScale = 0.0f; // 0 to 1
    QString phaseLabel;

    bool fading = false;
    float fadeStart = 0.0f;
    float fadeEnd = 0.0f;
    float fadeProgress = 0.0f;
    std::unique_ptr<VuruvaTexture> currentTexture;
    std::unique_ptr<VuruvaTexture> nextTexture;
    QString currentPath;
    QString nextPath;
    QString shownPath; // the picture fading in or last faded in
    QString preloadedPath;
    QByteArray preloadedBytes; // the whole file of the preloaded picture

    float swapAccumulatorMs = 0.0f;
    float length = 300.0f; // L, seconds; export: set when the video opens
    float progress = 0.0f; // percent
    bool finished = false;
};

struct VuruvaState {
    bool exportMode = false;
    int programme = 0;
    PhaseArrays phases;
    VuruvaTexts texts;
    // Export mode only.
    QString exportName;
    QString exportDate;
    QString exportTarget;

    VuruvaSettings settings; // Width, Height and Windowed follow every reset

    QString programFolder;
    QString temporaryFolder;
    PictureList pictures;
    bool infoPanel = false;
    float frameCounter = 0.0f; // frames drawn

    ExerciseState exercise;
};

} // namespace vuruva

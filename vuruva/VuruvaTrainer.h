// The breathing trainer's process: start-up from the command line, the
// frame loop on Qt's event loop (a frame is the exercise's move, then the
// scene's render), the input bindings and what happens at the end.
#pragma once

#include "vuruva/VuruvaExercise.h"
#include "vuruva/VuruvaSeams.h"
#include "vuruva/VuruvaState.h"
#include "vuruva/VuruvaWindow.h"

#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <optional>

namespace vuruva {

class VuruvaClock;

struct VuruvaEnvironment {
    QString programFolder; // holds Images and Sound
    QString workingFolder; // holds Languages
};

class VuruvaTrainer : public VuruvaWindowEvents {
public:
    VuruvaTrainer(VuruvaEnvironment environment, const VuruvaClock& clock, VuruvaSeams seams);
    ~VuruvaTrainer() override;
    VuruvaTrainer(const VuruvaTrainer&) = delete;
    VuruvaTrainer& operator=(const VuruvaTrainer&) = delete;

    // Start-up up to the frame loop: pictures, command line, texts,
    // programme, settings, the window (live) and the graphics context. The
    // exit code when the run ends here (0 for a bad argument count or no
    // pictures), nothing when the loop is to run.
    std::optional<int> Start(const QStringList& words);
    // Runs frames until the exercise ends or the user quits, then closes
    // the context and stores the settings; the exit code.
    int Exec();
    // Start, then Exec when the start went through.
    int Run(const QStringList& words);

    // Ends the frame loop with the exit code (the quit message).
    void PostQuit(int exitCode);
    // One frame: the exercise's move, then the scene's render (in export
    // mode also the video's frame). The move that ends the exercise quits
    // at once: its frame is not drawn.
    void RunFrame();

    // The live trainer's device calls (Alt+Enter, the device settings page):
    // a new picture size or display mode keeps pictures and sound; a new
    // context takes the next two pictures and starts the sound again.
    void ToggleFullScreen();
    bool ResetDevice(QSize backBuffer);
    bool RecreateDevice();

    // VuruvaWindowEvents
    void OnVuruvaKeyboard(int key, bool altDown) override;
    void OnVuruvaLeftButton() override;
    void OnVuruvaWindowClosed() override;
    void OnVuruvaClientResized(QSize size) override;

    VuruvaState& State() { return m_state; }
    VuruvaSeams& Seams() { return m_seams; }
    // The live window; none in export mode or before the start.
    VuruvaWindow* Window() { return m_window.get(); }

private:
    bool CreateDevice();
    void DestroyDevice();
    void CreateLiveWindow();
    int EndRun(int loopCode);

    VuruvaEnvironment m_environment;
    VuruvaState m_state;
    VuruvaSeams m_seams;
    VuruvaExercise m_exercise;
    std::unique_ptr<VuruvaWindow> m_window;
    QEventLoop m_loop;
    QTimer m_frameTimer;
    bool m_deviceAlive = false;
    bool m_quitting = false;
};

} // namespace vuruva

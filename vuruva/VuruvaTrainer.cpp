/*
 * Carries a run from its command line to its exit code. Start fills m_state and opens the window
 * and device, Exec lets the timer call RunFrame, and EndRun closes what was opened. The exercise,
 * renderer, exporter and dialog work on that same m_state, so its settings must be in place before
 * CreateDevice. The end of the exercise, user input and failures while running go through
 * PostQuit, which only asks the loop to end; the teardown waits until the loop has returned.
 */
#include "vuruva/VuruvaTrainer.h"

#include "vuruva/VuruvaCommandLine.h"
#include "vuruva/VuruvaPaths.h"

#include <QMetaObject>

namespace vuruva {

namespace {

constexpr int kLiveFrameMs = 16; // about one display frame
constexpr std::uint32_t kExportWidth = 512;
constexpr std::uint32_t kExportHeight = 384;
constexpr int kDeviceFailureExitCode = 1;
constexpr int kExportFailureExitCode = 1;

} // namespace

VuruvaTrainer::VuruvaTrainer(VuruvaEnvironment environment, const VuruvaClock& clock, VuruvaSeams seams)
    : m_environment(std::move(environment)), m_seams(std::move(seams)), m_exercise(m_state, clock) {
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_frameTimer, &QTimer::timeout, [this] { RunFrame(); });
}

// Closes a device left open when Start went through but Exec was never called. After EndRun the
// flag is false, so nothing is closed twice. Settings are not stored here.
VuruvaTrainer::~VuruvaTrainer() {
    m_frameTimer.stop();
    if (m_deviceAlive)
        DestroyDevice();
}

std::optional<int> VuruvaTrainer::Start(const QStringList& words) {
    m_state.programFolder = m_environment.programFolder;
    m_state.temporaryFolder = VuruvaTemporaryFolder(m_state.programFolder);
    // The returns before CreateDevice skip EndRun: no window or device exists yet, and the stored
    // settings stay untouched.
    if (!InitVuruvaPictures(m_state.programFolder, m_state.pictures))
        return 0;

    const VuruvaCommandLine line = ParseVuruvaCommandLine(words);
    if (line.mode == VuruvaCommandLine::Mode::Invalid)
        return 0;
    m_state.exportMode = line.mode == VuruvaCommandLine::Mode::Export;
    m_state.exportName = line.name;
    m_state.exportDate = line.dateText;
    m_state.exportTarget = line.targetPath;
    m_state.programme = line.programme;
    m_state.texts = LoadVuruvaTexts(m_environment.workingFolder, line.languageCode, m_state.exportMode);
    m_state.phases = ProgrammePhases(line.programme);
    m_state.settings = ReadVuruvaSettings();

    if (m_state.exportMode) {
        // The video's picture size; only in memory, the stored settings
        // stay those of the live runs.
        m_state.settings.windowed = true;
        // CreateDevice hands this size to ResetDevice, so it must be set before that call.
        m_state.settings.width = kExportWidth;
        m_state.settings.height = kExportHeight;
    } else {
        // Showing the window can already report a size; OnVuruvaClientResized ignores it because
        // the device is not alive yet.
        CreateLiveWindow();
    }
    if (!CreateDevice())
        return EndRun(kDeviceFailureExitCode);
    if (m_state.exportMode)
        m_seams.exportDialog->Create(m_state, [this] { PostQuit(0); });
    return std::nullopt;
}

void VuruvaTrainer::CreateLiveWindow() {
    m_window = std::make_unique<VuruvaWindow>(*this, m_state.texts.title);
    m_window->SetSceneWidget(m_seams.renderer->CreateSceneWidget(m_window.get()));
    m_window->ShowInMode(m_state.settings.windowed,
                         QSize(int(m_state.settings.width), int(m_state.settings.height)));
}

bool VuruvaTrainer::CreateDevice() {
    if (!m_seams.renderer->OnVuruvaDeviceCreated(m_state))
        return false;
    // Set before the steps that can still fail, so that EndRun also closes a device that was only
    // partly set up.
    m_deviceAlive = true;
    m_exercise.TakeDevicePictures(*m_seams.renderer);
    if (m_state.exportMode) {
        if (!m_seams.exporter->AllocExportBuffers(m_state))
            return false;
    } else {
        m_seams.sound->Play(m_state.programFolder + QStringLiteral("/Sound/Sphere.mp3"));
    }
    return ResetDevice(QSize(int(m_state.settings.width), int(m_state.settings.height)));
}

// The video is closed while the renderer's device still exists. The flag falls last; from then on
// RunFrame and OnVuruvaClientResized do nothing until CreateDevice succeeds in opening a device
// again.
void VuruvaTrainer::DestroyDevice() {
    if (m_state.exportMode)
        m_seams.exporter->CloseExportAvi(m_state);
    m_seams.renderer->OnVuruvaDeviceLost(m_state);
    m_seams.renderer->OnVuruvaDeviceDestroyed(m_state);
    m_exercise.ReleaseTextures();
    m_seams.sound->Close();
    m_deviceAlive = false;
}

bool VuruvaTrainer::ResetDevice(QSize backBuffer) {
    // The settings take the new size before the renderer sees the state, and a live run stores
    // these same values in EndRun.
    m_state.settings.width = std::uint32_t(backBuffer.width());
    m_state.settings.height = std::uint32_t(backBuffer.height());
    return m_seams.renderer->OnVuruvaDeviceReset(m_state, backBuffer);
}

// The new device gets the size of the last reset, since CreateDevice reads it from the settings.
// If creation fails part way, EndRun closes the remainder.
bool VuruvaTrainer::RecreateDevice() {
    if (m_deviceAlive)
        DestroyDevice();
    if (CreateDevice())
        return true;
    PostQuit(kDeviceFailureExitCode);
    return false;
}

int VuruvaTrainer::Exec() {
    // After an early quit the timer stays off and the queued exit ends the loop. An interval of 0
    // runs export frames as fast as the event loop allows; 16 ms gives at most about 62 live
    // frames a second.
    if (!m_quitting)
        m_frameTimer.start(m_state.exportMode ? 0 : kLiveFrameMs);
    const int code = m_loop.exec();
    return EndRun(code);
}

int VuruvaTrainer::Run(const QStringList& words) {
    if (const std::optional<int> early = Start(words))
        return *early;
    return Exec();
}

// Also used by Start when the device fails, so the loop may never have run.
int VuruvaTrainer::EndRun(int loopCode) {
    m_frameTimer.stop();
    int code = loopCode;
    if (m_deviceAlive)
        DestroyDevice();
    if (m_state.exportMode) {
        // DestroyDevice has closed the video by now. The export's code replaces only a 0: loop
        // code 0 with export code 3 gives 3, while loop code 1 stays 1.
        const int exportCode = m_seams.exporter->FinishExport(m_state);
        if (code == 0)
            code = exportCode;
    } else {
        // Only a live run stores its picture size and display mode, so an
        // export never sets the next live run to the video's size.
        SaveVuruvaSettings(m_state.settings.width, m_state.settings.height, m_state.settings.windowed);
    }
    m_state.pictures.Clear();
    m_seams.exportDialog->Destroy();
    // The window destroys the scene widget laid out in it, so it goes after the renderer's device
    // calls.
    m_window.reset();
    return code;
}

void VuruvaTrainer::PostQuit(int exitCode) {
    // The first quit decides the exit code; a later one, even with a failure code, is dropped.
    if (m_quitting)
        return;
    m_quitting = true;
    m_frameTimer.stop();
    // Queued, so a quit asked for before the loop runs still ends it.
    QMetaObject::invokeMethod(
        &m_loop, [this, exitCode] { m_loop.exit(exitCode); }, Qt::QueuedConnection);
}

void VuruvaTrainer::RunFrame() {
    if (m_quitting || !m_deviceAlive)
        return;
    if (m_exercise.OnVuruvaFrameMove(*m_seams.renderer)) {
        PostQuit(0);
        return;
    }
    // The capture below needs the frame rendered first. A frame that cannot be written ends the
    // run and is not counted.
    m_seams.renderer->OnVuruvaFrameRender(m_state);
    if (m_state.exportMode &&
        !m_seams.exporter->WriteExportFrame(m_state, m_seams.renderer->CaptureExportFrame(m_state))) {
        PostQuit(kExportFailureExitCode);
        return;
    }
    m_state.frameCounter += 1.0f;
    if (m_window)
        m_window->update();
}

void VuruvaTrainer::ToggleFullScreen() {
    if (!m_window)
        return;
    // Switched before the window changes, so that resize events on the way to full screen leave
    // the stored size alone.
    m_state.settings.windowed = !m_state.settings.windowed;
    // Taken before ShowInMode, whose resize events can rewrite the settings on the way back to a
    // window; ResetDevice then restores this size.
    const QSize size(int(m_state.settings.width), int(m_state.settings.height));
    m_window->ShowInMode(m_state.settings.windowed, size);
    if (!ResetDevice(size))
        PostQuit(kDeviceFailureExitCode);
}

void VuruvaTrainer::OnVuruvaKeyboard(int key, bool altDown) {
    if (key == Qt::Key_Escape) {
        PostQuit(0);
        return;
    }
    // Escape works in both modes, the keys below only in a live run. Enter without Alt does
    // nothing.
    if (m_state.exportMode)
        return;
    if (key == Qt::Key_F1)
        m_state.infoPanel = !m_state.infoPanel;
    else if (key == Qt::Key_F2)
        m_seams.deviceSettings->Toggle(*this);
    else if (altDown && (key == Qt::Key_Return || key == Qt::Key_Enter))
        ToggleFullScreen();
}

void VuruvaTrainer::OnVuruvaLeftButton() {
    PostQuit(0);
}

void VuruvaTrainer::OnVuruvaWindowClosed() {
    PostQuit(0);
}

// A windowed client area that changes size is a new picture size; full
// screen, the picture keeps its size and is scaled.
void VuruvaTrainer::OnVuruvaClientResized(QSize size) {
    // The window itself is asked too, because ToggleFullScreen sets the windowed flag before the
    // window has left full screen.
    if (!m_deviceAlive || !m_state.settings.windowed || m_window->isFullScreen())
        return;
    // A repeated size, such as the one ShowInMode has just set from the settings, needs no reset.
    if (size == QSize(int(m_state.settings.width), int(m_state.settings.height)))
        return;
    if (!ResetDevice(size))
        PostQuit(kDeviceFailureExitCode);
}

} // namespace vuruva

#include "TrainerFixture.h"

#include "platform/process/Process.h"
#include "platform/registry/RegistryKey.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <filesystem>

using namespace vuruva;
using vuruvatest::TrainerFixture;

namespace {

// Records the calls of the export's seams.
class RecordingExporter : public VuruvaExporter {
public:
    explicit RecordingExporter(std::vector<std::string>& log, bool openFails = false)
        : m_log(log), m_openFails(openFails) {}
    bool OpenExportAvi(VuruvaState& state) override {
        m_log.push_back("open");
        // The base method still runs for what it does to the state; only its result gives way to
        // the one the test asked for.
        VuruvaExporter::OpenExportAvi(state);
        return !m_openFails;
    }
    bool WriteExportFrame(VuruvaState&, const QImage&) override {
        // Frames are counted and not logged, which keeps the log down to the open, close and
        // finish steps.
        ++frames;
        return true;
    }
    void CloseExportAvi(VuruvaState&) override { m_log.push_back("close"); }
    int FinishExport(VuruvaState& state) override {
        // Notes the flag as it stands at the moment of the call, so the log tells an exercise that
        // ran to its end from one that was broken off.
        m_log.push_back(state.exercise.finished ? "finish delivered" : "finish discarded");
        return 0;
    }
    int frames = 0;

private:
    std::vector<std::string>& m_log;
    bool m_openFails;
};

// Counts the calls instead of showing a page, so a test can tell whether F2 got through.
class CountingSettingsPage : public VuruvaDeviceSettings {
public:
    void Toggle(VuruvaTrainer&) override { ++toggles; }
    int toggles = 0;
};

class RecordingSound : public VuruvaSound {
public:
    explicit RecordingSound(std::vector<std::string>& log) : m_log(log) {}
    void Play(const QString& path) override {
        // Logs the file name alone, as the folder differs from one test run to another.
        m_log.push_back("play " + QFileInfo(path).fileName().toStdString());
    }

private:
    std::vector<std::string>& m_log;
};

bool RegistryKeyExists() {
    return platform::registry::RegistryKey(VuruvaSettingsKeyPath()).exists();
}

// The event is only queued here and reaches the window once events are processed, for example in
// Exec(). The queue takes ownership of the event and deletes it, hence the bare new.
void PostKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, modifiers));
}

void PostLeftPress(QWidget* window) {
    const QPointF at(10, 10);
    QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonPress, at, window->mapToGlobal(at),
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
}

} // namespace

class VuruvaTrainerRun : public TrainerFixture {
protected:
    VuruvaTrainer& makeTrainerWith(VuruvaSeams seams) {
        m_trainer =
            std::make_unique<VuruvaTrainer>(VuruvaEnvironment{folder(), folder()}, m_clock, std::move(seams));
        return *m_trainer;
    }
    std::vector<std::string> m_log;
};

TEST_F(VuruvaTrainerRun, LiveClientAreaIsThePictureSize) {
    storeDword("Width", 800);
    storeDword("Height", 600);
    storeDword("Windowed", 1);
    VuruvaTrainer& trainer = makeTrainer();
    ASSERT_FALSE(trainer.Start({"7", "EN"}));
    ASSERT_NE(trainer.Window(), nullptr);
    EXPECT_EQ(trainer.Window()->size(), QSize(800, 600));
    EXPECT_FALSE(trainer.Window()->isFullScreen());
    EXPECT_EQ(trainer.Window()->windowTitle(), "Vovoze");
    // Grabbed before the test has run a frame; (400, 300) is the middle of the 800 by 600 area.
    const QImage shot = trainer.Window()->grab().toImage();
    shot.save("vuruva_live_window.png");
    EXPECT_EQ(shot.pixelColor(400, 300), VuruvaClearColour()); // the empty scene: the clear colour
}

TEST_F(VuruvaTrainerRun, FullScreenKeepsThePictureSizeAndAltEnterToggles) {
    storeDword("Width", 1024); // the key without Windowed: full screen
    VuruvaTrainer& trainer = makeTrainer();
    ASSERT_FALSE(trainer.Start({"7", "EN"}));
    VuruvaWindow* window = trainer.Window();
    EXPECT_TRUE(window->isFullScreen());
    // Remembered to show that a reset keeps the current picture, unlike RecreateDevice(), which
    // moves on to other ones.
    const QString current = trainer.State().exercise.currentPath;

    trainer.OnVuruvaKeyboard(Qt::Key_Return, true); // Alt+Enter: windowed, a reset
    EXPECT_TRUE(trainer.State().settings.windowed);
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_EQ(window->size(), QSize(1024, 768));
    EXPECT_EQ(trainer.State().exercise.currentPath, current); // the pictures stay

    window->resize(900, 700); // a windowed resize is a new picture size
    // The new size reaches the trainer through the window's resize event, so events are processed
    // before the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(trainer.State().settings.width, 900u);
    trainer.OnVuruvaKeyboard(Qt::Key_Enter, true);
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_EQ(trainer.State().settings.width, 900u); // scaled, not resized
    trainer.PostQuit(0);
    EXPECT_EQ(trainer.Exec(), 0);
    // What is stored after the run is the last windowed size together with the full-screen mode
    // chosen later.
    EXPECT_EQ(ReadVuruvaSettings().width, 900u);
    EXPECT_FALSE(ReadVuruvaSettings().windowed);
}

TEST_F(VuruvaTrainerRun, EscAndALeftPressQuitWithExitCodeZero) {
    for (const bool escape : {true, false}) {
        VuruvaTrainer& trainer = makeTrainer();
        ASSERT_FALSE(trainer.Start({"7", "EN"}));
        if (escape)
            PostKey(trainer.Window(), Qt::Key_Escape);
        else
            PostLeftPress(trainer.Window());
        EXPECT_EQ(trainer.Exec(), 0) << (escape ? "Esc" : "left press");
        // Quitting early is not the same as finishing: the exit code is 0, yet the exercise does
        // not count as finished.
        EXPECT_FALSE(trainer.State().exercise.finished);
    }
}

TEST_F(VuruvaTrainerRun, FunctionKeysActInLiveModeOnly) {
    for (const bool exportMode : {false, true}) {
        SCOPED_TRACE(exportMode ? "export" : "live");
        VuruvaSeams seams = MakeVuruvaSeams();
        // The seams own the page; the bare pointer is kept for reading the counter and is good for
        // as long as the trainer lives.
        auto* page = new CountingSettingsPage;
        seams.deviceSettings.reset(page);
        VuruvaTrainer& trainer = makeTrainerWith(std::move(seams));
        const QStringList words =
            exportMode ? QStringList{"7", "EN", "Ann", "today", "/x/a.avi"} : QStringList{"7", "EN"};
        ASSERT_FALSE(trainer.Start(words));
        const bool windowed = trainer.State().settings.windowed;
        trainer.OnVuruvaKeyboard(Qt::Key_F1, false);
        EXPECT_EQ(trainer.State().infoPanel, !exportMode);
        trainer.OnVuruvaKeyboard(Qt::Key_F1, false);
        EXPECT_FALSE(trainer.State().infoPanel);
        trainer.OnVuruvaKeyboard(Qt::Key_F2, false);
        EXPECT_EQ(page->toggles, exportMode ? 0 : 1);
        trainer.OnVuruvaKeyboard(Qt::Key_Return, true);
        EXPECT_EQ(trainer.State().settings.windowed, exportMode ? windowed : !windowed);
        if (!exportMode) {
            // The panel is off at this point, so this one press leaves it on, which the last check
            // of the round expects. Events are delivered in the order posted, so F1 is handled
            // before Esc ends the loop.
            PostKey(trainer.Window(), Qt::Key_F1); // through the window as well
            PostKey(trainer.Window(), Qt::Key_Escape);
        } else {
            trainer.OnVuruvaKeyboard(Qt::Key_Escape, false); // Esc quits in both modes
        }
        EXPECT_EQ(trainer.Exec(), 0);
        EXPECT_EQ(trainer.State().infoPanel, !exportMode);
    }
}

TEST_F(VuruvaTrainerRun, ANewContextTakesTheNextTwoPicturesAndKeepsTheClock) {
    // With the fixture's A.jpg and b.png this makes four pictures. Start() takes A and b, the
    // running fade reads c, and the new context takes d and then wraps round to A.
    writeFile("Images/c.png");
    writeFile("Images/d.png");
    VuruvaSeams seams = MakeVuruvaSeams();
    seams.sound = std::make_unique<RecordingSound>(m_log);
    VuruvaTrainer& trainer = makeTrainerWith(std::move(seams));
    ASSERT_FALSE(trainer.Start({"7", "EN"}));
    // A reference and not a copy, so the checks below see what the later frames change.
    const ExerciseState& e = trainer.State().exercise;
    EXPECT_TRUE(e.currentPath.endsWith("A.jpg"));
    EXPECT_TRUE(e.nextPath.endsWith("b.png"));
    trainer.RunFrame();
    // Two and a half seconds: the check on t further down shows that this clock counts a million
    // to the second.
    m_clock.counter += 2'500'000;
    trainer.RunFrame();
    ASSERT_TRUE(trainer.RecreateDevice());
    EXPECT_TRUE(e.currentPath.endsWith("d.png")); // the fade's read-ahead took c.png
    EXPECT_TRUE(e.nextPath.endsWith("A.jpg"));
    // The clock has not moved since the last frame, so t must still be 2.5; a restarted exercise
    // would read 0.
    trainer.RunFrame();
    EXPECT_FLOAT_EQ(e.t, 2.5f);
    EXPECT_EQ(m_log, std::vector<std::string>({"play Sphere.mp3", "play Sphere.mp3"}));
}

// A performance counter that moves on by half a second at every reading.
class SteppingClock : public VuruvaClock {
public:
    std::int64_t Counter() const override { return m_counter += 500; }
    std::int64_t Frequency() const override { return 1000; }

private:
    // Mutable because Counter() is const and yet moves the clock on.
    mutable std::int64_t m_counter = 0;
};

TEST_F(VuruvaTrainerRun, TheLiveExerciseEndsByItself) {
    SteppingClock clock;
    // Built by hand because the fixture's trainers run on m_clock. The clock is declared first so
    // that it outlives the trainer using it.
    VuruvaTrainer trainer(VuruvaEnvironment{folder(), folder()}, clock, MakeVuruvaSeams());
    ASSERT_FALSE(trainer.Start({"1", "EN"})); // 39.95 s
    // No quit is posted: the loop must end by itself. At half a second a reading, 39.95 s pass
    // within some 80 readings, without real waiting.
    EXPECT_EQ(trainer.Exec(), 0);
    EXPECT_TRUE(trainer.State().exercise.finished);
    EXPECT_EQ(trainer.State().exercise.cycleCounter, 50u);
    EXPECT_GE(trainer.State().exercise.t, 39.95f);
    EXPECT_TRUE(RegistryKeyExists());
}

TEST_F(VuruvaTrainerRun, AnExportRunsItsFramesBackToBackAndDelivers) {
    VuruvaSeams seams = MakeVuruvaSeams();
    auto* exporter = new RecordingExporter(m_log);
    seams.exporter.reset(exporter);
    VuruvaTrainer& trainer = makeTrainerWith(std::move(seams));
    ASSERT_FALSE(trainer.Start({"1", "EN", "Ann", "today", "/x/a.avi"}));
    EXPECT_NEAR(trainer.State().exercise.length, 39.95f, 0.001f); // L, set when the video opens
    // The test never moves m_clock, so the exercise can only reach its end if an export takes its
    // time from the frames it writes.
    EXPECT_EQ(trainer.Exec(), 0);
    EXPECT_TRUE(trainer.State().exercise.finished);
    EXPECT_EQ(float(exporter->frames), trainer.State().frameCounter);
    // About 39.95 s at 25 frames a second, each cycle end waiting for its frame.
    EXPECT_GE(exporter->frames, 998);
    // 39.95 s times 25 is 998.75, hence at least 998 frames, and each of the 50 cycles may add up
    // to one more while it waits.
    EXPECT_LE(exporter->frames, 998 + 50);
    EXPECT_EQ(m_log, std::vector<std::string>({"open", "close", "finish delivered"}));
}

TEST_F(VuruvaTrainerRun, AnExportThatCannotOpenEndsWithExitCodeOne) {
    VuruvaSeams seams = MakeVuruvaSeams();
    seams.exporter = std::make_unique<RecordingExporter>(m_log, true);
    VuruvaTrainer& trainer = makeTrainerWith(std::move(seams));
    EXPECT_EQ(trainer.Start({"7", "EN", "Ann", "today", "/x/a.avi"}), std::optional<int>(1));
    // Closing and finishing run even though opening failed, and all of it happens inside Start(),
    // without Exec().
    EXPECT_EQ(m_log, std::vector<std::string>({"open", "close", "finish discarded"}));
}

TEST(VuruvaProgram, TheStagedProgramEndsAtOnceOnABadArgumentCount) {
    const char* stage = std::getenv("KVR_STAGE_DIR");
    const std::filesystem::path program = stage ? std::filesystem::path(stage) / "Vovoze" : "";
    if (!stage || !std::filesystem::exists(program))
        GTEST_SKIP() << "the staged Vovoze program is not there (run through ctest)";
    // With 0, 1 or 3 words the program has to end without any input. The wait is limited to 60,000
    // ms, so a program that stays open fails the test instead of blocking it.
    for (const QStringList& words : {QStringList{}, QStringList{"7"}, QStringList{"7", "EN", "Ann"}}) {
        platform::process::StartOptions options;
        options.workingFolder = QString::fromStdString(stage);
        options.hidden = true;
        const qint64 pid = platform::process::Start(QString::fromStdString(program.string()), words, options);
        ASSERT_GT(pid, 0);
        const platform::process::WaitResult result = platform::process::Wait(pid, 60'000);
        EXPECT_EQ(result.status, platform::process::WaitResult::Exited) << words.size();
        EXPECT_EQ(result.code, 0) << words.size();
    }
}

/*
 * Tests the wait and the start of the restarter at three depths. Most tests pass a parsed command
 * to RunRestarter with services that only record, so the exact waits can be compared without
 * spending the time. One test uses the system services on a real child process and replaces only
 * the sleep. The last group runs the staged Restarter program itself, and a small script writes
 * down the arguments it was started with.
 */
#include "KVRSDK/Restarter/Restarter.h"

#include "platform/process/Process.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace restarter;

namespace {

// Services that record what the restarter does; the watched process runs
// for `aliveChecks` checks.
struct Recorder {
    std::vector<int> sleeps;
    std::vector<qint64> checked;
    // With 0 the process counts as ended at the first check.
    int aliveChecks = 0;
    QString started;
    QStringList arguments;
    QString opened;

    // The functions keep a pointer to this Recorder, so it must stay in place for as long as the
    // returned services are used.
    RestarterServices services() {
        RestarterServices s;
        s.sleep = [this](int ms) { sleeps.push_back(ms); };
        s.isAlive = [this](qint64 pid) {
            checked.push_back(pid);
            // The check is counted before the comparison. With aliveChecks at 2, the first and
            // second calls return true and the third, 3 <= 2, returns false.
            return int(checked.size()) <= aliveChecks;
        };
        s.startProgram = [this](const QString& program, const QStringList& args) {
            started = program;
            arguments = args;
            return true;
        };
        s.openDocument = [this](const QString& path) {
            opened = path;
            return true;
        };
        return s;
    }
};

// Goes through the real parser, so the tests below also depend on how it reads the keys.
RestarterCommand command(const QStringList& arguments) {
    return ParseRestarterCommandLine(arguments);
}

TEST(Restarter, WaitsAsTheCommandSays) {
    // With a process id the first wait is 1 ms, and each check that finds the process alive adds
    // one of 500 ms: two such checks give {1, 500, 500}. A /timeout next to /proc has no effect on
    // this. For "abc" the recorder would report five live checks, yet the single wait of 1 ms
    // shows that none of them prolongs it.
    const struct {
        const char* label;
        QStringList arguments;
        int aliveChecks;
        std::vector<int> sleeps;
    } cases[] = {
        {"process already ended: start after 1 ms", {"/exec", "x", "/proc", "42"}, 0, {1}},
        {"process ends after two checks", {"/exec", "x", "/proc", "42"}, 2, {1, 500, 500}},
        {"process decides over the time", {"/exec", "x", "/timeout", "5000", "/proc", "42"}, 1, {1, 500}},
        {"time alone waits once", {"/exec", "x", "/timeout", "250"}, 0, {250}},
        {"neither waits a second", {"/exec", "x", "/guid", "g"}, 0, {1000}},
        {"a zero time waits the shortest timer", {"/exec", "x", "/timeout", "0"}, 0, {10}},
        {"a process id that is no number names no process", {"/exec", "x", "/proc", "abc"}, 5, {1}},
    };
    for (const auto& c : cases) {
        Recorder recorder;
        recorder.aliveChecks = c.aliveChecks;
        EXPECT_TRUE(RunRestarter(command(c.arguments), recorder.services())) << c.label;
        EXPECT_EQ(recorder.sleeps, c.sleeps) << c.label;
        EXPECT_EQ(recorder.started, "x") << c.label;
    }
}

TEST(Restarter, ChecksTheGivenProcessId) {
    Recorder recorder;
    recorder.aliveChecks = 1;
    RunRestarter(command({"/exec", "x", "/proc", "4242"}), recorder.services());
    // The first check finds the process alive and the second finds it ended; both must ask for the
    // number from the command line.
    EXPECT_EQ(recorder.checked, (std::vector<qint64>{4242, 4242}));
}

TEST(Restarter, WithoutAProgramNothingWaitsOrStarts) {
    Recorder recorder;
    // The command names a process to wait for, so the empty list of sleeps shows that the missing
    // program is noticed before the first wait.
    EXPECT_FALSE(RunRestarter(command({"/param", "a", "/proc", "42"}), recorder.services()));
    EXPECT_TRUE(recorder.sleeps.empty());
    EXPECT_TRUE(recorder.started.isEmpty());
}

TEST(Restarter, SplitsTheParametersByTheWindowsRules) {
    Recorder recorder;
    RunRestarter(command({"/exec", "x", "/param", "/SILENT \"/DIR=/opt/My Files\" a\\\\b", "/proc", "1"}),
                 recorder.services());
    // The quotes are gone and the blank between them is kept. The two backslashes stay two because
    // no quote follows them.
    EXPECT_EQ(recorder.arguments, (QStringList{"/SILENT", "/DIR=/opt/My Files", "a\\\\b"}));
}

TEST(Restarter, OpensAFileThatIsNoProgram) {
    kvrtest::TempDir dir;
    const QString document = QString::fromStdString(dir.write("help.pdf", "%PDF"));
    Recorder recorder;
    RunRestarter(command({"/exec", document, "/timeout", "1"}), recorder.services());
    EXPECT_EQ(recorder.opened, document);
    EXPECT_TRUE(recorder.started.isEmpty());
}

TEST(Restarter, ResolvesABareNameInTheWorkingFolderFirst) {
    kvrtest::TempDir dir;
    dir.write("Quorvane", "");
    // The current folder belongs to the whole process. Both names are resolved first and the old
    // folder is set again before the results are compared, so later tests don't run inside the
    // temporary folder.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir.path().string())));
    const QString resolved = ResolveExec("Quorvane");
    const QString elsewhere = ResolveExec("sh");
    QDir::setCurrent(previous);
    EXPECT_EQ(resolved.toStdString(), dir.file("Quorvane"));
    EXPECT_EQ(elsewhere, "sh") << "left for the search path";
}

// A script that records its arguments, one a line, into "started" beside it.
std::string writeRecordingScript(const kvrtest::TempDir& dir, const std::string& name) {
    // The script writes to a second name and renames it when done. Whoever waits for "started"
    // therefore never reads a half-written list.
    const std::string script =
        dir.write(name, "#!/bin/sh\nout=\"$(dirname \"$0\")/started\"\n"
                        "printf '%s\\n' \"$@\" > \"$out.tmp\"\nmv \"$out.tmp\" \"$out\"\n");
    // Without the execute permission the file could not be started as a program.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

// The tests get no handle on the script that the restarter starts, so they look for its file
// instead, up to 1000 times with 10 ms between. The last look also catches a file that appeared
// during the final pause.
bool waitForFile(const std::filesystem::path& path) {
    for (int i = 0; i < 1000 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(path);
}

QStringList lines(const std::string& text) {
    QString all = QString::fromStdString(text);
    // Without this the newline at the end would give an extra empty entry: "a\nb\n" would split
    // into "a", "b" and "".
    if (all.endsWith('\n'))
        all.chop(1);
    return all.split('\n');
}

TEST(Restarter, WaitsForARealProcessToEndThenStartsWithTheArgumentsIntact) {
    kvrtest::TempDir dir;
    const std::string script = writeRecordingScript(dir, "installer");
    // Thirty seconds is far longer than the test needs, and the child still ends by itself if the
    // test stops early.
    const qint64 watched = platform::process::Start("sleep", {"30"});
    ASSERT_GT(watched, 0);

    // The real services, with the process ended by the test at the third poll.
    RestarterServices services = SystemServices();
    int polls = 0;
    bool endedByTest = false;
    services.sleep = [&](int) {
        // The first call is the short wait before any check, and the next follows a check that
        // found the child alive. The third ends it, so the following check fails and the start
        // comes after exactly three calls.
        if (++polls == 3) {
            ::kill(pid_t(watched), SIGTERM);
            // A child that has ended but was not waited for keeps its process id and could still
            // look alive, so it is collected before the next check.
            platform::process::Wait(watched, -1);
            endedByTest = true;
        }
    };
    // Blanks inside quotes, a semicolon and a letter outside ASCII would each be damaged by a
    // shell or a wrong encoding on the way.
    const QString param = "/SILENT \"/LANG=DE\" \"/DIR=/opt/Velmora Technologies/Quorvane\" semi;colon Ärzte";
    ASSERT_TRUE(RunRestarter(command({"/exec", QString::fromStdString(script), "/param", param, "/proc",
                                      QString::number(watched)}),
                             services));
    EXPECT_TRUE(endedByTest) << "the program was started only after the process had ended";
    EXPECT_EQ(polls, 3);
    ASSERT_TRUE(waitForFile(dir.path() / "started"));
    EXPECT_EQ(lines(kvrtest::readFile(dir.path() / "started")),
              (QStringList{"/SILENT", "/LANG=DE", "/DIR=/opt/Velmora Technologies/Quorvane", "semi;colon",
                           "Ärzte"}));
}

// The staged program, as the main program starts it.
class RestarterProgram : public ::testing::Test {
protected:
    // Skips the test when the program was not staged. The null check has to come first, because a
    // path can't be built from a null pointer.
    void SetUp() override {
        const char* stage = std::getenv("KVR_STAGE_DIR");
        if (!stage || !std::filesystem::exists(std::filesystem::path(stage) / "Restarter"))
            GTEST_SKIP() << "the staged Restarter program is not there (run through ctest)";
        program = QString::fromStdString((std::filesystem::path(stage) / "Restarter").string());
    }

    // Returns the exit code of the Restarter program, or -1 if it could not be started. It doesn't
    // wait for whatever that program starts in turn.
    int run(const QStringList& arguments, const QString& workingFolder) {
        platform::process::StartOptions options;
        options.workingFolder = workingFolder;
        options.hidden = true;
        const qint64 pid = platform::process::Start(program, arguments, options);
        return pid > 0 ? platform::process::Wait(pid, -1).code : -1;
    }

    QString program;
    kvrtest::TempDir dir;
};

TEST_F(RestarterProgram, AfterTheTimeoutStartsABareNameFromItsWorkingFolder) {
    writeRecordingScript(dir, "Quorvane");
    EXPECT_EQ(run({"/exec", "Quorvane", "/param", "\"two words\" x", "/timeout", "20"},
                  QString::fromStdString(dir.path().string())),
              0);
    // The Restarter may have ended before the script has written its file, so its exit code alone
    // is not enough to go on.
    ASSERT_TRUE(waitForFile(dir.path() / "started"));
    EXPECT_EQ(lines(kvrtest::readFile(dir.path() / "started")), (QStringList{"two words", "x"}));
}

TEST_F(RestarterProgram, WithoutExecEndsAtOnceAndStartsNothing) {
    writeRecordingScript(dir, "Quorvane");
    // Process 1 lives as long as the system, so a Restarter that waited for it here would not come
    // back.
    EXPECT_EQ(run({"/param", "x", "/proc", "1"}, QString::fromStdString(dir.path().string())), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "started"));
}

} // namespace

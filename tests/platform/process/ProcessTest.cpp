/*
 * Tests starting programs, waiting for them, asking whether they live, and finding programs and
 * opening documents. Real children are started, mostly small shell scripts, and report through
 * exit codes or files in a temporary folder. Start() gives a pid, or -1 on failure, and Wait()
 * takes that pid and a limit in milliseconds, where -1 waits without limit. The FakePath tests put
 * their own xdg-open first in PATH, so no real viewer opens.
 */
#include "platform/process/Process.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

using namespace platform::process;

namespace {

// A shell script that writes each of its arguments on a line of its own to
// the file named by its first argument. The script is the started program;
// the program under test never involves a shell itself.
const QString kRecordArguments = "out=\"$0\"; printf '%s\\n' \"$@\" > \"$out\"";

// Removes one final newline first, since "a\nb\n" would otherwise split into three entries, the
// last one empty.
QStringList readLines(const std::string& path) {
    QString text = QString::fromStdString(kvrtest::readFile(path));
    if (text.endsWith('\n'))
        text.chop(1);
    return text.split('\n');
}

// Waits (boundedly) until a file written by another process is complete.
bool waitForFile(const std::filesystem::path& path) {
    // At most 1000 rounds of 10 ms, about ten seconds.
    for (int i = 0; i < 1000; ++i) {
        std::error_code ignored;
        // On an error file_size returns the largest value of its type, which is above 0, so the
        // error code has to be checked too. Any content counts as complete, so the writer must put
        // the file in place in one step.
        if (std::filesystem::file_size(path, ignored) > 0 && !ignored)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(Process, ArgumentsArriveUnchanged) {
    kvrtest::TempDir dir;
    const QStringList arguments = {
        "He said \"hello; world\" to Ärzte & Öl",
        "two  blanks and a ; semicolon",
        "$(touch injected) `touch injected` | > <",
        "back\\slash\\\\ \\\"",
        "日本語",
        "--looks-like-an-option",
        "*",
    };
    // After "sh -c script" the next argument becomes $0, here the output file, and the rest become
    // "$@". The script's printf repeats its format for each one, so the file holds exactly the
    // tested arguments.
    const qint64 pid = Start(
        "/bin/sh", QStringList{"-c", kRecordArguments, QString::fromStdString(dir.file("out"))} + arguments);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(Wait(pid, -1).status, WaitResult::Exited);
    EXPECT_EQ(readLines(dir.file("out")), arguments);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "injected"));
}

TEST(Process, RunsInTheGivenWorkingFolderAndHidden) {
    kvrtest::TempDir dir;
    StartOptions options;
    options.workingFolder = QString::fromStdString(dir.path().string());
    options.hidden = true;
    // Both output names are relative, so they land in the working folder. The readlink command
    // inherits the shell's input, so its own descriptor 0 shows what the child was given.
    const qint64 pid = Start("/bin/sh", {"-c", "pwd > where; readlink /proc/self/fd/0 > input"}, options);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(Wait(pid, -1).status, WaitResult::Exited);
    EXPECT_EQ(readLines(dir.file("where")), QStringList{QString::fromStdString(dir.path().string())});
    EXPECT_EQ(readLines(dir.file("input")), QStringList{"/dev/null"});
}

TEST(Process, ARelativeProgramPathIsTheCallersEvenWithAnotherWorkingFolder) {
    kvrtest::TempDir dir;
    const std::string script = dir.write("tool.sh", "#!/bin/sh\nexit 3\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const QString relative = QDir::current().relativeFilePath(QString::fromStdString(script));
    // A name without a slash would be searched in PATH, which is not the case meant here.
    ASSERT_TRUE(relative.contains('/'));
    StartOptions options;
    // From "/" the relative path would usually lead elsewhere, so it has to be resolved against
    // the caller's folder.
    options.workingFolder = "/";
    const qint64 pid = Start(relative, {}, options);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(Wait(pid, -1).code, 3);
}

TEST(Process, WaitGivesTheExitCodeOrTimesOut) {
    const qint64 quick = Start("/bin/sh", {"-c", "exit 7"});
    ASSERT_GT(quick, 0);
    const WaitResult exited = Wait(quick, -1);
    EXPECT_EQ(exited.status, WaitResult::Exited);
    EXPECT_EQ(exited.code, 7);

    const qint64 slow = Start("sleep", {"30"});
    ASSERT_GT(slow, 0);
    // A timeout leaves the child running and still waitable, as the next lines rely on.
    EXPECT_EQ(Wait(slow, 20).status, WaitResult::TimedOut);
    EXPECT_TRUE(IsAlive(slow));
    ::kill(pid_t(slow), SIGTERM);
    const WaitResult ended = Wait(slow, -1);
    EXPECT_EQ(ended.status, WaitResult::Signalled);
    // For a child ended by a signal, `code` holds the signal number and not an exit code.
    EXPECT_EQ(ended.code, SIGTERM);
    EXPECT_FALSE(IsAlive(slow));
}

TEST(Process, AProcessThatEndedIsNotAliveEvenBeforeItIsReaped) {
    const qint64 pid = Start("/bin/sh", {"-c", "exit 0"});
    ASSERT_GT(pid, 0);
    // An ended child stays in the process table until it is waited for, and a plain kill(pid, 0)
    // still finds it. IsAlive() must tell this state from running; the loop only gives the child
    // time to end.
    for (int i = 0; i < 1000 && IsAlive(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(IsAlive(pid));
    // Reaps the child, so that no entry is left behind.
    Wait(pid, -1);
    EXPECT_TRUE(IsAlive(CurrentProcessId()));
    // To kill(), 0 means the caller's own process group and -1 every process it may signal, so
    // neither may pass as a living process.
    EXPECT_FALSE(IsAlive(0));
    EXPECT_FALSE(IsAlive(-1));
    // 2^40 does not fit a 32-bit pid; cut down to 32 bits it would become 0.
    EXPECT_FALSE(IsAlive(qint64(1) << 40));
}

TEST(Process, AMissingProgramDoesNotStart) {
    EXPECT_EQ(Start("/nonexistent/program", {}), -1);
    EXPECT_EQ(Start("kvr-no-such-program-anywhere", {}), -1);
    EXPECT_EQ(Start("", {}), -1);
    EXPECT_FALSE(StartDetached("/nonexistent/program", {}));
}

// Puts a small xdg-open script first in PATH that records its arguments, one a line. `dir` must
// stay the first member, because the two environment members use it when they are initialised.
class FakePath : public ::testing::Test {
protected:
    void SetUp() override {
        // Writes to a .tmp file and renames it, so waitForFile() never sees a half-written result.
        dir.write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$KVR_TEST_OUT.tmp\"\n"
                                  "mv \"$KVR_TEST_OUT.tmp\" \"$KVR_TEST_OUT\"\n");
        std::filesystem::permissions(dir.path() / "bin/xdg-open", std::filesystem::perms::owner_all);
    }
    kvrtest::TempDir dir;
    // The old PATH is kept behind the new folder, as the script still needs to find mv.
    kvrtest::ScopedEnv path{"PATH", dir.file("bin") + ":" + std::getenv("PATH")};
    kvrtest::ScopedEnv out{"KVR_TEST_OUT", dir.file("opened")};
};

TEST_F(FakePath, FindProgramSearchesThePath) {
    EXPECT_EQ(FindProgram("xdg-open").toStdString(), dir.file("bin/xdg-open"));
    EXPECT_EQ(FindProgram(QString::fromStdString(dir.file("bin/xdg-open"))).toStdString(),
              dir.file("bin/xdg-open"));
    EXPECT_TRUE(FindProgram("kvr-no-such-program-anywhere").isEmpty());
    // The file is in a PATH folder but gets no execute permission, so the search has to pass over
    // it.
    dir.write("bin/not-executable", "");
    EXPECT_TRUE(FindProgram("not-executable").isEmpty());
}

TEST_F(FakePath, OpenDocumentHandsTheTargetToXdgOpenAsOneArgument) {
    ASSERT_TRUE(OpenDocument("/help/Hand buch \"neu\"; rm -rf x.pdf"));
    ASSERT_TRUE(waitForFile(dir.path() / "opened"));
    // A single line with blanks, quotes and semicolon intact shows that the target was neither
    // split nor read by a shell.
    EXPECT_EQ(readLines(dir.file("opened")), QStringList{"/help/Hand buch \"neu\"; rm -rf x.pdf"});
}

TEST_F(FakePath, OpenDocumentKeepsADashTargetFromReadingAsAnOption) {
    ASSERT_TRUE(OpenDocument("--version"));
    ASSERT_TRUE(waitForFile(dir.path() / "opened"));
    // The added "./" names the same file but no longer begins with a dash.
    EXPECT_EQ(readLines(dir.file("opened")), QStringList{"./--version"});
    EXPECT_FALSE(OpenDocument(""));
}

} // namespace

/*
 * Tests the path from one help command line to a running PDF reader: splitting the text into path
 * and page, choosing a reader program with its page option, and starting it. The parser is tested
 * on its own with a table of texts; the other tests use a fixture whose search path holds only
 * scripts they install themselves. Some tests look just at the chosen command, others pass a start
 * function that counts calls or starts a real process. A started script leaves its arguments in a
 * file, which the test then waits for and compares.
 */
#include "docshow/HelpRequest.h"
#include "docshow/PdfReader.h"

#include "platform/process/Process.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

using namespace docshow;

namespace {

TEST(HelpCommandLine, SplitsAtTheLastBlank) {
    const struct {
        const char* label;
        const char* commandLine;
        bool parsed;
        const char* path;
        int page;
    } cases[] = {
        {"path with blanks", "/opt/My Program/Help/guide en.pdf 12", true,
         "/opt/My Program/Help/guide en.pdf", 12},
        {"trailing blanks are trimmed first", "/help/guide.pdf 3   ", true, "/help/guide.pdf", 3},
        {"trailing tabs and line ends too", "/help/guide.pdf 4\t\r\n", true, "/help/guide.pdf", 4},
        {"page without digits is 0", "/help/guide.pdf abc", true, "/help/guide.pdf", 0},
        {"page with trailing text", "/help/guide.pdf 7b", true, "/help/guide.pdf", 7},
        {"quotes belong to the path", "/help/\"new\" guide.pdf 2", true, "/help/\"new\" guide.pdf", 2},
        {"leading blanks stay", "  /help/guide.pdf 5", true, "  /help/guide.pdf", 5},
        {"a tab is no separator", "/help/guide.pdf\t12", false, "", 0},
        {"no blank", "/help/guide.pdf", false, "", 0},
        {"blank only at the start", " 12", false, "", 0},
        {"empty", "", false, "", 0},
        {"only blanks", "    ", false, "", 0},
    };
    for (const auto& c : cases) {
        const std::optional<HelpRequest> request = ParseHelpCommandLine(c.commandLine);
        // Must stop the test on a mismatch, as the lines below read the request. For refused rows
        // the path and page in the table are not compared.
        ASSERT_EQ(request.has_value(), c.parsed) << c.label;
        if (!request)
            continue;
        EXPECT_EQ(request->path, c.path) << c.label;
        EXPECT_EQ(request->page, c.page) << c.label;
    }
}

// The folder is declared before the two environment settings because they are built from its
// paths; it is also destroyed after them.
class FakeReaders : public ::testing::Test {
protected:
    // A reader program on the search path that records its arguments.
    void installReader(const std::string& name) {
        // The script writes one argument a line to a side file and then renames it, so the awaited
        // file never appears half written. mv needs its full path because PATH holds only the
        // test's own folder.
        const std::string script =
            dir.write("bin/" + name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$KVR_TEST_OUT.tmp\"\n"
                                     "/bin/mv \"$KVR_TEST_OUT.tmp\" \"$KVR_TEST_OUT\"\n");
        // The owner's execute right is needed for the script to be started as a program.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    QStringList recorded() {
        const std::filesystem::path out = dir.path() / "recorded";
        // A detached reader may still be running when the open call returns, so this polls for up
        // to 1000 times 10 ms, about 10 seconds.
        for (int i = 0; i < 1000 && !std::filesystem::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        QString text = QString::fromStdString(kvrtest::readFile(out));
        // Without this the line end after the last argument would give an extra empty entry in the
        // split.
        if (text.endsWith('\n'))
            text.chop(1);
        return text.split('\n');
    }
    QString document(const std::string& name) {
        return QString::fromStdString(dir.write(name, "%PDF-1.4\n"));
    }

    kvrtest::TempDir dir;
    // Must name the same file that recorded() waits for.
    kvrtest::ScopedEnv out{"KVR_TEST_OUT", dir.file("recorded")};
    // Replaces the whole search path, so readers installed on the machine cannot change the
    // choice.
    kvrtest::ScopedEnv path{"PATH", dir.file("bin")};
};

// The rows run from least to most preferred, and earlier scripts stay installed. In the last round
// all four are there and evince must win. Each row also fixes the reader's own form and order of
// page and path.
TEST_F(FakeReaders, TheFirstInstalledReaderGetsItsPageOption) {
    const HelpRequest request{"/help/guide.pdf", 12};
    const struct {
        const char* installed;
        const char* program;
        QStringList arguments;
    } cases[] = {
        {"mupdf", "mupdf", {"/help/guide.pdf", "12"}},
        {"zathura", "zathura", {"--page=12", "/help/guide.pdf"}},
        {"okular", "okular", {"--page", "12", "/help/guide.pdf"}},
        {"evince", "evince", {"--page-index=12", "/help/guide.pdf"}},
    };
    // Installed one after the other, each new one preferred over those before.
    for (const auto& c : cases) {
        installReader(c.installed);
        const ReaderCommand command = ChooseReader(request);
        EXPECT_EQ(command.program.toStdString(), dir.file(std::string("bin/") + c.program));
        EXPECT_EQ(command.arguments, c.arguments) << c.installed;
    }
}

// Nothing is installed here, so the fallback is taken: it is named without a folder, and page 3 is
// dropped.
TEST_F(FakeReaders, WithoutAReaderXdgOpenGetsThePathAlone) {
    const ReaderCommand command = ChooseReader({"/help/guide.pdf", 3});
    EXPECT_EQ(command.program, "xdg-open");
    EXPECT_EQ(command.arguments, QStringList{"/help/guide.pdf"});
}

// Passed on as it stands, a name with a leading dash could be taken for an option; an absolute
// path starts with a slash.
TEST_F(FakeReaders, ARelativePathIsMadeAbsolute) {
    const ReaderCommand command = ChooseReader({"-guide.pdf", 1});
    ASSERT_EQ(command.arguments.size(), 1);
    EXPECT_TRUE(command.arguments[0].startsWith('/'));
    EXPECT_TRUE(command.arguments[0].endsWith("/-guide.pdf"));
}

// Runs a real process, so it shows that a path with blanks, quotes and a semicolon arrives as one
// argument and is not split on the way.
TEST_F(FakeReaders, OpensTheDocumentAtThePageWithBlanksAndQuotesInThePath) {
    installReader("evince");
    const QString pdf = document("Hilfe \"neu\"/Hand buch; v2.pdf");
    EXPECT_TRUE(OpenHelpDocument(pdf + " 12", [](const QString& program, const QStringList& arguments) {
        return platform::process::StartDetached(program, arguments);
    }));
    EXPECT_EQ(recorded(), (QStringList{"--page-index=12", pdf}));
}

TEST_F(FakeReaders, StartsNothingForAMissingOrOverlongDocument) {
    installReader("evince");
    int starts = 0;
    // Returns true on each call, so a false result from OpenHelpDocument comes from its own checks
    // and not from a failed start.
    const StartProgram count = [&starts](const QString&, const QStringList&) { return ++starts > 0; };
    EXPECT_FALSE(OpenHelpDocument(QString::fromStdString(dir.file("missing.pdf")) + " 1", count));
    EXPECT_FALSE(OpenHelpDocument(QString::fromStdString(dir.file("guide.pdf")), count)) << "no page";
    // Fills the folder path up to 256 characters whatever the temporary folder's length: with 20
    // characters there, 235 times 'd' follow the slash. "/guide.pdf" then makes 266. The file does
    // exist, so only its length can be the reason for the refusal.
    const std::string deep = dir.path().string() + "/" + std::string(255 - dir.path().string().size(), 'd');
    const QString longPath = document(deep.substr(dir.path().string().size() + 1) + "/guide.pdf");
    ASSERT_GE(longPath.size(), 260);
    EXPECT_FALSE(OpenHelpDocument(longPath + " 1", count));
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(OpenHelpDocument(document("guide.pdf") + " 0", count)) << "page 0 is passed on";
    EXPECT_EQ(starts, 1);
}

// Runs the built program itself with path and page as a single argument, trailing blanks included.
// The fixture's environment must reach it and the reader it starts, or the script would be neither
// found nor able to record.
TEST_F(FakeReaders, TheProgramStartsTheReader) {
    const char* stage = std::getenv("KVR_STAGE_DIR");
    if (!stage || !std::filesystem::exists(std::filesystem::path(stage) / "docshow"))
        GTEST_SKIP() << "the staged docshow program is not there (run through ctest)";
    installReader("okular");
    const QString pdf = document("My Help/guide.pdf");
    const qint64 pid =
        platform::process::Start(QString::fromStdString(std::string(stage) + "/docshow"), {pdf + " 7  "});
    ASSERT_GT(pid, 0);
    EXPECT_EQ(platform::process::Wait(pid, -1).code, 0);
    EXPECT_EQ(recorded(), (QStringList{"--page", "7", pdf}));
}

} // namespace

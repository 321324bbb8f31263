/*
 * Checks which folder RuntimeFolder() gives and in which cases it gives none. The tests point
 * environment variables at a fresh temporary directory before the call, so the user's real runtime
 * directory is not touched. The last test runs a table of unacceptable folders and checks that
 * creating a window and sending a message then fail by their return values.
 */
#include "platform/ipc/RuntimeFolder.h"
#include "platform/ipc/ExportedWnd.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(RuntimeFolder, IsMadePrivateInTheRuntimeDirectory) {
    kvrtest::TempDir dir;
    kvrtest::ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path().string());
    const auto folder = platform::ipc::RuntimeFolder();
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, (dir.path() / "velmora-ipc").string());
    struct stat info {};
    ASSERT_EQ(lstat(folder->c_str(), &info), 0);
    // The mask leaves the permission bits alone, so only exactly 0700 passes: any bit for group or
    // others fails the test.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(RuntimeFolder, FallsBackToTheTemporaryFolderByUser) {
    kvrtest::TempDir dir;
    kvrtest::ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
    kvrtest::ScopedEnv temp("TMPDIR", dir.path().string());
    const auto folder = platform::ipc::RuntimeFolder();
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, (dir.path() / ("velmora-ipc-" + std::to_string(geteuid()))).string());
}

TEST(RuntimeFolder, AnUnsafeFolderMakesIpcUnavailable) {
    struct Case {
        const char* name;
        bool needsRoot;
        std::function<void(const fs::path& folder, const fs::path& elsewhere)> arrange;
    };
    const Case cases[] = {
        {"a symbolic link", false,
         [](const fs::path& folder, const fs::path& elsewhere) {
             fs::create_directory(elsewhere);
             // With mode 0700 and the right owner, the target would be acceptable by itself, so
             // only the link can be the reason for the refusal.
             chmod(elsewhere.c_str(), 0700);
             fs::create_directory_symlink(elsewhere, folder);
         }},
        {"mode 0755", false,
         [](const fs::path& folder, const fs::path&) {
             fs::create_directory(folder);
             chmod(folder.c_str(), 0755);
         }},
        {"another user's", true,
         [](const fs::path& folder, const fs::path&) {
             fs::create_directory(folder);
             chmod(folder.c_str(), 0700);
             // ASSERT_EQ returns from the lambda alone, which must therefore return void; the loop
             // body goes on after a failure here.
             ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
         }},
        {"a plain file", false,
         [](const fs::path& folder, const fs::path&) { std::ofstream(folder.string()) << "x"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && geteuid() != 0) {
            std::cout << "skipped without root: " << c.name << '\n';
            continue;
        }
        kvrtest::TempDir dir;
        kvrtest::ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path().string());
        c.arrange(dir.path() / "velmora-ipc", dir.path() / "real");
        EXPECT_FALSE(platform::ipc::RuntimeFolder());
        CExportedWnd window;
        EXPECT_FALSE(window.Create(QStringLiteral("no ipc")));
        // The handle is computed, as no window exists: with pid 1000 it is 512001. The send must
        // return 0 instead of waiting.
        EXPECT_EQ(SendMessage(reinterpret_cast<HWND>(std::uintptr_t(getpid()) * 512 + 1), 0xC000, 0, 0), 0);
    }
}

} // namespace

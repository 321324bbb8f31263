/*
 * Checks where the data, common files, desktop and temporary folders are found from environment
 * variables and the user-dirs.dirs file. The fixture directs HOME and the XDG variables into a
 * temporary folder, and single tests override them with inner scopes.
 */
#include "platform/shell/KnownFolders.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

using platform::shell::KnownFolder;
using platform::shell::KnownFolderPath;
using platform::shell::TempPath;

namespace {

class KnownFolders : public ::testing::Test {
protected:
    QString q(const std::string& text) const { return QString::fromStdString(text); }
    // Must come first, since the scopes below build their values from it. They set only paths; the
    // desktop test creates the folders it needs itself.
    kvrtest::TempDir root;
    kvrtest::ScopedEnv home{"HOME", root.file("home")};
    kvrtest::ScopedEnv data{"XDG_DATA_HOME", root.file("data")};
    kvrtest::ScopedEnv config{"XDG_CONFIG_HOME", root.file("config")};
};

TEST_F(KnownFolders, ProgramDataAndCommonFilesLieInTheDataHome) {
    EXPECT_EQ(KnownFolderPath(KnownFolder::ProgramData), q(root.file("data")));
    EXPECT_EQ(KnownFolderPath(KnownFolder::CommonFiles), q(root.file("data/CommonFiles")));
}

TEST_F(KnownFolders, DataHomeDefaultsToTheHomeFolder) {
    kvrtest::ScopedEnv unset("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(KnownFolderPath(KnownFolder::ProgramData), q(root.file("home/.local/share")));
    // The XDG rules accept absolute paths only, so a relative value is treated like an unset one.
    kvrtest::ScopedEnv relative("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(KnownFolderPath(KnownFolder::ProgramData), q(root.file("home/.local/share")));
}

TEST_F(KnownFolders, DesktopFollowsTheSettingThenDesktopThenHome) {
    std::filesystem::create_directories(root.file("home"));
    EXPECT_EQ(KnownFolderPath(KnownFolder::Desktop), q(root.file("home")));

    std::filesystem::create_directories(root.file("home/Desktop"));
    EXPECT_EQ(KnownFolderPath(KnownFolder::Desktop), q(root.file("home/Desktop")));

    // The setting is written before its folder exists, so the first check afterwards still yields
    // "Desktop"; it takes effect once the folder is created.
    root.write("config/user-dirs.dirs",
               "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Arbeitsfläche\"\n");
    EXPECT_EQ(KnownFolderPath(KnownFolder::Desktop), q(root.file("home/Desktop")))
        << "a missing folder is skipped";
    std::filesystem::create_directories(root.file("home/Arbeitsfläche"));
    EXPECT_EQ(KnownFolderPath(KnownFolder::Desktop), q(root.file("home/Arbeitsfläche")));
}

TEST_F(KnownFolders, TempPathComesFromTmpdirElseTmp) {
    {
        kvrtest::ScopedEnv tmp("TMPDIR", root.file("tmp") + "/");
        // The slash at the end of TMPDIR is dropped, so callers can append one of their own.
        EXPECT_EQ(TempPath(), q(root.file("tmp")));
    }
    kvrtest::ScopedEnv unset("TMPDIR", std::nullopt);
    EXPECT_EQ(TempPath(), "/tmp");
}

} // namespace

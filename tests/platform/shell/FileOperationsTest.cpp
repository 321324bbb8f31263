/*
 * Runs delete, copy, move, rename and folder creation on real files in a temporary folder and then
 * inspects what is left on disk. The path operations return 0 for success and another value for
 * failure, while CreateFolder returns a bool. Much of the attention goes to symbolic links, which
 * must be handled as links inside a tree but followed when they are the destination folder.
 */
#include "platform/shell/FileOperations.h"

#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform::shell;
namespace fs = std::filesystem;

namespace {

class FileOperations : public ::testing::Test {
protected:
    QString at(const std::string& name) const { return QString::fromStdString(dir.file(name)); }
    // Looks at the entry itself and not at a link's target, so a link whose target is gone still
    // counts as present. The error code keeps a failed lookup from throwing; it then reads as
    // absent.
    bool exists(const std::string& name) const {
        std::error_code ignored;
        return fs::exists(fs::symlink_status(dir.path() / name, ignored));
    }
    std::string read(const std::string& name) const { return kvrtest::readFile(dir.path() / name); }

    kvrtest::TempDir dir;
};

TEST_F(FileOperations, DeleteRemovesAWholeTreeButNotWhatItsLinksPointTo) {
    dir.write("outside/precious.txt", "keep me");
    dir.write("tree/sub/a.txt", "a");
    // Lies two levels down in the tree: a delete that descended through it would take precious.txt
    // along.
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / "tree/sub/to-outside");
    fs::create_symlink(dir.path() / "outside/precious.txt", dir.path() / "tree/file-link");

    EXPECT_EQ(DeletePath(at("tree")), 0);
    EXPECT_FALSE(exists("tree"));
    EXPECT_EQ(read("outside/precious.txt"), "keep me");
}

TEST_F(FileOperations, DeleteOfALinkToAFolderRemovesOnlyTheLink) {
    dir.write("outside/precious.txt", "keep me");
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / "link");
    // Here the path given is itself the link, so the check for links must also cover the starting
    // point, not just entries met on the way down.
    EXPECT_EQ(DeletePath(at("link")), 0);
    EXPECT_FALSE(exists("link"));
    EXPECT_EQ(read("outside/precious.txt"), "keep me");
}

TEST_F(FileOperations, DeleteWithAWildcardRemovesTheMatchesOnly) {
    dir.write("data/autoinstall.exe", "x");
    dir.write("data/AUTOINSTALL.md5", "x");
    dir.write("data/keep.txt", "x");
    EXPECT_EQ(DeletePath(at("data/autoinstall.*")), 0);
    EXPECT_FALSE(exists("data/autoinstall.exe"));
    EXPECT_FALSE(exists("data/AUTOINSTALL.md5"));
    EXPECT_TRUE(exists("data/keep.txt"));
    // A wildcard without matches counts as success, unlike a plain path that does not exist, which
    // fails in the next test.
    EXPECT_EQ(DeletePath(at("data/nothing*")), 0);
}

TEST_F(FileOperations, DeleteOfAMissingPathFails) {
    EXPECT_NE(DeletePath(at("missing")), 0);
    EXPECT_NE(DeletePath(""), 0);
}

TEST_F(FileOperations, CopyIntoAnExistingFolderOrToANewName) {
    dir.write("src/a.txt", "a");
    dir.write("src/sub/b.txt", "b");
    fs::create_directories(dir.path() / "into");

    // The destination exists, so the folder is placed inside it as "into/src".
    EXPECT_EQ(CopyPath(at("src"), at("into")), 0);
    EXPECT_EQ(read("into/src/sub/b.txt"), "b");
    // The destination does not exist, so it names the copy itself: the contents land directly in
    // "new/deep/copy", and the missing parents are created.
    EXPECT_EQ(CopyPath(at("src"), at("new/deep/copy")), 0);
    EXPECT_EQ(read("new/deep/copy/a.txt"), "a");
    EXPECT_EQ(read("src/a.txt"), "a");
}

TEST_F(FileOperations, CopyReplacesFilesAndLeavesNoTemporaryFiles) {
    dir.write("a.txt", "new");
    dir.write("target/a.txt", "old");
    EXPECT_EQ(CopyPath(at("a.txt"), at("target")), 0);
    EXPECT_EQ(read("target/a.txt"), "new");
    // Counts every entry in the folder: a temporary file left beside a.txt would make it 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "target"), fs::directory_iterator()), 1);
}

TEST_F(FileOperations, CopyKeepsLinksAsLinks) {
    dir.write("outside/big.txt", "outside");
    dir.write("src/a.txt", "a");
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / "src/link");
    EXPECT_EQ(CopyPath(at("src"), at("copy")), 0);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "copy/link"));
    // The copied link keeps its target path, and big.txt is not duplicated.
    EXPECT_EQ(fs::read_symlink(dir.path() / "copy/link"), dir.path() / "outside");
}

TEST_F(FileOperations, CopyOfAFolderIntoItselfIsRefused) {
    dir.write("src/a.txt", "a");
    // A copy into its own source could go on finding its own output. The second call is the same
    // case in disguise: "src" exists as a folder, so the copy would go to "src/src".
    EXPECT_NE(CopyPath(at("src"), at("src/inner")), 0);
    EXPECT_NE(CopyPath(at("src"), at("src")), 0);
    // The refusal has to come before the destination is created.
    EXPECT_FALSE(exists("src/inner"));
}

TEST_F(FileOperations, CopyWithAWildcardCopiesMatchesIntoTheFolder) {
    dir.write("src/1.dat", "1");
    dir.write("src/2.DAT", "2");
    dir.write("src/3.note", "3");
    // With a wildcard the destination is taken as a folder even though "out" does not exist yet,
    // since several matches cannot share one name.
    EXPECT_EQ(CopyPath(at("src/*.dat"), at("out")), 0);
    EXPECT_EQ(read("out/1.dat"), "1");
    EXPECT_EQ(read("out/2.DAT"), "2");
    EXPECT_FALSE(exists("out/3.note"));
}

TEST_F(FileOperations, ADestinationThatIsALinkToAFolderReceivesTheCopiesInside) {
    dir.write("src/1.dat", "1");
    dir.write("src/2.dat", "2");
    dir.write("single.txt", "s");
    fs::create_directories(dir.path() / "real-desktop");
    // Stands for a folder reached through a link; copies and moves must go through it to
    // "real-desktop".
    fs::create_directory_symlink(dir.path() / "real-desktop", dir.path() / "Desktop");

    EXPECT_EQ(CopyPath(at("src/*"), at("Desktop")), 0);
    EXPECT_EQ(CopyPath(at("single.txt"), at("Desktop")), 0);
    EXPECT_EQ(MovePath(at("src"), at("Desktop")), 0);
    // The link must still be there, not replaced by a copied file or a new folder.
    EXPECT_TRUE(fs::is_symlink(dir.path() / "Desktop"));
    EXPECT_EQ(read("real-desktop/1.dat"), "1");
    EXPECT_EQ(read("real-desktop/2.dat"), "2");
    EXPECT_EQ(read("real-desktop/single.txt"), "s");
    EXPECT_EQ(read("real-desktop/src/2.dat"), "2");
}

TEST_F(FileOperations, MoveAndRename) {
    dir.write("src/a.txt", "a");
    fs::create_directories(dir.path() / "into");
    EXPECT_EQ(MovePath(at("src"), at("into")), 0);
    EXPECT_FALSE(exists("src"));
    EXPECT_EQ(read("into/src/a.txt"), "a");

    dir.write("merge/src/b.txt", "b");
    // "merge/src" already holds b.txt, so the move has to join the two folders: a.txt arrives,
    // b.txt stays and the source disappears.
    EXPECT_EQ(MovePath(at("into/src"), at("merge")), 0) << "into an existing folder of the same name";
    EXPECT_EQ(read("merge/src/a.txt"), "a");
    EXPECT_EQ(read("merge/src/b.txt"), "b");
    EXPECT_FALSE(exists("into/src"));

    EXPECT_EQ(RenamePath(at("merge/src/a.txt"), at("merge/src/c.txt")), 0);
    EXPECT_EQ(read("merge/src/c.txt"), "a");
    EXPECT_EQ(RenamePath(at("merge/src/b.txt"), at("merge/src/c.txt")), 0) << "a file is replaced";
    EXPECT_EQ(read("merge/src/c.txt"), "b");
    // A rename takes its second path as the exact new name. It does not drop the file into an
    // existing folder, as MovePath does.
    EXPECT_NE(RenamePath(at("merge/src/c.txt"), at("merge")), 0) << "a folder is not";
    EXPECT_NE(RenamePath(at("missing"), at("other")), 0);
}

TEST_F(FileOperations, CreateFolderMakesEveryLevel) {
    EXPECT_TRUE(CreateFolder(at("a/b/c")));
    // Asking for a folder that already exists is a success, so callers need not check first.
    EXPECT_TRUE(CreateFolder(at("a/b/c")));
    EXPECT_TRUE(fs::is_directory(dir.path() / "a/b/c"));
    dir.write("file", "");
    EXPECT_FALSE(CreateFolder(at("file")));
    // A file in the middle of the path blocks creation just as one at its end does.
    EXPECT_FALSE(CreateFolder(at("file/below")));
}

TEST_F(FileOperations, PrivateFolderIsTheUsersAloneAndNoLink) {
    EXPECT_TRUE(CreateFolder(at("temp/Velmora/Quorvane"), FolderAccess::Private));
    struct stat info {};
    ASSERT_EQ(::stat(dir.file("temp/Velmora/Quorvane").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    ::chmod(dir.file("temp/Velmora/Quorvane").c_str(), 0755);
    // The folder now exists with mode 0755, and asking for it as private must narrow it back to
    // 0700 instead of accepting it as found.
    EXPECT_TRUE(CreateFolder(at("temp/Velmora/Quorvane"), FolderAccess::Private));
    ASSERT_EQ(::stat(dir.file("temp/Velmora/Quorvane").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    fs::create_directories(dir.path() / "elsewhere");
    fs::create_directory_symlink(dir.path() / "elsewhere", dir.path() / "temp/link");
    // The target is a perfectly usable folder, but a private folder must not be reached through a
    // link.
    EXPECT_FALSE(CreateFolder(at("temp/link"), FolderAccess::Private));
}

} // namespace

/*
 * Tests named shared memory: how names map to system objects, how a creator and a reader share
 * bytes, which sections are refused and how numbered names are given out. Most cases create and
 * open sections within this process; the last one races against a peer process started through
 * PeerFixture. Sections stay in local variables because a name is free again once its creator
 * closes it, which two of the tests rely on.
 */
#include "platform/ipc/SharedSection.h"
#include "tests/platform/ipc/PeerFixture.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <sys/mman.h>
#include <unistd.h>

namespace kvrtest::ipc {
namespace {

using platform::ipc::SharedSection;
using Status = SharedSection::Status;

// Names of this test process only, so runs side by side never meet.
QString testName(const char* what) {
    // With pid 4321, testName("Small") gives Local\KVRIpcTest4321Small.
    return QStringLiteral("Local\\KVRIpcTest%1%2").arg(getpid()).arg(QLatin1String(what));
}

TEST(SharedSection, NamesMapIntoTheUsersNamespace) {
    const std::string uid = std::to_string(geteuid());
    EXPECT_EQ(SharedSection::ObjectName(QStringLiteral("Local\\KVRSharedSection00000001")),
              "/velmora." + uid + ".KVRSharedSection00000001");
    for (const char* bad : {"", "Local\\", "Local\\a/b", "Local\\a\\b", "Global\\x", "Local\\.."})
        EXPECT_EQ(SharedSection::ObjectName(QString::fromLatin1(bad)), "") << bad;
}

TEST(SharedSection, AReaderSeesTheCreatorsBytesAndKeepsThemAfterTheNameIsGone) {
    SharedSection created = SharedSection::Create(testName("Shared"), 184);
    ASSERT_TRUE(created.IsValid());
    // Index 183 is the last of the 184 bytes, so this shows that the section is mapped in full and
    // starts zeroed.
    EXPECT_EQ(static_cast<const std::uint8_t*>(created.Data())[183], 0);
    std::memcpy(created.Data(), "READY", 5);

    EXPECT_EQ(SharedSection::Create(testName("Shared"), 184).GetStatus(), Status::AlreadyExists);
    // The size given to Open is a minimum: 176 bytes are asked for and the section has 184.
    SharedSection reader = SharedSection::Open(testName("Shared"), 176);
    ASSERT_TRUE(reader.IsValid());
    EXPECT_EQ(std::memcmp(reader.Data(), "READY", 5), 0);

    // Closing the creator removes the name, but the reader's mapping keeps the memory itself
    // alive.
    created.Close();
    EXPECT_EQ(SharedSection::Open(testName("Shared"), 176).GetStatus(), Status::NotFound);
    EXPECT_EQ(std::memcmp(reader.Data(), "READY", 5), 0);
}

TEST(SharedSection, ATooSmallOrForeignSectionIsRefused) {
    SharedSection small = SharedSection::Create(testName("Small"), 16);
    ASSERT_TRUE(small.IsValid());
    EXPECT_EQ(SharedSection::Open(testName("Small"), 176).GetStatus(), Status::Refused);

    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give a section to another user";
    const std::string object = SharedSection::ObjectName(testName("Foreign"));
    const int fd = shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    // 4096 bytes are more than the 176 asked for below, so the size cannot be the cause of the
    // refusal, only the owner.
    ASSERT_EQ(ftruncate(fd, 4096), 0);
    ASSERT_EQ(fchown(fd, 65534, 65534), 0);
    close(fd);
    EXPECT_EQ(SharedSection::Open(testName("Foreign"), 176).GetStatus(), Status::Refused);
    // No SharedSection owns this object, so its name would outlive the test unless removed by
    // hand.
    shm_unlink(object.c_str());
}

TEST(SharedSection, ATakenNumberMakesTheCreatorUseTheNext) {
    const QString prefix = testName("Numbered");
    std::uint32_t first = 0, second = 0, third = 0;
    SharedSection one = SharedSection::CreateNumbered(prefix, 184, &first);
    SharedSection two = SharedSection::CreateNumbered(prefix, 184, &second);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    // Number 1 becomes free while 2 is still held; the search starts from the lowest number again,
    // so the next section gets 1 and not 3.
    one.Close();
    SharedSection again = SharedSection::CreateNumbered(prefix, 184, &third);
    EXPECT_EQ(third, 1u);
}

using Sections = PeerFixture;

TEST_F(Sections, TwoProcessesCreatingAtOnceNeverShareANumber) {
    const QString prefix = testName("Race");
    const std::string file = folder.file("peer-numbers.txt");
    constexpr int kCount = 40;
    ASSERT_GT(startPeer(QStringLiteral("sections"),
                        {prefix, QString::number(kCount), QString::fromStdString(file)}),
              0);
    // Keeps every section open until the end of the test, since a closed one would give its number
    // back for the peer to take.
    std::vector<SharedSection> mine;
    std::set<std::uint32_t> numbers;
    for (int i = 0; i < kCount; ++i) {
        std::uint32_t n = 0;
        mine.push_back(SharedSection::CreateNumbered(prefix, 184, &n));
        ASSERT_TRUE(mine.back().IsValid());
        numbers.insert(n);
    }
    // Waiting for the peer's exit comes before reading, so that its file is complete.
    ASSERT_EQ(exitCodeOf(peers.back()), 0);
    std::ifstream in(file);
    std::set<std::uint32_t> theirs;
    for (std::uint32_t n = 0; in >> n;)
        theirs.insert(n);
    // A set drops duplicates, so a size of 40 means the peer got 40 different numbers.
    EXPECT_EQ(theirs.size(), static_cast<size_t>(kCount));
    EXPECT_EQ(theirs.count(0), 0u);
    std::vector<std::uint32_t> shared;
    std::set_intersection(numbers.begin(), numbers.end(), theirs.begin(), theirs.end(),
                          std::back_inserter(shared));
    EXPECT_TRUE(shared.empty());
}

} // namespace
} // namespace kvrtest::ipc

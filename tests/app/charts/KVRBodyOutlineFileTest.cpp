// Reading the body outline files and the three loaders: the format's edge
// cases, the fit rules by numbers, the gender choosing only the names, and
// files that a tampered program folder may hold.
#include "app/charts/KVRBodyOutlineFile.h"
#include "platform/net/UdpSocket.h"
#include "tests/app/charts/OutlineFolder.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

using Gdiplus::PointF;
using Gdiplus::RectF;
using kvrtest::OutlineBytes;
using kvrtest::OutlineFolder;
using kvrtest::XY;

namespace {

void ExpectPoint(const PointF& actual, float x, float y) {
    EXPECT_FLOAT_EQ(actual.X, x);
    EXPECT_FLOAT_EQ(actual.Y, y);
}

TEST(BodyOutlineFileRead, CountIsTheSizeInWholePoints) {
    const struct {
        std::size_t bytes;
        std::size_t points;
    } cases[] = {{0, 0}, {7, 0}, {8, 1}, {17, 2}, {KVRBodyOutlineFile::kMaxFileSize, 524288}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        OutlineFolder folder;
        folder.Write(BodyOutlineRole::Body, false, std::string(c.bytes, '\0'));
        const auto points = KVRBodyOutlineFile::Read(folder.PathOf(BodyOutlineRole::Body, false).c_str());
        ASSERT_TRUE(points);
        EXPECT_EQ(points->size(), c.points);
    }
}

TEST(BodyOutlineFileRead, PointsAreLittleEndianFloatsXThenY) {
    OutlineFolder folder;
    // 1.5f is 0x3FC00000, -2.0f is 0xC0000000.
    folder.Write(BodyOutlineRole::Body, false, std::string("\x00\x00\xC0\x3F\x00\x00\x00\xC0", 8) + "xyz");
    const auto points = KVRBodyOutlineFile::Read(folder.PathOf(BodyOutlineRole::Body, false).c_str());
    ASSERT_TRUE(points);
    ASSERT_EQ(points->size(), 1u);
    ExpectPoint((*points)[0], 1.5f, -2.0f);
}

TEST(BodyOutlineFileRead, AGivenCountPadsWithZeroPointsOrLeavesTheRestUnread) {
    OutlineFolder folder;
    folder.Write(BodyOutlineRole::Body, false, {{1, 2}, {3, 4}, {5, 6}});
    const QString path = QString::fromStdString(folder.PathOf(BodyOutlineRole::Body, false));
    const auto longer = KVRBodyOutlineFile::Read(path, 5);
    ASSERT_TRUE(longer);
    ASSERT_EQ(longer->size(), 5u);
    ExpectPoint((*longer)[2], 5, 6);
    ExpectPoint((*longer)[3], 0, 0);
    ExpectPoint((*longer)[4], 0, 0);
    const auto shorter = KVRBodyOutlineFile::Read(path, 2);
    ASSERT_TRUE(shorter);
    ASSERT_EQ(shorter->size(), 2u);
    ExpectPoint((*shorter)[1], 3, 4);
}

TEST(BodyOutlineFileNames, TheGenderChoosesOnlyTheNames) {
    const struct {
        BodyOutlineRole role;
        const char* female;
        const char* male;
    } cases[] = {{BodyOutlineRole::Body, "/Gfx/Female.bin", "/Gfx/Male.bin"},
                 {BodyOutlineRole::AuraBase, "/Gfx/Female_a.bin", "/Gfx/Male_a.bin"},
                 {BodyOutlineRole::AuraDirections, "/Gfx/Female_n.bin", "/Gfx/Male_n.bin"},
                 {BodyOutlineRole::Chakra, "/Gfx/Female_chk.bin", "/Gfx/Male_chk.bin"}};
    for (const auto& c : cases) {
        EXPECT_EQ(KVRBodyOutlineFile::FileName(c.role, false), QString::fromLatin1(c.female));
        EXPECT_EQ(KVRBodyOutlineFile::FileName(c.role, true), QString::fromLatin1(c.male));
    }
    EXPECT_EQ(KVRBodyOutlineFile::FilePath("/opt/q", BodyOutlineRole::Chakra, true),
              "/opt/q/Gfx/Male_chk.bin");
}

TEST(BodyOutlineFileNames, BothGendersLoadTheSameDataTheSameWay) {
    OutlineFolder folder;
    folder.WriteValidSet(false);
    const RectF box(0, 0, 100, 50);
    EXPECT_FALSE(KVRBodyOutlineFile::LoadAuraSet(box, true, folder.Folder()).IsLoaded());
    EXPECT_FALSE(KVRBodyOutlineFile::LoadChakra(box, true, folder.Folder()));
    EXPECT_TRUE(KVRBodyOutlineFile::LoadBody(box, true, folder.Folder()).empty());
    folder.WriteValidSet(true);
    for (const bool male : {false, true}) {
        SCOPED_TRACE(male);
        const AuraOutlineSet set = KVRBodyOutlineFile::LoadAuraSet(box, male, folder.Folder());
        ASSERT_TRUE(set.IsLoaded());
        ExpectPoint(set.body[0], 45, 10);
        ExpectPoint(set.auraDirections[2], 70, 50);
    }
}

TEST(BodyOutlineAuraSet, TracesTheProgramFolderToTheTraceListener) {
    platform::net::UdpSocket listener;
    ASSERT_TRUE(listener.open());
    ASSERT_TRUE(listener.bind("127.0.0.1", 0));
    const kvrtest::ScopedEnv target("KVR_TRACE_TARGET", "127.0.0.1:" + std::to_string(listener.localPort()));
    OutlineFolder folder;
    KVRBodyOutlineFile::LoadAuraSet(RectF(0, 0, 10, 10), false, folder.Folder());
    char text[512] = {};
    const platform::net::IoResult received = listener.receiveFrom(text, sizeof text - 1, 5000);
    ASSERT_TRUE(received.ok());
    EXPECT_EQ(std::string(text, received.bytes),
              "MakeRgns.sWorkDir = " + folder.Folder().toStdString() + "\r\n");
}

// The aura set is placed by the directions' bounding box, the directions
// read with the aura base's count: a shorter directions file yields (0, 0)
// for its missing tail, and these points widen the box.
TEST(BodyOutlineAuraSet, ShortDirectionsFileAddsZeroPointsToTheBox) {
    OutlineFolder folder;
    folder.Write(BodyOutlineRole::Body, false, {{10, 10}, {20, 10}, {20, 20}, {10, 20}});
    folder.Write(BodyOutlineRole::AuraBase, false, {{8, 8}, {22, 8}, {22, 22}, {8, 22}});
    folder.Write(BodyOutlineRole::AuraDirections, false, {{5, 5}, {30, 5}, {30, 2}});
    const AuraOutlineSet set = KVRBodyOutlineFile::LoadAuraSet(RectF(0, 0, 300, 100), false, folder.Folder());
    ASSERT_TRUE(set.IsLoaded());
    ASSERT_EQ(set.auraDirections.size(), 4u);
    ASSERT_EQ(set.auraBase.size(), 4u);
    // Box of the directions with (0, 0): 30 by 5; the width limits the scale
    // to 10 and the set is centred vertically: offset (0, 25).
    ExpectPoint(set.auraDirections[3], 0, 25);
    ExpectPoint(set.auraDirections[1], 300, 75);
    // Body points beyond the directions' box fall outside the target box.
    ExpectPoint(set.body[2], 200, 225);
    ExpectPoint(set.auraBase[0], 80, 105);
}

// One reference contour 10 wide and 20 high with its corner at (100, 200),
// placed by both rules into a wide and a narrow box.
TEST(BodyOutlineFit, BothRulesInWideAndNarrowBoxes) {
    const std::vector<XY> reference = {{100, 200}, {110, 200}, {110, 220}, {100, 220}};
    const struct {
        const char* name;
        bool byHeight;
        RectF box;
        float scale;
        RectF placed;
    } cases[] = {
        // Fills the height and is centred across.
        {"inside, wide", false, RectF(5, 7, 100, 40), 2, RectF(45, 7, 20, 40)},
        // Fills the width and is centred down.
        {"inside, narrow", false, RectF(5, 7, 10, 100), 1, RectF(5, 47, 10, 20)},
        // Fills the height, centred, then a tenth of the box width to the left.
        {"by height, wide", true, RectF(5, 7, 100, 40), 2, RectF(35, 7, 20, 40)},
        // Fills the height even when that makes it wider than the box.
        {"by height, narrow", true, RectF(5, 7, 10, 100), 5, RectF(-16, 7, 50, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OutlineFolder folder;
        folder.Write(c.byHeight ? BodyOutlineRole::Chakra : BodyOutlineRole::Body, false, reference);
        OutlinePoints points;
        if (c.byHeight) {
            const auto chakra = KVRBodyOutlineFile::LoadChakra(c.box, false, folder.Folder());
            ASSERT_TRUE(chakra);
            EXPECT_TRUE(chakra->bounds.Equals(c.placed))
                << chakra->bounds.X << " " << chakra->bounds.Y << " " << chakra->bounds.Width << " "
                << chakra->bounds.Height;
            points = chakra->points;
        } else {
            points = KVRBodyOutlineFile::LoadBody(c.box, false, folder.Folder());
        }
        ASSERT_EQ(points.size(), 4u);
        ExpectPoint(points[0], c.placed.X, c.placed.Y);
        ExpectPoint(points[2], c.placed.X + 10 * c.scale, c.placed.Y + 20 * c.scale);
    }
}

// What a copied or tampered program folder may hold in an outline file's
// place. Every one gives no outline, and no crash and no hang, in whichever
// of the four files it is.
enum class Hostile { Points, Size, Sparse, Folder, Fifo, DeviceLink, Missing };

struct HostileCase {
    const char* name;
    Hostile kind;
    std::vector<XY> points = {};
    std::uint64_t size = 0;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

const HostileCase kHostileCases[] = {
    {"no points", Hostile::Points, {}},
    {"one point", Hostile::Points, {{1, 1}}},
    {"two points", Hostile::Points, {{1, 1}, {5, 9}}},
    {"all x equal", Hostile::Points, {{3, 0}, {3, 5}, {3, 9}, {3, 2}}},
    {"all points equal", Hostile::Points, {{3, 3}, {3, 3}, {3, 3}, {3, 3}}},
    {"a NaN", Hostile::Points, {{0, 0}, {10, 0}, {kNaN, 10}, {0, 10}}},
    {"an infinity", Hostile::Points, {{0, 0}, {10, 0}, {10, kInf}, {0, 10}}},
    {"plus and minus 3e38", Hostile::Points, {{-3e38f, 0}, {3e38f, 0}, {3e38f, 10}, {-3e38f, 10}}},
    {"5 MiB", Hostile::Size, {}, 5u << 20},
    {"sparse 2 GiB", Hostile::Sparse, {}, 2ull << 30},
    {"a folder", Hostile::Folder},
    {"a FIFO", Hostile::Fifo},
    {"a link to a device", Hostile::DeviceLink},
    {"missing", Hostile::Missing},
};

void PutHostile(const OutlineFolder& folder, BodyOutlineRole role, const HostileCase& c) {
    const std::string path = folder.PathOf(role, false);
    std::filesystem::remove(path);
    switch (c.kind) {
    case Hostile::Points:
        folder.Write(role, false, c.points);
        break;
    case Hostile::Size: {
        // Valid points all through: refused by the size alone.
        std::string bytes;
        while (bytes.size() < c.size)
            bytes += OutlineBytes({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
        folder.Write(role, false, bytes);
        break;
    }
    case Hostile::Sparse: {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(c.size)), 0);
        ::close(fd);
        break;
    }
    case Hostile::Folder:
        std::filesystem::create_directory(path);
        break;
    case Hostile::Fifo:
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        break;
    case Hostile::DeviceLink:
        std::filesystem::create_symlink("/dev/zero", path);
        break;
    case Hostile::Missing:
        break;
    }
}

TEST(BodyOutlineHostileFiles, GiveNoOutlineInAnyOfTheFourFiles) {
    const RectF box(10, 20, 300, 400);
    const BodyOutlineRole roles[] = {BodyOutlineRole::Body, BodyOutlineRole::AuraBase,
                                     BodyOutlineRole::AuraDirections, BodyOutlineRole::Chakra};
    for (const HostileCase& c : kHostileCases) {
        for (const BodyOutlineRole role : roles) {
            SCOPED_TRACE(std::string(c.name) + " as " +
                         KVRBodyOutlineFile::FileName(role, false).toStdString());
            OutlineFolder folder;
            folder.WriteValidSet(false);
            PutHostile(folder, role, c);

            const AuraOutlineSet set = KVRBodyOutlineFile::LoadAuraSet(box, false, folder.Folder());
            const bool inAuraSet = role != BodyOutlineRole::Chakra;
            EXPECT_EQ(set.IsLoaded(), !inAuraSet);
            // All three or none: each count is the size of its array.
            EXPECT_EQ(set.body.empty(), set.auraBase.empty());
            EXPECT_EQ(set.body.empty(), set.auraDirections.empty());
            EXPECT_EQ(KVRBodyOutlineFile::LoadChakra(box, false, folder.Folder()).has_value(),
                      role != BodyOutlineRole::Chakra);
            EXPECT_EQ(KVRBodyOutlineFile::LoadBody(box, false, folder.Folder()).empty(),
                      role == BodyOutlineRole::Body);
        }
    }
}

TEST(BodyOutlineHostileFiles, AFileOfExactlyTheLimitIsReadOneBeyondIsNot) {
    OutlineFolder folder;
    folder.Write(BodyOutlineRole::Body, false, std::string(KVRBodyOutlineFile::kMaxFileSize + 8, '\0'));
    EXPECT_FALSE(KVRBodyOutlineFile::Read(folder.PathOf(BodyOutlineRole::Body, false).c_str()));
    EXPECT_FALSE(KVRBodyOutlineFile::Read(folder.PathOf(BodyOutlineRole::Body, false).c_str(),
                                          KVRBodyOutlineFile::kMaxFileSize / 8 + 1));
}

// A kernel attribute file claims a page and holds a few bytes: what a file
// that shrank while it was read looks like.
TEST(BodyOutlineHostileFiles, AFileYieldingLessThanItsSizeIsRefused) {
    const std::filesystem::path attribute = "/sys/devices/system/cpu/online";
    std::error_code error;
    if (std::filesystem::file_size(attribute, error) < 64 || error)
        GTEST_SKIP() << attribute << " is not here to stand for a shrinking file";
    OutlineFolder folder;
    std::filesystem::create_directories(
        std::filesystem::path(folder.PathOf(BodyOutlineRole::Body, false)).parent_path());
    std::filesystem::create_symlink(attribute, folder.PathOf(BodyOutlineRole::Body, false));
    EXPECT_FALSE(KVRBodyOutlineFile::Read(folder.PathOf(BodyOutlineRole::Body, false).c_str()));
}

} // namespace

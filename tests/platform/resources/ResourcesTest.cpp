/*
 * Looks up resources built into the test program by type name and number, as raw bytes and as
 * decoded images. The expected texts and pixels depend on the entries linked into this program.
 */
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

using namespace platform::resources;

namespace {

TEST(Resources, LoadsFilesByTypeAndId) {
    EXPECT_EQ(Load("TEXT", 7), "A text resource.\n");
    EXPECT_EQ(Load("text", 7), "A text resource.\n") << "types are matched without regard to case";
    EXPECT_TRUE(Exists("PNG", 130));
    EXPECT_TRUE(Exists("PNG", 131)) << "ids are numbers; leading zeros in the table do not matter";
    EXPECT_FALSE(Exists("PNG", 132));
    EXPECT_TRUE(Load("PNG", 132).isEmpty());
    // Number 7 exists as TEXT, so type and number must both match.
    EXPECT_TRUE(Load("WAVE", 7).isEmpty());
}

TEST(Resources, ReachTheProgramFromAStaticLibrary) {
    EXPECT_EQ(Load("TEXT", 8), "A text resource.\n");
}

TEST(Resources, DecodesPngResourcesAsPremultipliedArgb) {
    const QImage image = LoadPngResource(130);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(image.pixel(0, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(image.pixel(2, 0), qRgba(0, 0, 255, 255));
    // Only alpha is compared here; premultiplying by 128 can round the colours.
    EXPECT_EQ(qAlpha(image.pixel(2, 1)), 128);
    EXPECT_TRUE(LoadPngResource(999).isNull());
}

TEST(Resources, AFileThatIsNoPictureDecodesAsNull) {
    // The tests above load TEXT 7, so the null image comes from decoding, not from a failed
    // lookup.
    EXPECT_TRUE(LoadImageResource("TEXT", 7).isNull());
    EXPECT_FALSE(LoadImageResource("PNG", 131).isNull());
}

} // namespace

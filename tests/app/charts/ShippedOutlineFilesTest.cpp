// The outline files the build lays out in the program folder's Gfx folder
// keep the format's rules, and look like what the body charts need: one
// picture per gender is written to the test's build folder to look at.
#include "app/charts/KVRBodyOutlineFile.h"
#include "platform/gfx/Gdiplus.h"
#include "tests/app/charts/ContourChecks.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <cstdlib>
#include <filesystem>

using Gdiplus::Color;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The chakra chart's glow heights, as shares of the silhouette's height; the
// crown (-0.1) sits above the head.
constexpr float kChakraHeights[] = {-0.1f, 0.05f, 0.25f, 0.45f, 0.65f, 0.8f, 0.95f};

QString ProgramFolder() {
    return QString::fromLocal8Bit(std::getenv("KVR_STAGE_DIR"));
}

struct ShippedSet {
    OutlinePoints body;
    OutlinePoints auraBase;
    OutlinePoints auraDirections;
    OutlinePoints chakra;
};

OutlinePoints ReadShipped(BodyOutlineRole role, bool male) {
    const QString path = KVRBodyOutlineFile::FilePath(ProgramFolder(), role, male);
    const std::uintmax_t size = std::filesystem::file_size(path.toStdString());
    EXPECT_EQ(size % KVRBodyOutlineFile::kPointSize, 0u) << path.toStdString();
    return KVRBodyOutlineFile::Read(path).value_or(OutlinePoints{});
}

ShippedSet ReadShippedSet(bool male) {
    return {ReadShipped(BodyOutlineRole::Body, male), ReadShipped(BodyOutlineRole::AuraBase, male),
            ReadShipped(BodyOutlineRole::AuraDirections, male), ReadShipped(BodyOutlineRole::Chakra, male)};
}

void ExpectSimpleContour(const OutlinePoints& contour, const char* name) {
    const auto crossing = kvrtest::FirstSelfCrossing(contour);
    EXPECT_FALSE(crossing) << name << " crosses itself at edges " << crossing->first << " and "
                           << crossing->second;
}

void ExpectInside(const OutlinePoints& inner, const OutlinePoints& outer, const char* what) {
    for (std::size_t i = 0; i < inner.size(); ++i)
        if (!kvrtest::Contains(outer, inner[i])) {
            ADD_FAILURE() << what << ": point " << i << " is outside";
            return;
        }
}

RectF BoundsOf(const OutlinePoints& points) {
    float minX = points[0].X, maxX = points[0].X, minY = points[0].Y, maxY = points[0].Y;
    for (const PointF& p : points) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    return RectF(minX, minY, maxX - minX, maxY - minY);
}

class ShippedOutlineFiles : public ::testing::TestWithParam<bool> {};

TEST_P(ShippedOutlineFiles, KeepTheRulesOfOneGender) {
    const ShippedSet set = ReadShippedSet(GetParam());
    ASSERT_GE(set.body.size(), 400u);
    EXPECT_LE(set.body.size(), 800u);
    ASSERT_EQ(set.auraBase.size(), 756u);
    ASSERT_EQ(set.auraDirections.size(), set.auraBase.size());
    for (std::size_t i = 0; i < set.auraBase.size(); ++i)
        EXPECT_FALSE(set.auraBase[i].Equals(set.auraDirections[i])) << "direction " << i;

    ExpectSimpleContour(set.body, "body");
    ExpectSimpleContour(set.auraBase, "aura base");
    ExpectSimpleContour(set.auraDirections, "aura directions");
    ExpectSimpleContour(set.chakra, "chakra figure");
    ExpectInside(set.body, set.auraBase, "body in aura base");
    ExpectInside(set.auraBase, set.auraDirections, "aura base in directions");

    // The aura base runs about 2 % of the body's height outside the body, the
    // directions about 15 % beyond the base.
    const RectF body = BoundsOf(set.body);
    const RectF base = BoundsOf(set.auraBase);
    EXPECT_NEAR(body.Y - base.Y, 0.02f * body.Height, 0.005f * body.Height);
    for (std::size_t i = 0; i < set.auraBase.size(); ++i) {
        const PointF ray = set.auraDirections[i] - set.auraBase[i];
        EXPECT_NEAR(std::hypot(ray.X, ray.Y), 0.15f * body.Height, 0.001f * body.Height) << i;
    }
}

// The glows are centred on the figure's bounds, so the figure is symmetric
// about its middle and has a body under each glow but the crown's.
TEST_P(ShippedOutlineFiles, ChakraFigureIsWideEnoughAtEveryChakraHeight) {
    const OutlinePoints chakra = ReadShippedSet(GetParam()).chakra;
    ASSERT_GE(chakra.size(), kMinOutlinePoints);
    const RectF bounds = BoundsOf(chakra);
    // Sampled evenly from the top of the head, point i mirrors point n - i.
    const float middle = bounds.X + bounds.Width / 2;
    const std::size_t n = chakra.size();
    for (std::size_t i = 1; i < n; ++i) {
        EXPECT_NEAR(chakra[i].X - middle, middle - chakra[n - i].X, 0.002f * bounds.Height) << i;
        EXPECT_NEAR(chakra[i].Y, chakra[n - i].Y, 0.002f * bounds.Height) << i;
    }
    for (const float share : kChakraHeights) {
        if (share < 0.0f)
            continue; // the crown, above the head
        SCOPED_TRACE(share);
        EXPECT_GE(kvrtest::WidthAt(chakra, bounds.Y + share * bounds.Height), 0.08f * bounds.Height);
    }
}

INSTANTIATE_TEST_SUITE_P(Genders, ShippedOutlineFiles, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Male" : "Female"; });

// The aura chart's picture on the left (its fitting box: the plot less 5 %
// above and below), the chakra chart's silhouette on the right (its box from
// the plot's margins), drawn the way the charts draw them.
void DrawAuraPanel(Gdiplus::Graphics& g, const RectF& plot, bool male) {
    const RectF box(plot.X, plot.Y + 0.05f * plot.Height, plot.Width,
                    plot.Height - 2 * (0.05f * plot.Height));
    const AuraOutlineSet set = KVRBodyOutlineFile::LoadAuraSet(box, male, ProgramFolder());
    ASSERT_TRUE(set.IsLoaded());
    const Gdiplus::Pen ray(Color(120, 255, 220, 90), 1.0f);
    for (std::size_t i = 0; i < set.auraBase.size(); ++i)
        g.DrawLine(&ray, set.auraBase[i], set.auraDirections[i]);
    const Gdiplus::Pen base(Color(255, 120, 255, 255), 1.5f);
    g.DrawClosedCurve(&base, set.auraBase.data(), int(set.auraBase.size()));
    const Gdiplus::SolidBrush fill(Color(255, 246, 164, 120));
    g.FillClosedCurve(&fill, set.body.data(), int(set.body.size()));
}

void DrawChakraPanel(Gdiplus::Graphics& g, const RectF& plot, bool male) {
    const float mW = 0.05f * plot.Width, mH = 0.0355f * plot.Height;
    const float w2 = plot.Width - 2 * mW, e = 0.25f * w2;
    const RectF box(plot.X - e + mW, plot.Y + 7 * mH, w2 + 2 * e, plot.Height - 9 * mH);
    const auto chakra = KVRBodyOutlineFile::LoadChakra(box, male, ProgramFolder());
    ASSERT_TRUE(chakra);
    const Gdiplus::Pen outline(Color(200, 255, 255, 255), 3.0f);
    g.DrawClosedCurve(&outline, chakra->points.data(), int(chakra->points.size()));
    const RectF& b = chakra->bounds;
    const float side = 0.4f * b.Height;
    const float centreX = b.X + (b.Width - side) / 2 + side / 2;
    const Gdiplus::Pen mark(Color(255, 255, 200, 0), 2.0f);
    for (const float share : kChakraHeights) {
        const float y = b.Y + b.Height * share;
        g.DrawLine(&mark, b.X, y, b.X + b.Width, y);
        g.DrawEllipse(&mark, centreX - 6, y - 6, 12.0f, 12.0f);
    }
}

TEST_P(ShippedOutlineFiles, PictureOfTheAuraSetAndTheChakraFigure) {
    const bool male = GetParam();
    Gdiplus::Bitmap picture(900, 640);
    {
        Gdiplus::Graphics g(&picture);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        const Gdiplus::SolidBrush background(Color(255, 0, 40, 90));
        g.FillRectangle(&background, 0, 0, 900, 640);
        DrawAuraPanel(g, RectF(0, 0, 450, 640), male);
        DrawChakraPanel(g, RectF(450, 0, 450, 640), male);
    }
    const std::string name = std::string("body-outlines-") + (male ? "male" : "female") + ".png";
    ASSERT_TRUE(picture.qimage().save(QString::fromStdString(name)));
    // The chest is filled with the body colour; the corner keeps the background.
    Color chest, corner;
    picture.GetPixel(225, 200, &chest);
    picture.GetPixel(2, 2, &corner);
    EXPECT_EQ(chest.GetValue(), Color(255, 246, 164, 120).GetValue());
    EXPECT_EQ(corner.GetValue(), Color(255, 0, 40, 90).GetValue());
}

} // namespace

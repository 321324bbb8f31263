/*
 * Checks gradient and texture brushes by filling a small canvas and comparing single pixels with
 * colours worked out from their position. A canvas is filled, then finished, then read. The path
 * gradient is also asked for its colour at a point directly, which avoids the rounding to whole
 * pixels. The comparisons allow a tolerance, wider where the sampled point lies slightly off the
 * ideal one or the colour changes quickly.
 */
#include "PixelProbe.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Gdiplus;
using gfxtest::Canvas;
using gfxtest::near;

namespace {

// A horizontal gradient over (0, 0)-(100, 10); pixel x samples position x / 100.
Canvas fillHorizontal(LinearGradientBrush& brush) {
    // The fill covers the canvas exactly, so no pixel keeps the background. finish() has to come
    // before the caller reads pixels with at().
    Canvas c(100, 10);
    c.graphics->FillRectangle(&brush, 0, 0, 100, 10);
    c.finish();
    return c;
}

} // namespace

TEST(LinearGradientBrushTest, BlendsBetweenItsEndColours) {
    struct Case {
        const char* name;
        bool gamma;
        int x;
        int expected; // grey level
    };
    // Without gamma the grey level is 255 * x / 100, so pixel 99 reaches 252 and not 255. With
    // gamma the fraction is raised to 1 / 2.2: a quarter gives 255 * 0.25^(1/2.2), about 136,
    // instead of 64.
    const Case cases[] = {
        {"start", false, 0, 0},
        {"middle", false, 50, 128},
        {"near end", false, 99, 252},
        // In linear light the middle is much brighter: 255 * 0.5^(1/2.2).
        {"middle with gamma", true, 50, 186},
        {"quarter with gamma", true, 25, 136},
    };
    for (const Case& c : cases) {
        LinearGradientBrush brush(PointF(0, 0), PointF(100, 0), Color(0, 0, 0), Color(255, 255, 255));
        brush.SetGammaCorrection(c.gamma ? TRUE : FALSE);
        const Canvas canvas = fillHorizontal(brush);
        EXPECT_TRUE(
            near(canvas.at(c.x, 5), Color(static_cast<BYTE>(c.expected), static_cast<BYTE>(c.expected),
                                          static_cast<BYTE>(c.expected))))
            << c.name << ": " << int(canvas.at(c.x, 5).GetR());
    }
}

TEST(LinearGradientBrushTest, BlendFactorsAndPresetColours) {
    LinearGradientBrush blend(PointF(0, 0), PointF(100, 0), Color(0, 0, 0), Color(255, 255, 255));
    // Each factor is the share of the second colour at its position, so this gradient runs from
    // black to white and back. Pixel 25 lies half way to the peak and gets factor 0.5, grey 128.
    const REAL factors[] = {0.0f, 1.0f, 0.0f};
    const REAL positions[] = {0.0f, 0.5f, 1.0f};
    ASSERT_EQ(blend.SetBlend(factors, positions, 3), Ok);
    const Canvas b = fillHorizontal(blend);
    EXPECT_TRUE(near(b.at(50, 5), Color(255, 255, 255)));
    EXPECT_TRUE(near(b.at(25, 5), Color(128, 128, 128)));
    EXPECT_TRUE(near(b.at(0, 5), Color(0, 0, 0)));

    // Both end colours are black, so the colours found below can only come from the presets. Pixel
    // 75 lies half way between green at 0.5 and blue at 1, which gives (0, 128, 128).
    LinearGradientBrush preset(PointF(0, 0), PointF(100, 0), Color(0, 0, 0), Color(0, 0, 0));
    const Color colours[] = {Color(255, 0, 0), Color(0, 255, 0), Color(0, 0, 255)};
    ASSERT_EQ(preset.SetInterpolationColors(colours, positions, 3), Ok);
    const Canvas p = fillHorizontal(preset);
    EXPECT_TRUE(near(p.at(0, 5), Color(255, 0, 0)));
    EXPECT_TRUE(near(p.at(50, 5), Color(0, 255, 0)));
    EXPECT_TRUE(near(p.at(75, 5), Color(0, 128, 128)));

    // The positions have to start at 0; a list starting at 0.1 is refused.
    const REAL badPositions[] = {0.1f, 0.5f, 1.0f};
    EXPECT_EQ(preset.SetInterpolationColors(colours, badPositions, 3), InvalidParameter);
}

TEST(LinearGradientBrushTest, TilesBeyondItsEndsAndFollowsTheAngle) {
    LinearGradientBrush tiled(PointF(0, 0), PointF(50, 0), Color(0, 0, 0), Color(250, 250, 250));
    const Canvas t = fillHorizontal(tiled);
    // Beyond its 50 units the gradient starts again in the same direction: pixel 60 equals pixel
    // 10, 250 * 10 / 50 = 50. A mirrored repeat would give 200.
    EXPECT_TRUE(near(t.at(60, 5), t.at(10, 5)));
    EXPECT_TRUE(near(t.at(60, 5), Color(50, 50, 50)));

    // A vertical gradient by mode: colour 1 on the top edge, colour 2 at the bottom.
    LinearGradientBrush vertical(RectF(0, 0, 10, 100), Color(255, 0, 0), Color(0, 0, 255),
                                 LinearGradientModeVertical);
    Canvas v(10, 100);
    v.graphics->FillRectangle(&vertical, 0, 0, 10, 100);
    v.finish();
    EXPECT_TRUE(near(v.at(5, 0), Color(255, 0, 0)));
    // Row 99 is 99 hundredths of the way down, so 1 percent of the red is left, about 3. The two
    // pixels compared next show that the colour does not change across the width.
    EXPECT_TRUE(near(v.at(5, 99), Color(3, 0, 252), 4));
    EXPECT_TRUE(near(v.at(0, 50), v.at(9, 50)));
}

TEST(PathGradientBrushTest, CentreAndEdgeColoursOfAnEllipse) {
    GraphicsPath circle;
    circle.AddEllipse(0, 0, 200, 200);
    PathGradientBrush brush(&circle);
    brush.SetCenterColor(Color(255, 0, 0));
    Color blue(0, 0, 255);
    // The count is passed by address and so needs a variable. A single colour serves for the whole
    // edge.
    INT one = 1;
    ASSERT_EQ(brush.SetSurroundColors(&blue, &one), Ok);
    Canvas c(200, 200, Color(0, 0, 0, 0));
    c.graphics->FillPath(&brush, &circle);
    c.finish();
    // The radius is 100, so the distance from the centre in pixels is the percentage of blue: 50
    // at (50, 100), and 98 at (2, 100), where 2 percent of red leaves about 5.
    EXPECT_TRUE(near(c.at(100, 100), Color(255, 0, 0), 4));
    EXPECT_TRUE(near(c.at(50, 100), Color(128, 0, 128), 5)); // half way to the edge
    EXPECT_TRUE(near(c.at(2, 100), Color(5, 0, 250), 8));    // at the edge
    EXPECT_EQ(c.at(5, 5).GetA(), 0);                         // outside the ellipse: nothing
}

TEST(PathGradientBrushTest, PolygonSurroundColoursCentrePointAndFocus) {
    const PointF triangle[] = {PointF(0, 0), PointF(200, 0), PointF(100, 200)};
    PathGradientBrush brush(triangle, 3);
    const Color corners[] = {Color(255, 0, 0), Color(0, 255, 0), Color(0, 0, 255)};
    INT count = 3;
    ASSERT_EQ(brush.SetSurroundColors(corners, &count), Ok);
    brush.SetCenterColor(Color(255, 255, 255));
    // The sample points lie just inside the corners, so a little of the white centre is mixed in:
    // at (1, 0.5) it is 0.5 / 66.7, about 2 levels of 255. Hence the tolerance of 6.
    EXPECT_TRUE(near(brush.colorAt(QPointF(1, 0.5)), Color(255, 0, 0), 6));
    EXPECT_TRUE(near(brush.colorAt(QPointF(199, 0.5)), Color(0, 255, 0), 6));
    EXPECT_TRUE(near(brush.colorAt(QPointF(100, 199)), Color(0, 0, 255), 6));
    EXPECT_TRUE(near(brush.colorAt(QPointF(100, 0.01)), Color(128, 128, 0), 4)); // edge midpoint

    PointF centre;
    brush.GetCenterPoint(&centre);
    // With no centre point set, the brush takes the mean of the corners: (0 + 200 + 100) / 3 and
    // (0 + 0 + 200) / 3.
    EXPECT_NEAR(centre.X, 100, 1e-3); // the centroid
    EXPECT_NEAR(centre.Y, 200.0 / 3.0, 1e-3);
    EXPECT_TRUE(near(brush.colorAt(QPointF(centre.X, centre.Y)), Color(255, 255, 255)));

    // Focus scales keep the centre colour over the inner part.
    GraphicsPath square;
    square.AddRectangle(RectF(0, 0, 100, 100));
    PathGradientBrush focused(&square);
    focused.SetCenterColor(Color(0, 0, 0));
    // The square reaches 50 units from its centre, so a scale of 0.5 keeps the centre colour up to
    // x = 75. From there it fades to the white edge at 100, and 87.5 is half way.
    focused.SetFocusScales(0.5f, 0.5f);
    EXPECT_TRUE(near(focused.colorAt(QPointF(70, 50)), Color(0, 0, 0))); // inside the focus
    EXPECT_TRUE(near(focused.colorAt(QPointF(87.5, 50)), Color(128, 128, 128), 3));

    // A moved centre point and preset colours, position 0 at the edge.
    focused.SetCenterPoint(PointF(25, 50));
    const Color presets[] = {Color(0, 0, 255), Color(255, 0, 0)};
    const REAL positions[] = {0.0f, 1.0f};
    // The focus is taken back to a point, since otherwise the centre colour would cover part of
    // the way to the edge. From the centre at x = 25 the right edge is 75 away, so 62.5 is half
    // way between the presets.
    focused.SetFocusScales(0, 0);
    ASSERT_EQ(focused.SetInterpolationColors(presets, positions, 2), Ok);
    EXPECT_TRUE(near(focused.colorAt(QPointF(25, 50)), Color(255, 0, 0)));
    EXPECT_TRUE(near(focused.colorAt(QPointF(62.5, 50)), Color(128, 0, 128), 3));

    // Nine colours are more than the three points of the triangle.
    INT tooMany = 9;
    const Color many[9] = {};
    EXPECT_EQ(brush.SetSurroundColors(many, &tooMany), InvalidParameter);
}

TEST(PathGradientBrushTest, PaintsOnlyInsideItsPathWhateverIsFilled) {
    GraphicsPath small;
    small.AddEllipse(40, 40, 20, 20);
    PathGradientBrush brush(&small);
    brush.SetCenterColor(Color(255, 0, 0));
    Canvas c(100, 100, Color(255, 255, 255));
    c.graphics->FillRectangle(&brush, 0, 0, 100, 100);
    c.finish();
    // The filled rectangle is far larger than the ellipse, and outside the ellipse the white
    // background stays. With a radius of 10, one pixel is a tenth of the way to the edge, about 25
    // levels, hence the tolerance of 30.
    EXPECT_TRUE(near(c.at(10, 10), Color(255, 255, 255)));
    EXPECT_TRUE(near(c.at(50, 50), Color(255, 0, 0), 30));
}

TEST(TextureBrushTest, RepeatsThePictureUnderItsTransform) {
    Bitmap tile(2, 2, PixelFormat32bppARGB);
    tile.SetPixel(0, 0, Color(255, 0, 0));
    tile.SetPixel(1, 0, Color(0, 255, 0));
    tile.SetPixel(0, 1, Color(0, 0, 255));
    tile.SetPixel(1, 1, Color(255, 255, 0));
    TextureBrush brush(&tile);
    // Each picture pixel becomes a block of 5 x 5, so the pattern repeats every 10 pixels: x = 7
    // falls in the second column and x = 12 in the first again.
    brush.ScaleTransform(5, 5);
    Canvas c(40, 40);
    // Nearest neighbour sampling keeps the blocks in pure colours; smoothing would mix neighbours,
    // as the picture is enlarged.
    c.graphics->SetInterpolationMode(InterpolationModeNearestNeighbor);
    c.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    c.graphics->FillRectangle(&brush, 0, 0, 40, 40);
    c.finish();
    EXPECT_TRUE(near(c.at(2, 2), Color(255, 0, 0)));
    EXPECT_TRUE(near(c.at(7, 2), Color(0, 255, 0)));
    EXPECT_TRUE(near(c.at(12, 2), Color(255, 0, 0))); // repeated
    EXPECT_TRUE(near(c.at(7, 7), Color(255, 255, 0)));
}

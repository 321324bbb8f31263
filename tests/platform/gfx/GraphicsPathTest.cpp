/*
 * Checks the geometry of paths through the Qt path behind them, comparing its elements with points
 * worked out by hand. Two helpers flatten a path into a list: one keeps the control points of
 * curves, the other drops them, so a test can ask where a curve passes without depending on its
 * shape between. Fill rules and bounds are checked through the path's own queries, and bad
 * arguments through the returned status.
 */
#include "platform/gfx/GraphicsPath.h"
#include "platform/gfx/Matrix.h"
#include "platform/gfx/PathGeometry.h"

#include <QPainterPath>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace Gdiplus;

namespace {

// Control points of curves are included, so a curve adds three points here but one in
// onCurvePoints.
std::vector<QPointF> pathPoints(const GraphicsPath& path) {
    std::vector<QPointF> out;
    const QPainterPath& p = path.toQPainterPath();
    for (int i = 0; i < p.elementCount(); ++i)
        out.emplace_back(p.elementAt(i).x, p.elementAt(i).y);
    return out;
}

// The points where the curve segments start and end (the on-curve points).
std::vector<QPointF> onCurvePoints(const GraphicsPath& path) {
    std::vector<QPointF> out;
    const QPainterPath& p = path.toQPainterPath();
    for (int i = 0; i < p.elementCount(); ++i) {
        const QPainterPath::Element e = p.elementAt(i);
        if (e.isMoveTo() || e.isLineTo()) {
            out.emplace_back(e.x, e.y);
        } else if (e.isCurveTo()) {
            // Qt stores a cubic curve as three elements: the first control point, marked as the
            // curve, then the second control point and the end. The end is therefore at i + 2, and
            // the index skips both extra elements.
            out.emplace_back(p.elementAt(i + 2).x, p.elementAt(i + 2).y);
            i += 2;
        }
    }
    return out;
}

double distance(const QPointF& a, const QPointF& b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

TEST(GraphicsPathTest, CardinalCurvePassesThroughItsPoints) {
    const PointF points[] = {PointF(10, 80), PointF(40, 10), PointF(70, 90), PointF(100, 30),
                             PointF(130, 60)};
    // The tension shapes the curve between the points only, so the same points must be met at each
    // value, 0 included.
    for (const REAL tension : {0.0f, 0.5f, 1.0f}) {
        GraphicsPath open;
        ASSERT_EQ(open.AddCurve(points, 5, tension), Ok);
        const std::vector<QPointF> on = onCurvePoints(open);
        ASSERT_EQ(on.size(), 5u) << tension;
        for (size_t i = 0; i < 5; ++i)
            EXPECT_LT(distance(on[i], QPointF(points[i].X, points[i].Y)), 1e-4) << tension << " point " << i;

        GraphicsPath closed;
        ASSERT_EQ(closed.AddClosedCurve(points, 5, tension), Ok);
        const std::vector<QPointF> loop = onCurvePoints(closed);
        // Five points give five segments when closed. The last one returns to the start, so the
        // first point appears twice.
        ASSERT_EQ(loop.size(), 6u); // back to the first point
        EXPECT_LT(distance(loop.back(), loop.front()), 1e-4);
    }
}

TEST(GraphicsPathTest, CardinalTangentsFollowTheNeighbours) {
    const QPointF pts[] = {QPointF(0, 0), QPointF(10, 0), QPointF(20, 10)};
    // Tension 0 puts the control points on the points: straight segments.
    const std::vector<QPointF> straight = detail::cardinalBeziers(pts, 3, 0, 2, 0.0, false);
    // The result holds the start point and then two control points and an end for each segment, so
    // 1 and 2 are the control points of the first segment, 3 is the middle point and 4 the control
    // point after it.
    EXPECT_EQ(straight[1], pts[0]);
    EXPECT_EQ(straight[2], pts[1]);
    // Tension 0.5: the tangent at the middle point is a sixth of the chord
    // between its neighbours.
    const std::vector<QPointF> soft = detail::cardinalBeziers(pts, 3, 0, 2, 0.5, false);
    // The chord is (20, 10) and a sixth of it (3.33, 1.67), so the control point is expected at
    // (13.33, 1.67).
    const QPointF expected = pts[1] + (pts[2] - pts[0]) / 6.0;
    EXPECT_LT(distance(soft[4], expected), 1e-9);
}

TEST(GraphicsPathTest, ArcsUseTrueAnglesOnEllipses) {
    struct Case {
        REAL start;
        REAL sweep;
        QPointF first;
        QPointF last;
    };
    // Ellipse (0, 0, 200, 100): centre (100, 50), radii 100 and 50.
    const double diag =
        100.0 * 50.0 / std::sqrt((100.0 * 100.0 + 50.0 * 50.0) / 2.0); // distance at 45 degrees
    // Angles run clockwise from the positive x axis, as y points down. At 45 degrees the true
    // angle gives about (144.7, 94.7), with equal distances from the centre in x and y; scaling a
    // circle's point would give (170.7, 85.4). A sweep of 400 stops after a full turn at its
    // start, not 40 degrees further.
    const Case cases[] = {
        {0, 90, QPointF(200, 50), QPointF(100, 100)},
        {180, 90, QPointF(0, 50), QPointF(100, 0)},
        {90, -90, QPointF(100, 100), QPointF(200, 50)},
        {0, 45, QPointF(200, 50), QPointF(100 + diag / std::sqrt(2.0), 50 + diag / std::sqrt(2.0))},
        {270, 90, QPointF(100, 0), QPointF(200, 50)}, // ends on a whole turn
        {0, 400, QPointF(200, 50), QPointF(200, 50)},
    };
    for (const Case& c : cases) {
        GraphicsPath path;
        ASSERT_EQ(path.AddArc(0.0f, 0.0f, 200.0f, 100.0f, c.start, c.sweep), Ok);
        const std::vector<QPointF> on = onCurvePoints(path);
        EXPECT_LT(distance(on.front(), c.first), 1e-3) << c.start << " " << c.sweep;
        EXPECT_LT(distance(on.back(), c.last), 1e-3) << c.start << " " << c.sweep;
        // One Bezier has a start, two control points and an end, so up to a quarter turn makes
        // exactly 4 points.
        if (std::abs(c.sweep) <= 90) {
            EXPECT_EQ(path.GetPointCount(), 4) << c.start << " " << c.sweep; // one Bezier
        }
    }
}

TEST(GraphicsPathTest, PiecesOfAnOpenFigureAreJoined) {
    GraphicsPath path;
    path.AddLine(0, 0, 10, 0);
    path.AddLine(20, 0, 30, 0); // joined by a line from (10, 0)
    path.StartFigure();
    path.AddLine(0, 50, 10, 50); // a new figure: no join
    const std::vector<QPointF> pts = pathPoints(path);
    // The three lines have two points each. The third line starts at index 4, which has to be a
    // move so that nothing connects it to (30, 0).
    ASSERT_EQ(pts.size(), 6u);
    EXPECT_EQ(pts[2], QPointF(20, 0));
    EXPECT_TRUE(path.toQPainterPath().elementAt(4).isMoveTo());

    // A square corner of a rounded box is a curve through one point twice.
    GraphicsPath corner;
    const PointF twice[] = {PointF(5, 5), PointF(5, 5)};
    EXPECT_EQ(corner.AddCurve(twice, 2), Ok);
    // The curve of no length must still leave (5, 5) as the current point. The line starts there
    // too, so the bounds run from 5 to 50.
    corner.AddLine(50, 5, 50, 50);
    RectF bounds;
    corner.GetBounds(&bounds);
    EXPECT_FLOAT_EQ(bounds.X, 5);
    EXPECT_FLOAT_EQ(bounds.GetRight(), 50);
}

TEST(GraphicsPathTest, ClosedShapesAndFillModes) {
    GraphicsPath path(FillModeAlternate);
    path.AddRectangle(RectF(0, 0, 100, 100));
    path.AddRectangle(RectF(25, 25, 50, 50));
    EXPECT_TRUE(path.IsVisible(10.0f, 10.0f));
    EXPECT_FALSE(path.IsVisible(50.0f, 50.0f)); // the hole of an even-odd fill
    // The new mode applies to the figures already in the path. Point (50, 50) lies in both
    // rectangles: an even count leaves it out under the alternate rule, while the winding rule
    // counts both in the same direction and fills it.
    path.SetFillMode(FillModeWinding);
    EXPECT_TRUE(path.IsVisible(50.0f, 50.0f));

    GraphicsPath pie;
    // The pie is the lower right quarter of a circle around (50, 50). Point (30, 30) is inside the
    // circle as well, but in the opposite quarter.
    pie.AddPie(0.0f, 0.0f, 100.0f, 100.0f, 0.0f, 90.0f);
    EXPECT_TRUE(pie.IsVisible(70.0f, 70.0f));
    EXPECT_FALSE(pie.IsVisible(30.0f, 30.0f));
}

TEST(GraphicsPathTest, BoundsTransformAndErrors) {
    GraphicsPath path;
    path.AddEllipse(10, 20, 100, 50);
    RectF b;
    path.GetBounds(&b);
    EXPECT_NEAR(b.X, 10, 1e-3);
    EXPECT_NEAR(b.Width, 100, 1e-3);
    EXPECT_NEAR(b.Height, 50, 1e-3);
    Matrix shift;
    shift.Translate(5, 5);
    // The path itself is changed, so the top of the ellipse moves from 20 to 25.
    path.Transform(&shift);
    path.GetBounds(&b);
    EXPECT_NEAR(b.Y, 25, 1e-3);

    // One point is too few for a curve, a Bezier or a polygon. In the last check the count would
    // do, and the null pointer alone is the reason for the refusal.
    const PointF one[] = {PointF(0, 0)};
    EXPECT_EQ(path.AddCurve(one, 1), InvalidParameter);
    EXPECT_EQ(path.AddBeziers(one, 1), InvalidParameter);
    EXPECT_EQ(path.AddPolygon(one, 1), InvalidParameter);
    EXPECT_EQ(path.AddLines(static_cast<const PointF*>(nullptr), 3), InvalidParameter);
}

/*
 * Checks matrix arithmetic by sending points through transforms whose results can be worked out by
 * hand, including order, rotation, inversion and the mapping of a rectangle.
 */
#include "platform/gfx/Matrix.h"

#include <gtest/gtest.h>

using namespace Gdiplus;

namespace {

PointF mapped(const Matrix& m, PointF p) {
    m.TransformPoints(&p, 1);
    return p;
}

} // namespace

TEST(MatrixTest, OrderDecidesWhichOperationRunsFirst) {
    struct Case {
        MatrixOrder order;
        PointF expected; // of (1, 0) after scale 2 then translate (10, 0) in that order
    };
    // Prepending gives (1 + 10) * 2 = 22, appending gives 1 * 2 + 10 = 12.
    const Case cases[] = {
        // Prepend: the translation runs before the existing scale.
        {MatrixOrderPrepend, PointF(22, 0)},
        // Append: the translation runs after it.
        {MatrixOrderAppend, PointF(12, 0)},
    };
    for (const Case& c : cases) {
        Matrix m;
        m.Scale(2, 2);
        m.Translate(10, 0, c.order);
        const PointF p = mapped(m, PointF(1, 0));
        EXPECT_FLOAT_EQ(p.X, c.expected.X) << c.order;
        EXPECT_FLOAT_EQ(p.Y, c.expected.Y) << c.order;
    }
}

TEST(MatrixTest, RotationIsClockwiseOnAYDownSurface) {
    Matrix m;
    m.Rotate(90);
    // With y pointing down, a clockwise quarter turn carries the x axis onto positive y.
    const PointF p = mapped(m, PointF(1, 0));
    EXPECT_NEAR(p.X, 0.0f, 1e-6);
    EXPECT_NEAR(p.Y, 1.0f, 1e-6);

    Matrix around;
    around.RotateAt(180, PointF(5, 5));
    const PointF q = mapped(around, PointF(0, 0));
    EXPECT_NEAR(q.X, 10.0f, 1e-5);
    EXPECT_NEAR(q.Y, 10.0f, 1e-5);
}

TEST(MatrixTest, ElementsAndInversion) {
    Matrix m(2, 0, 0, 4, 3, 5);
    REAL e[6];
    m.GetElements(e);
    EXPECT_EQ(e[0], 2);
    EXPECT_EQ(e[3], 4);
    EXPECT_EQ(e[4], 3);
    EXPECT_EQ(e[5], 5);
    ASSERT_EQ(m.Invert(), Ok);
    // The matrix maps x to 2x + 3 and y to 4y + 5, so the inverse gives (7 - 3) / 2 = 2 and (9 -
    // 5) / 4 = 1.
    const PointF p = mapped(m, PointF(7, 9));
    EXPECT_FLOAT_EQ(p.X, 2);
    EXPECT_FLOAT_EQ(p.Y, 1);

    // All four scale and shear elements are 0, so the determinant is 0 and no inverse exists.
    Matrix singular(0, 0, 0, 0, 1, 1);
    EXPECT_EQ(singular.Invert(), InvalidParameter);
    EXPECT_FALSE(singular.IsInvertible());
}

TEST(MatrixTest, VectorsIgnoreTheTranslation) {
    Matrix m(1, 0, 0, 1, 50, 50);
    PointF v(3, 4);
    m.TransformVectors(&v, 1);
    EXPECT_FLOAT_EQ(v.X, 3);
    EXPECT_FLOAT_EQ(v.Y, 4);
}

TEST(MatrixTest, RectangleToParallelogram) {
    const PointF plg[3] = {PointF(10, 10), PointF(30, 10), PointF(10, 50)};
    const Matrix m(RectF(0, 0, 10, 20), plg);
    // The three points fix the top left, top right and bottom left corners; the fourth follows as
    // (10 + 20, 10 + 40).
    const PointF p = mapped(m, PointF(10, 20));
    EXPECT_FLOAT_EQ(p.X, 30);
    EXPECT_FLOAT_EQ(p.Y, 50);
}

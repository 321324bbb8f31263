/*
 * Checks the rectangle, point and size arithmetic and the macros that pack coordinates and colours
 * into integers. Rectangles count left and top as inside and right and bottom as outside, and the
 * Qt conversion and the set operations build on that rule. No window is needed.
 */
#include "platform/win/WinTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(WinTypes, RectKeepsRightAndBottomOutside) {
    const CRect r(10, 20, 30, 60);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 40);
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_TRUE(r.PtInRect(CPoint(29, 59)));
    EXPECT_FALSE(r.PtInRect(CPoint(30, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(10, 60)));
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 40));
}

TEST(WinTypes, QtConversionsKeepTheSize) {
    const CRect r(5, 6, 105, 56);
    const QRect q = r.toQRect();
    EXPECT_EQ(q.width(), 100);
    EXPECT_EQ(q.height(), 50);
    EXPECT_EQ(q.right(), 104); // Qt's right edge is the last pixel inside
    EXPECT_EQ(CRect(q), r);
}

// One pair of rectangles with the expected answer of IntersectRect and the expected results of
// both operations.
struct SetCase {
    const char* name;
    CRect a, b;
    BOOL intersects;
    CRect intersection;
    CRect unionRect;
};

class RectSetOperations : public ::testing::TestWithParam<SetCase> {};

TEST_P(RectSetOperations, IntersectAndUnite) {
    const SetCase& c = GetParam();
    // Starts with other values, so that the cases without an overlap show the result being reset
    // to null and not just left alone.
    CRect i(1, 2, 3, 4);
    EXPECT_EQ(i.IntersectRect(c.a, c.b), c.intersects);
    EXPECT_EQ(i, c.intersection);
    CRect u;
    u.UnionRect(c.a, c.b);
    EXPECT_EQ(u, c.unionRect);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectSetOperations,
    ::testing::Values(
        SetCase{"overlap", {0, 0, 10, 10}, {5, 5, 20, 20}, TRUE, {5, 5, 10, 10}, {0, 0, 20, 20}},
        // Touching edges share no pixel: the overlap is empty and null.
        SetCase{"touching", {0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {}, {0, 0, 20, 10}},
        // An empty rectangle does not widen a union.
        SetCase{"emptyIgnored", {0, 0, 10, 10}, {50, 50, 50, 80}, FALSE, {}, {0, 0, 10, 10}},
        SetCase{"bothEmpty", {3, 3, 3, 3}, {7, 7, 7, 9}, FALSE, {}, {}}),
    [](const auto& info) { return info.param.name; });

TEST(WinTypes, InflateOffsetAndNormalize) {
    CRect r(10, 10, 20, 20);
    r.InflateRect(2, 3);
    EXPECT_EQ(r, CRect(8, 7, 22, 23));
    // With four arguments each side moves inwards by its own amount: left 8 + 1, top 7 + 2, right
    // 22 - 3, bottom 23 - 4.
    r.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(9, 9, 19, 19));
    r.OffsetRect(-9, 1);
    EXPECT_EQ(r, CRect(0, 10, 10, 20));
    // Right lies left of left and bottom above top, so the rectangle counts as empty until
    // NormalizeRect swaps the sides.
    CRect flipped(10, 20, 0, 5);
    EXPECT_TRUE(flipped.IsRectEmpty());
    flipped.NormalizeRect();
    EXPECT_EQ(flipped, CRect(0, 5, 10, 20));
    EXPECT_EQ(CPoint(7, 9) - CPoint(2, 4), CSize(5, 5));
}

TEST(WinTypes, MouseCoordinatesKeepTheirSign) {
    // A captured mouse left of or above the window gives negative points.
    const LPARAM packed = MAKELPARAM(static_cast<WORD>(-5), static_cast<WORD>(300));
    // The low word holds 65531, which is -5 only when read as a signed 16-bit number.
    EXPECT_EQ(GET_X_LPARAM(packed), -5);
    EXPECT_EQ(GET_Y_LPARAM(packed), 300);
    // Red sits in the lowest byte and blue in the third, the reverse of the order in Qt's QRgb.
    EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
}

} // namespace

// Points, sizes and rectangles of the drawing layer in GDI+'s two forms,
// integer (Point, Size, Rect) and float (PointF, SizeF, RectF). A rectangle is
// a corner and a size; its right and bottom are X + Width and Y + Height.
#pragma once

#include "platform/gfx/GdiplusEnums.h"

#include <algorithm>

namespace Gdiplus {

class Size {
public:
    Size() = default;
    Size(INT width, INT height) : Width(width), Height(height) {}
    bool Equals(const Size& s) const { return Width == s.Width && Height == s.Height; }
    // True only when both sides are zero: a size of 0 by 5 is not empty here, though a rectangle
    // of that size has an empty area.
    bool Empty() const { return Width == 0 && Height == 0; }
    Size operator+(const Size& s) const { return Size(Width + s.Width, Height + s.Height); }
    Size operator-(const Size& s) const { return Size(Width - s.Width, Height - s.Height); }

    INT Width = 0;
    INT Height = 0;
};

class SizeF {
public:
    SizeF() = default;
    SizeF(REAL width, REAL height) : Width(width), Height(height) {}
    // Deliberately implicit, so an integer size can be passed where a float one is expected.
    // Values beyond 2^24 may be rounded.
    SizeF(const Size& s) : Width(static_cast<REAL>(s.Width)), Height(static_cast<REAL>(s.Height)) {}
    // Compares exactly, without a tolerance, so sizes that differ only by rounding are unequal.
    bool Equals(const SizeF& s) const { return Width == s.Width && Height == s.Height; }
    bool Empty() const { return Width == 0.0f && Height == 0.0f; }
    SizeF operator+(const SizeF& s) const { return SizeF(Width + s.Width, Height + s.Height); }
    SizeF operator-(const SizeF& s) const { return SizeF(Width - s.Width, Height - s.Height); }

    REAL Width = 0.0f;
    REAL Height = 0.0f;
};

class Point {
public:
    Point() = default;
    Point(INT x, INT y) : X(x), Y(y) {}
    // Explicit, so that a size does not turn into a position unnoticed.
    explicit Point(const Size& s) : X(s.Width), Y(s.Height) {}
    bool Equals(const Point& p) const { return X == p.X && Y == p.Y; }
    Point operator+(const Point& p) const { return Point(X + p.X, Y + p.Y); }
    Point operator-(const Point& p) const { return Point(X - p.X, Y - p.Y); }

    INT X = 0;
    INT Y = 0;
};

class PointF {
public:
    PointF() = default;
    PointF(REAL x, REAL y) : X(x), Y(y) {}
    // Implicit, which lets Graphics::TransformPoints build its vector of PointF straight from an
    // array of Point.
    PointF(const Point& p) : X(static_cast<REAL>(p.X)), Y(static_cast<REAL>(p.Y)) {}
    explicit PointF(const SizeF& s) : X(s.Width), Y(s.Height) {}
    bool Equals(const PointF& p) const { return X == p.X && Y == p.Y; }
    PointF operator+(const PointF& p) const { return PointF(X + p.X, Y + p.Y); }
    PointF operator-(const PointF& p) const { return PointF(X - p.X, Y - p.Y); }

    REAL X = 0.0f;
    REAL Y = 0.0f;
};

// Width and Height may be negative and are not normalised. Such a rectangle has an empty area and
// contains no point.
class Rect {
public:
    Rect() = default;
    Rect(INT x, INT y, INT width, INT height) : X(x), Y(y), Width(width), Height(height) {}
    Rect(const Point& location, const Size& size) : Rect(location.X, location.Y, size.Width, size.Height) {}

    // The caller owns the copy and must delete it.
    Rect* Clone() const { return new Rect(*this); }
    void GetLocation(Point* p) const { *p = Point(X, Y); }
    void GetSize(Size* s) const { *s = Size(Width, Height); }
    void GetBounds(Rect* r) const { *r = *this; }
    INT GetLeft() const { return X; }
    INT GetTop() const { return Y; }
    // The right edge lies just outside the rectangle: with X 10 and Width 5 it is 15, and the last
    // column inside is 14. GetBottom works in the same way.
    INT GetRight() const { return X + Width; }
    INT GetBottom() const { return Y + Height; }
    // One side that is zero or negative is enough, unlike Size::Empty, which wants both to be
    // zero.
    BOOL IsEmptyArea() const { return (Width <= 0 || Height <= 0) ? TRUE : FALSE; }
    BOOL Equals(const Rect& r) const {
        return (X == r.X && Y == r.Y && Width == r.Width && Height == r.Height) ? TRUE : FALSE;
    }
    // The left and top edges belong to the rectangle, the right and bottom do not, so a point on
    // the border between two adjoining rectangles lies in just one of them.
    BOOL Contains(INT x, INT y) const {
        return (x >= X && x < X + Width && y >= Y && y < Y + Height) ? TRUE : FALSE;
    }
    BOOL Contains(const Point& p) const { return Contains(p.X, p.Y); }
    // Shared edges count as inside, so a rectangle contains itself. This compares edges, not
    // points: a zero-width rectangle on the right edge is contained as well.
    BOOL Contains(const Rect& r) const {
        return (X <= r.X && r.GetRight() <= GetRight() && Y <= r.Y && r.GetBottom() <= GetBottom()) ? TRUE
                                                                                                    : FALSE;
    }
    // Moves each side outwards, so the size grows by twice the amount: (10, 10, 20, 20) inflated
    // by 2 and 3 becomes (8, 7, 24, 26). Negative amounts shrink it and can make the size
    // negative.
    void Inflate(INT dx, INT dy) {
        X -= dx;
        Y -= dy;
        Width += 2 * dx;
        Height += 2 * dy;
    }
    void Inflate(const Point& p) { Inflate(p.X, p.Y); }
    void Offset(INT dx, INT dy) {
        X += dx;
        Y += dy;
    }
    void Offset(const Point& p) { Offset(p.X, p.Y); }
    // The target is also the first operand. This works because the static Intersect reads the four
    // edges into locals before it writes the result.
    BOOL Intersect(const Rect& r) { return Intersect(*this, *this, r); }
    // The comparisons are strict, so rectangles that merely touch do not intersect. A zero-width
    // rectangle strictly inside another gives TRUE here, while Intersect returns FALSE for the
    // same pair.
    BOOL IntersectsWith(const Rect& r) const {
        return (GetLeft() < r.GetRight() && GetTop() < r.GetBottom() && GetRight() > r.GetLeft() &&
                GetBottom() > r.GetTop())
                   ? TRUE
                   : FALSE;
    }
    // The result is written even when FALSE is returned, and its size can then be negative: spans
    // 0 to 10 and 20 to 30 give left 20 and width -10.
    static BOOL Intersect(Rect& c, const Rect& a, const Rect& b) {
        const INT right = std::min(a.GetRight(), b.GetRight());
        const INT bottom = std::min(a.GetBottom(), b.GetBottom());
        const INT left = std::max(a.GetLeft(), b.GetLeft());
        const INT top = std::max(a.GetTop(), b.GetTop());
        c = Rect(left, top, right - left, bottom - top);
        return c.IsEmptyArea() ? FALSE : TRUE;
    }
    // The smallest rectangle around both. Empty operands are not skipped: a default Rect joined
    // with (10, 10, 5, 5) gives (0, 0, 15, 15), so start a running union from the first real
    // rectangle.
    static BOOL Union(Rect& c, const Rect& a, const Rect& b) {
        const INT right = std::max(a.GetRight(), b.GetRight());
        const INT bottom = std::max(a.GetBottom(), b.GetBottom());
        const INT left = std::min(a.GetLeft(), b.GetLeft());
        const INT top = std::min(a.GetTop(), b.GetTop());
        c = Rect(left, top, right - left, bottom - top);
        return c.IsEmptyArea() ? FALSE : TRUE;
    }

    INT X = 0;
    INT Y = 0;
    INT Width = 0;
    INT Height = 0;
};

// Follows the same edge rules as Rect, with exact float comparisons. Right and bottom are rounded
// sums, so a width recomputed from the edges may differ slightly from the stored one.
class RectF {
public:
    RectF() = default;
    RectF(REAL x, REAL y, REAL width, REAL height) : X(x), Y(y), Width(width), Height(height) {}
    RectF(const PointF& location, const SizeF& size)
        : RectF(location.X, location.Y, size.Width, size.Height) {}
    // Implicit, so that one float overload can also serve integer rectangles.
    RectF(const Rect& r)
        : X(static_cast<REAL>(r.X)), Y(static_cast<REAL>(r.Y)), Width(static_cast<REAL>(r.Width)),
          Height(static_cast<REAL>(r.Height)) {}

    RectF* Clone() const { return new RectF(*this); }
    void GetLocation(PointF* p) const { *p = PointF(X, Y); }
    void GetSize(SizeF* s) const { *s = SizeF(Width, Height); }
    void GetBounds(RectF* r) const { *r = *this; }
    REAL GetLeft() const { return X; }
    REAL GetTop() const { return Y; }
    REAL GetRight() const { return X + Width; }
    REAL GetBottom() const { return Y + Height; }
    BOOL IsEmptyArea() const { return (Width <= 0.0f || Height <= 0.0f) ? TRUE : FALSE; }
    BOOL Equals(const RectF& r) const {
        return (X == r.X && Y == r.Y && Width == r.Width && Height == r.Height) ? TRUE : FALSE;
    }
    // Half-open like the integer version: x equal to X is inside, x equal to X + Width is outside.
    BOOL Contains(REAL x, REAL y) const {
        return (x >= X && x < X + Width && y >= Y && y < Y + Height) ? TRUE : FALSE;
    }
    BOOL Contains(const PointF& p) const { return Contains(p.X, p.Y); }
    BOOL Contains(const RectF& r) const {
        return (X <= r.X && r.GetRight() <= GetRight() && Y <= r.Y && r.GetBottom() <= GetBottom()) ? TRUE
                                                                                                    : FALSE;
    }
    // The amounts apply to each side, so the centre stays in place apart from rounding.
    void Inflate(REAL dx, REAL dy) {
        X -= dx;
        Y -= dy;
        Width += 2 * dx;
        Height += 2 * dy;
    }
    void Inflate(const PointF& p) { Inflate(p.X, p.Y); }
    void Offset(REAL dx, REAL dy) {
        X += dx;
        Y += dy;
    }
    void Offset(const PointF& p) { Offset(p.X, p.Y); }
    BOOL Intersect(const RectF& r) { return Intersect(*this, *this, r); }
    BOOL IntersectsWith(const RectF& r) const {
        return (GetLeft() < r.GetRight() && GetTop() < r.GetBottom() && GetRight() > r.GetLeft() &&
                GetBottom() > r.GetTop())
                   ? TRUE
                   : FALSE;
    }
    // As with Rect, the target may be one of the operands, and after FALSE it holds a rectangle
    // with an empty area rather than its old value.
    static BOOL Intersect(RectF& c, const RectF& a, const RectF& b) {
        const REAL right = std::min(a.GetRight(), b.GetRight());
        const REAL bottom = std::min(a.GetBottom(), b.GetBottom());
        const REAL left = std::max(a.GetLeft(), b.GetLeft());
        const REAL top = std::max(a.GetTop(), b.GetTop());
        c = RectF(left, top, right - left, bottom - top);
        return c.IsEmptyArea() ? FALSE : TRUE;
    }
    // An empty operand still stretches the result to its position, as in Rect::Union.
    static BOOL Union(RectF& c, const RectF& a, const RectF& b) {
        const REAL right = std::max(a.GetRight(), b.GetRight());
        const REAL bottom = std::max(a.GetBottom(), b.GetBottom());
        const REAL left = std::min(a.GetLeft(), b.GetLeft());
        const REAL top = std::min(a.GetTop(), b.GetTop());
        c = RectF(left, top, right - left, bottom - top);
        return c.IsEmptyArea() ? FALSE : TRUE;
    }

    REAL X = 0.0f;
    REAL Y = 0.0f;
    REAL Width = 0.0f;
    REAL Height = 0.0f;
};

} // namespace Gdiplus

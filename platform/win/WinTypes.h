// CPoint, CSize and CRect with the Windows rules: a rectangle holds left and
// top but not right and bottom, so Width() is right - left and PtInRect
// excludes the right and bottom edges. Conversions to and from Qt's types
// keep those rules (QRect's right() is inclusive, ours is not).
#pragma once

#include "platform/win/WinDefs.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>

// An aggregate with no constructors, which is what lets CPoint fill it with braces in its
// initialiser list. Adding a constructor or a virtual function here would break those
// initialisers.
struct POINT {
    LONG x;
    LONG y;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

// Nothing checks the order of the edges. With left 10 and right 30 the columns inside are 10 to
// 29, which makes 20 of them.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// Adds no data to SIZE, and the constructor from SIZE is implicit, so either type can be passed
// where a const reference to the other is wanted. Conversions from Qt are explicit and have to be
// spelled out.
class CSize : public SIZE {
public:
    constexpr CSize() : SIZE{0, 0} {}
    constexpr CSize(int width, int height) : SIZE{width, height} {}
    constexpr CSize(const SIZE& s) : SIZE(s) {}
    // The numbers are taken over unchanged, so a default QSize, which Qt makes invalid, arrives as
    // -1 by -1 and not as zero.
    explicit CSize(const QSize& s) : SIZE{s.width(), s.height()} {}

    QSize toQSize() const { return QSize(cx, cy); }

    constexpr bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
    constexpr CSize operator+(const CSize& o) const { return CSize(cx + o.cx, cy + o.cy); }
    constexpr CSize operator-(const CSize& o) const { return CSize(cx - o.cx, cy - o.cy); }
    constexpr CSize operator-() const { return CSize(-cx, -cy); }
    CSize& operator+=(const CSize& o) { return *this = *this + o; }
    CSize& operator-=(const CSize& o) { return *this = *this - o; }
};

// Subtraction has two meanings here: a point minus a size is another point, while a point minus a
// point is a CSize.
class CPoint : public POINT {
public:
    constexpr CPoint() : POINT{0, 0} {}
    constexpr CPoint(int px, int py) : POINT{px, py} {}
    constexpr CPoint(const POINT& p) : POINT(p) {}
    explicit CPoint(const QPoint& p) : POINT{p.x(), p.y()} {}

    QPoint toQPoint() const { return QPoint(x, y); }

    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    void Offset(const CSize& s) { Offset(s.cx, s.cy); }
    void SetPoint(int px, int py) {
        x = px;
        y = py;
    }

    constexpr bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    constexpr CPoint operator+(const CSize& s) const { return CPoint(x + s.cx, y + s.cy); }
    constexpr CPoint operator-(const CSize& s) const { return CPoint(x - s.cx, y - s.cy); }
    // Treats the second point as an offset from the origin: (10, 20) + (3, 4) gives (13, 24).
    constexpr CPoint operator+(const CPoint& p) const { return CPoint(x + p.x, y + p.y); }
    // The difference of two points is the distance between them.
    constexpr CSize operator-(const CPoint& p) const { return CSize(x - p.x, y - p.y); }
    constexpr CPoint operator-() const { return CPoint(-x, -y); }
    CPoint& operator+=(const CSize& s) { return *this = *this + s; }
    CPoint& operator-=(const CSize& s) { return *this = *this - s; }
    CPoint& operator+=(const CPoint& p) { return *this = *this + p; }
    // Cannot be written as *this = *this - p like its neighbours, because that difference is a
    // CSize and does not assign to a point. The negated values are passed by value, so p -= p
    // gives (0, 0).
    CPoint& operator-=(const CPoint& p) {
        Offset(-p.x, -p.y);
        return *this;
    }
};

// The constructors store the edges as given, even when they are inverted. Width() and Height() are
// then negative and IsRectEmpty answers TRUE until NormalizeRect is called.
class CRect : public RECT {
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& r) : RECT(r) {}
    // Top left (10, 20) with size 30 by 40 gives right 40 and bottom 60, the first column and row
    // outside.
    constexpr CRect(const CPoint& topLeft, const CSize& size)
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    constexpr CRect(const CPoint& topLeft, const CPoint& bottomRight)
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}
    // Uses x + width because QRect::right() is one less: QRect(10, 20, 30, 40) has right() 39,
    // while right is 40 here. toQRect passes width and height back, so a round trip changes
    // nothing.
    explicit CRect(const QRect& r) : RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()} {}

    QRect toQRect() const { return QRect(left, top, Width(), Height()); }

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return CSize(Width(), Height()); }
    constexpr CPoint TopLeft() const { return CPoint(left, top); }
    constexpr CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the fraction towards zero: edges 10 and 25 give 17, but -3 and 0 give
    // -1.
    constexpr CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Empty: no area (a width or height of zero or less).
    constexpr BOOL IsRectEmpty() const { return (right <= left || bottom <= top) ? TRUE : FALSE; }
    // Null: all four coordinates are zero.
    constexpr BOOL IsRectNull() const {
        // Stricter than empty: (5, 5, 5, 5) has no area but is not null.
        return (left == 0 && top == 0 && right == 0 && bottom == 0) ? TRUE : FALSE;
    }
    // An empty or inverted rectangle contains no point, since no value can be at least left and
    // also below a right that is not greater.
    constexpr BOOL PtInRect(const POINT& p) const {
        return (p.x >= left && p.x < right && p.y >= top && p.y < bottom) ? TRUE : FALSE;
    }
    constexpr BOOL EqualRect(const RECT& r) const {
        return (left == r.left && top == r.top && right == r.right && bottom == r.bottom) ? TRUE : FALSE;
    }

    void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
    void SetRectEmpty() { *this = CRect(); }
    void CopyRect(const RECT& r) { *this = CRect(r); }
    void MoveToX(int x) {
        // The right edge has to move first, while left still holds the old position. Moving 10..40
        // to 15 adds 5 to right, giving 15..45 with the width still 30.
        right += x - left;
        left = x;
    }
    void MoveToY(int y) {
        bottom += y - top;
        top = y;
    }
    void MoveToXY(int x, int y) {
        MoveToX(x);
        MoveToY(y);
    }
    void MoveToXY(const POINT& p) { MoveToXY(p.x, p.y); }

    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void OffsetRect(const POINT& p) { OffsetRect(p.x, p.y); }
    void OffsetRect(const SIZE& s) { OffsetRect(s.cx, s.cy); }
    // Each side moves outwards, so the width grows by twice dx: 10..30 inflated by 5 becomes
    // 5..35. Negative amounts shrink, which is how the DeflateRect forms work.
    void InflateRect(int dx, int dy) { InflateRect(dx, dy, dx, dy); }
    void InflateRect(const SIZE& s) { InflateRect(s.cx, s.cy); }
    void InflateRect(int l, int t, int r, int b) {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // Shrinking by more than half the size inverts the edges instead of stopping at zero: 0..6
    // deflated by 5 becomes 5..1, which counts as empty.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(const SIZE& s) { InflateRect(-s.cx, -s.cy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    // Swaps the edges so that left <= right and top <= bottom.
    void NormalizeRect() {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }

    // The overlap of a and b; an empty overlap leaves a null rectangle and
    // answers FALSE, as Windows does.
    BOOL IntersectRect(const RECT& a, const RECT& b) {
        // Built in a local first, so a or b may be this very rectangle. Rectangles that only touch
        // do not overlap: 0..10 and 10..20 give left 10 and right 10, which is empty.
        CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
        if (r.IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        *this = r;
        return TRUE;
    }
    // The smallest rectangle holding a and b; empty rectangles do not count.
    BOOL UnionRect(const RECT& a, const RECT& b) {
        // Copies, so that the result can be written even when a or b refers to this rectangle.
        const CRect ra(a), rb(b);
        if (ra.IsRectEmpty() && rb.IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        // Without this case an empty (0, 0, 0, 0) would stretch the union to the origin: joined
        // with (50, 50, 60, 60) it would give (0, 0, 60, 60).
        if (ra.IsRectEmpty()) {
            *this = rb;
        } else if (rb.IsRectEmpty()) {
            *this = ra;
        } else {
            *this = CRect(std::min(ra.left, rb.left), std::min(ra.top, rb.top), std::max(ra.right, rb.right),
                          std::max(ra.bottom, rb.bottom));
        }
        return TRUE;
    }

    // Compares edges and not areas, so two empty rectangles at different places are unequal.
    constexpr bool operator==(const CRect& o) const { return EqualRect(o) != FALSE; }
    // The BOOL is dropped here; callers recognise a missing overlap by the null rectangle they get
    // back.
    CRect operator&(const CRect& o) const {
        CRect r;
        r.IntersectRect(*this, o);
        return r;
    }
    CRect operator|(const CRect& o) const {
        CRect r;
        r.UnionRect(*this, o);
        return r;
    }
    CRect& operator&=(const CRect& o) { return *this = *this & o; }
    CRect& operator|=(const CRect& o) { return *this = *this | o; }
    CRect operator+(const POINT& p) const {
        CRect r(*this);
        r.OffsetRect(p);
        return r;
    }
    CRect operator-(const POINT& p) const {
        CRect r(*this);
        r.OffsetRect(-p.x, -p.y);
        return r;
    }
    CRect& operator+=(const POINT& p) {
        OffsetRect(p);
        return *this;
    }
    CRect& operator-=(const POINT& p) {
        OffsetRect(-p.x, -p.y);
        return *this;
    }
};

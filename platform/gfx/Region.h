// Region: an area of the plane for clipping and hit tests, built from
// rectangles and paths by union, intersection, exclusion, exclusive-or and
// complement. A new Region is infinite.
#pragma once

#include "platform/gfx/GdiplusTypes.h"

#include <QPainterPath>

namespace Gdiplus {

class GraphicsPath;
class Graphics;
class Matrix;

class Region {
public:
    Region();
    explicit Region(const RectF& rect);
    explicit Region(const Rect& rect);
    explicit Region(const GraphicsPath* path);
    explicit Region(const QPainterPath& path);

    Region* Clone() const { return new Region(*this); }
    Status MakeInfinite();
    Status MakeEmpty();
    Status Intersect(const RectF& rect);
    Status Intersect(const Rect& rect);
    Status Intersect(const GraphicsPath* path);
    Status Intersect(const Region* region);
    Status Union(const RectF& rect);
    Status Union(const Rect& rect);
    Status Union(const GraphicsPath* path);
    Status Union(const Region* region);
    Status Xor(const RectF& rect);
    Status Xor(const Rect& rect);
    Status Xor(const GraphicsPath* path);
    Status Xor(const Region* region);
    Status Exclude(const RectF& rect);
    Status Exclude(const Rect& rect);
    Status Exclude(const GraphicsPath* path);
    Status Exclude(const Region* region);
    // This region becomes the part of `region` outside it.
    Status Complement(const RectF& rect);
    Status Complement(const Region* region);
    Status Translate(REAL dx, REAL dy);
    Status Transform(const Matrix* matrix);
    Status GetBounds(RectF* rect, const Graphics* g = nullptr) const;
    Status GetBounds(Rect* rect, const Graphics* g = nullptr) const;
    BOOL IsEmpty(const Graphics* g = nullptr) const;
    BOOL IsInfinite(const Graphics* = nullptr) const { return m_infinite ? TRUE : FALSE; }
    BOOL IsVisible(REAL x, REAL y, const Graphics* g = nullptr) const;
    BOOL IsVisible(const PointF& p, const Graphics* g = nullptr) const { return IsVisible(p.X, p.Y, g); }
    BOOL IsVisible(INT x, INT y, const Graphics* g = nullptr) const {
        return IsVisible(static_cast<REAL>(x), static_cast<REAL>(y), g);
    }
    BOOL Equals(const Region* region, const Graphics* g = nullptr) const;
    Status GetLastStatus() const { return Ok; }

    bool infinite() const { return m_infinite; }
    // The area as a path (a very large rectangle when infinite).
    QPainterPath toQPainterPath() const;

private:
    enum class Op { Intersect, Union, Xor, Exclude, Complement };
    Status combine(const QPainterPath& other, Op op);

    QPainterPath m_path;
    bool m_infinite = true;
};

// GDI+'s stand-in rectangle for an infinite region.
QRectF infiniteRect();

} // namespace Gdiplus

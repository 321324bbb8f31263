/*
 * Keeps a region as a painter path plus a flag for the infinite region, and combines regions with
 * Qt's path operations. The overloads for rectangles, paths and regions convert their argument to
 * a path and meet in combine. The flag matters because Qt has no infinite path: where an operation
 * needs real geometry, toQPainterPath supplies a very large square instead. While the flag is set,
 * m_path is not consulted.
 */
#include "platform/gfx/Region.h"

#include "platform/gfx/GraphicsPath.h"
#include "platform/gfx/Matrix.h"

#include <cmath>

namespace Gdiplus {

namespace {

QPainterPath rectPath(const QRectF& r) {
    QPainterPath p;
    // Normalizing turns a negative size into the same area: x = 10 with width -4 becomes x = 6
    // with width 4.
    p.addRect(r.normalized());
    return p;
}

QPainterPath rectPath(const RectF& r) {
    return rectPath(QRectF(r.X, r.Y, r.Width, r.Height));
}

QPainterPath pathOf(const GraphicsPath* path) {
    return path ? path->toQPainterPath() : QPainterPath();
}

} // namespace

// A finite square centred on the origin, reaching 4194304 units each way. The values are powers of
// two, so they convert to REAL without rounding.
QRectF infiniteRect() {
    return QRectF(-4194304.0, -4194304.0, 8388608.0, 8388608.0);
}

Region::Region() = default;

Region::Region(const RectF& rect) : m_path(rectPath(rect)), m_infinite(false) {}

Region::Region(const Rect& rect) : Region(RectF(rect)) {}

// A null path gives an empty region, not an error.
Region::Region(const GraphicsPath* path) : m_path(pathOf(path)), m_infinite(false) {}

Region::Region(const QPainterPath& path) : m_path(path), m_infinite(false) {}

QPainterPath Region::toQPainterPath() const {
    return m_infinite ? rectPath(infiniteRect()) : m_path;
}

Status Region::MakeInfinite() {
    m_path = QPainterPath();
    m_infinite = true;
    return Ok;
}

Status Region::MakeEmpty() {
    m_path = QPainterPath();
    m_infinite = false;
    return Ok;
}

// Replaces the region by the result of the operation. Each case builds its result completely
// before assigning it, which matters when other is this region's own m_path, as in
// r.Intersect(&r).
Status Region::combine(const QPainterPath& other, Op op) {
    const QPainterPath self = toQPainterPath();
    switch (op) {
    case Op::Intersect:
        // Everything intersected with a shape is that shape, so the path is taken as it is and not
        // cut to the large square.
        m_path = m_infinite ? other : self.intersected(other);
        break;
    case Op::Union:
        // Returns before the flag is cleared below, so the region stays infinite.
        if (m_infinite)
            return Ok;
        m_path = self.united(other);
        break;
    case Op::Xor:
        // The parts covered by exactly one of the two shapes, taken from each side and joined.
        m_path = self.subtracted(other).united(other.subtracted(self));
        break;
    case Op::Exclude:
        m_path = self.subtracted(other);
        break;
    case Op::Complement:
        m_path = other.subtracted(self);
        break;
    }
    // From here on the result is finite geometry. Excluding a rectangle from the infinite region
    // leaves the large square with a hole, no longer flagged as infinite.
    m_infinite = false;
    return Ok;
}

Status Region::Intersect(const RectF& rect) {
    return combine(rectPath(rect), Op::Intersect);
}
Status Region::Intersect(const Rect& rect) {
    return Intersect(RectF(rect));
}
Status Region::Intersect(const GraphicsPath* path) {
    // The null check comes first because pathOf would turn null into an empty path, and the
    // intersection would silently empty the region.
    return path ? combine(pathOf(path), Op::Intersect) : InvalidParameter;
}
Status Region::Intersect(const Region* region) {
    if (!region)
        return InvalidParameter;
    // Intersecting with the infinite region changes nothing.
    return region->m_infinite ? Ok : combine(region->m_path, Op::Intersect);
}

Status Region::Union(const RectF& rect) {
    return combine(rectPath(rect), Op::Union);
}
Status Region::Union(const Rect& rect) {
    return Union(RectF(rect));
}
Status Region::Union(const GraphicsPath* path) {
    return path ? combine(pathOf(path), Op::Union) : InvalidParameter;
}
Status Region::Union(const Region* region) {
    if (!region)
        return InvalidParameter;
    // Setting the flag keeps the union truly infinite; going through combine would reduce it to
    // the large square.
    return region->m_infinite ? MakeInfinite() : combine(region->m_path, Op::Union);
}

Status Region::Xor(const RectF& rect) {
    return combine(rectPath(rect), Op::Xor);
}
Status Region::Xor(const Rect& rect) {
    return Xor(RectF(rect));
}
Status Region::Xor(const GraphicsPath* path) {
    return path ? combine(pathOf(path), Op::Xor) : InvalidParameter;
}
Status Region::Xor(const Region* region) {
    // Here an infinite argument takes part as the large square, as it does in Exclude and
    // Complement.
    return region ? combine(region->toQPainterPath(), Op::Xor) : InvalidParameter;
}

Status Region::Exclude(const RectF& rect) {
    return combine(rectPath(rect), Op::Exclude);
}
Status Region::Exclude(const Rect& rect) {
    return Exclude(RectF(rect));
}
Status Region::Exclude(const GraphicsPath* path) {
    return path ? combine(pathOf(path), Op::Exclude) : InvalidParameter;
}
Status Region::Exclude(const Region* region) {
    return region ? combine(region->toQPainterPath(), Op::Exclude) : InvalidParameter;
}

Status Region::Complement(const RectF& rect) {
    return combine(rectPath(rect), Op::Complement);
}
Status Region::Complement(const Region* region) {
    return region ? combine(region->toQPainterPath(), Op::Complement) : InvalidParameter;
}

Status Region::Translate(REAL dx, REAL dy) {
    // Moving or transforming the infinite region leaves it infinite, so there is nothing to do.
    if (!m_infinite)
        m_path.translate(dx, dy);
    return Ok;
}

Status Region::Transform(const Matrix* matrix) {
    if (!matrix)
        return InvalidParameter;
    if (!m_infinite)
        m_path = matrix->toQTransform().map(m_path);
    return Ok;
}

Status Region::GetBounds(RectF* rect, const Graphics*) const {
    if (!rect)
        return InvalidParameter;
    const QRectF r = toQPainterPath().boundingRect();
    *rect = RectF(static_cast<REAL>(r.x()), static_cast<REAL>(r.y()), static_cast<REAL>(r.width()),
                  static_cast<REAL>(r.height()));
    return Ok;
}

Status Region::GetBounds(Rect* rect, const Graphics*) const {
    if (!rect)
        return InvalidParameter;
    // Rounds outwards so the integer rectangle encloses the region: x from 0.5 to 2.2 becomes 0 to
    // 3.
    const QRect r = toQPainterPath().boundingRect().toAlignedRect();
    *rect = Rect(r.x(), r.y(), r.width(), r.height());
    return Ok;
}

BOOL Region::IsEmpty(const Graphics*) const {
    if (m_infinite)
        return FALSE;
    // A path whose bounds have no width or no height, such as a straight line, covers no area and
    // counts as empty.
    return m_path.isEmpty() || m_path.boundingRect().isEmpty() ? TRUE : FALSE;
}

BOOL Region::IsVisible(REAL x, REAL y, const Graphics*) const {
    // An infinite region contains points beyond the large square too, since the flag is tested
    // first.
    return (m_infinite || m_path.contains(QPointF(x, y))) ? TRUE : FALSE;
}

BOOL Region::Equals(const Region* region, const Graphics*) const {
    if (!region)
        return FALSE;
    // An infinite region equals only another infinite one, not a finite region that happens to
    // cover the large square.
    if (m_infinite || region->m_infinite)
        return m_infinite == region->m_infinite ? TRUE : FALSE;
    const QPainterPath a = m_path.simplified();
    const QPainterPath b = region->m_path.simplified();
    // Compares areas, not outlines: the regions are equal when neither has a part outside the
    // other, however their paths were built.
    return a.subtracted(b).isEmpty() && b.subtracted(a).isEmpty() ? TRUE : FALSE;
}

} // namespace Gdiplus

/*
 * Wraps a QTransform, whose row-vector convention matches the GDI+ element order, so elements pass
 * through without transposing. Each operation builds its own small transform and hands it to
 * combine, the one place that decides the side it is multiplied on. Points are mapped in double
 * precision and narrowed when stored. Calls that return InvalidParameter leave the matrix and the
 * points as they were.
 */
#include "platform/gfx/Matrix.h"

#include <cmath>

namespace Gdiplus {

Matrix::Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) : m_t(m11, m12, m21, m22, dx, dy) {}

Matrix::Matrix(const RectF& rect, const PointF* dstPlg) {
    // Leaves the identity in place for a missing array or an empty rectangle, which would
    // otherwise cause a division by zero below.
    if (!dstPlg || rect.Width == 0.0f || rect.Height == 0.0f)
        return;
    const qreal m11 = (dstPlg[1].X - dstPlg[0].X) / rect.Width;
    const qreal m12 = (dstPlg[1].Y - dstPlg[0].Y) / rect.Width;
    const qreal m21 = (dstPlg[2].X - dstPlg[0].X) / rect.Height;
    const qreal m22 = (dstPlg[2].Y - dstPlg[0].Y) / rect.Height;
    // The offset cancels the rectangle's own position. Mapping (10, 20, 100, 50) onto (0, 0),
    // (200, 0), (0, 50) gives m11 = 2, m22 = 1 and offsets of -20 and -20, so (10, 20) lands on
    // (0, 0).
    const qreal dx = dstPlg[0].X - rect.X * m11 - rect.Y * m21;
    const qreal dy = dstPlg[0].Y - rect.X * m12 - rect.Y * m22;
    m_t = QTransform(m11, m12, m21, m22, dx, dy);
}

// The array must hold six values.
Status Matrix::GetElements(REAL* m) const {
    if (!m)
        return InvalidParameter;
    m[0] = static_cast<REAL>(m_t.m11());
    m[1] = static_cast<REAL>(m_t.m12());
    m[2] = static_cast<REAL>(m_t.m21());
    m[3] = static_cast<REAL>(m_t.m22());
    m[4] = static_cast<REAL>(m_t.dx());
    m[5] = static_cast<REAL>(m_t.dy());
    return Ok;
}

Status Matrix::SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) {
    m_t = QTransform(m11, m12, m21, m22, dx, dy);
    return Ok;
}

Status Matrix::Reset() {
    m_t.reset();
    return Ok;
}

// With a scale by 2 in place, translating by (10, 0) sends the origin to (20, 0) when prepended
// and to (10, 0) when appended.
Status Matrix::combine(const QTransform& op, MatrixOrder order) {
    // Row vectors: in a * b, a is applied first.
    m_t = (order == MatrixOrderAppend) ? m_t * op : op * m_t;
    return Ok;
}

Status Matrix::Multiply(const Matrix* matrix, MatrixOrder order) {
    if (!matrix)
        return InvalidParameter;
    return combine(matrix->m_t, order);
}

Status Matrix::Translate(REAL offsetX, REAL offsetY, MatrixOrder order) {
    return combine(QTransform::fromTranslate(offsetX, offsetY), order);
}

Status Matrix::Scale(REAL scaleX, REAL scaleY, MatrixOrder order) {
    return combine(QTransform::fromScale(scaleX, scaleY), order);
}

Status Matrix::Rotate(REAL angle, MatrixOrder order) {
    const double r = angle * M_PI / 180.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    return combine(QTransform(c, s, -s, c, 0, 0), order);
}

Status Matrix::RotateAt(REAL angle, const PointF& center, MatrixOrder order) {
    const double r = angle * M_PI / 180.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    // Moves the centre to the origin, turns, and moves back. The three steps are joined before
    // combine so that the order applies to them as one unit; prepending them one by one would
    // reverse their sequence.
    const QTransform op = QTransform::fromTranslate(-center.X, -center.Y) * QTransform(c, s, -s, c, 0, 0) *
                          QTransform::fromTranslate(center.X, center.Y);
    return combine(op, order);
}

Status Matrix::Shear(REAL shearX, REAL shearY, MatrixOrder order) {
    // Yields x + shearX * y and y + shearY * x.
    return combine(QTransform(1, shearY, shearX, 1, 0, 0), order);
}

Status Matrix::Invert() {
    bool invertible = false;
    // Kept in a local because Qt returns an identity matrix for a singular one, which must not
    // replace m_t.
    const QTransform inverse = m_t.inverted(&invertible);
    if (!invertible)
        return InvalidParameter;
    m_t = inverse;
    return Ok;
}

Status Matrix::TransformPoints(PointF* pts, INT count) const {
    if (!pts || count <= 0)
        return InvalidParameter;
    for (INT i = 0; i < count; ++i) {
        const QPointF p = m_t.map(QPointF(pts[i].X, pts[i].Y));
        pts[i] = PointF(static_cast<REAL>(p.x()), static_cast<REAL>(p.y()));
    }
    return Ok;
}

Status Matrix::TransformPoints(Point* pts, INT count) const {
    if (!pts || count <= 0)
        return InvalidParameter;
    for (INT i = 0; i < count; ++i) {
        const QPointF p = m_t.map(QPointF(pts[i].X, pts[i].Y));
        // Rounds to the nearest integer with halves away from zero: 2.5 becomes 3 and -2.5 becomes
        // -3.
        pts[i] = Point(static_cast<INT>(std::lround(p.x())), static_cast<INT>(std::lround(p.y())));
    }
    return Ok;
}

Status Matrix::TransformVectors(PointF* pts, INT count) const {
    if (!pts || count <= 0)
        return InvalidParameter;
    // Vectors are directions, so the offset is left out and only scaling, rotation and shear act
    // on them.
    const QTransform linear(m_t.m11(), m_t.m12(), m_t.m21(), m_t.m22(), 0, 0);
    for (INT i = 0; i < count; ++i) {
        const QPointF p = linear.map(QPointF(pts[i].X, pts[i].Y));
        pts[i] = PointF(static_cast<REAL>(p.x()), static_cast<REAL>(p.y()));
    }
    return Ok;
}

Status Matrix::TransformVectors(Point* pts, INT count) const {
    if (!pts || count <= 0)
        return InvalidParameter;
    const QTransform linear(m_t.m11(), m_t.m12(), m_t.m21(), m_t.m22(), 0, 0);
    for (INT i = 0; i < count; ++i) {
        const QPointF p = linear.map(QPointF(pts[i].X, pts[i].Y));
        pts[i] = Point(static_cast<INT>(std::lround(p.x())), static_cast<INT>(std::lround(p.y())));
    }
    return Ok;
}

} // namespace Gdiplus

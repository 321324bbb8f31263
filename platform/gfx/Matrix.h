// Matrix: a 3x2 affine transform with GDI+'s element order (m11, m12, m21,
// m22, dx, dy; points are row vectors) and its order rules: an operation is
// applied before the existing transform (MatrixOrderPrepend, the default) or
// after it (MatrixOrderAppend).
#pragma once

#include "platform/gfx/GdiplusTypes.h"

#include <QTransform>

namespace Gdiplus {

class Matrix {
public:
    Matrix() = default;
    Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
    // The transform that maps the rectangle onto the parallelogram whose
    // top-left, top-right and bottom-left corners are the three points.
    Matrix(const RectF& rect, const PointF* dstPlg);
    explicit Matrix(const QTransform& t) : m_t(t) {}

    Matrix* Clone() const { return new Matrix(m_t); }
    Status GetElements(REAL* m) const;
    Status SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
    REAL OffsetX() const { return static_cast<REAL>(m_t.dx()); }
    REAL OffsetY() const { return static_cast<REAL>(m_t.dy()); }
    Status Reset();
    Status Multiply(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status Translate(REAL offsetX, REAL offsetY, MatrixOrder order = MatrixOrderPrepend);
    Status Scale(REAL scaleX, REAL scaleY, MatrixOrder order = MatrixOrderPrepend);
    // Rotates by an angle in degrees, clockwise on a y-down surface.
    Status Rotate(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status RotateAt(REAL angle, const PointF& center, MatrixOrder order = MatrixOrderPrepend);
    Status Shear(REAL shearX, REAL shearY, MatrixOrder order = MatrixOrderPrepend);
    // InvalidParameter (and no change) when the matrix is singular.
    Status Invert();
    Status TransformPoints(PointF* pts, INT count = 1) const;
    Status TransformPoints(Point* pts, INT count = 1) const;
    Status TransformVectors(PointF* pts, INT count = 1) const;
    Status TransformVectors(Point* pts, INT count = 1) const;
    BOOL IsInvertible() const { return m_t.isInvertible() ? TRUE : FALSE; }
    BOOL IsIdentity() const { return m_t.isIdentity() ? TRUE : FALSE; }
    BOOL Equals(const Matrix* matrix) const { return (matrix && m_t == matrix->m_t) ? TRUE : FALSE; }
    Status GetLastStatus() const { return Ok; }

    const QTransform& toQTransform() const { return m_t; }
    void setQTransform(const QTransform& t) { m_t = t; }

private:
    Status combine(const QTransform& op, MatrixOrder order);

    QTransform m_t;
};

} // namespace Gdiplus

/*
 * Reduces the different ways of describing a linear gradient to a start point, an end point and a
 * colour ramp, and builds a Qt brush from them on request. Rectangle constructors find the two
 * points by projecting the rectangle onto the gradient direction; point constructors take them as
 * given. Colour, blend and gamma calls go to the ramp and transform calls to a matrix. qtBrush
 * reads both afresh, so a change shows in the next brush it builds.
 */
#include "platform/gfx/LinearGradientBrush.h"

#include <QLinearGradient>
#include <algorithm>
#include <cmath>

namespace Gdiplus {

namespace {

// Angles are in degrees, clockwise on a y-down surface, so 135 runs from the top right towards the
// bottom left. Horizontal shares the final return with values outside the enum.
REAL modeAngle(LinearGradientMode mode) {
    switch (mode) {
    case LinearGradientModeVertical:
        return 90.0f;
    case LinearGradientModeForwardDiagonal:
        return 45.0f;
    case LinearGradientModeBackwardDiagonal:
        return 135.0f;
    case LinearGradientModeHorizontal:
        break;
    }
    return 0.0f;
}

// Gives a non-negative size whichever point comes first: (10, 0) and (4, 8) yield x 4, y 0, width
// 6, height 8. A level or upright line yields a zero height or width.
RectF boundsOf(const PointF& a, const PointF& b) {
    const REAL x = std::min(a.X, b.X);
    const REAL y = std::min(a.Y, b.Y);
    return RectF(x, y, std::abs(b.X - a.X), std::abs(b.Y - a.Y));
}

// The modes other than tile and clamp all become a mirrored repeat, because colours vary along one
// direction only and Qt's spread does not tell a horizontal flip from a vertical one.
QGradient::Spread spreadOf(WrapMode mode) {
    switch (mode) {
    case WrapModeTile:
        return QGradient::RepeatSpread;
    case WrapModeClamp:
        return QGradient::PadSpread;
    default:
        return QGradient::ReflectSpread;
    }
}

} // namespace

// The bounding rectangle is kept for GetRectangle; painting works from the two points.
LinearGradientBrush::LinearGradientBrush(const PointF& point1, const PointF& point2, const Color& color1,
                                         const Color& color2)
    : Brush(BrushTypeLinearGradient), m_start(point1), m_end(point2), m_rect(boundsOf(point1, point2)),
      m_ramp(color1, color2) {}

LinearGradientBrush::LinearGradientBrush(const Point& point1, const Point& point2, const Color& color1,
                                         const Color& color2)
    : LinearGradientBrush(PointF(point1), PointF(point2), color1, color2) {}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2,
                                         LinearGradientMode mode)
    : Brush(BrushTypeLinearGradient), m_rect(rect), m_ramp(color1, color2) {
    setAngle(rect, modeAngle(mode));
}

LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2,
                                         LinearGradientMode mode)
    : LinearGradientBrush(RectF(rect), color1, color2, mode) {}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2,
                                         REAL angle, BOOL)
    : Brush(BrushTypeLinearGradient), m_rect(rect), m_ramp(color1, color2) {
    setAngle(rect, angle);
}

LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2,
                                         REAL angle, BOOL isAngleScalable)
    : LinearGradientBrush(RectF(rect), color1, color2, angle, isAngleScalable) {}

// Places the ends symmetrically about the rectangle's centre, far enough out that lines drawn
// across the gradient at each end touch the extreme corners. For a 200 by 100 rectangle at the
// origin and 45 degrees, half is about 106.07, so the line runs from (25, -25) to (175, 125). The
// ends can therefore lie outside the rectangle. At 90 degrees half is 50 and the line runs from
// (100, 0) to (100, 100).
void LinearGradientBrush::setAngle(const RectF& rect, REAL angle) {
    const double r = angle * M_PI / 180.0;
    const double dx = std::cos(r);
    const double dy = std::sin(r);
    // Half the extent of the rectangle along the gradient direction.
    const double half = (std::abs(dx) * rect.Width + std::abs(dy) * rect.Height) / 2.0;
    const double cx = rect.X + rect.Width / 2.0;
    const double cy = rect.Y + rect.Height / 2.0;
    m_start = PointF(static_cast<REAL>(cx - dx * half), static_cast<REAL>(cy - dy * half));
    m_end = PointF(static_cast<REAL>(cx + dx * half), static_cast<REAL>(cy + dy * half));
}

Status LinearGradientBrush::SetLinearColors(const Color& color1, const Color& color2) {
    m_ramp.setEnds(color1, color2);
    return Ok;
}

// The array must have room for two colours, start first.
Status LinearGradientBrush::GetLinearColors(Color* colors) const {
    if (!colors)
        return InvalidParameter;
    colors[0] = m_ramp.from();
    colors[1] = m_ramp.to();
    return Ok;
}

Status LinearGradientBrush::GetRectangle(RectF* rect) const {
    if (!rect)
        return InvalidParameter;
    *rect = m_rect;
    return Ok;
}

Status LinearGradientBrush::GetRectangle(Rect* rect) const {
    // The casts cut towards zero instead of rounding: 2.9 becomes 2 and -2.9 becomes -2.
    if (!rect)
        return InvalidParameter;
    *rect = Rect(static_cast<INT>(m_rect.X), static_cast<INT>(m_rect.Y), static_cast<INT>(m_rect.Width),
                 static_cast<INT>(m_rect.Height));
    return Ok;
}

Status LinearGradientBrush::SetGammaCorrection(BOOL useGammaCorrection) {
    m_ramp.setGammaCorrection(useGammaCorrection != FALSE);
    return Ok;
}

Status LinearGradientBrush::SetBlend(const REAL* blendFactors, const REAL* blendPositions, INT count) {
    // The ramp checks the arrays and count; its refusal is reported as InvalidParameter.
    return m_ramp.setBlend(blendFactors, blendPositions, count) ? Ok : InvalidParameter;
}

Status LinearGradientBrush::GetBlend(REAL* blendFactors, REAL* blendPositions, INT count) const {
    // The count is the capacity of both arrays and may exceed the stored number, which
    // GetBlendCount reports. Only the stored entries are written, and too small a count writes
    // none.
    if (!blendFactors || !blendPositions || count < m_ramp.blendCount())
        return InvalidParameter;
    std::copy(m_ramp.blendFactors().begin(), m_ramp.blendFactors().end(), blendFactors);
    std::copy(m_ramp.blendPositions().begin(), m_ramp.blendPositions().end(), blendPositions);
    return Ok;
}

Status LinearGradientBrush::SetInterpolationColors(const Color* presetColors, const REAL* blendPositions,
                                                   INT count) {
    return m_ramp.setPresets(presetColors, blendPositions, count) ? Ok : InvalidParameter;
}

Status LinearGradientBrush::GetInterpolationColors(Color* presetColors, REAL* blendPositions,
                                                   INT count) const {
    // Same capacity rule as GetBlend, measured against GetInterpolationColorCount.
    if (!presetColors || !blendPositions || count < m_ramp.presetCount())
        return InvalidParameter;
    std::copy(m_ramp.presetColors().begin(), m_ramp.presetColors().end(), presetColors);
    std::copy(m_ramp.presetPositions().begin(), m_ramp.presetPositions().end(), blendPositions);
    return Ok;
}

Status LinearGradientBrush::SetWrapMode(WrapMode wrapMode) {
    // GDI+ does not allow clamping for linear gradients; the current mode stays in force.
    if (wrapMode == WrapModeClamp)
        return InvalidParameter;
    m_wrapMode = wrapMode;
    return Ok;
}

Status LinearGradientBrush::SetTransform(const Matrix* matrix) {
    if (!matrix)
        return InvalidParameter;
    // Stores a copy, so later changes to the caller's matrix do not reach the brush.
    m_transform = *matrix;
    return Ok;
}

Status LinearGradientBrush::GetTransform(Matrix* matrix) const {
    if (!matrix)
        return InvalidParameter;
    *matrix = m_transform;
    return Ok;
}

Status LinearGradientBrush::ResetTransform() {
    return m_transform.Reset();
}

Status LinearGradientBrush::MultiplyTransform(const Matrix* matrix, MatrixOrder order) {
    // A null matrix is caught by Matrix::Multiply, which returns InvalidParameter and changes
    // nothing.
    return m_transform.Multiply(matrix, order);
}

Status LinearGradientBrush::TranslateTransform(REAL dx, REAL dy, MatrixOrder order) {
    return m_transform.Translate(dx, dy, order);
}

Status LinearGradientBrush::ScaleTransform(REAL sx, REAL sy, MatrixOrder order) {
    return m_transform.Scale(sx, sy, order);
}

Status LinearGradientBrush::RotateTransform(REAL angle, MatrixOrder order) {
    return m_transform.Rotate(angle, order);
}

QBrush LinearGradientBrush::qtBrush(const QTransform&, const QRectF&) const {
    // Repeating ramps wrap at whole multiples of their length; starting them
    // a hair early keeps the first colour on the start line itself.
    const QPointF start(m_start.X, m_start.Y);
    const QPointF end(m_end.X, m_end.Y);
    // The shift is a ten-thousandth of the line. From (0, 0) to (100, 0) the gradient really runs
    // from -0.01 to 99.99, so a pixel at x = 0 falls just inside the ramp and not on the seam,
    // where rounding could pick the last colour. Clamping has no seam and needs no shift.
    const QPointF early = m_wrapMode == WrapModeClamp ? QPointF() : (end - start) * 1e-4;
    QLinearGradient gradient(start - early, end - early);
    gradient.setStops(m_ramp.qtStops());
    gradient.setSpread(spreadOf(m_wrapMode));
    QBrush brush(gradient);
    // The transform is applied to the whole pattern, repeats included, so m_start and m_end stay
    // in untransformed coordinates.
    brush.setTransform(m_transform.toQTransform());
    return brush;
}

} // namespace Gdiplus

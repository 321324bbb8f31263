/*
 * Builds figures from lines and Bezier curves in a single QPainterPath and answers questions about
 * its bounds, points and hits. Arcs, ellipses and cardinal splines become Bezier chains that pass
 * through appendBeziers, straight shapes pass through appendPolyline, and both begin with
 * beginSegment. The shared flag m_figureOpen decides whether a new segment is joined to the
 * current position or starts a new subpath. Closed shapes call StartFigure first and closeShape
 * last, so they neither attach to an earlier figure nor leave one open for the next.
 */
#include "platform/gfx/GraphicsPath.h"

#include "platform/gfx/Matrix.h"
#include "platform/gfx/PathGeometry.h"
#include "platform/gfx/Pen.h"

#include <QPainterPathStroker>
#include <cmath>
#include <vector>

namespace Gdiplus {

namespace {

// The count must not be negative: the cast to size_t would turn it into a huge reservation.
// Callers check it first.
template <typename P> std::vector<QPointF> toQPoints(const P* points, INT count) {
    std::vector<QPointF> out;
    out.reserve(static_cast<size_t>(count));
    for (INT i = 0; i < count; ++i)
        out.emplace_back(points[i].X, points[i].Y);
    return out;
}

// Any mode other than winding is treated as odd-even.
Qt::FillRule fillRule(FillMode mode) {
    return mode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill;
}

} // namespace

// The mode is held twice, in m_fillMode and as the rule of m_path, and the two must be changed
// together.
GraphicsPath::GraphicsPath(FillMode fillMode) : m_fillMode(fillMode) {
    m_path.setFillRule(fillRule(fillMode));
}

Status GraphicsPath::Reset() {
    m_path = QPainterPath();
    // A fresh QPainterPath starts with the odd-even rule, so the stored mode has to be put back;
    // Reset drops the figures but not the fill mode.
    m_path.setFillRule(fillRule(m_fillMode));
    m_figureOpen = false;
    return Ok;
}

Status GraphicsPath::SetFillMode(FillMode fillMode) {
    m_fillMode = fillMode;
    m_path.setFillRule(fillRule(fillMode));
    return Ok;
}

// Only the flag changes. The next segment does the moveTo, so starting a figure and adding nothing
// leaves no trace in the path.
Status GraphicsPath::StartFigure() {
    m_figureOpen = false;
    return Ok;
}

// Does nothing when no figure is open, so a second call in a row is harmless.
Status GraphicsPath::CloseFigure() {
    if (m_figureOpen)
        m_path.closeSubpath();
    m_figureOpen = false;
    return Ok;
}

Status GraphicsPath::CloseAllFigures() {
    // Earlier figures are either closed or were ended by StartFigure; only the
    // last one can still be open here.
    return CloseFigure();
}

// Joins or starts a figure. If an open figure ends at (10,0) and the next segment begins at
// (20,0), a connecting line is added; if it begins at (10,0), none is, which avoids a segment of
// no length.
void GraphicsPath::beginSegment(const QPointF& first) {
    if (m_figureOpen) {
        if (m_path.currentPosition() != first)
            m_path.lineTo(first);
    } else {
        m_path.moveTo(first);
        m_figureOpen = true;
    }
}

// The chain holds a start point and then three points for each curve, so 4 points make one curve
// and 7 make two. An empty chain returns before the open flag is touched.
void GraphicsPath::appendBeziers(const std::vector<QPointF>& chain) {
    if (chain.empty())
        return;
    beginSegment(chain.front());
    for (size_t i = 1; i + 2 < chain.size(); i += 3)
        m_path.cubicTo(chain[i], chain[i + 1], chain[i + 2]);
}

// A single point adds no line of its own, but it still starts a figure or is joined to the open
// one.
void GraphicsPath::appendPolyline(const std::vector<QPointF>& points) {
    if (points.empty())
        return;
    beginSegment(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        m_path.lineTo(points[i]);
}

// Unlike CloseFigure this does not test the flag, so it must follow calls that have just added the
// shape.
void GraphicsPath::closeShape() {
    m_path.closeSubpath();
    m_figureOpen = false;
}

Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2) {
    appendPolyline({QPointF(x1, y1), QPointF(x2, y2)});
    return Ok;
}

Status GraphicsPath::AddLine(INT x1, INT y1, INT x2, INT y2) {
    return AddLine(static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2),
                   static_cast<REAL>(y2));
}

// One point is enough here, unlike Graphics::DrawLines, because it can extend a figure that is
// already open.
Status GraphicsPath::AddLines(const PointF* points, INT count) {
    if (!points || count <= 0)
        return InvalidParameter;
    appendPolyline(toQPoints(points, count));
    return Ok;
}

Status GraphicsPath::AddLines(const Point* points, INT count) {
    if (!points || count <= 0)
        return InvalidParameter;
    appendPolyline(toQPoints(points, count));
    return Ok;
}

// An open figure is connected to the start of the arc by a straight line. A size of zero is let
// through, and only negative sizes are refused.
Status GraphicsPath::AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle) {
    if (width < 0 || height < 0)
        return InvalidParameter;
    appendBeziers(detail::arcBeziers(QRectF(x, y, width, height), startAngle, sweepAngle));
    return Ok;
}

Status GraphicsPath::AddArc(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle) {
    return AddArc(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                  static_cast<REAL>(height), startAngle, sweepAngle);
}

Status GraphicsPath::AddArc(const RectF& r, REAL startAngle, REAL sweepAngle) {
    return AddArc(r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
}

Status GraphicsPath::AddArc(const Rect& r, REAL startAngle, REAL sweepAngle) {
    return AddArc(r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
}

Status GraphicsPath::AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4) {
    appendBeziers({QPointF(x1, y1), QPointF(x2, y2), QPointF(x3, y3), QPointF(x4, y4)});
    return Ok;
}

Status GraphicsPath::AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4) {
    return AddBezier(p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y);
}

Status GraphicsPath::AddBezier(const Point& p1, const Point& p2, const Point& p3, const Point& p4) {
    return AddBezier(PointF(p1), PointF(p2), PointF(p3), PointF(p4));
}

// Each curve after the first shares its start with the previous end, so valid counts are 4, 7, 10
// and so on.
Status GraphicsPath::AddBeziers(const PointF* points, INT count) {
    if (!points || count < 4 || (count - 1) % 3 != 0)
        return InvalidParameter;
    appendBeziers(toQPoints(points, count));
    return Ok;
}

Status GraphicsPath::AddBeziers(const Point* points, INT count) {
    if (!points || count < 4 || (count - 1) % 3 != 0)
        return InvalidParameter;
    appendBeziers(toQPoints(points, count));
    return Ok;
}

// Covers all the points, with one segment fewer than there are points. A null array or a count
// below 2 is refused by the overload it calls.
Status GraphicsPath::AddCurve(const PointF* points, INT count, REAL tension) {
    return AddCurve(points, count, 0, count - 1, tension);
}

Status GraphicsPath::AddCurve(const Point* points, INT count, REAL tension) {
    return AddCurve(points, count, 0, count - 1, tension);
}

Status GraphicsPath::AddCurve(const PointF* points, INT count, INT offset, INT numberOfSegments,
                              REAL tension) {
    // The curve may not run past the last point: with 5 points and offset 1, at most 3 segments
    // fit. The whole array is still passed on, along with the offset.
    if (!points || count < 2 || offset < 0 || numberOfSegments < 1 || offset + numberOfSegments >= count ||
        tension < 0)
        return InvalidParameter;
    const std::vector<QPointF> pts = toQPoints(points, count);
    appendBeziers(detail::cardinalBeziers(pts.data(), count, offset, numberOfSegments, tension, false));
    return Ok;
}

Status GraphicsPath::AddCurve(const Point* points, INT count, INT offset, INT numberOfSegments,
                              REAL tension) {
    // Only what the conversion itself needs is tested here; the offset, segment count and tension
    // are checked by the PointF overload.
    if (!points || count < 2)
        return InvalidParameter;
    const std::vector<QPointF> pts = toQPoints(points, count);
    std::vector<PointF> asFloat;
    for (const QPointF& p : pts)
        asFloat.emplace_back(static_cast<REAL>(p.x()), static_cast<REAL>(p.y()));
    return AddCurve(asFloat.data(), count, offset, numberOfSegments, tension);
}

Status GraphicsPath::AddClosedCurve(const PointF* points, INT count, REAL tension) {
    if (!points || count < 3 || tension < 0)
        return InvalidParameter;
    const std::vector<QPointF> pts = toQPoints(points, count);
    StartFigure();
    // There are as many segments as points, one more than in an open curve, because the last point
    // is led back to the first.
    appendBeziers(detail::cardinalBeziers(pts.data(), count, 0, count, tension, true));
    closeShape();
    return Ok;
}

Status GraphicsPath::AddClosedCurve(const Point* points, INT count, REAL tension) {
    if (!points || count < 3)
        return InvalidParameter;
    std::vector<PointF> asFloat;
    for (INT i = 0; i < count; ++i)
        asFloat.emplace_back(points[i]);
    return AddClosedCurve(asFloat.data(), count, tension);
}

// Goes from the (X, Y) corner along the width first. Only three sides are added as lines;
// closeShape supplies the fourth.
Status GraphicsPath::AddRectangle(const RectF& r) {
    StartFigure();
    appendPolyline({QPointF(r.X, r.Y), QPointF(r.X + r.Width, r.Y), QPointF(r.X + r.Width, r.Y + r.Height),
                    QPointF(r.X, r.Y + r.Height)});
    closeShape();
    return Ok;
}

Status GraphicsPath::AddRectangle(const Rect& rect) {
    return AddRectangle(RectF(rect));
}

Status GraphicsPath::AddRectangles(const RectF* rects, INT count) {
    if (!rects || count <= 0)
        return InvalidParameter;
    for (INT i = 0; i < count; ++i)
        AddRectangle(rects[i]);
    return Ok;
}

Status GraphicsPath::AddRectangles(const Rect* rects, INT count) {
    if (!rects || count <= 0)
        return InvalidParameter;
    for (INT i = 0; i < count; ++i)
        AddRectangle(rects[i]);
    return Ok;
}

// An ellipse is an arc over a full turn of 360 degrees. Width and height are not checked, unlike
// in AddArc and AddPie.
Status GraphicsPath::AddEllipse(REAL x, REAL y, REAL width, REAL height) {
    StartFigure();
    appendBeziers(detail::arcBeziers(QRectF(x, y, width, height), 0.0, 360.0));
    closeShape();
    return Ok;
}

Status GraphicsPath::AddEllipse(INT x, INT y, INT width, INT height) {
    return AddEllipse(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                      static_cast<REAL>(height));
}

Status GraphicsPath::AddPie(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle) {
    if (width < 0 || height < 0)
        return InvalidParameter;
    const QRectF rect(x, y, width, height);
    StartFigure();
    // The centre is placed first, so the open figure makes appendBeziers draw a line from it to
    // the start of the arc, and closeShape draws the other side back. For a 10 by 20 rectangle at
    // the origin the centre is (5,10).
    beginSegment(rect.center());
    appendBeziers(detail::arcBeziers(rect, startAngle, sweepAngle));
    closeShape();
    return Ok;
}

Status GraphicsPath::AddPie(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle) {
    return AddPie(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                  static_cast<REAL>(height), startAngle, sweepAngle);
}

Status GraphicsPath::AddPie(const RectF& r, REAL startAngle, REAL sweepAngle) {
    return AddPie(r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
}

Status GraphicsPath::AddPie(const Rect& r, REAL startAngle, REAL sweepAngle) {
    return AddPie(r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
}

// The caller need not repeat the first point, since closeShape adds the last side.
Status GraphicsPath::AddPolygon(const PointF* points, INT count) {
    if (!points || count < 3)
        return InvalidParameter;
    StartFigure();
    appendPolyline(toQPoints(points, count));
    closeShape();
    return Ok;
}

Status GraphicsPath::AddPolygon(const Point* points, INT count) {
    if (!points || count < 3)
        return InvalidParameter;
    StartFigure();
    appendPolyline(toQPoints(points, count));
    closeShape();
    return Ok;
}

// Copies the elements of another path one by one. With connect, only its first figure can be
// joined to the one open here; the later ones start afresh.
Status GraphicsPath::AddPath(const GraphicsPath* path, BOOL connect) {
    if (!path)
        return InvalidParameter;
    // Adding a path to itself would make the loop read elements while it appends them, and the end
    // would keep moving away. The copy fixes the number of elements.
    if (path == this) {
        const GraphicsPath copy(*this);
        return AddPath(&copy, connect);
    }
    const QPainterPath& other = path->m_path;
    for (int i = 0; i < other.elementCount(); ++i) {
        const QPainterPath::Element e = other.elementAt(i);
        if (e.isMoveTo()) {
            if (i > 0 || !connect)
                m_figureOpen = false;
            beginSegment(QPointF(e.x, e.y));
        } else if (e.isLineTo()) {
            m_path.lineTo(e.x, e.y);
        } else if (e.isCurveTo() && i + 2 < other.elementCount()) {
            // Qt stores a cubic curve as three elements, the first marked as a curve and the other
            // two holding the remaining points. They are read together and then skipped.
            const QPainterPath::Element c2 = other.elementAt(i + 1);
            const QPainterPath::Element end = other.elementAt(i + 2);
            m_path.cubicTo(QPointF(e.x, e.y), QPointF(c2.x, c2.y), QPointF(end.x, end.y));
            i += 2;
        }
    }
    // What is added next continues the last copied figure only if that figure was still open in
    // the other path.
    m_figureOpen = path->m_figureOpen;
    return Ok;
}

Status GraphicsPath::Transform(const Matrix* matrix) {
    // A null matrix stands for no change and is not an error.
    if (!matrix)
        return Ok;
    m_path = matrix->toQTransform().map(m_path);
    return Ok;
}

// The matrix is applied before flattening, so the curve steps fit the final size. The flatness
// argument is ignored and Qt's own fineness is used.
Status GraphicsPath::Flatten(const Matrix* matrix, REAL /*flatness*/) {
    if (matrix)
        Transform(matrix);
    QPainterPath flat;
    // The new path would otherwise fall back to the odd-even rule.
    flat.setFillRule(m_path.fillRule());
    for (const QPolygonF& polygon : m_path.toSubpathPolygons()) {
        if (polygon.isEmpty())
            continue;
        flat.moveTo(polygon.front());
        for (int i = 1; i < polygon.size(); ++i)
            flat.lineTo(polygon[i]);
    }
    m_path = flat;
    return Ok;
}

Status GraphicsPath::GetBounds(RectF* bounds, const Matrix* matrix, const Pen* pen) const {
    if (!bounds)
        return InvalidParameter;
    QRectF r = matrix ? matrix->toQTransform().map(m_path).boundingRect() : m_path.boundingRect();
    if (pen) {
        // Half of the pen lies on each side of the outline, so a pen 4 wide moves every edge out
        // by 2.
        const qreal half = pen->GetWidth() / 2.0;
        r.adjust(-half, -half, half, half);
    }
    *bounds = RectF(static_cast<REAL>(r.x()), static_cast<REAL>(r.y()), static_cast<REAL>(r.width()),
                    static_cast<REAL>(r.height()));
    return Ok;
}

Status GraphicsPath::GetBounds(Rect* bounds, const Matrix* matrix, const Pen* pen) const {
    if (!bounds)
        return InvalidParameter;
    RectF f;
    GetBounds(&f, matrix, pen);
    // Rounds outward so that the integer rectangle holds the exact one: edges at 1.2 and 5.7 give
    // a left of 1 and a width of 6 - 1 = 5.
    const INT left = static_cast<INT>(std::floor(f.X));
    const INT top = static_cast<INT>(std::floor(f.Y));
    *bounds = Rect(left, top, static_cast<INT>(std::ceil(f.GetRight())) - left,
                   static_cast<INT>(std::ceil(f.GetBottom())) - top);
    return Ok;
}

// The control points of curves are written out too, not only the points that lie on the outline. A
// null array is also reported as InsufficientBuffer.
Status GraphicsPath::GetPathPoints(PointF* points, INT count) const {
    if (!points || count < GetPointCount())
        return InsufficientBuffer;
    for (int i = 0; i < m_path.elementCount(); ++i) {
        const QPainterPath::Element e = m_path.elementAt(i);
        points[i] = PointF(static_cast<REAL>(e.x), static_cast<REAL>(e.y));
    }
    return Ok;
}

Status GraphicsPath::GetLastPoint(PointF* lastPoint) const {
    if (!lastPoint || m_path.elementCount() == 0)
        return InvalidParameter;
    const QPointF p = m_path.currentPosition();
    *lastPoint = PointF(static_cast<REAL>(p.x()), static_cast<REAL>(p.y()));
    return Ok;
}

// The fill rule of the path decides about areas enclosed more than once. The Graphics argument is
// not used.
BOOL GraphicsPath::IsVisible(REAL x, REAL y, const Graphics*) const {
    return m_path.contains(QPointF(x, y)) ? TRUE : FALSE;
}

BOOL GraphicsPath::IsOutlineVisible(REAL x, REAL y, const Pen* pen, const Graphics*) const {
    if (!pen)
        return FALSE;
    QPainterPathStroker stroker;
    // A width of at least 1 keeps the outline of a very thin pen possible to hit. Only the width
    // is taken from the pen; its caps, joins and dashes play no part.
    stroker.setWidth(std::max<qreal>(pen->GetWidth(), 1.0));
    return stroker.createStroke(m_path).contains(QPointF(x, y)) ? TRUE : FALSE;
}

} // namespace Gdiplus

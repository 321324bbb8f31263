// Graphics: lines, outlines and fills.
#include "platform/gfx/CapGeometry.h"
#include "platform/gfx/Graphics.h"

#include <cmath>

namespace Gdiplus {

namespace {

// Built through GraphicsPath::AddRectangle, so drawn and filled rectangles share the same corner
// order and are closed. Width and height are passed on unchecked.
QPainterPath rectanglePath(REAL x, REAL y, REAL w, REAL h) {
    GraphicsPath p;
    p.AddRectangle(RectF(x, y, w, h));
    return p.toQPainterPath();
}

// Serves both PointF and Point arrays. The pointer and count are not checked here, so callers must
// have refused null and negative counts first.
template <typename P> QPolygonF polygonOf(const P* points, INT count) {
    QPolygonF polygon;
    polygon.reserve(count);
    for (INT i = 0; i < count; ++i)
        polygon.append(QPointF(points[i].X, points[i].Y));
    return polygon;
}

// Scales a vector to length 1, so (3, 4) becomes (0.6, 0.8). A zero vector comes back as (0, 0)
// instead of being divided by zero.
QPointF unit(const QPointF& v) {
    const double length = std::hypot(v.x(), v.y());
    return length > 0 ? v / length : QPointF();
}

// The direction leaving an end of a polyline and the index of the nearest
// distinct point; false when the polyline has no length.
bool endDirection(const QPolygonF& line, bool atStart, QPointF* outward, int* neighbour) {
    const int n = static_cast<int>(line.size());
    const int endIndex = atStart ? 0 : n - 1;
    const int step = atStart ? 1 : -1;
    // Walks inward from the chosen end and skips points that coincide with it, since they give no
    // direction. For (0,0), (0,0), (3,4) at the start, the neighbour is index 2 and the outward
    // direction is (-0.6, -0.8), pointing away from the line.
    for (int i = endIndex + step; i >= 0 && i < n; i += step) {
        if (line[i] != line[endIndex]) {
            *outward = unit(line[endIndex] - line[i]);
            *neighbour = i;
            return true;
        }
    }
    // Reached for an empty line, a single point, or points that all coincide. The output arguments
    // are left untouched, so callers may use them only after true.
    return false;
}

// Moves an end of the polyline back by `inset`, never past its neighbour.
void shortenEnd(QPolygonF& line, int endIndex, int neighbour, double inset) {
    // A cap that asks for no inset leaves the end where it is.
    if (inset <= 0)
        return;
    const QPointF along = line[neighbour] - line[endIndex];
    const double length = std::hypot(along.x(), along.y());
    // Capping the inset at the distance to the neighbour keeps the segment from turning round.
    // With the end at (0,0) and the neighbour at (10,0), an inset of 4 gives (4,0) and an inset of
    // 15 stops at (10,0).
    line[endIndex] += along * (std::min(inset, length) / length);
}

// Qt strokes and fills a long polyline as one outline, which grows slow with
// thousands of points. An opaque solid line looks the same drawn in runs
// that share their end points, as long as it is thin enough for the missing
// joins between runs not to show; a translucent or dashed one is drawn whole
// so that overlaps do not show and the dashes run on.
void drawPolylineInRuns(QPainter& painter, const QPolygonF& line) {
    // Counted in segments: a full run has 32 segments and therefore 33 points.
    constexpr int kRun = 32;
    constexpr double kThinDevicePixels = 3.0;
    // The pen and the transform are read from the painter, so callers must set both before
    // calling; otherwise the choice below is made for the wrong line.
    const QPen& pen = painter.pen();
    const bool opaque = pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255;
    // The square root of the determinant is the mean scale of the transform. A pen 1.5 wide under
    // a uniform scale of 2 has determinant 4 and comes to 3 device pixels, which still counts as
    // thin.
    const double deviceWidth = pen.widthF() * std::sqrt(std::abs(painter.transform().determinant()));
    // Any one of these conditions sends the line to Qt in one piece, including a line too short to
    // gain from splitting.
    if (!opaque || pen.style() != Qt::SolidLine || deviceWidth > kThinDevicePixels || line.size() <= kRun) {
        painter.drawPolyline(line);
        return;
    }
    // Runs start 32 points apart but hold up to 33, so each begins on the last point of the one
    // before and no gap opens. With 70 points they cover 0 to 32, 32 to 64 and 64 to 69. The test
    // on start + 1 stops a last run of a single point: with 65 points, point 64 has already been
    // drawn by the second run.
    for (qsizetype start = 0; start + 1 < line.size(); start += kRun) {
        const qsizetype length = std::min<qsizetype>(kRun + 1, line.size() - start);
        painter.drawPolyline(line.constData() + start, static_cast<int>(length));
    }
}

} // namespace

// Common end of the outline methods, apart from the direct routes in DrawLines and strokeCurve.
// The path is in world coordinates and the painter carries the world transform, while toDevice is
// used separately to work out scale and the visible area.
Status Graphics::strokePath(const Pen* pen, const QPainterPath& path) {
    if (!pen)
        return InvalidParameter;
    // This has to succeed before m_painter is touched. On failure nothing is drawn and the caller
    // gets WrongState.
    if (!activate())
        return WrongState;
    const QTransform toDevice = worldToDevice(Target::Vector);
    applyTransform(Target::Vector);
    // Null when the pen has no brush or its brush reports no coverage; the stroke is then not
    // clipped any further.
    const QPainterPath* coverage = pen->GetBrush() ? pen->GetBrush()->coverage() : nullptr;
    if (coverage) {
        m_painter->save();
        // The coverage is set after applyTransform, so it is read in the same world coordinates as
        // the path. IntersectClip keeps whatever clip is already in force, and the surrounding
        // save and restore limit the extra clip to this one stroke.
        m_painter->setClipPath(*coverage, Qt::IntersectClip);
    }
    // Such pens have their caps built as separate shapes, so the body and the caps are drawn one
    // after the other instead of in a single stroke.
    if (pen->needsOwnCaps()) {
        drawOwnCaps(*pen, path, toDevice);
    } else {
        const double scale = std::sqrt(std::abs(toDevice.determinant()));
        // Margin in device pixels for the part of the stroke that lies outside the path itself. A
        // pen 4 wide at scale 2 gives 4 * 2 + 2 = 10 pixels on each side; pens thinner than 1 are
        // counted as 1.
        const double reach = std::max<double>(pen->GetWidth(), 1.0) * scale + 2.0;
        // Device rectangle the stroke can touch, cut to the target's bounds so that a path running
        // far outside does not enlarge the area handed to the pen.
        const QRectF area = toDevice.map(path)
                                .boundingRect()
                                .adjusted(-reach, -reach, reach, reach)
                                .intersected(deviceBounds());
        m_painter->strokePath(path, pen->qtPen(toDevice, area));
    }
    if (coverage)
        m_painter->restore();
    return Ok;
}

// Runs inside strokePath, after the painter has been activated and given its transform and any
// coverage clip. Each subpath is flattened, open ones are trimmed at both ends to make room for
// their caps, and then the body, the filled caps and the outlined caps are painted in that order.
void Graphics::drawOwnCaps(const Pen& pen, const QPainterPath& path, const QTransform& toDevice) {
    bool invertible = false;
    const QTransform toWorld = toDevice.inverted(&invertible);
    const double scale = std::sqrt(std::abs(toDevice.determinant()));
    // A pen of width 0 is treated as one device pixel wide, so its caps still get a size: at scale
    // 4 that is 0.25 world units. A scale of 0 falls back to 1 to avoid dividing by zero.
    const double width = pen.GetWidth() > 0 ? pen.GetWidth() : (scale > 0 ? 1.0 / scale : 1.0);
    // Four times the pen width, instead of the single width used in strokePath, leaves room for
    // caps that stick out beyond the line. A width of 2 at scale 3 gives 2 * 3 * 4 + 2 = 26
    // pixels.
    const double reach = std::max(width, 1.0) * scale * 4.0 + 2.0;
    const QRectF area =
        toDevice.map(path).boundingRect().adjusted(-reach, -reach, reach, reach).intersected(deviceBounds());
    const QPen qp = pen.qtPen(toDevice, area);
    // These three paths gather the parts of all subpaths, so each kind is painted with one call
    // after the loop.
    QPainterPath body;
    QPainterPath filledCaps;
    QPainterPath outlinedCaps;
    // Flattening under the device transform makes the curve steps fit the size on screen. The
    // points are then mapped back to world coordinates, because the painter applies the transform
    // itself and the pen width is in world units.
    for (const QPolygonF& devicePolygon : path.toSubpathPolygons(toDevice)) {
        QPolygonF line = toWorld.map(devicePolygon);
        // A subpath that returns to its first point has no ends, so it gets neither caps nor
        // trimming. At least three points are needed to count as closed.
        const bool closed = line.size() > 2 && line.front() == line.back();
        QPointF startDir;
        QPointF endDir;
        int startNeighbour = 0;
        int endNeighbour = 0;
        // A subpath without length fails here as well, since no direction can be found for a cap.
        // It still goes into the body unchanged.
        if (!closed && endDirection(line, true, &startDir, &startNeighbour) &&
            endDirection(line, false, &endDir, &endNeighbour)) {
            // Both caps are placed on the original end points, so they must be worked out before
            // shortenEnd moves those points. Done the other way round, the caps would sit too far
            // in.
            const detail::CapShape start =
                detail::capShape(pen.GetStartCap(), pen.customStartCap(), line.front(), startDir, width);
            const detail::CapShape end =
                detail::capShape(pen.GetEndCap(), pen.customEndCap(), line.back(), endDir, width);
            (start.filled ? filledCaps : outlinedCaps).addPath(start.path);
            (end.filled ? filledCaps : outlinedCaps).addPath(end.path);
            // The body is pulled back by the inset that each cap asks for. The neighbour indices
            // stay valid because points are moved but never inserted or removed.
            shortenEnd(line, 0, startNeighbour, start.inset);
            shortenEnd(line, static_cast<int>(line.size()) - 1, endNeighbour, end.inset);
        }
        // addPolygon starts a new subpath each time, so separate figures are not joined to each
        // other.
        body.addPolygon(line);
    }
    // The body goes first, so the caps are painted over its ends. This is the only one of the
    // three parts that keeps the pen's dashes.
    m_painter->strokePath(body, qp);
    // Caps that overlap and wind the same way stay solid under this rule; QPainterPath's default
    // odd-even rule would leave a hole where two of them meet.
    filledCaps.setFillRule(Qt::WindingFill);
    if (!filledCaps.isEmpty())
        m_painter->fillPath(filledCaps, qp.brush());
    if (!outlinedCaps.isEmpty()) {
        // Works on a copy, so the outlined caps keep the pen's width, brush and joins but are
        // drawn without gaps even when the line is dashed. The style is set last and so has the
        // final word.
        QPen outline = qp;
        outline.setDashPattern(QList<qreal>());
        outline.setStyle(Qt::SolidLine);
        m_painter->strokePath(outlinedCaps, outline);
    }
}

// Common end of all the fill methods in this class that are defined here. The path comes in world
// coordinates and brings its own fill rule.
Status Graphics::fillPath(const Brush* brush, const QPainterPath& path) {
    if (!brush)
        return InvalidParameter;
    if (!activate())
        return WrongState;
    const QTransform toDevice = worldToDevice(Target::Vector);
    // The margin of one device pixel keeps a path without width or height from counting as empty:
    // bounds of 10 by 0 become 12 by 2.
    const QRectF area = toDevice.map(path).boundingRect().adjusted(-1, -1, 1, 1).intersected(deviceBounds());
    // Nothing of the path falls on the target, so the brush need not be built. This counts as
    // success, not as an error.
    if (area.isEmpty())
        return Ok;
    // The brush is made for this transform and for the visible device area only, so it cannot be
    // kept for another path.
    const QBrush qb = brush->qtBrush(toDevice, area);
    applyTransform(Target::Vector);
    const QPainterPath* coverage = brush->coverage();
    // When the coverage is the very path being filled, clipping to it would add nothing and is
    // left out. Otherwise the clip is intersected with the current one and dropped again by
    // restore.
    if (coverage && *coverage != path) {
        m_painter->save();
        m_painter->setClipPath(*coverage, Qt::IntersectClip);
        m_painter->fillPath(path, qb);
        m_painter->restore();
    } else {
        m_painter->fillPath(path, qb);
    }
    return Ok;
}

// The other DrawLine overloads end here. The path is a single open segment, so it has two ends
// that can carry caps.
Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
    QPainterPath p(QPointF(x1, y1));
    p.lineTo(x2, y2);
    return strokePath(pen, p);
}

Status Graphics::DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2) {
    return DrawLine(pen, static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2),
                    static_cast<REAL>(y2));
}

Status Graphics::DrawLine(const Pen* pen, const PointF& p1, const PointF& p2) {
    return DrawLine(pen, p1.X, p1.Y, p2.X, p2.Y);
}

Status Graphics::DrawLine(const Pen* pen, const Point& p1, const Point& p2) {
    return DrawLine(pen, p1.X, p1.Y, p2.X, p2.Y);
}

// Takes a short route for plain pens and otherwise goes through strokePath. Fewer than two points
// are refused before the painter is involved.
Status Graphics::DrawLines(const Pen* pen, const PointF* points, INT count) {
    if (!points || count < 2)
        return InvalidParameter;
    // A null pen or a failed activate also falls through to strokePath, which turns it into the
    // right status. Pens with own caps or a brush need the cap and clip handling there.
    if (pen && activate() && !pen->needsOwnCaps() && !pen->GetBrush()) {
        // The common case of chart curves: one polyline, drawn directly.
        const QTransform toDevice = worldToDevice(Target::Vector);
        applyTransform(Target::Vector);
        // The area can be left empty because pens with a brush never reach this branch. The pen
        // and transform must be in place before drawPolylineInRuns, which reads both from the
        // painter.
        m_painter->setPen(pen->qtPen(toDevice, QRectF()));
        m_painter->setBrush(Qt::NoBrush);
        drawPolylineInRuns(*m_painter, polygonOf(points, count));
        return Ok;
    }
    QPainterPath p;
    // addPolygon does not add a closing line, so the polyline stays open unless the caller repeats
    // the first point at the end.
    p.addPolygon(polygonOf(points, count));
    return strokePath(pen, p);
}

Status Graphics::DrawLines(const Pen* pen, const Point* points, INT count) {
    if (!points || count < 2)
        return InvalidParameter;
    // Converted once so that the PointF overload decides the route. The check above guarantees at
    // least two elements.
    std::vector<PointF> f(points, points + count);
    return DrawLines(pen, f.data(), count);
}

// The outline is a closed figure, so pens with own caps put none on it.
Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height) {
    return strokePath(pen, rectanglePath(x, y, width, height));
}

Status Graphics::DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height) {
    return DrawRectangle(pen, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                         static_cast<REAL>(height));
}

Status Graphics::DrawRectangle(const Pen* pen, const RectF& r) {
    return DrawRectangle(pen, r.X, r.Y, r.Width, r.Height);
}

Status Graphics::DrawRectangle(const Pen* pen, const Rect& r) {
    return DrawRectangle(pen, r.X, r.Y, r.Width, r.Height);
}

// All rectangles are gathered in one path and stroked by a single call, each as a closed figure of
// its own.
Status Graphics::DrawRectangles(const Pen* pen, const RectF* rects, INT count) {
    if (!rects || count <= 0)
        return InvalidParameter;
    GraphicsPath p;
    p.AddRectangles(rects, count);
    return strokePath(pen, p.toQPainterPath());
}

Status Graphics::DrawRectangles(const Pen* pen, const Rect* rects, INT count) {
    if (!rects || count <= 0)
        return InvalidParameter;
    GraphicsPath p;
    p.AddRectangles(rects, count);
    return strokePath(pen, p.toQPainterPath());
}

// The status of AddEllipse is not looked at because it returns Ok for every input.
Status Graphics::DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height) {
    GraphicsPath p;
    p.AddEllipse(x, y, width, height);
    return strokePath(pen, p.toQPainterPath());
}

Status Graphics::DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height) {
    return DrawEllipse(pen, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                       static_cast<REAL>(height));
}

Status Graphics::DrawEllipse(const Pen* pen, const RectF& r) {
    return DrawEllipse(pen, r.X, r.Y, r.Width, r.Height);
}

Status Graphics::DrawEllipse(const Pen* pen, const Rect& r) {
    return DrawEllipse(pen, r.X, r.Y, r.Width, r.Height);
}

// A negative width or height is refused by AddArc, and that status is handed back before the pen
// is looked at. An arc is left open, so its ends can carry caps.
Status Graphics::DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                         REAL sweepAngle) {
    GraphicsPath p;
    const Status status = p.AddArc(x, y, width, height, startAngle, sweepAngle);
    return status == Ok ? strokePath(pen, p.toQPainterPath()) : status;
}

Status Graphics::DrawArc(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle,
                         REAL sweepAngle) {
    return DrawArc(pen, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                   static_cast<REAL>(height), startAngle, sweepAngle);
}

Status Graphics::DrawArc(const Pen* pen, const RectF& r, REAL startAngle, REAL sweepAngle) {
    return DrawArc(pen, r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
}

Status Graphics::DrawArc(const Pen* pen, const Rect& r, REAL startAngle, REAL sweepAngle) {
    return DrawArc(pen, r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
}

// Unlike an arc, the outline includes the two straight sides to the centre and is closed, so it
// has no free ends.
Status Graphics::DrawPie(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                         REAL sweepAngle) {
    GraphicsPath p;
    const Status status = p.AddPie(x, y, width, height, startAngle, sweepAngle);
    return status == Ok ? strokePath(pen, p.toQPainterPath()) : status;
}

Status Graphics::DrawPie(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle,
                         REAL sweepAngle) {
    return DrawPie(pen, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                   static_cast<REAL>(height), startAngle, sweepAngle);
}

Status Graphics::DrawPie(const Pen* pen, const RectF& r, REAL startAngle, REAL sweepAngle) {
    return DrawPie(pen, r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
}

Status Graphics::DrawPie(const Pen* pen, const Rect& r, REAL startAngle, REAL sweepAngle) {
    return DrawPie(pen, r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
}

// AddPolygon does the checking: a null array or fewer than three points comes back as
// InvalidParameter. The last point is joined to the first.
Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, INT count) {
    GraphicsPath p;
    const Status status = p.AddPolygon(points, count);
    return status == Ok ? strokePath(pen, p.toQPainterPath()) : status;
}

Status Graphics::DrawPolygon(const Pen* pen, const Point* points, INT count) {
    GraphicsPath p;
    const Status status = p.AddPolygon(points, count);
    return status == Ok ? strokePath(pen, p.toQPainterPath()) : status;
}

// The first and last points are the ends of the curve; the two between them are control points
// that the curve is drawn towards.
Status Graphics::DrawBezier(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4,
                            REAL y4) {
    GraphicsPath p;
    p.AddBezier(x1, y1, x2, y2, x3, y3, x4, y4);
    return strokePath(pen, p.toQPainterPath());
}

Status Graphics::DrawBezier(const Pen* pen, const PointF& p1, const PointF& p2, const PointF& p3,
                            const PointF& p4) {
    return DrawBezier(pen, p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y);
}

Status Graphics::DrawBezier(const Pen* pen, const Point& p1, const Point& p2, const Point& p3,
                            const Point& p4) {
    return DrawBezier(pen, PointF(p1), PointF(p2), PointF(p3), PointF(p4));
}

// The count must be 4, 7, 10 and so on, because each curve after the first reuses the previous end
// and adds three points. AddBeziers refuses other counts.
Status Graphics::DrawBeziers(const Pen* pen, const PointF* points, INT count) {
    GraphicsPath p;
    const Status status = p.AddBeziers(points, count);
    return status == Ok ? strokePath(pen, p.toQPainterPath()) : status;
}

Status Graphics::DrawBeziers(const Pen* pen, const Point* points, INT count) {
    GraphicsPath p;
    const Status status = p.AddBeziers(points, count);
    return status == Ok ? strokePath(pen, p.toQPainterPath()) : status;
}

// Draws open curves as flattened polylines, so that long ones can be split by drawPolylineInRuns.
// Whatever this route cannot handle goes to strokePath with the path unchanged.
Status Graphics::strokeCurve(const Pen* pen, const QPainterPath& path) {
    // The null test must come first, as the later tests use the pen. strokePath activates again
    // and reports the failure if there is one.
    if (!pen || pen->needsOwnCaps() || pen->GetBrush() || !activate())
        return strokePath(pen, path);
    const QTransform toDevice = worldToDevice(Target::Vector);
    bool invertible = false;
    const QTransform toWorld = toDevice.inverted(&invertible);
    // Without an inverse the flattened points cannot be brought back to world coordinates, so the
    // curve is stroked whole.
    if (!invertible)
        return strokePath(pen, path);
    applyTransform(Target::Vector);
    m_painter->setPen(pen->qtPen(toDevice, QRectF()));
    m_painter->setBrush(Qt::NoBrush);
    // Points are flattened in device space for a fineness that suits the zoom, then mapped back
    // because the painter already applies the world transform.
    for (const QPolygonF& devicePolygon : path.toSubpathPolygons(toDevice))
        drawPolylineInRuns(*m_painter, toWorld.map(devicePolygon));
    return Ok;
}

// A curve through the points is open, so it may take the route through strokeCurve. Bad counts and
// a negative tension are refused by AddCurve.
Status Graphics::DrawCurve(const Pen* pen, const PointF* points, INT count, REAL tension) {
    GraphicsPath p;
    const Status status = p.AddCurve(points, count, tension);
    return status == Ok ? strokeCurve(pen, p.toQPainterPath()) : status;
}

Status Graphics::DrawCurve(const Pen* pen, const Point* points, INT count, REAL tension) {
    GraphicsPath p;
    const Status status = p.AddCurve(points, count, tension);
    return status == Ok ? strokeCurve(pen, p.toQPainterPath()) : status;
}

// Draws only part of the curve. With 6 points, offset 1 and 3 segments, it runs from point 1 to
// point 4; offset plus segments may not exceed the last index, here 5.
Status Graphics::DrawCurve(const Pen* pen, const PointF* points, INT count, INT offset, INT numberOfSegments,
                           REAL tension) {
    GraphicsPath p;
    const Status status = p.AddCurve(points, count, offset, numberOfSegments, tension);
    return status == Ok ? strokeCurve(pen, p.toQPainterPath()) : status;
}

Status Graphics::DrawCurve(const Pen* pen, const Point* points, INT count, INT offset, INT numberOfSegments,
                           REAL tension) {
    GraphicsPath p;
    const Status status = p.AddCurve(points, count, offset, numberOfSegments, tension);
    return status == Ok ? strokeCurve(pen, p.toQPainterPath()) : status;
}

// Uses strokePath and not strokeCurve: the latter draws open polylines, which would leave two ends
// instead of a join where the curve closes.
Status Graphics::DrawClosedCurve(const Pen* pen, const PointF* points, INT count, REAL tension) {
    GraphicsPath p;
    const Status status = p.AddClosedCurve(points, count, tension);
    return status == Ok ? strokePath(pen, p.toQPainterPath()) : status;
}

Status Graphics::DrawClosedCurve(const Pen* pen, const Point* points, INT count, REAL tension) {
    GraphicsPath p;
    const Status status = p.AddClosedCurve(points, count, tension);
    return status == Ok ? strokePath(pen, p.toQPainterPath()) : status;
}

// The path may hold several figures, open and closed; they are stroked together in one call.
Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
    if (!path)
        return InvalidParameter;
    return strokePath(pen, path->toQPainterPath());
}

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
    return fillPath(brush, rectanglePath(x, y, width, height));
}

Status Graphics::FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height) {
    return FillRectangle(brush, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                         static_cast<REAL>(height));
}

Status Graphics::FillRectangle(const Brush* brush, const RectF& r) {
    return FillRectangle(brush, r.X, r.Y, r.Width, r.Height);
}

Status Graphics::FillRectangle(const Brush* brush, const Rect& r) {
    return FillRectangle(brush, r.X, r.Y, r.Width, r.Height);
}

// Winding mode keeps the overlap of rectangles that run the same way round filled. In alternate
// mode an area covered twice would be left empty.
Status Graphics::FillRectangles(const Brush* brush, const RectF* rects, INT count) {
    if (!rects || count <= 0)
        return InvalidParameter;
    GraphicsPath p(FillModeWinding);
    p.AddRectangles(rects, count);
    return fillPath(brush, p.toQPainterPath());
}

Status Graphics::FillRectangles(const Brush* brush, const Rect* rects, INT count) {
    if (!rects || count <= 0)
        return InvalidParameter;
    GraphicsPath p(FillModeWinding);
    p.AddRectangles(rects, count);
    return fillPath(brush, p.toQPainterPath());
}

Status Graphics::FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
    GraphicsPath p;
    p.AddEllipse(x, y, width, height);
    return fillPath(brush, p.toQPainterPath());
}

Status Graphics::FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height) {
    return FillEllipse(brush, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                       static_cast<REAL>(height));
}

Status Graphics::FillEllipse(const Brush* brush, const RectF& r) {
    return FillEllipse(brush, r.X, r.Y, r.Width, r.Height);
}

Status Graphics::FillEllipse(const Brush* brush, const Rect& r) {
    return FillEllipse(brush, r.X, r.Y, r.Width, r.Height);
}

// The straight sides to the centre belong to the figure, so a wedge is filled and not just the
// piece cut off by the chord.
Status Graphics::FillPie(const Brush* brush, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                         REAL sweepAngle) {
    GraphicsPath p;
    const Status status = p.AddPie(x, y, width, height, startAngle, sweepAngle);
    return status == Ok ? fillPath(brush, p.toQPainterPath()) : status;
}

Status Graphics::FillPie(const Brush* brush, INT x, INT y, INT width, INT height, REAL startAngle,
                         REAL sweepAngle) {
    return FillPie(brush, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                   static_cast<REAL>(height), startAngle, sweepAngle);
}

Status Graphics::FillPie(const Brush* brush, const RectF& r, REAL startAngle, REAL sweepAngle) {
    return FillPie(brush, r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
}

Status Graphics::FillPie(const Brush* brush, const Rect& r, REAL startAngle, REAL sweepAngle) {
    return FillPie(brush, r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
}

// The mode matters where the outline crosses itself: the middle of a five-pointed star is enclosed
// twice, so winding fills it and alternate leaves it empty.
Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode fillMode) {
    GraphicsPath p(fillMode);
    const Status status = p.AddPolygon(points, count);
    return status == Ok ? fillPath(brush, p.toQPainterPath()) : status;
}

Status Graphics::FillPolygon(const Brush* brush, const Point* points, INT count, FillMode fillMode) {
    GraphicsPath p(fillMode);
    const Status status = p.AddPolygon(points, count);
    return status == Ok ? fillPath(brush, p.toQPainterPath()) : status;
}

// Without explicit settings the curve is filled in alternate mode with a tension of 0.5.
Status Graphics::FillClosedCurve(const Brush* brush, const PointF* points, INT count) {
    return FillClosedCurve(brush, points, count, FillModeAlternate, 0.5f);
}

Status Graphics::FillClosedCurve(const Brush* brush, const Point* points, INT count) {
    return FillClosedCurve(brush, points, count, FillModeAlternate, 0.5f);
}

// At least three points and a tension of zero or more are needed; AddClosedCurve checks both.
Status Graphics::FillClosedCurve(const Brush* brush, const PointF* points, INT count, FillMode fillMode,
                                 REAL tension) {
    GraphicsPath p(fillMode);
    const Status status = p.AddClosedCurve(points, count, tension);
    return status == Ok ? fillPath(brush, p.toQPainterPath()) : status;
}

Status Graphics::FillClosedCurve(const Brush* brush, const Point* points, INT count, FillMode fillMode,
                                 REAL tension) {
    GraphicsPath p(fillMode);
    const Status status = p.AddClosedCurve(points, count, tension);
    return status == Ok ? fillPath(brush, p.toQPainterPath()) : status;
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
    if (!path)
        return InvalidParameter;
    return fillPath(brush, path->toQPainterPath());
}

// The region is turned into a path first, so it gets the same clipping and empty-area handling as
// other fills.
Status Graphics::FillRegion(const Brush* brush, const Region* region) {
    if (!region)
        return InvalidParameter;
    return fillPath(brush, region->toQPainterPath());
}

} // namespace Gdiplus

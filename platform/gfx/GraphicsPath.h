// GraphicsPath: figures of lines, arcs, Beziers, cardinal curves, rectangles,
// ellipses, pies and polygons, with GDI+'s rules: within an open figure each
// new segment is joined to the previous one by a straight line; rectangles,
// ellipses, pies, polygons and closed curves are closed figures of their own.
#pragma once

#include "platform/gfx/GdiplusTypes.h"

#include <QPainterPath>

namespace Gdiplus {

class Matrix;
class Pen;
class Graphics;

class GraphicsPath {
public:
    explicit GraphicsPath(FillMode fillMode = FillModeAlternate);
    GraphicsPath(const GraphicsPath&) = default;
    GraphicsPath& operator=(const GraphicsPath&) = default;
    virtual ~GraphicsPath() = default;

    GraphicsPath* Clone() const { return new GraphicsPath(*this); }
    Status Reset();
    FillMode GetFillMode() const { return m_fillMode; }
    Status SetFillMode(FillMode fillMode);
    Status StartFigure();
    Status CloseFigure();
    Status CloseAllFigures();

    Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
    Status AddLine(INT x1, INT y1, INT x2, INT y2);
    Status AddLine(const PointF& p1, const PointF& p2) { return AddLine(p1.X, p1.Y, p2.X, p2.Y); }
    Status AddLine(const Point& p1, const Point& p2) { return AddLine(p1.X, p1.Y, p2.X, p2.Y); }
    Status AddLines(const PointF* points, INT count);
    Status AddLines(const Point* points, INT count);
    Status AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status AddArc(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status AddArc(const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status AddArc(const Rect& rect, REAL startAngle, REAL sweepAngle);
    Status AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
    Status AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
    Status AddBezier(const Point& p1, const Point& p2, const Point& p3, const Point& p4);
    // 3n + 1 points: a start point and three per segment.
    Status AddBeziers(const PointF* points, INT count);
    Status AddBeziers(const Point* points, INT count);
    Status AddCurve(const PointF* points, INT count, REAL tension = 0.5f);
    Status AddCurve(const Point* points, INT count, REAL tension = 0.5f);
    Status AddCurve(const PointF* points, INT count, INT offset, INT numberOfSegments, REAL tension);
    Status AddCurve(const Point* points, INT count, INT offset, INT numberOfSegments, REAL tension);
    Status AddClosedCurve(const PointF* points, INT count, REAL tension = 0.5f);
    Status AddClosedCurve(const Point* points, INT count, REAL tension = 0.5f);
    Status AddRectangle(const RectF& rect);
    Status AddRectangle(const Rect& rect);
    Status AddRectangles(const RectF* rects, INT count);
    Status AddRectangles(const Rect* rects, INT count);
    Status AddEllipse(REAL x, REAL y, REAL width, REAL height);
    Status AddEllipse(INT x, INT y, INT width, INT height);
    Status AddEllipse(const RectF& rect) { return AddEllipse(rect.X, rect.Y, rect.Width, rect.Height); }
    Status AddEllipse(const Rect& rect) { return AddEllipse(rect.X, rect.Y, rect.Width, rect.Height); }
    Status AddPie(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status AddPie(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status AddPie(const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status AddPie(const Rect& rect, REAL startAngle, REAL sweepAngle);
    Status AddPolygon(const PointF* points, INT count);
    Status AddPolygon(const Point* points, INT count);
    // Appends the figures of another path; with `connect` its first figure
    // continues the open figure of this one.
    Status AddPath(const GraphicsPath* path, BOOL connect);

    Status Transform(const Matrix* matrix);
    // Replaces curves by line segments.
    Status Flatten(const Matrix* matrix = nullptr, REAL flatness = 0.25f);
    // The bounds of the path (transformed by `matrix`, widened by half the
    // pen's width when a pen is given).
    Status GetBounds(RectF* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;
    Status GetBounds(Rect* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;
    INT GetPointCount() const { return static_cast<INT>(m_path.elementCount()); }
    Status GetPathPoints(PointF* points, INT count) const;
    Status GetLastPoint(PointF* lastPoint) const;
    BOOL IsVisible(REAL x, REAL y, const Graphics* g = nullptr) const;
    BOOL IsVisible(const PointF& p, const Graphics* g = nullptr) const { return IsVisible(p.X, p.Y, g); }
    BOOL IsVisible(INT x, INT y, const Graphics* g = nullptr) const {
        return IsVisible(static_cast<REAL>(x), static_cast<REAL>(y), g);
    }
    BOOL IsOutlineVisible(REAL x, REAL y, const Pen* pen, const Graphics* g = nullptr) const;
    Status GetLastStatus() const { return Ok; }

    // The path as Qt sees it, with the fill rule of the fill mode.
    const QPainterPath& toQPainterPath() const { return m_path; }

private:
    // Adds a chain of Beziers (start point, then three points per segment) to
    // the open figure, joining it to what is there.
    void appendBeziers(const std::vector<QPointF>& chain);
    void appendPolyline(const std::vector<QPointF>& points);
    void beginSegment(const QPointF& first);
    void closeShape();

    QPainterPath m_path;
    FillMode m_fillMode;
    bool m_figureOpen = false;
};

} // namespace Gdiplus

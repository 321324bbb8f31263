// The exact curve constructions behind GraphicsPath: elliptical arcs and
// cardinal splines, both as chains of cubic Beziers (a start point followed by
// three points per segment), so that a curve passes through its points.
#pragma once

#include <QPointF>
#include <QRectF>
#include <vector>

namespace Gdiplus::detail {

// The arc of the ellipse inscribed in `rect`, from `startAngle` over
// `sweepAngle` degrees (clockwise on a y-down surface). Angles are true angles
// from the centre, as GDI+ measures them, not ellipse parameters. A sweep of
// more than a full turn is cut to one turn.
std::vector<QPointF> arcBeziers(const QRectF& rect, double startAngle, double sweepAngle);

// The cardinal spline through `points` as Beziers: `segments` segments from
// point `offset` on (the points around them steer the tangents), or the whole
// closed loop when `closed` is set. Tension 0 gives straight lines; 0.5 (the
// default of the drawing calls) gives the Catmull-Rom spline.
std::vector<QPointF> cardinalBeziers(const QPointF* points, int count, int offset, int segments,
                                     double tension, bool closed);

} // namespace Gdiplus::detail

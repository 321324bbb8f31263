/*
 * Builds caps as closed paths from the line end, the outward direction and its normal, scaled by
 * the pen width. Plain caps use half the width as their unit and anchor caps the full width. Arrow
 * heads share one helper, which also sets how much the line is shortened.
 */
#include "platform/gfx/CapGeometry.h"

#include "platform/gfx/LineCaps.h"

#include <QPolygonF>
#include <algorithm>

namespace Gdiplus::detail {

namespace {

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath p;
    p.addPolygon(QPolygonF(points));
    p.closeSubpath();
    return p;
}

QPainterPath circle(const QPointF& centre, double radius) {
    QPainterPath p;
    p.addEllipse(centre, radius, radius);
    return p;
}

// The third point is the notch in the base, moved towards the tip by middleInset. A filled head
// shortens the line by half its height, but no further than the notch: height 4 and middleInset 3
// give 1, not 2. An open head leaves the line at full length.
CapShape arrowHead(const QPointF& tip, const QPointF& dir, const QPointF& normal, double height,
                   double halfWidth, double middleInset, bool filled) {
    CapShape cap;
    cap.path = polygon({tip, tip - dir * height + normal * halfWidth, tip - dir * (height - middleInset),
                        tip - dir * height - normal * halfWidth});
    cap.filled = filled;
    cap.inset = filled ? std::clamp(height / 2.0, 0.0, std::max(0.0, height - middleInset)) : 0.0;
    return cap;
}

} // namespace

CapShape capShape(LineCap cap, const CustomLineCap* custom, const QPointF& end, const QPointF& dir,
                  double w) {
    const QPointF n(-dir.y(), dir.x());
    const double h = w / 2.0;
    CapShape shape;
    switch (cap) {
    case LineCapSquare:
        shape.path = polygon({end + n * h, end + n * h + dir * h, end - n * h + dir * h, end - n * h});
        break;
    case LineCapRound:
        shape.path = circle(end, h);
        break;
    case LineCapTriangle:
        shape.path = polygon({end + n * h, end + dir * h, end - n * h});
        break;
    case LineCapSquareAnchor:
        shape.path =
            polygon({end + (n + dir) * w, end + (dir - n) * w, end - (n + dir) * w, end + (n - dir) * w});
        break;
    case LineCapRoundAnchor:
        shape.path = circle(end, w);
        break;
    case LineCapDiamondAnchor:
        shape.path = polygon({end + dir * w, end + n * w, end - dir * w, end - n * w});
        break;
    case LineCapArrowAnchor:
        return arrowHead(end, dir, n, 2.0 * w, w, 0.0, true);
    case LineCapCustom:
        // Other custom caps, and a null one, give an empty path with no inset.
        if (const auto* arrow = dynamic_cast<const AdjustableArrowCap*>(custom))
            return arrowHead(end, dir, n, arrow->GetHeight() * w, arrow->GetWidth() * w / 2.0,
                             arrow->GetMiddleInset() * w, arrow->IsFilled() != FALSE);
        break;
    default:
        break;
    }
    return shape;
}

} // namespace Gdiplus::detail

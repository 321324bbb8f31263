/*
 * Turns arcs and cardinal splines into Bezier chains in which each segment starts at the end of
 * the one before, so shared points are stored once. The arc code converts true angles to ellipse
 * parameters and splits the sweep into pieces of about a quarter turn or less. The spline code
 * derives its control points from neighbouring points.
 */
#include "platform/gfx/PathGeometry.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus::detail {

namespace {

constexpr double kTwoPi = 2.0 * M_PI;

// The ellipse parameter of the point at true angle `theta` (radians), continued
// across turns so that it grows with theta.
double ellipseParameter(double theta, double a, double b) {
    // Floor also handles negative angles: -90 degrees is turn -1 plus 270 degrees.
    const double turns = std::floor(theta / kTwoPi);
    const double thetaInTurn = theta - turns * kTwoPi;
    // For a = 2 and b = 1, a true angle of 45 degrees becomes a parameter of about 63.4 degrees.
    double t = std::atan2(a * std::sin(thetaInTurn), b * std::cos(thetaInTurn));
    if (t < 0.0)
        t += kTwoPi;
    // The parameter lies in the quadrant of the angle; rounding near the ends
    // of a turn may put it a whole turn off.
    if (thetaInTurn < M_PI / 2.0 && t > 1.5 * M_PI)
        t -= kTwoPi;
    else if (thetaInTurn > 1.5 * M_PI && t < M_PI / 2.0)
        t += kTwoPi;
    return t + turns * kTwoPi;
}

} // namespace

std::vector<QPointF> arcBeziers(const QRectF& rect, double startAngle, double sweepAngle) {
    sweepAngle = std::clamp(sweepAngle, -360.0, 360.0);
    const double a = rect.width() / 2.0;
    const double b = rect.height() / 2.0;
    const QPointF c = rect.center();
    const double thetaStart = startAngle * M_PI / 180.0;
    const double thetaEnd = (startAngle + sweepAngle) * M_PI / 180.0;
    const double t0 = ellipseParameter(thetaStart, a, b);
    double t1 = ellipseParameter(thetaEnd, a, b);
    // Sets a full turn explicitly, so rounding in the conversion cannot shorten or lengthen it.
    if (std::abs(sweepAngle) >= 360.0)
        t1 = t0 + (sweepAngle > 0 ? kTwoPi : -kTwoPi);

    auto at = [&](double t) { return QPointF(c.x() + a * std::cos(t), c.y() + b * std::sin(t)); };
    auto tangent = [&](double t) { return QPointF(-a * std::sin(t), b * std::cos(t)); };

    std::vector<QPointF> out{at(t0)};
    const double total = t1 - t0;
    // The small subtraction keeps a quarter turn from becoming two segments through rounding; 270
    // degrees on a circle gives three.
    const int segments = std::max(1, static_cast<int>(std::ceil(std::abs(total) / (M_PI / 2.0) - 1e-9)));
    if (total == 0.0)
        return out;
    const double step = total / segments;
    // Handle length for a circular arc, about 0.5523 for a quarter turn. It is negative for a
    // negative sweep, which points the handles the right way.
    const double k = 4.0 / 3.0 * std::tan(step / 4.0);
    for (int i = 0; i < segments; ++i) {
        const double s = t0 + step * i;
        // The last segment ends on t1 itself, free of accumulated rounding.
        const double e = (i + 1 == segments) ? t1 : s + step;
        const QPointF p0 = at(s);
        const QPointF p3 = at(e);
        out.push_back(p0 + k * tangent(s));
        out.push_back(p3 - k * tangent(e));
        out.push_back(p3);
    }
    return out;
}

std::vector<QPointF> cardinalBeziers(const QPointF* points, int count, int offset, int segments,
                                     double tension, bool closed) {
    std::vector<QPointF> out;
    if (!points || count < 1)
        return out;
    auto point = [&](int i) {
        // Adding count repairs C++'s negative remainder: with five points, index -1 becomes 4.
        if (closed)
            return points[((i % count) + count) % count];
        // Repeats the end points of an open curve, so its first and last tangents use one
        // neighbour.
        return points[std::clamp(i, 0, count - 1)];
    };
    const double k = tension / 3.0;
    out.push_back(point(offset));
    // Runs for the given number of segments even on a closed curve, so a full loop needs segments
    // equal to count.
    for (int s = 0; s < segments; ++s) {
        const int i = offset + s;
        const QPointF p0 = point(i - 1);
        const QPointF p1 = point(i);
        const QPointF p2 = point(i + 1);
        const QPointF p3 = point(i + 2);
        out.push_back(p1 + k * (p2 - p0));
        out.push_back(p2 - k * (p3 - p1));
        out.push_back(p2);
    }
    return out;
}

} // namespace Gdiplus::detail

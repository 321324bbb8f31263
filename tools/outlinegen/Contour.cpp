/*
 * Geometry on closed loops of points, where the last point joins the first without being repeated.
 * A half figure is mirrored into a loop of control points, smoothed into a dense polyline and
 * resampled evenly; normals are then taken from chords, with the sign of the loop's area telling
 * which side is outside. The functions keep no state and hand back new contours.
 */
#include "tools/outlinegen/Contour.h"

#include <algorithm>
#include <cmath>

double Length(Vec2 v) {
    return std::hypot(v.x, v.y);
}

Bounds BoundsOf(const Contour& points) {
    // Starts from the first point, so the contour must not be empty.
    Bounds bounds{points[0], points[0]};
    for (const Vec2& p : points) {
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
    }
    return bounds;
}

Contour MirrorHalf(const Contour& rightHalf) {
    Contour loop = rightHalf;
    // Walks back up from the last point but one and stops before index 0, so the two axis points
    // are not doubled: 4 points give a loop of 6. The index is unsigned, so the half needs at
    // least two points.
    for (std::size_t i = rightHalf.size() - 2; i >= 1; --i)
        loop.push_back({-rightHalf[i].x, rightHalf[i].y});
    return loop;
}

namespace {

// One span of a centripetal Catmull-Rom curve from p1 to p2 (Barry and
// Goldman's pyramid with knot spacing the square root of the chord length).
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, double u) {
    const double t0 = 0.0;
    // Chords of length 4 and 9 put t1 at 2 and t2 at 5, and u = 0.5 then gives t = 3.5.
    // Neighbouring points must differ, or two knots coincide and lerp divides by zero.
    const double t1 = t0 + std::sqrt(Length(p1 - p0));
    const double t2 = t1 + std::sqrt(Length(p2 - p1));
    const double t3 = t2 + std::sqrt(Length(p3 - p2));
    const double t = t1 + (t2 - t1) * u;
    const auto lerp = [](Vec2 a, Vec2 b, double ta, double tb, double tt) {
        return a * ((tb - tt) / (tb - ta)) + b * ((tt - ta) / (tb - ta));
    };
    const Vec2 a1 = lerp(p0, p1, t0, t1, t);
    const Vec2 a2 = lerp(p1, p2, t1, t2, t);
    const Vec2 a3 = lerp(p2, p3, t2, t3, t);
    const Vec2 b1 = lerp(a1, a2, t0, t2, t);
    const Vec2 b2 = lerp(a2, a3, t1, t3, t);
    return lerp(b1, b2, t1, t2, t);
}

} // namespace

Contour SmoothClosedCurve(const Contour& controls, int stepsPerSpan) {
    const std::size_t n = controls.size();
    Contour curve;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p0 = controls[(i + n - 1) % n];
        const Vec2 p1 = controls[i];
        const Vec2 p2 = controls[(i + 1) % n];
        const Vec2 p3 = controls[(i + 2) % n];
        // Stops short of u = 1, because that point is the next span's first.
        for (int step = 0; step < stepsPerSpan; ++step)
            curve.push_back(CatmullRom(p0, p1, p2, p3, double(step) / stepsPerSpan));
    }
    return curve;
}

Contour ResampleByArcLength(const Contour& closed, std::size_t count) {
    const std::size_t n = closed.size();
    // Entry i is the length up to point i; entry n includes the closing edge and is the whole
    // perimeter.
    std::vector<double> along(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        along[i + 1] = along[i] + Length(closed[(i + 1) % n] - closed[i]);
    Contour samples;
    std::size_t segment = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const double target = along[n] * double(k) / double(count);
        // Targets only grow, so the segment never has to move back. On a unit square with count 8,
        // k = 3 has target 1.5: segment 1, halfway along.
        while (segment + 1 < n && along[segment + 1] <= target)
            ++segment;
        const double span = along[segment + 1] - along[segment];
        const double u = span > 0.0 ? (target - along[segment]) / span : 0.0;
        const Vec2 a = closed[segment];
        const Vec2 b = closed[(segment + 1) % n];
        samples.push_back(a + (b - a) * u);
    }
    return samples;
}

double ScreenClockwiseArea(const Contour& closed) {
    double twice = 0.0;
    for (std::size_t i = 0; i < closed.size(); ++i) {
        const Vec2 a = closed[i];
        const Vec2 b = closed[(i + 1) % closed.size()];
        // Shoelace sum: (0,0), (1,0), (1,1), (0,1) adds up to 2, an area of +1.
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2.0;
}

Contour OutwardNormals(const Contour& closed, std::size_t span) {
    const std::size_t n = closed.size();
    // On a loop that runs clockwise on the screen the outside of a step
    // (dx, dy) lies towards (dy, -dx).
    const double side = ScreenClockwiseArea(closed) > 0.0 ? 1.0 : -1.0;
    Contour normals;
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting keeps the unsigned index from wrapping: with n = 756, span =
        // 6 and i = 2 the chord runs from point 752 to point 8. Its ends must differ, as its
        // length is a divisor.
        const Vec2 chord = closed[(i + span) % n] - closed[(i + n - span % n) % n];
        const double length = Length(chord);
        normals.push_back(Vec2{chord.y, -chord.x} * (side / length));
    }
    return normals;
}

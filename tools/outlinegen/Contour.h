// Closed contours for the outline generator: a drawing's control points made
// into a smooth closed curve, sampled evenly by arc length, with the outward
// normal at each sample.
#pragma once

#include <cstddef>
#include <vector>

struct Vec2 {
    double x = 0.0;
    double y = 0.0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, double s) {
    return {a.x * s, a.y * s};
}
double Length(Vec2 v);

using Contour = std::vector<Vec2>;

struct Bounds {
    Vec2 min;
    Vec2 max;
};
Bounds BoundsOf(const Contour& points);

// The right half of a figure symmetric about x = 0, from its top point on the
// axis to its bottom point on the axis, completed by its mirror image into
// one closed loop of control points (running down the right side first).
Contour MirrorHalf(const Contour& rightHalf);

// A dense polyline along the closed centripetal Catmull-Rom curve through the
// control points (no loops or cusps between control points).
Contour SmoothClosedCurve(const Contour& controls, int stepsPerSpan);

// count points spaced evenly along the closed polyline, the first at its
// first point.
Contour ResampleByArcLength(const Contour& closed, std::size_t count);

// Positive when the loop runs clockwise on a screen (y downwards).
double ScreenClockwiseArea(const Contour& closed);

// The unit outward normal at every point, from the chord between the points
// span places before and after it (a larger span smooths out small wiggles).
Contour OutwardNormals(const Contour& closed, std::size_t span);

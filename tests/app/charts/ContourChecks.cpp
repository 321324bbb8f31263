/*
 * Answers geometric questions about a closed contour by walking its edges, with the last point
 * joined back to the first. The crossing search compares pairs of edges through the signs of cross
 * products, while containment and width cut the contour with a horizontal line. Nothing is stored
 * between calls, and the contour is only read.
 */
#include "tests/app/charts/ContourChecks.h"

#include <algorithm>
#include <limits>

using Gdiplus::PointF;

namespace kvrtest {

namespace {

double Cross(const PointF& o, const PointF& a, const PointF& b) {
    return double(a.X - o.X) * double(b.Y - o.Y) - double(a.Y - o.Y) * double(b.X - o.X);
}

// Proper crossings and touching alike: any common point of the segments.
bool SegmentsMeet(const PointF& a, const PointF& b, const PointF& c, const PointF& d) {
    // d1 and d2 tell on which side of the line cd the points a and b lie; d3 and d4 do the same
    // for c and d against ab.
    const double d1 = Cross(c, d, a);
    const double d2 = Cross(c, d, b);
    const double d3 = Cross(a, b, c);
    const double d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    // Only a bounding box test, so it is valid only for a point already known to be on the line,
    // that is, with a zero cross product.
    const auto onSegment = [](const PointF& p, const PointF& q, const PointF& r) {
        return std::min(p.X, q.X) <= r.X && r.X <= std::max(p.X, q.X) && std::min(p.Y, q.Y) <= r.Y &&
               r.Y <= std::max(p.Y, q.Y);
    };
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) ||
           (d3 == 0 && onSegment(a, b, c)) || (d4 == 0 && onSegment(a, b, d));
}

} // namespace

std::optional<std::pair<std::size_t, std::size_t>> FirstSelfCrossing(const OutlinePoints& contour) {
    const std::size_t n = contour.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue; // neighbours through the closing edge
            if (SegmentsMeet(contour[i], contour[(i + 1) % n], contour[j], contour[(j + 1) % n]))
                return std::pair{i, j};
        }
    return std::nullopt;
}

bool Contains(const OutlinePoints& contour, const PointF& p) {
    bool inside = false;
    const std::size_t n = contour.size();
    // For an empty contour n - 1 wraps round, but the loop does not run and j is never used.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const PointF& a = contour[i];
        const PointF& b = contour[j];
        // Comparing strictly on both ends counts a shared vertex once and skips horizontal edges,
        // so the division never has a zero divisor.
        if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X)
            inside = !inside;
    }
    return inside;
}

float WidthAt(const OutlinePoints& contour, float y) {
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    const std::size_t n = contour.size();
    for (std::size_t i = 0; i < n; ++i) {
        const PointF& a = contour[i];
        const PointF& b = contour[(i + 1) % n];
        if ((a.Y <= y) != (b.Y <= y)) {
            const float x = a.X + (y - a.Y) * (b.X - a.X) / (b.Y - a.Y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    // Without a crossing, left and right keep their start values, with right below left.
    return right >= left ? right - left : 0.0f;
}

} // namespace kvrtest

/*
 * Builds a table of one level per age and scales it into two outlines over a plot. The table joins
 * an exponential rise and a logarithmic fall, then smooths the join; the second outline is the
 * first one scaled by age over biological age in both directions. The closing points come last
 * because they depend on the final right-hand points.
 */
#include "app/charts/LifeCurve.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

std::array<double, kLifeCurveAges> LifeCurveValues() {
    std::array<double, kLifeCurveAges> c{};
    // The rise is 0 at 37 and the fall is 0 at 38, so both ages start at level 1, while age 0
    // starts at 0. The extra 0.3 in the divisor keeps age 99 above the base line, at about 0.09.
    const auto rise = [](int i) { return std::exp((37.0 - i) / 9.0) - 1.0; };
    const auto fall = [](int i) { return std::log((i - 38.0) / 3.0 + 1.0); };
    for (int i = 0; i <= 37; ++i)
        c[i] = 1.0 - rise(i) / rise(0);
    for (int i = 38; i < kLifeCurveAges; ++i)
        c[i] = 1.0 - fall(i) / (fall(99) + 0.3);
    // Nine passes over the top, in place: each step reads the value just
    // updated to its left.
    for (int pass = 0; pass < 9; ++pass)
        for (int i = 33; i <= 42; ++i)
            c[i] = (c[i - 1] + c[i] + c[i + 1]) / 3.0;
    return c;
}

LifeCurves MakeLifeCurves(float left, float bottom, float width, float height, int age, int bioAge) {
    static const std::array<double, kLifeCurveAges> c = LifeCurveValues();
    // Smoothing changes the top, so it is measured here; dividing by twice its value puts the
    // chronological top at half the plot height.
    const double cmax = *std::max_element(c.begin(), c.end());
    // For age 40 and biological age 50 the ratio is 0.8, so point 50 of the second curve lands 40
    // steps from the left. A biological age of 0 or less makes both curves coincide.
    const float ratio = bioAge > 0 ? static_cast<float>(age) / static_cast<float>(bioAge) : 1.0f;
    const float xstep = width / 99.0f;
    const float y0 = bottom - 1.0f;
    const auto yscale = static_cast<float>(height / (2.0 * cmax));
    LifeCurves curves;
    for (int i = 0; i < kLifeCurveAges; ++i) {
        const auto ci = static_cast<float>(c[i]);
        curves.chrono[i] = PointF(left + static_cast<float>(i) * xstep, y0 - ci * yscale);
        curves.bio[i] = PointF(left + static_cast<float>(i) * xstep * ratio, y0 - ci * yscale * ratio);
    }
    if (ratio < 1.0f) {
        // Biologically older: the end of the stretched curve is pulled to
        // the right edge.
        auto& p2 = curves.bio;
        const auto& p1 = curves.chrono;
        // Point 98 has to move before point 99 is overwritten, since it takes half of the gap
        // point 99 still has. With a width of 99 and ratio 0.8, it goes from 78.4 to 88.3 and
        // point 99 from 79.2 to 99.
        p2[98].X += (p1[99].X - p2[99].X) / 2;
        p2[98].Y = y0 - static_cast<float>(c[98]) * yscale * 0.9f * ratio;
        p2[99] = PointF(p1[99].X, y0 - static_cast<float>(c[99]) * yscale * 0.8f * ratio);
    }
    curves.chrono[kLifeCurveAges] = PointF(curves.chrono[99].X, y0);
    curves.bio[kLifeCurveAges] = PointF(curves.bio[99].X, y0);
    return curves;
}

// The life curve of the bio-age chart and its report: a level over the ages
// 0 to 99 that rises to its top at 37 and then falls, and the two curves
// drawn from it, one for the chronological age and one stretched by the
// ratio of chronological to biological age.
#pragma once

#include "platform/gfx/GdiplusTypes.h"

#include <array>

inline constexpr int kLifeCurveAges = 100;

// c[0..99], smoothed around the top; its largest value is 1.
std::array<double, kLifeCurveAges> LifeCurveValues();

struct LifeCurves {
    // Points 0..99 per age, point 100 closes the curve on the base line.
    std::array<Gdiplus::PointF, kLifeCurveAges + 1> chrono, bio;
};

// The two curves over a plot (left, bottom, width, height) for an age and a
// biological age (both above 0; the ages index 0..99).
LifeCurves MakeLifeCurves(float left, float bottom, float width, float height, int age, int bioAge);

// Where an age stands on the curves: 0..99.
inline int CurveIndex(int age) {
    return age < 0 ? 0 : (age > kLifeCurveAges - 1 ? kLifeCurveAges - 1 : age);
}

// Geometry checks on closed contours for the tests of the shipped outline
// files: self-crossing, containment and width at a height.
#pragma once

#include "app/charts/BodyOutlineFit.h"

#include <optional>
#include <utility>

namespace kvrtest {

// The indices of two edges of the closed contour that cross (edges that
// share a point do not count), or none when it is a simple contour.
std::optional<std::pair<std::size_t, std::size_t>> FirstSelfCrossing(const OutlinePoints& contour);

// Whether the point lies inside the closed contour (even-odd rule).
bool Contains(const OutlinePoints& contour, const Gdiplus::PointF& p);

// The distance between the leftmost and the rightmost crossing of the
// horizontal line at y with the contour; 0 when the line misses it.
float WidthAt(const OutlinePoints& contour, float y);

} // namespace kvrtest

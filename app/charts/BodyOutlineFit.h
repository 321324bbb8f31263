// The two rules that place the points of a body outline into a drawing box:
// fit inside (aspect kept, never wider or taller than the box, centred) and
// fit by height (the box's height filled, centred, then moved left by a tenth
// of the box to leave room for a value column). Both are computed in floats.
#pragma once

#include "platform/gfx/GdiplusTypes.h"

#include <cstddef>
#include <optional>
#include <vector>

using OutlinePoints = std::vector<Gdiplus::PointF>;

// A closed contour needs at least this many points to enclose anything.
inline constexpr std::size_t kMinOutlinePoints = 3;

// p -> (p - origin) * scale + offset; placed is where the reference's
// bounding box lands.
struct OutlineTransform {
    Gdiplus::PointF origin;
    float scale = 0.0f;
    Gdiplus::PointF offset;
    Gdiplus::RectF placed;

    Gdiplus::PointF Apply(const Gdiplus::PointF& p) const;
};

// The transforms of the two rules for a reference contour. None when the
// reference cannot be placed: fewer than kMinOutlinePoints points, a
// coordinate that is not finite, a width or height that is zero or not
// finite, or a scale that is not finite.
std::optional<OutlineTransform> FitInsideTransform(const OutlinePoints& reference, const Gdiplus::RectF& box);
std::optional<OutlineTransform> FitByHeightTransform(const OutlinePoints& reference,
                                                     const Gdiplus::RectF& box);

// Every point through the transform. None for a contour that could not be
// placed on its own either (see above) or when a point comes out not finite.
std::optional<OutlinePoints> ApplyTransform(const OutlineTransform& transform, const OutlinePoints& points);

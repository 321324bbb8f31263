/*
 * Fits a reference outline into a box and moves outlines by the result. FitInsideTransform and
 * FitByHeightTransform measure the reference with BoxOf, choose a scale and an offset, and let
 * Place build the transform; ApplyTransform then uses it on the reference or on other outlines in
 * the same coordinates. Input that cannot be used gives nullopt at each of these stages.
 */
#include "app/charts/BodyOutlineFit.h"

#include <algorithm>
#include <cmath>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

bool IsFinite(const PointF& p) {
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

// The reference's bounding box as its corner and its extent, when it is one
// that can be scaled.
struct ReferenceBox {
    PointF min;
    float dx = 0.0f;
    float dy = 0.0f;
};

std::optional<ReferenceBox> BoxOf(const OutlinePoints& reference) {
    if (reference.size() < kMinOutlinePoints)
        return std::nullopt;
    PointF min = reference[0];
    PointF max = reference[0];
    for (const PointF& p : reference) {
        if (!IsFinite(p))
            return std::nullopt;
        min = PointF(std::min(min.X, p.X), std::min(min.Y, p.Y));
        max = PointF(std::max(max.X, p.X), std::max(max.Y, p.Y));
    }
    const ReferenceBox box{min, max.X - min.X, max.Y - min.Y};
    // The extents become divisors, so a flat outline is refused; finite points far apart can still
    // overflow to infinity here.
    if (!(box.dx > 0.0f) || !(box.dy > 0.0f) || !std::isfinite(box.dx) || !std::isfinite(box.dy))
        return std::nullopt;
    return box;
}

std::optional<OutlineTransform> Place(const ReferenceBox& ref, float scale, const PointF& offset) {
    OutlineTransform t{ref.min, scale, offset, RectF(offset.X, offset.Y, ref.dx * scale, ref.dy * scale)};
    if (!std::isfinite(scale) || !IsFinite(offset) || !std::isfinite(t.placed.Width) ||
        !std::isfinite(t.placed.Height))
        return std::nullopt;
    return t;
}

} // namespace

PointF OutlineTransform::Apply(const PointF& p) const {
    return PointF((p.X - origin.X) * scale + offset.X, (p.Y - origin.Y) * scale + offset.Y);
}

std::optional<OutlineTransform> FitInsideTransform(const OutlinePoints& reference, const RectF& box) {
    const std::optional<ReferenceBox> ref = BoxOf(reference);
    if (!ref)
        return std::nullopt;
    // A 100 by 200 reference in an 80 by 200 box starts at scale 1, is too wide, and ends at 0.8
    // with 20 free above and below.
    float s = box.Height / ref->dy;
    if (ref->dx * s > box.Width)
        s = box.Width / ref->dx;
    return Place(*ref, s,
                 PointF(box.X + (box.Width - ref->dx * s) / 2.0f, box.Y + (box.Height - ref->dy * s) / 2.0f));
}

std::optional<OutlineTransform> FitByHeightTransform(const OutlinePoints& reference, const RectF& box) {
    const std::optional<ReferenceBox> ref = BoxOf(reference);
    if (!ref)
        return std::nullopt;
    // The width is not tested, so the outline may stick out at the sides; it is centred, then
    // moved left by a tenth of the box's width.
    const float s = box.Height / ref->dy;
    return Place(*ref, s,
                 PointF(box.X + (box.Width - ref->dx * s) / 2.0f - 0.1f * box.Width,
                        box.Y + (box.Height - ref->dy * s) / 2.0f));
}

std::optional<OutlinePoints> ApplyTransform(const OutlineTransform& transform, const OutlinePoints& points) {
    // The box is measured only to validate the points; the scale stays the transform's own.
    if (!BoxOf(points))
        return std::nullopt;
    OutlinePoints placed;
    placed.reserve(points.size());
    for (const PointF& p : points) {
        placed.push_back(transform.Apply(p));
        if (!IsFinite(placed.back()))
            return std::nullopt;
    }
    return placed;
}

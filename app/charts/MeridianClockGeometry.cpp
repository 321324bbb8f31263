// The meridian clock view's geometry.
#include "app/charts/MeridianClock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Gdiplus;

// The values are matched to the fields by position, so their order must follow the declaration of
// MeridianClockMetrics.
MeridianClockMetrics MeridianChartMetrics(float uiScale) {
    return {0.15f, 1.0f, 1.0f, 5.0f, 0.8f, 3.0f * uiScale, 6, 1.0f, UnitPixel};
}

MeridianClockMetrics MeridianReportMetrics() {
    return {0.11f, 0.24f, 0.1f, 1.0f, 1.2f, 0.0f, 3, 0.8f, UnitMillimeter};
}

namespace {

// All dial sizes follow the shorter side of the clock rectangle, so the circles stay round in any
// plot. A side of 200 gives u = 180, A = 27 and B = 63, which puts the outer circle at radius 90.
// The marker columns stay empty unless the caller fills them.
MeridianClockGeometry dial(const RectF& clock, const RectF& bars, float labelShare) {
    MeridianClockGeometry g{};
    g.clock = clock;
    g.bars = bars;
    const float r0 = std::min(g.clock.Width, g.clock.Height);
    g.gap = 0.0136f * r0;
    g.u = 0.9f * r0;
    g.A = 0.15f * g.u;
    g.B = 0.35f * g.u;
    g.E = labelShare * g.B;
    g.centre = PointF(g.clock.X + g.clock.Width / 2.0f, g.clock.Y + g.clock.Height / 2.0f);
    return g;
}

} // namespace

MeridianClockGeometry MeridianClockGeometryOf(const RectF& plot) {
    const float w = plot.Width;
    const float h = plot.Height;
    // The bar panel starts at 0.49 of the height while the clock rectangle ends at 0.5, so the two
    // overlap slightly.
    MeridianClockGeometry g = dial(RectF(plot.X + 0.2f * w, plot.Y, 0.6f * w, 0.5f * h),
                                   RectF(plot.X + 0.2f * w, plot.Y + 0.49f * h, 0.6f * w, 0.5f * h), 0.15f);
    g.leftMarkers = RectF(plot.X, plot.Y, 0.2f * w, h);
    g.rightMarkers = RectF(plot.X + 0.8f * w, plot.Y, 0.2f * w, h);
    return g;
}

// The marker columns stay zero-sized here, so MeridianMarkerRect gives no usable disc for this
// geometry.
MeridianClockGeometry MeridianReportGeometryOf(float w, float h) {
    return dial(RectF(0.2f * w, 0.0f, 0.75f * w, 0.55f * h), RectF(0.2f * w, 0.55f * h, 0.75f * w, 0.45f * h),
                MeridianReportMetrics().labelShare);
}

PointF MeridianSlotPoint(const MeridianClockGeometry& g, int slot, float radius) {
    // Y grows downwards, so slot 0 needs the angle pi: its sine is 0 and its cosine -1, which is
    // straight up. Slot 3 gives pi/2 and points right.
    const double theta = std::numbers::pi - slot * std::numbers::pi / 6.0;
    return PointF(g.centre.X + static_cast<float>(std::sin(theta)) * radius,
                  g.centre.Y + static_cast<float>(std::cos(theta)) * radius);
}

float MeridianPartRadius(const MeridianClockGeometry& g, float part) {
    // Part 0 lies on the inner circle and part 50 on the outer one. Nothing is clamped, so a
    // larger part lands outside the scale.
    return part / 50.0f * g.B + g.A;
}

namespace {

std::pair<float, float> meanAndSpread(const std::array<float, 12>& index) {
    float mean = 0.0f;
    for (float v : index)
        mean += v;
    mean /= 12.0f;
    float squares = 0.0f;
    for (float v : index)
        squares += (v - mean) * (v - mean);
    // Divides by all 12 values, which makes this the population deviation.
    return {mean, std::sqrt(squares / 12.0f)};
}

// Index values run over 0..100 here, while part values use a scale of 50. The inner radius is held
// at or above the inner circle and the outer one at or below the outer circle.
std::pair<float, float> ringWithin(const MeridianClockGeometry& g, float inner, float outer) {
    return {std::max(g.A, inner / 100.0f * g.B + g.A), std::min(g.A + g.B, outer / 100.0f * g.B + g.A)};
}

} // namespace

std::pair<float, float> MeridianSpreadRadii(const MeridianClockGeometry& g,
                                            const std::array<float, 12>& index) {
    const auto [m, s] = meanAndSpread(index);
    // With A = 27, B = 63, a mean of 50 and a deviation of 10, the band runs from radius 52.2 to
    // 64.8.
    return ringWithin(g, m - s, m + s);
}

std::pair<float, float> MeridianDashedRadii(const MeridianClockGeometry& g,
                                            const std::array<float, 12>& index) {
    const float m = meanAndSpread(index).first;
    return ringWithin(g, 0.75f * m, 1.25f * m);
}

// Slots 0-5 fill the left column from the top and slots 6-11 the right one. The disc takes 0.8 of
// the smaller of usable width and row height, so it fits its cell either way: a 100 by 600 column
// has cells of 80 by 83 and discs of 64.
RectF MeridianMarkerRect(const MeridianClockGeometry& g, int slot) {
    const RectF& column = slot < 6 ? g.leftMarkers : g.rightMarkers;
    const float u = 0.8f * column.Width;
    const float z = 0.83f * column.Height;
    const float left = (column.Width - u) / 2.0f + column.X;
    const float top = (column.Height - z) / 2.0f + column.Y;
    const float d = 0.8f * std::min(u, z / 6.0f);
    const int row = slot % 6;
    return RectF((u - d) / 2.0f + left, (z / 6.0f - d) / 2.0f + top + static_cast<float>(row) * z / 6.0f, d,
                 d);
}

MeridianMarkerColours MeridianMarkerColoursOf(float index) {
    // The limits belong to the upper group: exactly 20 takes the middle colours and exactly 60 the
    // last ones.
    if (index < 20.0f)
        return {Color(128, 0, 0), Color(255, 200, 200), Color(32, 0, 0)};
    if (index < 60.0f)
        return {Color(168, 128, 0), Color(255, 255, 200), Color(32, 24, 0)};
    return {Color(0, 128, 0), Color(200, 255, 200), Color(0, 32, 0)};
}

int MeridianSegmentCount(const RectF& bars, float q) {
    // Each of the two bar rows gets 0.4 of the panel height, and a segment with its gap takes 6q.
    // A height of 300 with q = 1 gives 20 segments.
    return static_cast<int>(0.4f * bars.Height / (6.0f * q) + 0.5f);
}

int MeridianLitSegments(float part, int segments) {
    // Rounds down, so the last segment lights only at the full part of 50: with 20 segments, 49
    // lights 19.
    return static_cast<int>(part / 50.0f * static_cast<float>(segments));
}

RectF MeridianSegmentRect(const RectF& bars, int slot, bool partB, int segment, float q,
                          int lowerBaseSegments) {
    const float pitch = bars.Width / 12.0f;
    const float gap = 0.0136f * bars.Width;
    const int column = slot % 6;
    const float segment5 = 5.0f * q;
    const float base = slot < 6 ? bars.Y + bars.Height / 2.0f - 5.0f * segment5
                                : bars.GetBottom() - static_cast<float>(lowerBaseSegments) * segment5;
    // Each slot spans two pitches. Only the part A bar is shifted by the gap, which leaves one gap
    // between the bars of a slot and three between neighbouring slots.
    const float x = partB ? static_cast<float>(2 * column + 1) * pitch + bars.X
                          : static_cast<float>(2 * column) * pitch + bars.X + gap;
    // Segments count upwards from the base. Segment 0 ends q above it, and segment -1 starts
    // exactly on it, which drawBars uses for the base line.
    return RectF(x, base - 6.0f * q * static_cast<float>(segment + 1), pitch - 2.0f * gap, segment5);
}

// The ACP disc chart's vertical gradient scales: a bar in the left half of
// the box, red at the bottom to green at the top (or reversed), a marker at
// the value's height, the value's whole part under the bar and the caption
// turned by 90 degrees beside it.
#pragma once

#include "platform/gfx/Gdiplus.h"

#include <QString>

struct GradientScale {
    float maximum; // the value is limited to 0..maximum for the marker and the number
    bool reversed; // green at the bottom, red at the top
};
inline constexpr GradientScale kShapeScale{500, false};
inline constexpr GradientScale kLfShareScale{10, true};

void DrawGradientScale(Gdiplus::Graphics* g, const Gdiplus::RectF& box, double value,
                       const Gdiplus::Color& colour, const QString& caption, float sizeFactor,
                       const GradientScale& scale);

// The human outline placed into a plot or a report square: scaled so its
// height is a share of the box's, centred horizontally, a tenth of the box
// below its top; and the stress colours it is filled in.
#pragma once

#include "app/charts/HumanOutline.h"

#include "platform/gfx/Gdiplus.h"

#include <array>

using HumanPolygon = std::array<Gdiplus::PointF, kHumanOutlineCount>;

// The outline `heightShare` of the box's height high, its top 0.1 of the
// box's height below the box's top, centred horizontally in the box.
HumanPolygon PlaceHumanOutline(const Gdiplus::RectF& box, float heightShare);

// Fills the outline (a closed curve of tension 0, alternate fill) and draws
// it, as both human charts do.
void FillHumanOutline(Gdiplus::Graphics* g, const HumanPolygon& polygon, const Gdiplus::Brush& brush);
void DrawHumanOutline(Gdiplus::Graphics* g, const HumanPolygon& polygon, const Gdiplus::Pen& pen);

// The figure's fill by stress index: red above 300, orange above 100 or
// below 10, green otherwise.
enum class StressZone { Normal, Warning, High };
StressZone StressZoneOf(float stressIndex);
Gdiplus::Color StressFill(StressZone zone);

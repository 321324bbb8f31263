/*
 * Scales the fixed outline into a box and passes the resulting points to closed-curve calls;
 * separately, it turns a stress index into a zone and the zone into a colour. A caller places the
 * polygon once and uses it for both filling and drawing, so that the edges coincide.
 */
#include "app/charts/HumanFigure.h"

using namespace Gdiplus;

HumanPolygon PlaceHumanOutline(const RectF& box, float heightShare) {
    const OutlineBounds b = HumanOutlineBounds();
    // One factor serves both axes, which keeps the proportions; the box's width does not limit it,
    // so a narrow box can be overhung.
    const float k = heightShare * box.Height / (b.maxY - b.minY);
    const float ox = box.X + (box.Width - (b.maxX - b.minX) * k) / 2;
    const float oy = box.Y + 0.1f * box.Height;
    HumanPolygon polygon;
    for (int i = 0; i < kHumanOutlineCount; ++i)
        polygon[i] = PointF((kHumanOutline[i].x - b.minX) * k + ox, oy + (kHumanOutline[i].y - b.minY) * k);
    return polygon;
}

void FillHumanOutline(Graphics* g, const HumanPolygon& polygon, const Brush& brush) {
    g->FillClosedCurve(&brush, polygon.data(), kHumanOutlineCount, FillModeAlternate, 0.0f);
}

void DrawHumanOutline(Graphics* g, const HumanPolygon& polygon, const Pen& pen) {
    g->DrawClosedCurve(&pen, polygon.data(), kHumanOutlineCount, 0.0f);
}

StressZone StressZoneOf(float stressIndex) {
    // The highest limit is tested first because such values also exceed 100. The limits are
    // strict: 300 is Warning, while 100 and 10 are Normal.
    if (stressIndex > 300)
        return StressZone::High;
    if (stressIndex > 100 || stressIndex < 10)
        return StressZone::Warning;
    return StressZone::Normal;
}

Color StressFill(StressZone zone) {
    switch (zone) {
    case StressZone::High:
        return Color(255, 255, 48, 48);
    case StressZone::Warning:
        return Color(255, 255, 168, 48);
    case StressZone::Normal:
        break;
    }
    return Color(255, 48, 200, 48);
}

/*
 * Computes a disc's rim once as an array of points and draws everything from it: whole faces,
 * wedges, outlines and arrows. PlaceDisc gives the centre and radius that EllipseRim takes, and
 * Lowered derives a second rim from the first, so both share their indices. The drawing functions
 * take point indices instead of angles and clamp them to the array.
 */
#include "app/charts/RimEllipse.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace Gdiplus;

DiscPlacement PlaceDisc(const CRect& plot) {
    return {plot.left + plot.Width() / 2.0f, plot.top + plot.Height() / 2.0f,
            std::min(plot.Width(), plot.Height()) / 2.0f};
}

void SetIndexViewModes(Graphics* g) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetPageUnit(UnitPixel);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
}

RimPoints EllipseRim(float cx, float cy, float radius, float dy) {
    RimPoints rim;
    for (int i = 0; i < kRimPointCount; ++i) {
        // At i = 90, t is 3π/2 and the sine −1, so the point lies half a radius above cy. Point
        // 360 falls on point 0 again and closes the rim.
        const double t = i * 2 * std::numbers::pi / 360 + std::numbers::pi;
        rim[i] = PointF(static_cast<REAL>(cx + radius * std::cos(t)),
                        static_cast<REAL>(cy + 0.5 * radius * std::sin(t) + dy));
    }
    return rim;
}

RimPoints Lowered(const RimPoints& rim, float dy) {
    RimPoints moved = rim;
    for (PointF& p : moved)
        p.Y += dy;
    return moved;
}

int RimShare(int stretch, double percent) {
    // The cast cuts the fraction off: 33.3 percent of 361 points is 120.2, hence 120. Shares that
    // add up to 100 percent can therefore leave a few points over.
    return static_cast<int>(stretch * std::clamp(percent, 0.0, 100.0) / 100);
}

namespace {

std::vector<PointF> wedge(const RimPoints& rim, int first, int count, PointF centre) {
    first = std::clamp(first, 0, kRimPointCount);
    // From first = 300 a count of 100 is cut to 61, points 300 to 360.
    count = std::clamp(count, 0, kRimPointCount - first);
    std::vector<PointF> points(rim.begin() + first, rim.begin() + first + count);
    if (!points.empty())
        points.push_back(centre);
    return points;
}

} // namespace

void FillWedge(Graphics* g, const Brush& brush, const RimPoints& rim, int first, int count, PointF centre) {
    const std::vector<PointF> points = wedge(rim, first, count, centre);
    // One rim point and the centre enclose no area, so nothing is filled, while OutlineWedge still
    // draws them as a radius.
    if (points.size() >= 3)
        g->FillPolygon(&brush, points.data(), static_cast<INT>(points.size()));
}

void OutlineWedge(Graphics* g, const Pen& pen, const RimPoints& rim, int first, int count, PointF centre) {
    const std::vector<PointF> points = wedge(rim, first, count, centre);
    if (points.size() >= 2)
        g->DrawPolygon(&pen, points.data(), static_cast<INT>(points.size()));
}

void FillRim(Graphics* g, const Brush& brush, const RimPoints& rim) {
    g->FillPolygon(&brush, rim.data(), kRimPointCount);
}

void OutlineRim(Graphics* g, const Pen& pen, const RimPoints& rim) {
    g->DrawPolygon(&pen, rim.data(), kRimPointCount);
}

void DrawRimArrow(Graphics* g, const Pen& pen, const RimPoints& rim, const RimArrow& arrow) {
    const int from = std::clamp(arrow.from, 0, kRimPointCount - 1);
    // A reversed range shrinks to the single point `from` instead of giving a negative count.
    const int to = std::clamp(arrow.to, from, kRimPointCount - 1);
    g->DrawLines(&pen, rim.data() + from, to - from + 1);
    const PointF tip = rim[std::clamp(arrow.head, 0, kRimPointCount - 1)];
    for (const PointF& offset : arrow.offsets)
        g->DrawLine(&pen, tip, PointF(tip.X + offset.X, tip.Y + offset.Y));
}

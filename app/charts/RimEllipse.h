// The flattened circles of the index charts' three-dimensional discs and
// cylinders: 361 rim points, point 0 at the left end, 90 at the back (top),
// 180 at the right end and 270 at the front, the ellipse half as high as it
// is wide; wedges of the first points of a stretch and the centre; and the
// curved arrows that run along a rim.
#pragma once

#include "platform/gfx/Gdiplus.h"
#include "platform/win/WinTypes.h"

#include <array>

inline constexpr int kRimPointCount = 361;

// The disc of a plot: its centre and half the plot's smaller side.
struct DiscPlacement {
    float cx, cy, r;
};
DiscPlacement PlaceDisc(const CRect& plot);
// The drawing modes of the index charts' window views: anti-aliasing, pixel units,
// grid-fitted text.
void SetIndexViewModes(Gdiplus::Graphics* g);
using RimPoints = std::array<Gdiplus::PointF, kRimPointCount>;

// Point i at angle i · 2π / 360 + π: (cx + r cos t, cy + 0.5 r sin t + dy).
RimPoints EllipseRim(float cx, float cy, float radius, float dy);
// The same points moved down by dy.
RimPoints Lowered(const RimPoints& rim, float dy);

// How many rim points a share (percent) takes of a stretch of `stretch`
// points: int(stretch · percent / 100), the percent limited to 0..100, so no
// wedge runs past its stretch.
int RimShare(int stretch, double percent);

// The polygon of rim points first .. first + count − 1 (cut at the rim's
// end) followed by the centre; nothing for fewer than one point.
void FillWedge(Gdiplus::Graphics* g, const Gdiplus::Brush& brush, const RimPoints& rim, int first, int count,
               Gdiplus::PointF centre);
void OutlineWedge(Gdiplus::Graphics* g, const Gdiplus::Pen& pen, const RimPoints& rim, int first, int count,
                  Gdiplus::PointF centre);

// The whole ellipse, without the centre.
void FillRim(Gdiplus::Graphics* g, const Gdiplus::Brush& brush, const RimPoints& rim);
void OutlineRim(Gdiplus::Graphics* g, const Gdiplus::Pen& pen, const RimPoints& rim);

// An arrow along the rim: the polyline through points from .. to and two
// head strokes from point `head` to that point plus each offset.
struct RimArrow {
    int from, to, head;
    Gdiplus::PointF offsets[2];
};
void DrawRimArrow(Gdiplus::Graphics* g, const Gdiplus::Pen& pen, const RimPoints& rim, const RimArrow& arrow);

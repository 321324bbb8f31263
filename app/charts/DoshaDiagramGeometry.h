// Where the dosha diagram puts its members in a box: the unit, each member's
// centre, orb radius and label box with its alignment, the dosha triangle,
// the element circle and the label text. The chart, its report painter and
// both variant charts place their members with it.
#pragma once

#include "app/charts/DoshaValues.h"

#include "platform/gfx/Gdiplus.h"

#include <QString>

struct DoshaMemberPlace {
    Gdiplus::PointF centre;
    float radius;
    Gdiplus::RectF labelBox;
    Gdiplus::StringAlignment horizontal;
    Gdiplus::StringAlignment vertical;
};

// The smaller of a tenth of the box's height and of its width.
float DoshaDiagramUnit(const Gdiplus::RectF& box);

// A member's share is limited to 0..100 for its radius and label; the
// position factors are scaled by `positionScale` (the element chart's 0.6).
DoshaMemberPlace PlaceDoshaMember(const Gdiplus::RectF& box, int member, float share,
                                  float positionScale = 1.0f);

// The centres of vata, pitta and kapha, truncated to whole units.
std::array<Gdiplus::Point, 3> DoshaTriangle(const Gdiplus::RectF& box);

// The element circle: 7 units wide, its centre 0.2 units above the box's.
Gdiplus::RectF ElementCircle(const Gdiplus::RectF& box);

// "name\nshare%", the share limited to 0..100 and truncated.
QString DoshaMemberLabel(const QString& name, float share);

// The share limited to 0..100 (a non-finite share counts as 0).
float DrawnShare(float share);

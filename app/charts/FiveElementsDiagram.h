// The five-element diagram: five element circles on a ring and a warm circle
// above it, a pentagram of arrows inside the ring (see ElementDiagram.h).
// Values are level indices; each is drawn and labelled as value + 0.5, and an
// element label shows the mean of its two halves.
#pragma once

#include "app/charts/ElementDiagram.h"

using FiveElementValues = std::array<double, 12>;

// The value a half is drawn and labelled with.
float FiveElementsDisplayValue(double stored);
// The percentage a label shows for a display value.
int FiveElementsPercent(float display);
ElementDisplayValues FiveElementsDisplayValues(const FiveElementValues& values);

// The circle boxes and the ring box of the diagram in the area.
struct FiveElementsGeometry {
    enum Position { Warm, Fire, Wood, Earth, Water, Metal, PositionCount };
    float d;
    std::array<Gdiplus::RectF, PositionCount> boxes;
    Gdiplus::RectF ring;
};
FiveElementsGeometry FiveElementsLayout(const Gdiplus::RectF& area);

// The diagram in the area with its pentagram drawn by the pen.
ElementDiagram FiveElementsDiagram(const Gdiplus::RectF& area, const ArrowPenLook& pentagram);
void DrawFiveElementsDiagram(Gdiplus::Graphics* g, const Gdiplus::RectF& area,
                             const FiveElementValues& values, const ElementDiagramLook& look,
                             const ArrowPenLook& pentagram);

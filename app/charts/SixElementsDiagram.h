// The six-element diagram: six element circles on one ring at about 60°
// steps, a hexagram inside it (see ElementDiagram.h). Values 0-3, 4-7 and
// 8-11 are three groups of four; each value is drawn and labelled as its
// percentage within its group, and an element label shows the sum of its two
// halves, the pair's share of its group.
#pragma once

#include "app/charts/ElementDiagram.h"

using SixElementValues = std::array<double, 12>;

ElementDisplayValues SixElementsDisplayValues(const SixElementValues& values);

struct SixElementsGeometry {
    enum Position { Top, UpperLeft, UpperRight, LowerLeft, LowerRight, Bottom, PositionCount };
    float d;
    std::array<Gdiplus::RectF, PositionCount> boxes;
    Gdiplus::RectF ring;
};
SixElementsGeometry SixElementsLayout(const Gdiplus::RectF& area);

// The hexagram: two triangles and three diameters through points at
// `radius` times the inner ring's width from its centre.
struct HexagramLook {
    float radius;
    Gdiplus::Color triangles;
    Gdiplus::Color diameters;
    float width;
    bool roundDiameterCaps;
};

// The window's diagram and the report's (their half labels stand apart).
enum class SixElementsSheet { Window, Report };
ElementDiagram SixElementsDiagram(const Gdiplus::RectF& area, const HexagramLook& hexagram,
                                  SixElementsSheet sheet);
void DrawSixElementsDiagram(Gdiplus::Graphics* g, const Gdiplus::RectF& area, const SixElementValues& values,
                            const ElementDiagramLook& look, const HexagramLook& hexagram,
                            SixElementsSheet sheet);

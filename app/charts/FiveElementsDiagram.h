// The five-element diagram: twelve level values as coloured halves of five
// element circles on a ring and of a warm circle above it, the generating
// cycle's arrows along the ring, the controlling cycle's pentagram inside it,
// labels with percentages and a balance bar of the inner against the outer
// halves. One painter serves the chart window and the report; a look record
// carries what differs between screen and paper.
#pragma once

#include "platform/gfx/Gdiplus.h"

#include <QString>
#include <array>

using FiveElementValues = std::array<double, 12>;

// A pen with a filled arrow head at its end.
struct ArrowPenLook {
    Gdiplus::Color colour;
    float width;
    float headHeight;
    float headWidth;
    float middleInset;
};

struct FiveElementsLook {
    Gdiplus::Color outline; // of every half
    float outlineWidth;
    std::array<Gdiplus::Color, 3> ringInterior; // top, middle and bottom of the plot
    Gdiplus::Color ringOutline;
    float ringOutlineWidth;
    float ringLineWidth; // the thin black line under the generating arrows
    ArrowPenLook pentagram;
    ArrowPenLook generating;
    ArrowPenLook marker;
    bool markerEndsAtBottom;   // else 2 units short of the gradient's bottom
    bool gradientShrunk;       // the gradient filled one unit short on the right and bottom
    float bandTop;             // of the balance band, as a share of the height
    float sideLabelTop;        // of the Wood and Earth labels, as a share of the box height
    bool uniformElementFormat; // "%s %d%%" for every element label
    float fontSize;
    Gdiplus::Unit fontUnit;
    Gdiplus::Color halfLabelText;
    Gdiplus::Color warmLabelText; // the half labels of the warm circle
    Gdiplus::Color elementText;   // element labels, Yin and Yang
};

// The value a half is drawn and labelled with.
float FiveElementsDisplayValue(double stored);
// The percentage a label shows for a display value.
int FiveElementsPercent(float display);
// How far a half's box grows on every side, as a share of the nominal size.
float FiveElementsHalfInflation(float display);
// The marker's place on the balance bar, 0 (left end) to 100 (right end),
// from the inner and outer sums of display values; 0 / 0 gives the middle.
float FiveElementsBalanceMarker(float innerSum, float outerSum);
float FiveElementsBalanceMarker(const FiveElementValues& values);

// The circle boxes and the ring box of the diagram in the area.
struct FiveElementsGeometry {
    enum Position { Warm, Fire, Wood, Earth, Water, Metal, PositionCount };
    float d;
    std::array<Gdiplus::RectF, PositionCount> boxes;
    Gdiplus::RectF ring;
};
FiveElementsGeometry FiveElementsLayout(const Gdiplus::RectF& area);
// The balance bar's gradient rectangle.
Gdiplus::RectF FiveElementsGradientRect(const Gdiplus::RectF& area, const FiveElementsLook& look);
// The marker's horizontal position in the gradient rectangle.
float FiveElementsMarkerX(const Gdiplus::RectF& gradient, float marker);

// Draws the diagram into the area; the caller sets smoothing, page unit and
// the outer clip. The clip is reset on return.
void DrawFiveElementsDiagram(Gdiplus::Graphics* g, const Gdiplus::RectF& area,
                             const FiveElementValues& values, const FiveElementsLook& look);

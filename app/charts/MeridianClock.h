// The meridian clock view: its geometry (the clock, the marker columns and
// the bar panel in a plot) and its drawing in a palette of colours.
#pragma once

#include "platform/gfx/Gdiplus.h"

#include <QString>

#include <array>
#include <utility>

struct MeridianClockGeometry {
    Gdiplus::RectF clock;
    Gdiplus::RectF bars;
    Gdiplus::RectF leftMarkers;
    Gdiplus::RectF rightMarkers;
    float gap; // between the outer circle and the labels
    float u;   // base size
    float A;   // inner circle radius
    float B;   // radial span of the scale
    float E;   // slot label height
    Gdiplus::PointF centre;
};

// The sizes that differ between the chart (pixels) and the report (millimetres).
struct MeridianClockMetrics {
    float labelShare; // slot label height as a share of B
    float q;          // line unit: segment height 5·q, segment gap q
    float circlePen;  // circles and dashed circles
    float handWidth;
    float labelFont;       // slot label font as a share of E
    float centreShift;     // the centre name's downward shift
    int lowerBaseSegments; // the lower bar row's base, in segment heights above the panel bottom
    float barLabelFont;    // bar label font as a share of 0.05 × panel width
    Gdiplus::Unit fontUnit;
};
MeridianClockMetrics MeridianChartMetrics(float uiScale);
MeridianClockMetrics MeridianReportMetrics();

// The chart's layout of a plot area, and the report's of a w × h bitmap.
MeridianClockGeometry MeridianClockGeometryOf(const Gdiplus::RectF& plot);
MeridianClockGeometry MeridianReportGeometryOf(float w, float h);
// The point of slot k at radius r: slot 0 at the top, clockwise.
Gdiplus::PointF MeridianSlotPoint(const MeridianClockGeometry& geometry, int slot, float radius);
// The radius of a part value (1..50).
float MeridianPartRadius(const MeridianClockGeometry& geometry, float part);
// The spread band's inner and outer radius, and the two dashed circles'.
std::pair<float, float> MeridianSpreadRadii(const MeridianClockGeometry& geometry,
                                            const std::array<float, 12>& index);
std::pair<float, float> MeridianDashedRadii(const MeridianClockGeometry& geometry,
                                            const std::array<float, 12>& index);
// The marker disc of a slot: its top-left corner and diameter in the rectangle.
Gdiplus::RectF MeridianMarkerRect(const MeridianClockGeometry& geometry, int slot);

struct MeridianMarkerColours {
    Gdiplus::Color dark, light, text;
};
MeridianMarkerColours MeridianMarkerColoursOf(float index);

// The bar panel: segments per bar, lit segments of a value, and the
// rectangle of segment j of the part A (or part B) bar of a slot.
int MeridianSegmentCount(const Gdiplus::RectF& bars, float q = 1.0f);
int MeridianLitSegments(float part, int segments);
Gdiplus::RectF MeridianSegmentRect(const Gdiplus::RectF& bars, int slot, bool partB, int segment,
                                   float q = 1.0f, int lowerBaseSegments = 6);

// The colours of the clock view.
struct MeridianClockLook {
    Gdiplus::Color band;
    Gdiplus::Color dashed;
    bool gradientSpokes; // else solid in spokeInner
    Gdiplus::Color spokeOuter, spokeInner;
    Gdiplus::Color recordLabel, otherLabel;
    Gdiplus::Color innerCircle, outerCircle, hand;
    Gdiplus::Color centreName;
    Gdiplus::Color partBWide, partBNarrow, partAWide, partANarrow;
    // Part A: top, lit upper row, lit lower row, unlit; part B: top, lit, unlit.
    Gdiplus::Color aTop, aLitUpper, aLitLower, aUnlit, bTop, bLit, bUnlit;
    Gdiplus::Color baseLine, barLabel;
};

struct MeridianClockContent {
    const std::array<QString, 12>* names;
    const std::array<float, 12>* index;
    const std::array<float, 12>* partA;
    const std::array<float, 12>* partB;
    int recordSlot;
    float uiScale;
};

// Draws the whole clock view into the plot.
void DrawMeridianClockView(Gdiplus::Graphics* g, const Gdiplus::RectF& plot,
                           const MeridianClockContent& content, const MeridianClockLook& look);
// The report's print colours.
MeridianClockLook MeridianReportLook();
// Draws the report's clock and bar panel, in millimetres, into a w × h area
// at the graphics' origin.
void DrawMeridianReportView(Gdiplus::Graphics* g, float w, float h, const MeridianClockContent& content);

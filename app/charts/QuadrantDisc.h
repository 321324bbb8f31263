// The index quadrant chart's three-dimensional disc: four quarters (B upper
// left, C upper right, D lower right, A lower left) built up from layers,
// each quarter filled clockwise from its start to the share of its value,
// and four curved arrows around the rim. The window and the report painter
// draw it with their own colours, depths and pens.
#pragma once

#include "platform/gfx/Gdiplus.h"

// Quarter order: B, C, D, A.
inline constexpr int kQuarterCount = 4;

struct QuadrantDiscLook {
    float depth = 15.0f; // from the lowest rim down at +depth/2 to the arrows' top at −depth/2
    int layers = 15;
    float layerStep = 1.0f;               // each layer this much above the one below
    Gdiplus::Color strong[kQuarterCount]; // value wedges below the top layer
    Gdiplus::Color light[kQuarterCount];  // value wedges on the top layer
    // The window's faint whole wedges: filled on the lowest and highest
    // layer, outlined on every layer (light colour at alpha 16 and 32).
    bool faintWedges = false;
    // The report's whole wedges on the lowest layer only.
    bool baseWedges = false;
    Gdiplus::Color base[kQuarterCount];
    Gdiplus::Color arrow[kQuarterCount];
    float arrowWidth = 1.0f;
    float headScale = 1.0f; // the arrow heads' offsets are multiplied by this
};

// The disc around (cx, cy) with radius r; values in quarter order, percent
// (limited to 0..100 for the wedges).
void DrawQuadrantDisc(Gdiplus::Graphics* g, float cx, float cy, float r, const QuadrantDiscLook& look,
                      const double (&values)[kQuarterCount]);

// The window's colours, in quarter order.
inline const Gdiplus::Color kQuarterStrong[kQuarterCount] = {
    Gdiplus::Color(36, 150, 36), Gdiplus::Color(191, 126, 36), Gdiplus::Color(191, 36, 191),
    Gdiplus::Color(36, 126, 191)};
inline const Gdiplus::Color kQuarterLight[kQuarterCount] = {
    Gdiplus::Color(48, 200, 48), Gdiplus::Color(255, 168, 48), Gdiplus::Color(255, 48, 255),
    Gdiplus::Color(48, 168, 255)};

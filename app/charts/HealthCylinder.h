// The health scale chart's three-dimensional cylinder: layers of a flattened
// circle whose filled share is the value, coloured from red to green as the
// value nears the norm, on a blue plate that marks the norm underneath (value
// below the norm) or on top (value above it), with an arrow running round it.
// The window and the report painter draw it with their own depths and looks.
#pragma once

#include "platform/gfx/Gdiplus.h"

// The cylinder's colours for the ratio q = value / norm, capped at 1 (a norm
// of 0 counts as q = 1).
struct HealthColours {
    Gdiplus::Color strong;  // (R, G, 0): R = min(400 − 400q, 200), G = min(300q, 200)
    Gdiplus::Color outline; // strong at alpha 32
    Gdiplus::Color faint;   // strong at alpha 16
    Gdiplus::Color dark;    // 0.9 of strong
    Gdiplus::Color light;   // (min(446 − 382q, 255), min(286.5q + 64, 255), 64)
};
HealthColours HealthColoursFor(float value, float norm);

struct HealthCylinderLook {
    float depth = 15.0f; // the lowest layer sits depth / 2 below the centre
    int layers = 18;     // three plate layers, then the body
    float layerStep = 1.0f;
    // The window's look: faint fills and outlines of the body, the stretch
    // from the value to the norm lit on lower plate layers 1 and 2, and an
    // upper plate of six layers (the first opaque, the others hazy).
    bool windowLook = false;
    Gdiplus::Color plate{0, 100, 255};
    Gdiplus::Color upperHaze{100, 155, 155, 255};
    float arrowRadius = 1.3f; // times r, at the centre level
    float arrowWidth = 1.0f;
    float headScale = 1.0f;
};

// The cylinder around (cx, cy) with radius r; value and norm in percent
// (limited to 0..100 for the wedges).
void DrawHealthCylinder(Gdiplus::Graphics* g, float cx, float cy, float r, float value, float norm,
                        const HealthCylinderLook& look);

/*
 * Builds a solid-looking cylinder by painting flattened discs from bottom to top, each a step
 * higher than the last. Value and norm become counts of rim points, which set how far the wedges
 * run, and their ratio sets the colours. Lower plate, body, upper plate and arrow have to be
 * painted in that order, since later shapes cover earlier ones. When value and norm are equal,
 * neither plate is drawn.
 */
#include "app/charts/HealthCylinder.h"

#include "app/charts/RimEllipse.h"

#include "KVRSDK/ColorMath.h"

#include <algorithm>

using namespace Gdiplus;

namespace {

constexpr int kPlateLayers = 3;
constexpr int kWindowUpperLayers = 6;

BYTE channel(double v) {
    return static_cast<BYTE>(std::clamp(static_cast<int>(v), 0, 255));
}

} // namespace

HealthColours HealthColoursFor(float value, float norm) {
    // Half the norm gives R 200 and G 150; from two thirds on G stays at 200 while R falls to 0 at
    // the norm. A norm of 0 or less skips the division and counts as reached.
    const double q = norm > 0 ? std::min(static_cast<double>(value) / norm, 1.0) : 1.0;
    const double r = std::min(400 - 400 * q, 200.0);
    const double gr = std::min(300 * q, 200.0);
    const Color strong(channel(r), channel(gr), 0);
    return {strong, SetColorAlpha(32, strong), SetColorAlpha(16, strong),
            Color(channel(0.9 * r), channel(0.9 * gr), 0),
            Color(channel(std::min(446 - 382 * q, 255.0)), channel(std::min(286.5 * q + 64, 255.0)), 64)};
}

namespace {

struct Layer {
    RimPoints rim;
    PointF centre;
};

Layer layerAt(float cx, float cy, float r, const HealthCylinderLook& look, int u) {
    // With y growing downwards, depth 15 and step 1, layer 0 sits 7.5 below the centre and layer
    // 17 sits 9.5 above it.
    const float dy = look.depth / 2 - u * look.layerStep;
    return {EllipseRim(cx, cy, r, dy), PointF(cx, cy + dy)};
}

// The plate under a value below the norm: the norm wedge on layer 0 and, in
// the window, the stretch from the value's end to the norm's end lit on the
// two layers above it.
void drawLowerPlate(Graphics* g, float cx, float cy, float r, int valuePoints, int normPoints,
                    const HealthCylinderLook& look) {
    const Layer base = layerAt(cx, cy, r, look, 0);
    FillWedge(g, SolidBrush(look.plate), base.rim, 0, normPoints, base.centre);
    if (!look.windowLook)
        return;
    // The lit stretch starts one rim point before the value's end, and its count still carries it
    // to the norm's end: 40 and 60 points give start 39 and count 21. A value of 0 points starts
    // at 0.
    const int first = std::max(valuePoints - 1, 0);
    for (int u = 1; u < kPlateLayers; ++u) {
        const Layer lit = layerAt(cx, cy, r, look, u);
        FillWedge(g, SolidBrush(Color(60, 255, 255, 255)), lit.rim, first, normPoints - first, lit.centre);
    }
}

void drawBody(Graphics* g, float cx, float cy, float r, int valuePoints, const HealthColours& colours,
              const HealthCylinderLook& look) {
    for (int u = kPlateLayers; u < look.layers; ++u) {
        const Layer layer = layerAt(cx, cy, r, look, u);
        const bool top = u == look.layers - 1;
        if (look.windowLook) {
            // The whole disc is tinted before the wedge is filled; the wedge's opaque colour
            // covers the tint, which stays visible only beyond the value's share.
            if (u == kPlateLayers || top)
                FillRim(g, SolidBrush(colours.faint), layer.rim);
            OutlineRim(g, Pen(colours.outline, 1.0f), layer.rim);
        }
        FillWedge(g, SolidBrush(top ? colours.light : colours.strong), layer.rim, 0, valuePoints,
                  layer.centre);
    }
}

// The plate over a value above the norm.
void drawUpperPlate(Graphics* g, float cx, float cy, float r, int normPoints,
                    const HealthCylinderLook& look) {
    const int count = look.windowLook ? kWindowUpperLayers : 1;
    for (int i = 0; i < count; ++i) {
        // Numbering goes on from the body's top layer at layers - 1, so the plate sits one step
        // above it.
        const Layer layer = layerAt(cx, cy, r, look, look.layers + i);
        FillWedge(g, SolidBrush(i == 0 ? look.plate : look.upperHaze), layer.rim, 0, normPoints,
                  layer.centre);
    }
}

} // namespace

void DrawHealthCylinder(Graphics* g, float cx, float cy, float r, float value, float norm,
                        const HealthCylinderLook& look) {
    if (!g)
        return;
    const HealthColours colours = HealthColoursFor(value, norm);
    const int valuePoints = RimShare(kRimPointCount, value);
    const int normPoints = RimShare(kRimPointCount, norm);
    // The raw figures choose the plate while the wedges use limited ones: a value of 130 over a
    // norm of 110 still gets an upper plate, with both wedges full.
    if (norm > value)
        drawLowerPlate(g, cx, cy, r, valuePoints, normPoints, look);
    drawBody(g, cx, cy, r, valuePoints, colours, look);
    if (value > norm)
        drawUpperPlate(g, cx, cy, r, normPoints, look);

    const RimPoints arrowRim = EllipseRim(cx, cy, look.arrowRadius * r, 0);
    const float k = look.headScale;
    DrawRimArrow(g, Pen(colours.dark, look.arrowWidth), arrowRim,
                 {5, 354, 355, {PointF(1 * k, 10 * k), PointF(4.5f * k, 9 * k)}});
}

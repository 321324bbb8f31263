// The faces of the round meter: painters of one value between 0 and 1 on a
// round or half-round dial, each drawn from a snapshot of the meter's looks
// and values. The ring face is the one the recording page shows; the arc face
// replaces it under frame style 1, and six further faces are chosen by style.
#pragma once

#include "platform/gfx/Gdiplus.h"
#include "platform/win/WinTypes.h"

#include <QString>
#include <functional>

struct RoundMeterLook {
    CRect plot;
    QString caption;
    Gdiplus::Color mainColor{128, 128, 128};
    Gdiplus::Color textColor{64, 64, 64};
    Gdiplus::Color zoneColors[3] = {Gdiplus::Color(0, 0, 0), Gdiplus::Color(0, 0, 0),
                                    Gdiplus::Color(0, 0, 0)};
    QString unitText;
    float current = 0.0f;
    float target = 0.0f;
    bool noValue = true;
    float secondValue = 0.0f;  // 0..100
    float scaleMaximum = 0.0f; // faces 3 to 6
    float bandLimits[4] = {};  // faces 3, 5 and 6 read the last three
    Gdiplus::Color axisColor{64, 64, 64};
    Gdiplus::Color secondColor{255, 255, 255};
    int marginLeft = 0;
    int marginTop = 0;
};

// The number the ring face shows and its colour by band: below 0.33, below
// 0.66 and from there on; a dash in grey without a value.
struct RoundMeterNumber {
    QString text;
    Gdiplus::Color color;
};
RoundMeterNumber RoundMeterNumberOf(float current, bool noValue);

// The ring face's dial diameter, which the value faces size their box by.
float RoundMeterDialDiameter(const RoundMeterLook& look);

// Every face draws nothing without a graphics and draws anti-aliased.
void DrawRingFace(Gdiplus::Graphics* g, const RoundMeterLook& look);
void DrawArcFace(Gdiplus::Graphics* g, const RoundMeterLook& look);
void DrawDialFace(Gdiplus::Graphics* g, const RoundMeterLook& look);
void DrawNeedleFace(Gdiplus::Graphics* g, const RoundMeterLook& look);
// The value face; with bands, the value arc is split by the band limits
// (the band face).
void DrawValueFace(Gdiplus::Graphics* g, const RoundMeterLook& look, bool bands);
// The shadow band face, or with `redrawFrame` the zone face, which draws the
// chart's frame over the plot first and adds the three zones.
void DrawShadowBandFace(Gdiplus::Graphics* g, const RoundMeterLook& look,
                        const std::function<void(Gdiplus::Graphics*)>& redrawFrame);

// The sweeps of the band arcs for a value: each band covers `bandSweep`
// degrees and fills in the share value / its limit; the bands below the
// value's band are whole, those above it empty. A limit of 0 or less leaves
// its band empty. Above the last limit every band is whole.
struct BandSweeps {
    float sweep[3];
};
BandSweeps BandSweepsOf(float value, const float limits[3], float bandSweep);

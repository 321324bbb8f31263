// The round meter's value, band, shadow band and zone faces: half-round
// scales whose value arc is read against the scale maximum or split into
// three bands by the band limits.
#include "app/charts/ChartText.h"
#include "app/charts/RoundMeterFaces.h"

#include "KVRSDK/ColorMath.h"
#include "platform/format/Format.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Gdiplus;

namespace {

const QString kArial = QStringLiteral("Arial");

// The value face's three bands share its 176 degrees from 182 on.
constexpr float kValueStart = 182.0f;
// The arc ends at 358 degrees, so two degrees of the light half circle from 180 to 360 stay
// visible at either end.
constexpr float kValueSweep = 176.0f;
// The shadow band face's arc and its three bands of 62 degrees.
constexpr float kShadowStart = 177.0f;
// From 177 the arc runs to 363, three degrees below the horizontal on both sides, and equals three
// times kShadowBand.
constexpr float kShadowSweep = 186.0f;
constexpr float kShadowBand = 62.0f;

void drawArc(Graphics* g, const Color& colour, float width, const RectF& box, float start, float sweep) {
    if (!(sweep != 0.0f))
        return;
    Pen pen(colour, width);
    g->DrawArc(&pen, box, start, sweep);
}

QString oneDecimal(float value) {
    return platform::format::Sprintf(QStringLiteral("%.1f"), static_cast<double>(value));
}

// Skips the first of the four limits, so that index 0 to 2 in BandSweepsOf means entries 1 to 3.
// The pointer leads into `look` and is valid only as long as that is.
const float* threeBandLimits(const RoundMeterLook& look) {
    return look.bandLimits + 1;
}

} // namespace

BandSweeps BandSweepsOf(float value, const float limits[3], float bandSweep) {
    // The share counts from zero, not from the limit below. With limits 30, 60 and 90 and bands of
    // 62 degrees, a value of 50 gives 62, then 62 · 50 / 60 = 51.7, then 0. The test of the limit
    // also keeps the division from meeting zero.
    auto share = [&](float limit) { return limit > 0.0f ? bandSweep * value / limit : 0.0f; };
    BandSweeps sweeps{{bandSweep, bandSweep, bandSweep}};
    // The first limit that is not below the value ends the search, so the limits have to ascend.
    // All sweeps start out whole, which is what remains when the value exceeds every limit.
    for (int band = 0; band < 3; ++band) {
        if (value <= limits[band]) {
            sweeps.sweep[band] = share(limits[band]);
            for (int above = band + 1; above < 3; ++above)
                sweeps.sweep[above] = 0.0f;
            break;
        }
    }
    return sweeps;
}

void DrawValueFace(Graphics* g, const RoundMeterLook& look, bool bands) {
    if (!g)
        return;
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const float plotW = static_cast<float>(look.plot.Width());
    const float plotH = static_cast<float>(look.plot.Height());
    const float u = 0.06f * static_cast<float>(std::min(look.plot.Width(), look.plot.Height()));
    // Only the upper half of the circle is used, so the box may be taller than the plot. A plot of
    // 200 by 100 without a caption has a dial of 82 and thus a side of 188.6.
    const float side = 2.3f * RoundMeterDialDiameter(look);
    const RectF box(static_cast<float>(look.plot.left) + (plotW - side) / 2,
                    static_cast<float>(look.marginTop) + u + 0.1f * plotH, side, side);

    const Color light = LightenColor(100, look.mainColor);
    drawArc(g, light, 12.0f, box, 180.0f, 180.0f);
    const float cx = box.X + side / 2;
    const float cy = box.Y + side / 2;
    Pen tick(light, 2.0f);
    // The two angles cut the half circle into thirds. The ticks are 18 pixels long and reach 3
    // pixels beyond the 12 pixel arc on both sides.
    for (float degrees : {240.0f, 300.0f}) {
        const float c = static_cast<float>(std::cos(degrees * std::numbers::pi / 180.0));
        const float s = static_cast<float>(std::sin(degrees * std::numbers::pi / 180.0));
        const float inner = side / 2 - 9;
        const float outer = side / 2 + 9;
        g->DrawLine(&tick, cx + inner * c, cy + inner * s, cx + outer * c, cy + outer * s);
    }
    drawArc(g, LightenColor(200, look.mainColor), 6.0f, box, kValueStart, kValueSweep);
    const Color dark = DarkenColor(100, look.mainColor);
    if (bands) {
        const float band = kValueSweep / 3;
        const BandSweeps sweeps = BandSweepsOf(look.target, threeBandLimits(look), band);
        // Each band starts at its fixed angle, however far the one before it is filled.
        for (int i = 0; i < 3; ++i)
            drawArc(g, dark, 6.0f, box, kValueStart + band * static_cast<float>(i), sweeps.sweep[i]);
    } else if (look.scaleMaximum > 0.0f) {
        // A target above the maximum stops at the full 176 degrees; 25 of 100 gives 44. Without a
        // positive maximum no value arc is drawn, which also avoids dividing by zero.
        drawArc(g, dark, 6.0f, box, kValueStart,
                std::min(look.target, look.scaleMaximum) / look.scaleMaximum * kValueSweep);
    }

    const Font font(kArial, 0.2f * plotH, FontStyleBold, UnitPixel);
    RectF textBox(static_cast<float>(look.marginLeft), static_cast<float>(look.marginTop) + 0.47f * side,
                  plotW, 0.4f * plotH);
    DrawAlignedText(g, oneDecimal(look.target), font, textBox, StringAlignmentCenter, StringAlignmentCenter,
                    look.mainColor);
    // The number's box is moved up and used again for the unit, so the number has to be drawn
    // first.
    textBox.Y -= 0.25f * plotH;
    DrawAlignedText(g, look.unitText, font, textBox, StringAlignmentCenter, StringAlignmentCenter,
                    look.mainColor);
}

void DrawShadowBandFace(Graphics* g, const RoundMeterLook& look,
                        const std::function<void(Graphics*)>& redrawFrame) {
    if (!g)
        return;
    // The callback's presence selects the variant: the zone face shows `current`, the other one
    // `target`.
    const bool zones = static_cast<bool>(redrawFrame);
    if (zones) {
        redrawFrame(g);
    } else {
        SolidBrush fill(look.secondColor);
        g->FillRectangle(&fill, look.plot.left, look.plot.top, look.plot.Width(), look.plot.Height());
    }
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const float plotW = static_cast<float>(look.plot.Width());
    const float plotH = static_cast<float>(look.plot.Height());
    // The stroke lies half inside and half outside its path, so the box is smaller than the plot
    // by one stroke width. At 200 by 200, w is 45.5 and side 154.5, and the ring just touches the
    // plot's edges. For a long, flat plot w can exceed the short side, hence the lower limit of 1.
    const float w = (plotW + plotH) / 2 * 15 / 66;
    const float side = std::max(std::min(plotW, plotH) - w, 1.0f);
    const RectF plot(static_cast<float>(look.plot.left), static_cast<float>(look.plot.top), plotW, plotH);
    const RectF box(plot.X + (plotW - side) / 2, plot.Y + (plotH - side) / 2, side, side);

    // The shadow is built from 34 nearly transparent arcs of growing width, the widest 1.36 w.
    // They add up towards the middle, and the opaque ring drawn next leaves only the fading edge
    // of 0.18 w on each side.
    for (int j = 1; j <= 34; ++j)
        drawArc(g, Color(2, 0, 0, 0), 0.04f * w * static_cast<float>(j), box, kShadowStart, kShadowSweep);
    drawArc(g, Color(228, 234, 243), w, box, kShadowStart, kShadowSweep);
    if (zones) {
        // The zone path lies 0.6 w outside the ring's path and is 0.2 w wide, so its inner edge
        // meets the ring's outer edge at 0.5 w.
        RectF rim = box;
        rim.X -= 0.6f * w;
        rim.Y -= 0.6f * w;
        rim.Width += 1.2f * w;
        rim.Height += 1.2f * w;
        drawArc(g, look.zoneColors[0], 0.2f * w, rim, 178.0f, 62.0f);
        drawArc(g, look.zoneColors[1], 0.2f * w, rim, 239.0f, 62.0f);
        drawArc(g, look.zoneColors[2], 0.2f * w, rim, 301.0f, 61.0f);
    }
    const float value = zones ? look.current : look.target;
    const BandSweeps sweeps = BandSweepsOf(value, threeBandLimits(look), kShadowBand);
    for (int i = 0; i < 3; ++i) {
        // A full band is drawn two degrees longer and runs under the start of the next: the first
        // reaches 241 while the second begins at 239. A partly filled band keeps its exact sweep.
        const float sweep = sweeps.sweep[i] >= kShadowBand ? kShadowBand + 2 : sweeps.sweep[i];
        drawArc(g, Color(176, 195, 223), w, box, kShadowStart + kShadowBand * static_cast<float>(i), sweep);
    }
    const Font font(kArial, 15.0f, FontStyleRegular, UnitPixel);
    DrawAlignedText(g, oneDecimal(value), font, plot, StringAlignmentCenter, StringAlignmentCenter,
                    Color(0, 0, 0));
}

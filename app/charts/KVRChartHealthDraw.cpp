// The health scale chart's three pictures: the explanatory tiles, the pie
// over rays of frame style 1 and the cylinder.
#include "app/charts/ChartText.h"
#include "app/charts/HealthCylinder.h"
#include "app/charts/InfoTiles.h"
#include "app/charts/KVRChartHealth.h"
#include "app/charts/PolarRays.h"
#include "app/charts/RimEllipse.h"
#include "app/charts/ValueTones.h"

#include "platform/format/Format.h"

#include <algorithm>

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

constexpr float kInset = 10.0f;

// The format rounds to whole percent, so 64.6 gives "65%"; the doubled sign prints one literal
// percent sign.
QString percentText(double v) {
    return Sprintf(QStringLiteral("%.0f%%"), v);
}

// The distance to the norm: red below it, green at or above it.
struct NormDistance {
    double amount;
    int sign;
    ValueTones tones;
};

// The amount carries no direction; the sign does. A value of 65 against a norm of 80 gives 15, -1
// and red, 90 gives 10, 1 and green, and a value equal to the norm gives 0, 0 and green.
NormDistance distanceOf(float value, float norm) {
    if (norm > value)
        return {static_cast<double>(norm) - value, -1, TonesOf(Tone::Red)};
    return {static_cast<double>(value) - norm, value > norm ? 1 : 0, TonesOf(Tone::Green)};
}

} // namespace

void CKVRChartHealth::drawTiles(Graphics* g, const CRect& plot) {
    InfoTilesLook look;
    // Frame style 1 draws the tiles without frames and with the smaller text, 10 instead of 12
    // units before the UI scale.
    look.framed = m_frameStyle != 1;
    look.fontSize = static_cast<float>((m_frameStyle == 1 ? 10.0 : 12.0) * GetUIScale());
    look.textColour = m_colour;
    DrawInfoTiles(g, plot, {{kTilePictures[0], m_infoTexts[0]}, {kTilePictures[1], m_infoTexts[1]}}, look);
}

void CKVRChartHealth::drawRaysAndPie(Graphics* g, const CRect& plot) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    // Keeps the rays, the pie and the norm arc inside the plot; the ResetClip at the end must stay
    // paired with it, or later drawing on the same graphics would be cut off too.
    g->SetClip(Rect(plot.left, plot.top, plot.Width(), plot.Height()));
    const PolarLayout layout = PolarLayoutOf(plot);
    DrawRaysAndCircles(g, layout, 80, m_majorGridColor);
    DrawGlowingPie(g, layout, 270, m_value * 3.6f, Color(128, 0, 255, 0), Color(75, 172, 75));

    // The norm arc runs 8.5 % outside the layout's radius, so it stays apart from the value's pie.
    // DrawArc takes a bounding box, hence the corner at centre minus radius and sides of twice the
    // radius.
    const float normRadius = 1.085f * layout.radius;
    Pen normPen(Color(230, 130, 180), 0.3f * (layout.longest / 17));
    // One percent is 3.6 degrees, and GDI+ counts angles clockwise from the positive x axis, so
    // 270 is the top. A norm of 80 sweeps 288 degrees from there.
    g->DrawArc(&normPen, layout.cx - normRadius, layout.cy - normRadius, 2 * normRadius, 2 * normRadius,
               270.0f, m_norm * 3.6f);

    const float h = static_cast<float>(plot.Height());
    const RectF box(plot.left + kInset, plot.top + kInset, plot.Width() - 2 * kInset, h - 2 * kInset);
    // The marker's fill is the light colour, its ring the middle one.
    const NormDistance d = distanceOf(m_value, m_norm);
    // The marker is given two directions only: a value equal to the norm has sign 0 and is passed
    // as 1, like a value above it.
    DrawValueMarker(g, box.X, box.Y, 0.2f * h, d.tones.light, d.tones.strong, d.tones.text,
                    percentText(d.amount), 100.0f, d.sign < 0 ? -1 : 1);
    const Font font(QStringLiteral("Arial"), 0.1f * h, FontStyleRegular, UnitPixel);
    DrawAlignedText(g, percentText(m_value), font, box, StringAlignmentFar, StringAlignmentNear, m_colour);
    g->ResetClip();
}

void CKVRChartHealth::drawCylinder(Graphics* g, const CRect& plot) {
    // The replacement is stored in the member, so the cylinder, the percent text and the distance
    // below agree on 1, and later drawings start from 1 as well.
    if (m_value == 0.0f)
        m_value = 1.0f;
    SetIndexViewModes(g);
    const float s = static_cast<float>(GetUIScale());
    const auto [cx, cy, r] = PlaceDisc(plot);

    HealthCylinderLook look;
    look.depth = 15 * s;
    // The layer count follows the UI scale like the depth does: 18 layers at scale 1, and 22 + 3 =
    // 25 at scale 1.5, since the cast drops the fraction.
    look.layers = static_cast<int>(15 * s) + 3;
    look.windowLook = true;
    DrawHealthCylinder(g, cx, cy, r, m_value, m_norm, look);

    // The value above the arrow's back, "HEALTH" below its front.
    const HealthColours colours = HealthColoursFor(m_value, m_norm);
    // Both edges lie half an arrow radius from the disc's centre, back above and front below, as y
    // grows downwards. They bound the two text areas: from the plot's top to back, and from front
    // to the plot's bottom. A change of the arrow radius therefore moves the texts too.
    const float back = cy - 0.5f * look.arrowRadius * r;
    const float front = cy + 0.5f * look.arrowRadius * r;
    const Font valueFont(FontFamily::GenericSansSerif(), 25 * s, FontStyleBold, UnitPixel);
    DrawAlignedText(g, percentText(m_value), valueFont,
                    RectF(static_cast<REAL>(plot.left), static_cast<REAL>(plot.top),
                          static_cast<REAL>(plot.Width()), back - plot.top),
                    StringAlignmentCenter, StringAlignmentCenter, colours.dark);
    const Font titleFont(FontFamily::GenericSansSerif(), 14 * s, FontStyleBold, UnitPixel);
    DrawAlignedText(
        g, QStringLiteral("HEALTH"), titleFont,
        RectF(static_cast<REAL>(plot.left), front, static_cast<REAL>(plot.Width()), plot.bottom - front),
        StringAlignmentCenter, StringAlignmentCenter, colours.dark);

    const NormDistance d = distanceOf(m_value, m_norm);
    // Here the sign goes through unchanged, so a value equal to the norm passes 0, where
    // drawRaysAndPie passes 1.
    DrawSignedRing(g, plot.left + kInset, plot.top + kInset, 0.18f * plot.Height(), d.tones.strong,
                   d.tones.light, d.tones.text, percentText(d.amount), 100.0f, d.sign);
}

// The ACP disc chart's polar view of frame style 1: the rings as one disc
// of radial colour stops over a polar grid, the palette arc with the mark of
// the rings' range, and the ACP marker.
#include "app/charts/AcpMeasures.h"
#include "app/charts/ChartText.h"
#include "app/charts/KVRChartACP.h"
#include "app/charts/ValueTones.h"

#include "platform/format/Format.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

// Angles run clockwise from straight up. Each line crosses the centre, so five lines at steps of
// 72 degrees give ten spokes 36 degrees apart. The radius m is the plot's full shorter side, which
// lets the grid reach the corners of a square plot; the caller's clip cuts off what sticks out.
void drawPolarGrid(Graphics* g, const Color& colour, float cx, float cy, float m) {
    Pen pen(colour, 1.0f);
    for (int k = 0; k < 5; ++k) {
        const double a = k * 72 * std::numbers::pi / 180;
        const auto dx = static_cast<float>(m * std::sin(a));
        const auto dy = static_cast<float>(m * std::cos(a));
        g->DrawLine(&pen, cx + dx, cy - dy, cx - dx, cy + dy);
    }
    for (int j = 1; j <= 29; ++j) {
        const float r = m * j / 29;
        g->DrawEllipse(&pen, cx - r, cy - r, 2 * r, 2 * r);
    }
}

// The palette from black through red, yellow, green and cyan to blue along
// the arc of radius 1.15 r from 126 degrees over 108.
void drawPaletteArc(Graphics* g, float cx, float cy, float r, float m) {
    // The brush paints nothing outside its polygon, so the corners lie at 1.265 r, beyond the arc.
    // Between two corners the edge comes in to about 1.246 r, still outside the stroke's outer
    // edge at about 1.203 r. Without the factor 1.1 the edges would cut into the stroke.
    PointF points[10];
    for (int k = 0; k < 10; ++k) {
        const double a = (90 + 20 * k) * std::numbers::pi / 180;
        points[k] = PointF(static_cast<REAL>(cx + 1.15 * r * 1.1 * std::cos(a)),
                           static_cast<REAL>(cy + 1.15 * r * 1.1 * std::sin(a)));
    }
    PathGradientBrush brush(points, 10);
    const Color black(0, 0, 0);
    // One colour per corner, at 90, 110 and so on to 270 degrees. Red sits at 150, yellow at 170,
    // green at 190, cyan at 210 and blue at 230. The extra black and blue corners carry the end
    // colours past the arc's ends at 126 and 234.
    Color surround[10] = {black,
                          black,
                          black,
                          Color(255, 0, 0),
                          Color(255, 255, 0),
                          Color(0, 255, 0),
                          Color(0, 255, 255),
                          Color(0, 0, 255),
                          Color(0, 0, 255),
                          Color(0, 0, 255)};
    INT count = 10;
    brush.SetSurroundColors(surround, &count);
    // The transparent centre thins the colour only slightly on the arc, which lies about nine
    // tenths of the way out to the corners.
    brush.SetCenterColor(Color(0, 0, 0, 0));
    brush.SetCenterPoint(PointF(cx, cy));
    Pen pen(&brush, m / 30);
    const float arc = 1.15f * r;
    g->DrawArc(&pen, cx - arc, cy - arc, 2 * arc, 2 * arc, 126.0f, 108.0f);
}

} // namespace

void CKVRChartACP::DrawPolarView(Graphics* g, const CRect& plot) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    // Replaces the current clip; the grid relies on it, being larger than the plot.
    g->SetClip(Rect(plot.left, plot.top, plot.Width(), plot.Height()));
    const float w = static_cast<float>(plot.Width()), h = static_cast<float>(plot.Height());
    const float cx = plot.left + w / 2, cy = plot.top + h / 2;
    const float m = std::min(w, h);
    // The disc takes 63 % of the shorter side, which leaves room for the palette arc around it.
    const float r = 0.63f * m / 2;
    drawPolarGrid(g, m_majorGridColor, cx, cy, m);

    const int n = std::min(m_result.ringCount, kMaxRings);
    if (n > 0) {
        std::vector<Color> colours(n);
        std::vector<REAL> positions(n);
        for (int i = 0; i < n; ++i) {
            colours[i] = RingColour(m_result.ringColours[i], 168);
            // In a path gradient, position 0 is the rim and 1 the centre, and positions must rise.
            // Ring 0 is the outer one, so the colours keep their order while the radii are read
            // backwards. Radii 70.5, 47 and 23.5 give 0.33, 0.67 and 1.
            positions[i] = static_cast<REAL>(m_result.ringRadii[n - 1 - i] / kOuterRadius);
        }
        // GDI+ requires the first stop at 0; the 0.33 of the example becomes 0. The last stop is 1
        // because the radii start at kOuterRadius.
        positions[0] = 0;
        // Ten faint strokes add up to a soft glow: near the circle they all overlap, 5 pixels away
        // only the widest still counts. It comes before the disc, whose fill covers the inner
        // half.
        for (int width = 11; width >= 2; --width) {
            Pen glow(Color(2, 0, 0, 255), static_cast<REAL>(width));
            g->DrawEllipse(&glow, cx - r, cy - r, 2 * r, 2 * r);
        }
        GraphicsPath circle;
        circle.AddEllipse(cx - r, cy - r, 2 * r, 2 * r);
        PathGradientBrush disc(&circle);
        disc.SetCenterPoint(PointF(cx, cy));
        // Interpolation colours need at least two stops, so a single ring becomes a disc of one
        // flat colour.
        if (n >= 2) {
            disc.SetInterpolationColors(colours.data(), positions.data(), n);
        } else {
            disc.SetCenterColor(colours[0]);
            INT one = 1;
            disc.SetSurroundColors(colours.data(), &one);
        }
        g->FillPath(&disc, &circle);
        Pen ring(colours[0], 1.0f);
        g->DrawEllipse(&ring, cx - r, cy - r, 2 * r, 2 * r);
        Pen shade(Color(64, 0, 0, 0), 1.0f);
        g->DrawEllipse(&shade, cx - r, cy - r, 2 * r, 2 * r);

        drawPaletteArc(g, cx, cy, r, m);
        // The mark spans the arc between the levels of the outer and the innermost ring. With
        // levels 0.75 and 0.25 it starts at 126 + 27 = 153 degrees and sweeps 54, to 207. When the
        // outer level is the lower one the sweep is negative and the arc runs backwards. At 1.05 r
        // it stays clear of the palette stroke.
        const double first = ColorToLevel(colours[0]);
        const double last = ColorToLevel(colours[n - 1]);
        Pen range(Color(128, 0, 0, 0), m / 60);
        const float mark = 1.05f * r;
        g->DrawArc(&range, cx - mark, cy - mark, 2 * mark, 2 * mark, static_cast<REAL>(126 + 108 * last),
                   static_cast<REAL>(108 * (first - last)));
    }

    const RectF box(plot.left + 10.0f, plot.top + 10.0f, w - 20, h - 20);
    // Exactly 145 is still green. Unlike the badge of the disc view, the marker is drawn even with
    // an empty caption, and also when there are no rings.
    const ValueTones tones = TonesOf(m_acp > 145 ? Tone::Red : Tone::Green);
    DrawValueMarker(g, box.X, box.Y, 0.2f * h, tones.light, tones.strong, tones.text,
                    Sprintf(QStringLiteral("%.0f"), m_acp), static_cast<float>(m_acp / 2.9), 0);
    const Font font(QStringLiteral("Arial"), 0.053f * h, FontStyleRegular, UnitPixel);
    DrawAlignedText(g, m_badgeCaption, font,
                    RectF(plot.left + 0.2f * h + 20, box.Y, w - 0.2f * h - 20, box.Height),
                    StringAlignmentNear, StringAlignmentNear, m_colour);
    // Removes clipping altogether instead of restoring an earlier clip. A return added above this
    // line has to do the same.
    g->ResetClip();
}

/*
 * Draws the five-element diagram: circles cut by a large ring, arrows along that ring, labels, and
 * a balance bar with a marker. The diagram supplies the shapes and says which display value each
 * part shows, while the look supplies colours, pens and font sizes, so one set of routines serves
 * different styles. Each circle is painted in two passes, outside and inside the ring, and the
 * ring's clip region carries over from one step to the next, so the order of the calls matters.
 * The small public helpers hold the arithmetic for sizes, percentages and the marker.
 */
#include "app/charts/ElementDiagram.h"

#include "KVRSDK/DrawShapes.h"
#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"
#include "app/charts/ChartText.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// The share's x, width and height are fractions of the box. The top comes separately because side
// labels replace their own with one from the look.
RectF place(const RectF& box, const BoxShare& share, float top) {
    return RectF(box.X + share.x * box.Width, box.Y + top * box.Height, share.w * box.Width,
                 share.h * box.Height);
}

QString text(UINT id) {
    return g_languageTable.GetString(id);
}

float at(const ElementDisplayValues& values, int i) {
    return values[static_cast<size_t>(i)];
}

void drawHalves(Graphics* g, const ElementDiagram& diagram, std::span<const ElementHalf> halves,
                const ElementDisplayValues& values, const ElementDiagramLook& look) {
    Pen outline(look.outline, look.outlineWidth);
    for (const ElementHalf& half : halves) {
        RectF box = diagram.circles[static_cast<size_t>(half.circle)];
        // The amount is zero or negative for values from 0 up, so a circle shrinks evenly about
        // its centre and never grows beyond its full size.
        const float grow = ElementHalfInflation(at(values, half.value)) * diagram.d;
        box.Inflate(grow, grow);
        SolidBrush fill(diagram.fills[static_cast<size_t>(half.circle)]);
        // A sweep of 0 marks a whole circle, since a pie with no sweep would have no area.
        if (half.sweep == 0.0f) {
            g->FillEllipse(&fill, box);
            g->DrawEllipse(&outline, box);
        } else {
            g->FillPie(&fill, box, half.start, half.sweep);
            g->DrawPie(&outline, box, half.start, half.sweep);
        }
    }
}

// Repaints the ring's interior with the area's background.
void fillRingInterior(Graphics* g, const RectF& area, const RectF& ring, const ElementDiagramLook& look) {
    GraphicsPath path;
    path.AddEllipse(ring);
    // The clip is left set on return: the inner halves drawn next must stay inside the ring, and
    // DrawElementDiagram resets it after them.
    g->SetClip(&path);
    const SmoothingMode smoothing = g->GetSmoothingMode();
    g->SetSmoothingMode(SmoothingModeNone);
    // The gradient spans the whole area and not just the ring, so at each height the repainted
    // interior has the colour that the area's gradient has there. The constructor's two colours
    // are replaced by the three stops below.
    LinearGradientBrush brush(PointF(area.X, area.Y), PointF(area.X, area.GetBottom()), look.ringInterior[0],
                              look.ringInterior[2]);
    const REAL positions[3] = {0.0f, 0.5f, 1.0f};
    brush.SetInterpolationColors(look.ringInterior.data(), positions, 3);
    g->FillRectangle(&brush, area);
    g->SetSmoothingMode(smoothing);
}

void drawGeneratingCycle(Graphics* g, const ElementDiagram& diagram, const ElementDiagramLook& look) {
    const RectF& ring = diagram.ring;
    Pen line(Color(0, 0, 0), look.ringLineWidth);
    g->DrawEllipse(&line, ring);
    const float r = ring.Width / 2.0f;
    const float cx = ring.X + r;
    const float cy = ring.Y + ring.Height / 2.0f;
    ArrowPen pen(look.generating);
    for (const float a : diagram.arrowAngles) {
        // 0.01745 is about π / 180. Each arrow is a chord over the last 5 degrees before its
        // angle, short enough to follow the ring; with y pointing down, growing angles make it
        // point clockwise. An angle of 90 gives a line from 85 to 90 degrees, ending at the ring's
        // lowest point.
        const float from = (a - 5.0f) * 0.01745f;
        const float to = a * 0.01745f;
        g->DrawLine(pen.pen(), cx + r * std::cos(from), cy + r * std::sin(from), cx + r * std::cos(to),
                    cy + r * std::sin(to));
    }
}

void drawHalfLabels(Graphics* g, const ElementDiagram& diagram, const ElementDisplayValues& values,
                    const Font& font, const ElementDiagramLook& look) {
    for (const ElementHalfLabel& label : diagram.halfLabels) {
        const QString s =
            QStringLiteral("%1\n%2%").arg(text(label.text)).arg(static_cast<int>(at(values, label.value)));
        const RectF box = place(diagram.circles[static_cast<size_t>(label.circle)], label.box, label.box.y);
        // The white copy, one unit right and down, has to come first so that the real text covers
        // it.
        if (look.halfLabelShadow)
            DrawAlignedText(g, s, font, RectF(box.X + 1.0f, box.Y + 1.0f, box.Width, box.Height),
                            StringAlignmentCenter, StringAlignmentCenter, Color(255, 255, 255));
        DrawAlignedText(g, s, font, box, StringAlignmentCenter, StringAlignmentCenter,
                        label.dark ? look.darkHalfLabelText : look.halfLabelText);
    }
}

void fillBalanceGradient(Graphics* g, const RectF& gradient, const ElementDiagramLook& look) {
    const RectF filled = look.gradientShrunk
                             ? RectF(gradient.X, gradient.Y, gradient.Width - 1.0f, gradient.Height - 1.0f)
                             : gradient;
    // The brush spans the full bar even when the filled rectangle is one unit smaller, so the
    // colours stay aligned with the marker scale. They mirror around green at 0.5, which is where
    // a balanced marker of 50 points.
    LinearGradientBrush brush(PointF(gradient.X, gradient.Y), PointF(gradient.GetRight(), gradient.Y),
                              Color(255, 0, 0), Color(255, 0, 0));
    const Color colours[9] = {Color(255, 0, 0),   Color(255, 128, 0), Color(255, 255, 0),
                              Color(128, 255, 0), Color(0, 200, 0),   Color(128, 255, 0),
                              Color(255, 255, 0), Color(255, 128, 0), Color(255, 0, 0)};
    const REAL positions[9] = {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f};
    brush.SetInterpolationColors(colours, positions, 9);
    g->FillRectangle(&brush, filled);
}

void drawBalanceBar(Graphics* g, const RectF& area, const ElementDiagram& diagram,
                    const ElementDisplayValues& values, const Font& font, const ElementDiagramLook& look) {
    // ElementGradientRect computes the same band for itself; change both together, or the Yin and
    // Yang texts drift away from the bar.
    const RectF band(area.X, area.Y + look.bandTop * area.Height, area.Width, 0.05f * area.Height);
    const RectF gradient = ElementGradientRect(area, look);
    fillBalanceGradient(g, gradient, look);

    const float x = ElementMarkerX(gradient, ElementBalanceMarker(diagram, values));
    // The marker runs upwards from half a bar height below the bar. Its tip stops at the bottom
    // edge or reaches 2 units into the bar.
    const float end = look.markerEndsAtBottom ? gradient.GetBottom() : gradient.Y + gradient.Height - 2.0f;
    ArrowPen marker(look.marker);
    g->DrawLine(marker.pen(), x, gradient.GetBottom() + 0.5f * gradient.Height, x, end);

    // The bar takes the middle half of the band, and the quarters on either side hold Yin and
    // Yang, each aligned towards the bar.
    const float quarter = 0.25f * band.Width;
    DrawAlignedText(g, text(IDS_TEXT_YIN), font, RectF(band.X, band.Y, quarter, band.Height),
                    StringAlignmentFar, StringAlignmentCenter, look.elementText);
    DrawAlignedText(g, text(IDS_TEXT_YANG), font,
                    RectF(band.X + 0.75f * band.Width, band.Y, quarter, band.Height), StringAlignmentNear,
                    StringAlignmentCenter, look.elementText);
    // A caption id of 0 means no caption; otherwise it takes a strip of the bar's own height
    // directly above it.
    if (diagram.barCaption != 0)
        DrawAlignedText(g, text(diagram.barCaption), font,
                        RectF(gradient.X, gradient.Y - gradient.Height, gradient.Width, gradient.Height),
                        StringAlignmentCenter, StringAlignmentCenter, look.elementText);
}

QString elementText(const ElementLabel& label, int percent, bool uniform) {
    // The uniform setting overrides the label's own format and puts name and percentage on one
    // line.
    const ElementLabelFormat format = uniform ? ElementLabelFormat::Space : label.format;
    const char* pattern = format == ElementLabelFormat::Space ? "%1 %2%"
                          : format == ElementLabelFormat::Tab ? "%1 \t%2%"
                                                              : "%1 \n%2%";
    return QString::fromLatin1(pattern).arg(text(label.text)).arg(percent);
}

void drawElementLabels(Graphics* g, const ElementDiagram& diagram, const ElementDisplayValues& values,
                       const Font& font, const ElementDiagramLook& look) {
    for (const ElementLabel& label : diagram.elementLabels) {
        const float top = label.side ? look.sideLabelTop : label.box.y;
        DrawAlignedText(
            g, elementText(label, ElementLabelPercent(diagram, values, label), look.uniformElementFormat),
            font, place(diagram.circles[static_cast<size_t>(label.circle)], label.box, top),
            StringAlignmentCenter, StringAlignmentNear, look.elementText);
    }
}

} // namespace

ArrowPen::ArrowPen(const ArrowPenLook& look)
    : m_cap(look.headHeight, look.headWidth, TRUE), m_pen(look.colour, look.width) {
    // The inset is set before the cap is handed to the pen, so the pen receives the finished cap.
    m_cap.SetMiddleInset(look.middleInset);
    m_pen.SetCustomEndCap(&m_cap);
}

// Works in the upper nine tenths of the area: the size is at most 0.3 of the width and 0.18 of the
// full height, and the centre lies at 0.45 of the height. An area of 1000 × 1000 at the origin
// gives size 180 and centre (500, 450).
ElementFrame ElementFrameOf(const RectF& area) {
    return {std::min(0.3f * area.Width, area.Height * 0.9f * 0.2f), area.X + 0.5f * area.Width,
            area.Y + area.Height * 0.9f * 0.5f};
}

// The result is a fraction of the diagram's d, applied on each side. It rises from -0.25 at 0
// through -0.15 at 20 and reaches 0 at 50 without a jump; larger values stay at full size.
float ElementHalfInflation(float display) {
    return display >= 50.0f ? 0.0f : -0.25f + 0.005f * display;
}

float ElementBalanceMarker(float innerSum, float outerSum) {
    const float ratio = innerSum / outerSum;
    // 0 / 0 says nothing about either side.
    if (std::isnan(ratio))
        return 50.0f;
    // Equal sums give ratio 1 and the middle, 50; sums of 60 and 80 give 0.75 and 25. Ratios up to
    // 0.5 end at 0 and from 1.5 at 100, where a positive sum over zero also lands. NaN has to be
    // caught earlier because the clamp would pass it on.
    return std::clamp((ratio - 0.5f) * 100.0f, 0.0f, 100.0f);
}

float ElementBalanceMarker(const ElementDiagram& diagram, const ElementDisplayValues& values) {
    float inner = 0.0f;
    float outer = 0.0f;
    // The diagram names six values for each side by index, so the same display values can be
    // grouped differently by another diagram.
    for (size_t i = 0; i < 6; ++i) {
        inner += at(values, diagram.innerValues[i]);
        outer += at(values, diagram.outerValues[i]);
    }
    return ElementBalanceMarker(inner, outer);
}

int ElementLabelPercent(const ElementDiagram& diagram, const ElementDisplayValues& values,
                        const ElementLabel& label) {
    const float pair = at(values, label.a) + at(values, label.b);
    // The cast drops the fraction: 33 and 40 show as 73 when the diagram uses sums and as 36 when
    // it uses averages.
    return static_cast<int>(diagram.elementSums ? pair : pair / 2.0f);
}

RectF ElementGradientRect(const RectF& area, const ElementDiagramLook& look) {
    const RectF band(area.X, area.Y + look.bandTop * area.Height, area.Width, 0.05f * area.Height);
    return RectF(band.X + 0.25f * band.Width, band.Y, 0.5f * band.Width, band.Height);
}

float ElementMarkerX(const RectF& gradient, float marker) {
    // The marker is a percentage of the bar's width: a bar from 100 to 300 with marker 75 gives
    // 250.
    return gradient.X + gradient.Width / 100.0f * marker;
}

void DrawElementDiagram(Graphics* g, const RectF& area, const ElementDiagram& diagram,
                        const ElementDisplayValues& values, const ElementDiagramLook& look) {
    if (!g)
        return;
    // The outer halves go first because the next step paints over whatever reaches inside the
    // ring; the inner halves then fill that space under the ring's clip.
    drawHalves(g, diagram, diagram.outerHalves, values, look);
    fillRingInterior(g, area, diagram.ring, look);
    drawHalves(g, diagram, diagram.innerHalves, values, look);
    // Lifts the clip before the ring's outline, which lies half outside it, and before the labels
    // and the bar. A clip set by the caller is gone too.
    g->ResetClip();
    Pen ring(look.ringOutline, look.ringOutlineWidth);
    g->DrawEllipse(&ring, diagram.ring);
    // The figure is optional and is drawn over the circles but beneath the arrows and labels.
    if (diagram.figure)
        diagram.figure(g, diagram.ring);
    drawGeneratingCycle(g, diagram, look);
    const Font font(FontFamily::GenericSansSerif(), look.fontSize, FontStyleBold, look.fontUnit);
    drawHalfLabels(g, diagram, values, font, look);
    drawBalanceBar(g, area, diagram, values, font, look);
    drawElementLabels(g, diagram, values, font, look);
}

// Draws a translucent rounded panel 10 units inside the plot on every side and returns its
// rectangle, so that the caller can place content in it. The plot should be more than 20 units
// wide and high, or no panel area remains.
RectF DrawElementInfoPanel(Graphics* g, const CRect& plot) {
    const RectF panel(static_cast<REAL>(plot.left + 10), static_cast<REAL>(plot.top + 10),
                      static_cast<REAL>(plot.Width() - 20), static_cast<REAL>(plot.Height() - 20));
    Pen outline(Color(200, 200, 255, 255), 2.0f);
    SolidBrush fill(Color(200, 0, 112, 166));
    DrawRoundRect(g, panel.X, panel.Y, panel.Width, panel.Height, TRUE, TRUE, TRUE, TRUE, 10.0f, &outline,
                  &fill);
    return panel;
}

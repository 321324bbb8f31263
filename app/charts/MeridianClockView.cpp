// Drawing the meridian clock view and the report's clock: band, circles,
// spokes, labels, hand, outlines, markers and the bar panel.
#include "app/charts/ChartText.h"
#include "app/charts/MeridianClock.h"
#include "app/charts/MeridianIcon.h"

#include <QString>

using namespace Gdiplus;

namespace {

// Holds references only, so the geometry, content and metrics must outlive it; both view functions
// keep them in locals for the whole drawing.
struct Dial {
    const MeridianClockGeometry& geo;
    const MeridianClockContent& content;
    const MeridianClockMetrics& metrics;
};

// The slot is not checked here and must be 0..11; the same holds for the record slot passed in the
// content.
QString nameOf(const MeridianClockContent& content, int slot) {
    return (*content.names)[static_cast<size_t>(slot)];
}

void drawCircle(Graphics* g, const Pen& pen, PointF c, float r) {
    g->DrawEllipse(&pen, c.X - r, c.Y - r, 2.0f * r, 2.0f * r);
}

void drawBandAndDashes(Graphics* g, const Dial& d, const Color& bandColour, const Color& dashColour) {
    const auto [inner, outer] = MeridianSpreadRadii(d.geo, *d.content.index);
    // Alternate filling leaves the area inside both ellipses empty, so only the ring between the
    // two radii is painted. When all indexes are equal the radii coincide and no band appears.
    GraphicsPath ring(FillModeAlternate);
    const PointF c = d.geo.centre;
    ring.AddEllipse(c.X - inner, c.Y - inner, 2.0f * inner, 2.0f * inner);
    ring.AddEllipse(c.X - outer, c.Y - outer, 2.0f * outer, 2.0f * outer);
    SolidBrush band(bandColour);
    g->FillPath(&band, &ring);
    const auto [low, high] = MeridianDashedRadii(d.geo, *d.content.index);
    Pen dashed(dashColour, d.metrics.circlePen);
    dashed.SetDashStyle(DashStyleDash);
    drawCircle(g, dashed, c, low);
    drawCircle(g, dashed, c, high);
}

// Moves by (0, −A), turns to slot k and moves to the centre.
void turnToSlot(Graphics* g, const MeridianClockGeometry& geo, int k) {
    // GDI+ puts each new transform in front of the earlier ones, so the calls apply to a point in
    // reverse order. Afterwards y = 0 lies on the inner circle and y = -B on the outer one, with
    // the slot's direction pointing up. The reset discards any world transform the caller had set,
    // and it is not restored later.
    g->ResetTransform();
    g->TranslateTransform(geo.centre.X, geo.centre.Y);
    g->RotateTransform(30.0f * static_cast<float>(k));
    g->TranslateTransform(0.0f, -geo.A);
}

void drawSpokes(Graphics* g, const Dial& d, bool gradient, const Color& outer, const Color& inner) {
    const float q = d.metrics.q;
    // The spoke starts on the inner circle and runs v past the outer one. With u = 180 and q = 1,
    // v is 2.75.
    const float v = (0.025f * d.geo.u + q) / 2.0f;
    const RectF spoke(-0.5f * q, -d.geo.B - v, q, v + d.geo.B);
    for (int k = 0; k < 12; ++k) {
        turnToSlot(g, d.geo, k);
        if (gradient) {
            // The gradient runs along the spoke, from `outer` at its far end to `inner` at the
            // inner circle; the rotation carries it along, so the same coordinates serve every
            // slot.
            LinearGradientBrush brush(PointF(0.0f, spoke.Y), PointF(0.0f, spoke.GetBottom()), outer, inner);
            g->FillRectangle(&brush, spoke);
        } else {
            SolidBrush brush(inner);
            g->FillRectangle(&brush, spoke);
        }
    }
    // The later steps use plot coordinates, so the rotation of the last slot must not remain in
    // force.
    g->ResetTransform();
}

void drawSlotLabels(Graphics* g, const Dial& d, const MeridianClockLook& look) {
    const Font font(FontFamily::GenericSansSerif(), d.metrics.labelFont * d.geo.E, FontStyleBold,
                    d.metrics.fontUnit);
    // The box ends one gap outside the outer circle and is centred on the slot's direction. The
    // text turns with the slot, so the label of slot 6 stands upside down.
    const RectF label(-d.geo.B, -d.geo.B - d.geo.E - d.geo.gap, 2.0f * d.geo.B, d.geo.E);
    for (int k = 0; k < 12; ++k) {
        turnToSlot(g, d.geo, k);
        DrawAlignedText(g, nameOf(d.content, k), font, label, StringAlignmentCenter, StringAlignmentCenter,
                        k == d.content.recordSlot ? look.recordLabel : look.otherLabel);
    }
    g->ResetTransform();
}

void drawCircles(Graphics* g, const Dial& d, const Color& inner, const Color& outer) {
    drawCircle(g, Pen(inner, d.metrics.circlePen), d.geo.centre, d.geo.A);
    drawCircle(g, Pen(outer, d.metrics.circlePen), d.geo.centre, d.geo.A + d.geo.B);
}

// Works in plot coordinates and relies on the label step having reset the transform. The round
// caps reach half the pen width past both circles.
void drawHandAndName(Graphics* g, const Dial& d, const MeridianClockLook& look) {
    Pen hand(look.hand, d.metrics.handWidth);
    hand.SetStartCap(LineCapRound);
    hand.SetEndCap(LineCapRound);
    const int slot = d.content.recordSlot;
    g->DrawLine(&hand, MeridianSlotPoint(d.geo, slot, d.geo.A),
                MeridianSlotPoint(d.geo, slot, d.geo.A + d.geo.B));
    const Font font(FontFamily::GenericSansSerif(), 2.5f * d.geo.E, FontStyleBold, d.metrics.fontUnit);
    // The clock rectangle shares its centre with the dial, so centring the text in it puts the
    // name in the middle of the circles; only the metrics' shift moves it off.
    RectF box = d.geo.clock;
    box.Y += d.metrics.centreShift;
    DrawAlignedText(g, nameOf(d.content, slot), font, box, StringAlignmentCenter, StringAlignmentCenter,
                    look.centreName);
}

void drawOutline(Graphics* g, const MeridianClockGeometry& geo, const std::array<float, 12>& parts,
                 const Pen& wide, const Pen& narrow) {
    PointF points[12];
    for (int k = 0; k < 12; ++k)
        points[k] = MeridianSlotPoint(geo, k, MeridianPartRadius(geo, parts[static_cast<size_t>(k)]));
    // A tension of 0 turns the closed curve into straight lines between the 12 points. The narrow
    // pen goes second and leaves the wide one visible as a border on both sides.
    g->DrawClosedCurve(&wide, points, 12, 0.0f);
    g->DrawClosedCurve(&narrow, points, 12, 0.0f);
}

void drawOutlines(Graphics* g, const Dial& d, const MeridianClockLook& look) {
    const float q = d.metrics.q;
    // The term t makes the lines grow with the dial. With u = 180 and q = 1 it is about 2.6,
    // giving pens of 5.6 and 3.6 for part B and 4.6 and 2.6 for part A. The border is q on each
    // side in both cases, and part A is drawn last, so it lies on top where the outlines cross.
    const float t = 0.00724f * 2.0f * d.geo.u;
    drawOutline(g, d.geo, *d.content.partB, Pen(look.partBWide, 3.0f * q + t), Pen(look.partBNarrow, q + t));
    drawOutline(g, d.geo, *d.content.partA, Pen(look.partAWide, 2.0f * q + t), Pen(look.partANarrow, t));
}

// Needs a geometry with marker columns and fixes its font in pixels, so it belongs to the chart
// view only. The name fills the upper half of each disc and the value the lower half.
void drawMarkers(Graphics* g, const MeridianClockGeometry& geo, const MeridianClockContent& content) {
    for (int k = 0; k < 12; ++k) {
        const RectF r = MeridianMarkerRect(geo, k);
        const float d = r.Width;
        const float value = (*content.index)[static_cast<size_t>(k)];
        const MeridianMarkerColours colours = MeridianMarkerColoursOf(value);
        const PointF centre(r.X + d / 2.0f, r.Y + d / 2.0f);
        DrawMeridianIcon(g, centre, d, {colours.light, colours.dark, colours.dark, true});
        const Font font(FontFamily::GenericSansSerif(), 0.25f * d, FontStyleRegular, UnitPixel);
        DrawAlignedText(g, nameOf(content, k), font,
                        RectF(centre.X - d / 2.0f, centre.Y - d / 2.0f, d, d / 2.0f), StringAlignmentCenter,
                        StringAlignmentCenter, Color(255, 255, 255));
        // The text is rounded but the colours use the exact value: 59.6 is shown as 60% in the
        // colours of the group below 60.
        DrawAlignedText(g, QString::asprintf("%.0f%%", static_cast<double>(value)), font,
                        RectF(centre.X - d / 2.0f, centre.Y, d, d / 2.0f), StringAlignmentCenter,
                        StringAlignmentCenter, colours.text);
    }
}

// The order of the tests matters. With 3 lit segments, 0 and 1 take the lit colour, 2 the top
// colour and the rest the unlit one; with 1 lit segment only the top colour appears, and with 0
// the whole bar is unlit.
Color segmentColour(const MeridianClockLook& look, bool partB, bool upperRow, int j, int lit) {
    if (j >= lit)
        return partB ? look.bUnlit : look.aUnlit;
    if (j + 1 == lit)
        return partB ? look.bTop : look.aTop;
    if (partB)
        return look.bLit;
    return upperRow ? look.aLitUpper : look.aLitLower;
}

void drawBars(Graphics* g, const Dial& d, const MeridianClockLook& look) {
    // Keeps the edges of the small rectangles sharp. The mode is not restored, so the bars come
    // last in both views; shapes drawn after them would lose their smoothing too.
    g->SetSmoothingMode(SmoothingModeNone);
    const MeridianClockMetrics& m = d.metrics;
    const RectF& bars = d.geo.bars;
    const int n = MeridianSegmentCount(bars, m.q);
    const float gap = 0.0136f * bars.Width;
    const Font font(FontFamily::GenericSansSerif(), m.barLabelFont * 0.05f * bars.Width, FontStyleRegular,
                    m.fontUnit);
    for (int k = 0; k < 12; ++k) {
        for (const bool partB : {false, true}) {
            const float value = (partB ? *d.content.partB : *d.content.partA)[static_cast<size_t>(k)];
            const int lit = MeridianLitSegments(value, n);
            // Unlit segments are drawn as well, so each bar shows its full scale.
            for (int j = 0; j < n; ++j) {
                SolidBrush brush(segmentColour(look, partB, k < 6, j, lit));
                g->FillRectangle(&brush, MeridianSegmentRect(bars, k, partB, j, m.q, m.lowerBaseSegments));
            }
        }
        // Segment −1 lies on the base line.
        const RectF base = MeridianSegmentRect(bars, k, false, -1, m.q, m.lowerBaseSegments);
        SolidBrush baseLine(look.baseLine);
        // The width is that of the part A bar, the gap and the part B bar, so one line underlines
        // the pair exactly.
        g->FillRectangle(&baseLine, RectF(base.X, base.Y, 2.0f * base.Width + gap, base.Height));
        // The text hangs from the top of a box five segments high. In the chart's lower row, the
        // base line and this box fill the six segments kept free above the panel bottom.
        DrawAlignedText(g, nameOf(d.content, k), font,
                        RectF(base.X, base.Y + base.Height, 2.0f * (base.Width + gap), 5.0f * base.Height),
                        StringAlignmentCenter, StringAlignmentNear, look.barLabel);
    }
}

} // namespace

// The order of the calls is the stacking order: the band lies under the spokes, the circles cover
// the spokes where they cross, and the outlines lie over the hand and the centre name.
void DrawMeridianClockView(Graphics* g, const RectF& plot, const MeridianClockContent& content,
                           const MeridianClockLook& look) {
    const MeridianClockGeometry geo = MeridianClockGeometryOf(plot);
    const MeridianClockMetrics metrics = MeridianChartMetrics(content.uiScale);
    const Dial d{geo, content, metrics};
    g->SetTextRenderingHint(TextRenderingHintAntiAlias);
    drawBandAndDashes(g, d, look.band, look.dashed);
    drawSpokes(g, d, look.gradientSpokes, look.spokeOuter, look.spokeInner);
    drawSlotLabels(g, d, look);
    drawCircles(g, d, look.innerCircle, look.outerCircle);
    drawHandAndName(g, d, look);
    drawOutlines(g, d, look);
    drawMarkers(g, geo, content);
    drawBars(g, d, look);
}

// Colours with four arguments start with alpha, so the spokes are white, nearly transparent at the
// outer end and stronger towards the centre. The other colours are opaque.
MeridianClockLook MeridianReportLook() {
    MeridianClockLook look{};
    look.band = Color(192, 192, 192);
    look.dashed = Color(128, 128, 128);
    look.gradientSpokes = true;
    look.spokeOuter = Color(10, 255, 255, 255);
    look.spokeInner = Color(198, 255, 255, 255);
    look.recordLabel = Color(0, 64, 255);
    look.otherLabel = Color(0, 32, 128);
    look.innerCircle = Color(198, 198, 198);
    look.outerCircle = Color(64, 64, 64);
    look.hand = Color(128, 128, 128);
    look.centreName = Color(0, 0, 255);
    look.partBWide = Color(0, 128, 128);
    look.partBNarrow = Color(0, 255, 255);
    look.partAWide = Color(128, 0, 0);
    look.partANarrow = Color(255, 100, 100);
    look.aTop = Color(255, 32, 0);
    // Both rows share one lit colour in print, so the row makes no difference to part A here.
    look.aLitUpper = Color(255, 87, 87);
    look.aLitLower = Color(255, 87, 87);
    look.aUnlit = Color(255, 191, 191);
    look.bTop = Color(64, 64, 255);
    look.bLit = Color(96, 96, 255);
    look.bUnlit = Color(191, 222, 255);
    look.baseLine = Color(224, 224, 0);
    look.barLabel = Color(0, 32, 128);
    return look;
}

// Positions, pens and fonts are all in millimetres, so the graphics must use that page unit. No
// markers are drawn because the report geometry has no columns for them, and the content's uiScale
// has no effect.
void DrawMeridianReportView(Graphics* g, float w, float h, const MeridianClockContent& content) {
    const MeridianClockGeometry geo = MeridianReportGeometryOf(w, h);
    const MeridianClockMetrics metrics = MeridianReportMetrics();
    const MeridianClockLook look = MeridianReportLook();
    const Dial d{geo, content, metrics};
    // This first set of spokes and circles lies under the band. The second set goes over it with
    // translucent spokes, so the grey ones still show through.
    drawSpokes(g, d, true, Color(245, 245, 245), Color(59, 59, 59));
    drawCircles(g, d, Color(57, 57, 57), Color(191, 191, 191));
    drawBandAndDashes(g, d, look.band, look.dashed);
    drawSpokes(g, d, true, look.spokeOuter, look.spokeInner);
    drawSlotLabels(g, d, look);
    drawCircles(g, d, look.innerCircle, look.outerCircle);
    drawHandAndName(g, d, look);
    drawOutlines(g, d, look);
    drawBars(g, d, look);
}

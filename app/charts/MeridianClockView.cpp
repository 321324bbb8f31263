// Drawing the meridian clock view: band, circles, spokes, labels, hand,
// outlines, markers and the bar panel.
#include "app/charts/ChartText.h"
#include "app/charts/MeridianClock.h"
#include "app/charts/MeridianIcon.h"

#include <QString>

using namespace Gdiplus;

namespace {

void addCircle(GraphicsPath& path, PointF c, float r) {
    path.AddEllipse(c.X - r, c.Y - r, 2.0f * r, 2.0f * r);
}

void drawCircle(Graphics* g, const Pen& pen, PointF c, float r) {
    g->DrawEllipse(&pen, c.X - r, c.Y - r, 2.0f * r, 2.0f * r);
}

void drawBandAndDashes(Graphics* g, const MeridianClockGeometry& geo, const MeridianClockContent& content,
                       const MeridianClockLook& look) {
    const auto [inner, outer] = MeridianSpreadRadii(geo, *content.index);
    GraphicsPath ring(FillModeAlternate);
    addCircle(ring, geo.centre, inner);
    addCircle(ring, geo.centre, outer);
    SolidBrush band(look.band);
    g->FillPath(&band, &ring);
    const auto [low, high] = MeridianDashedRadii(geo, *content.index);
    Pen dashed(look.dashed, 1.0f);
    dashed.SetDashStyle(DashStyleDash);
    drawCircle(g, dashed, geo.centre, low);
    drawCircle(g, dashed, geo.centre, high);
}

void drawSpokesAndLabels(Graphics* g, const MeridianClockGeometry& geo, const MeridianClockContent& content,
                         const MeridianClockLook& look) {
    const float v = (0.025f * geo.u + 1.0f) / 2.0f;
    const RectF spoke(-0.5f, -geo.B - v, 1.0f, v + geo.B);
    const Font font(FontFamily::GenericSansSerif(), 0.8f * geo.E, FontStyleBold, UnitPixel);
    for (int k = 0; k < 12; ++k) {
        g->ResetTransform();
        g->TranslateTransform(geo.centre.X, geo.centre.Y);
        g->RotateTransform(30.0f * static_cast<float>(k));
        g->TranslateTransform(0.0f, -geo.A);
        if (look.gradientSpokes) {
            LinearGradientBrush brush(PointF(0.0f, spoke.Y), PointF(0.0f, spoke.GetBottom()), look.spokeOuter,
                                      look.spokeInner);
            g->FillRectangle(&brush, spoke);
        } else {
            SolidBrush brush(look.spokeInner);
            g->FillRectangle(&brush, spoke);
        }
        const RectF label(-geo.B, -geo.B - geo.E - geo.gap, 2.0f * geo.B, geo.E);
        DrawAlignedText(g, (*content.names)[static_cast<size_t>(k)], font, label, StringAlignmentCenter,
                        StringAlignmentCenter, k == content.recordSlot ? look.recordLabel : look.otherLabel);
    }
    g->ResetTransform();
}

void drawCirclesHandAndName(Graphics* g, const MeridianClockGeometry& geo,
                            const MeridianClockContent& content, const MeridianClockLook& look) {
    drawCircle(g, Pen(look.innerCircle, 1.0f), geo.centre, geo.A);
    drawCircle(g, Pen(look.outerCircle, 1.0f), geo.centre, geo.A + geo.B);
    Pen hand(look.hand, 5.0f);
    hand.SetStartCap(LineCapRound);
    hand.SetEndCap(LineCapRound);
    g->DrawLine(&hand, MeridianSlotPoint(geo, content.recordSlot, geo.A),
                MeridianSlotPoint(geo, content.recordSlot, geo.A + geo.B));
    const Font font(FontFamily::GenericSansSerif(), 2.5f * geo.E, FontStyleBold, UnitPixel);
    RectF box = geo.clock;
    box.Y += 3.0f * content.uiScale;
    DrawAlignedText(g, (*content.names)[static_cast<size_t>(content.recordSlot)], font, box,
                    StringAlignmentCenter, StringAlignmentCenter, look.centreName);
}

void drawOutline(Graphics* g, const MeridianClockGeometry& geo, const std::array<float, 12>& parts,
                 const Pen& wide, const Pen& narrow) {
    PointF points[12];
    for (int k = 0; k < 12; ++k)
        points[k] = MeridianSlotPoint(geo, k, MeridianPartRadius(geo, parts[static_cast<size_t>(k)]));
    g->DrawClosedCurve(&wide, points, 12, 0.0f);
    g->DrawClosedCurve(&narrow, points, 12, 0.0f);
}

void drawMarkers(Graphics* g, const MeridianClockGeometry& geo, const MeridianClockContent& content) {
    for (int k = 0; k < 12; ++k) {
        const RectF r = MeridianMarkerRect(geo, k);
        const float d = r.Width;
        const float value = (*content.index)[static_cast<size_t>(k)];
        const MeridianMarkerColours colours = MeridianMarkerColoursOf(value);
        const PointF centre(r.X + d / 2.0f, r.Y + d / 2.0f);
        DrawMeridianIcon(g, centre, d, {colours.light, colours.dark, colours.dark, true});
        const Font font(FontFamily::GenericSansSerif(), 0.25f * d, FontStyleRegular, UnitPixel);
        DrawAlignedText(g, (*content.names)[static_cast<size_t>(k)], font,
                        RectF(centre.X - d / 2.0f, centre.Y - d / 2.0f, d, d / 2.0f), StringAlignmentCenter,
                        StringAlignmentCenter, Color(255, 255, 255));
        DrawAlignedText(g, QString::asprintf("%.0f%%", static_cast<double>(value)), font,
                        RectF(centre.X - d / 2.0f, centre.Y, d, d / 2.0f), StringAlignmentCenter,
                        StringAlignmentCenter, colours.text);
    }
}

Color segmentColour(const MeridianClockLook& look, bool partB, bool upperRow, int j, int lit) {
    if (j >= lit)
        return partB ? look.bUnlit : look.aUnlit;
    if (j + 1 == lit)
        return partB ? look.bTop : look.aTop;
    if (partB)
        return look.bLit;
    return upperRow ? look.aLitUpper : look.aLitLower;
}

void drawBars(Graphics* g, const MeridianClockGeometry& geo, const MeridianClockContent& content,
              const MeridianClockLook& look) {
    g->SetSmoothingMode(SmoothingModeNone);
    const int n = MeridianSegmentCount(geo.bars);
    const float gap = 0.0136f * geo.bars.Width;
    const Font font(FontFamily::GenericSansSerif(), 0.05f * geo.bars.Width, FontStyleRegular, UnitPixel);
    for (int k = 0; k < 12; ++k) {
        for (const bool partB : {false, true}) {
            const float value = (partB ? *content.partB : *content.partA)[static_cast<size_t>(k)];
            const int lit = MeridianLitSegments(value, n);
            for (int j = 0; j < n; ++j) {
                SolidBrush brush(segmentColour(look, partB, k < 6, j, lit));
                g->FillRectangle(&brush, MeridianSegmentRect(geo.bars, k, partB, j));
            }
        }
        const RectF first = MeridianSegmentRect(geo.bars, k, false, -1);
        const float base = first.Y;
        SolidBrush baseLine(look.baseLine);
        g->FillRectangle(&baseLine, RectF(first.X, base, 2.0f * first.Width + gap, 5.0f));
        DrawAlignedText(g, (*content.names)[static_cast<size_t>(k)], font,
                        RectF(first.X, base + 5.0f, 2.0f * (first.Width + gap), 25.0f), StringAlignmentCenter,
                        StringAlignmentNear, look.barLabel);
    }
}

} // namespace

void DrawMeridianClockView(Graphics* g, const RectF& plot, const MeridianClockContent& content,
                           const MeridianClockLook& look) {
    const MeridianClockGeometry geo = MeridianClockGeometryOf(plot);
    g->SetTextRenderingHint(TextRenderingHintAntiAlias);
    drawBandAndDashes(g, geo, content, look);
    drawSpokesAndLabels(g, geo, content, look);
    drawCirclesHandAndName(g, geo, content, look);
    const float t = 0.00724f * 2.0f * geo.u;
    drawOutline(g, geo, *content.partB, Pen(look.partBWide, t + 3.0f), Pen(look.partBNarrow, t + 1.0f));
    drawOutline(g, geo, *content.partA, Pen(look.partAWide, t + 2.0f), Pen(look.partANarrow, t));
    drawMarkers(g, geo, content);
    drawBars(g, geo, content, look);
}

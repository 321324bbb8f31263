// The lines chart's frame: the background theme of the time-axis mode, the
// base frame over it, the hour or week axis and the zoom range beside the plot.
#include "KVRSDK/Charts/KVRChartLines.h"
#include "KVRSDK/Charts/PlotBackground.h"

#include "KVRSDK/ColorMath.h"
#include "KVRSDK/ImageHelpers.h"
#include "KVRSDK/KVRMLString.h"
#include "KVRSDK/StartupGlobals.h"
#include "platform/format/Format.h"

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

// Paints what surrounds the lines, steered by two settings: frame style 1 overrides the themes,
// and otherwise the time-axis mode picks one. DrawFrame runs the base frame first and then adds
// axis labels and zoom figures. The hour labels lie outside the plot, so they are drawn only when
// the canvas size differs from the recorded one; a full repaint clears that record to force them.
struct ColumnColours {
    Color edge, middle;
};

// Listed from the outer columns inwards: entry 0 colours columns 0 and 11, entry 5 the two in the
// middle.
const ColumnColours kDayColumns[6] = {
    {Color(42, 125, 192), Color(23, 183, 233)},   {Color(63, 143, 199), Color(53, 193, 229)},
    {Color(100, 173, 213), Color(112, 210, 223)}, {Color(141, 207, 228), Color(166, 226, 218)},
    {Color(181, 240, 243), Color(222, 243, 211)}, {Color(199, 254, 250), Color(247, 252, 211)},
};
const Color kNightColumns[6] = {Color(24, 25, 25),  Color(10, 41, 57),   Color(6, 60, 89),
                                Color(13, 91, 130), Color(81, 165, 207), Color(120, 209, 255)};
// One entry per column, written out in full because the two middle columns differ, so the sky
// cannot be drawn by mirroring six colours.
const Color kSkyColumns[12] = {Color(90, 161, 222),  Color(90, 175, 229),  Color(100, 190, 235),
                               Color(126, 204, 237), Color(149, 219, 242), Color(162, 225, 244),
                               Color(179, 233, 247), Color(149, 219, 242), Color(126, 204, 237),
                               Color(100, 190, 235), Color(90, 175, 229),  Color(90, 161, 222)};
const Color kAxisText(64, 64, 64);

RectF areaOf(const CRect& plot) {
    return RectF(static_cast<REAL>(plot.left), static_cast<REAL>(plot.top), static_cast<REAL>(plot.Width()),
                 static_cast<REAL>(plot.Height()));
}

void fill(Graphics* g, const CRect& plot, const Color& colour) {
    SolidBrush brush(colour);
    g->FillRectangle(&brush, Rect(plot.left, plot.top, plot.Width(), plot.Height()));
}

void creamGradient(Graphics* g, const CRect& plot, bool horizontal) {
    g->SetSmoothingMode(SmoothingModeNone);
    // The two end colours are only placeholders for the constructor; the three interpolation stops
    // set below replace them.
    LinearGradientBrush brush(Point(plot.left, plot.top),
                              horizontal ? Point(plot.right, plot.top) : Point(plot.left, plot.bottom),
                              kPlotCream, kPlotCream);
    const Color colours[3] = {kPlotCream, kPlotMiddle, kPlotCream};
    const REAL positions[3] = {0.0f, 0.5f, 1.0f};
    brush.SetInterpolationColors(colours, positions, 3);
    g->FillRectangle(&brush, areaOf(plot));
}

void dawnGlow(Graphics* g, const CRect& plot) {
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const float l = plot.left, t = plot.top, w = plot.Width(), h = plot.Height();
    GraphicsPath path;
    // The ellipse is twice the plot's height, so its middle lies on the plot's bottom edge and
    // only the upper half shows. For a plot 200 high it spans 0 to 400.
    path.AddEllipse(l, t, w, 2 * h);
    PathGradientBrush brush(&path);
    // Runs from the ellipse's rim to its centre point. The first colour has alpha 0, so the glow
    // fades into the blue behind it.
    const Color colours[4] = {Color(0, 32, 64, 148), Color(128, 200, 252), Color(255, 255, 200),
                              Color(255, 255, 255)};
    const REAL positions[4] = {0.0f, 0.45f, 0.75f, 1.0f};
    brush.SetInterpolationColors(colours, positions, 4);
    // Slightly below the plot, at 220 for a height of 200, so the white core itself stays out of
    // view.
    brush.SetCenterPoint(PointF(l + 0.5f * w, t + 1.1f * h));
    brush.SetGammaCorrection(TRUE);
    // Must come before the glow: the path brush paints nothing outside the ellipse, which would
    // leave the upper corners unpainted.
    fill(g, plot, Color(50, 100, 200));
    g->FillRectangle(&brush, areaOf(plot));
    g->SetSmoothingMode(SmoothingModeNone);
}

// Columns i and 11 - i with a vertical gradient edge, middle, edge; gap 1.
void mirroredColumns(Graphics* g, const CRect& plot, const ColumnColours (&colours)[6]) {
    // Twelve columns and twelve gaps share the width, so a gap also follows the last column. A
    // width of 612 gives c = 50 and columns starting every 51 pixels, the last from 561 to 611.
    const float c = (plot.Width() - 12 * 1.0f) / 12;
    for (int i = 0; i < 6; ++i) {
        LinearGradientBrush brush(Point(plot.left, plot.top), Point(plot.left, plot.bottom), colours[i].edge,
                                  colours[i].edge);
        const Color stops[3] = {colours[i].edge, colours[i].middle, colours[i].edge};
        const REAL positions[3] = {0.0f, 0.5f, 1.0f};
        brush.SetInterpolationColors(stops, positions, 3);
        // The brush varies only vertically, so one brush serves both halves: i = 2 paints columns
        // 2 and 9.
        for (int k : {i, 11 - i})
            g->FillRectangle(&brush, RectF(plot.left + k * c + k * 1.0f, plot.top, c, plot.Height()));
    }
}

void nightPictures(Graphics* g, const CRect& plot) {
    // The same grid as mirroredColumns, so the pictures start exactly at columns 1, 5 and 9. A
    // change to the gap there must be made here too.
    const float c = (plot.Width() - 12 * 1.0f) / 12;
    const float l = plot.left, t = plot.top, h = plot.Height();
    const struct {
        UINT id;
        RectF box;
    } pictures[3] = {{1682, RectF(l + c + 1, t + 0.4f * h, 2 * c, 0.6f * h)},
                     {1683, RectF(l + 5 * c + 5, t + 0.2f * h, 2 * c, 0.6f * h)},
                     {1684, RectF(l + 9 * c + 9, t + 0.1f * h, 2 * c, 0.4f * h)}};
    // A picture that cannot be loaded is left out and the others are still drawn.
    for (const auto& p : pictures)
        if (Bitmap* picture = LoadPngResource(p.id))
            DrawImageFitted(g, picture, p.box.X, p.box.Y, p.box.Width, p.box.Height, FALSE, FALSE, TRUE);
}

// Mode 7 under frame style 1: twelve pale sky bands, most opaque at the edges.
void skyBands(Graphics* g, const CRect& plot) {
    const float w = plot.Width() / 12.0f;
    for (int i = 0; i < 12; ++i) {
        // Falls from 221 at band 0 to 55 at band 5, then rises from 55 at band 6 back to 221 at
        // band 11. The value therefore always fits the byte it is cast to.
        const int alpha =
            static_cast<int>(i < 6 ? 255 - (i + 1) * 200 / 6.0 : 255 - 200 + (i - 6) * 200 / 6.0);
        SolidBrush brush(Color(static_cast<BYTE>(alpha), 207, 235, 255));
        g->FillRectangle(&brush, RectF(plot.left + i * w, plot.top, w, plot.Height()));
    }
}

} // namespace

QString HourLabelText(int hour, bool twentyFourHours, const QString& format) {
    if (twentyFourHours)
        return Sprintf(format, static_cast<double>(hour));
    // Hour 24 has to be caught before the last branch, which would turn it into "12pm".
    if (hour == 0 || hour == 24)
        return QStringLiteral("12am");
    // Noon needs its own case, since subtracting 12 would give "0pm"; hour 14 correctly becomes
    // "2pm" below.
    if (hour == 12)
        return QStringLiteral("12pm");
    if (hour < 12)
        return Sprintf(QStringLiteral("%.0fam"), static_cast<double>(hour));
    return Sprintf(QStringLiteral("%.0fpm"), static_cast<double>(hour - 12));
}

void CKVRChartLines::DrawBackground(Graphics* g, const CRect& plot) {
    // This style ignores the themes of the other modes: it shows the plain second colour, with
    // bands added in mode 7 alone.
    if (m_frameStyle == 1) {
        fill(g, plot, m_secondColor);
        if (m_timeAxisMode == 7)
            skyBands(g, plot);
        return;
    }
    // Only the default case looks at this, so modes 2 to 5 keep their pictures in the white styles
    // too.
    const bool white = m_frameStyle == 4 || m_frameStyle == 5;
    switch (m_timeAxisMode) {
    case 2:
        dawnGlow(g, plot);
        break;
    case 3:
        g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
        g->SetSmoothingMode(SmoothingModeNone);
        // The black shows through the one-pixel gaps and forms the separators between the columns.
        fill(g, plot, Color(0, 0, 0));
        mirroredColumns(g, plot, kDayColumns);
        break;
    case 4: {
        g->SetSmoothingMode(SmoothingModeNone);
        fill(g, plot, Color(0, 0, 0));
        const float w = plot.Width() / 12.0f;
        for (int i = 0; i < 12; ++i) {
            SolidBrush brush(kSkyColumns[i]);
            g->FillRectangle(&brush, RectF(plot.left + i * w, plot.top, w, plot.Height()));
        }
        break;
    }
    case 5: {
        g->SetSmoothingMode(SmoothingModeNone);
        fill(g, plot, Color(0, 0, 0));
        ColumnColours night[6];
        for (int i = 0; i < 6; ++i)
            night[i] = {kNightColumns[i], kNightColumns[i]};
        mirroredColumns(g, plot, night);
        nightPictures(g, plot);
        break;
    }
    default:
        if (white)
            fill(g, plot, Color(255, 255, 255));
        else
            creamGradient(g, plot, m_timeAxisMode == 1);
        break;
    }
}

void CKVRChartLines::DrawFrame(Graphics* g, CRect plot, CRect dirty) {
    if (!g || dirty.IsRectEmpty())
        return;
    // The base frame goes first so that the labels and figures below are drawn over it.
    CKVRResultChart::DrawFrame(g, plot, dirty);
    if (m_timeAxisMode >= 3 && m_timeAxisMode <= 5) {
        // A render of the whole canvas repaints the margins, so the labels
        // are drawn again then as well.
        CRect canvas, covered;
        GetCanvasRect(&canvas);
        covered.IntersectRect(canvas, dirty);
        // Zero does not match a real canvas size, so drawHourAxis no longer takes its early exit.
        if (covered == canvas)
            m_recordedCanvasWidth = m_recordedCanvasHeight = 0;
        drawHourAxis(g, plot);
    } else if (m_timeAxisMode == 6)
        drawWeekAxis(g, plot);
    if (m_zoomState != 0)
        drawZoomRange(g);
}

void CKVRChartLines::drawHourAxis(Graphics* g, const CRect& plot) {
    CRect canvas;
    GetCanvasRect(&canvas);
    // A repaint of the plot alone leaves the margin labels standing, so at an unchanged size there
    // is nothing to draw.
    if (canvas.Width() == m_recordedCanvasWidth && canvas.Height() == m_recordedCanvasHeight)
        return;
    m_recordedCanvasWidth = canvas.Width();
    m_recordedCanvasHeight = canvas.Height();
    g->SetSmoothingMode(SmoothingModeNone);
    Pen tick(Color(32, 32, 32), 1.0f);
    SolidBrush brush(kAxisText);
    StringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    const float f = m_labelFontSize;
    const Font font(FontFamily::GenericSansSerif(), f, FontStyleRegular, UnitPixel);
    const int p = canvas.Width() - m_marginLeft - m_marginRight;
    const int base = canvas.bottom - m_marginBottom;
    const bool twentyFour = g_languageTable.GetTimeline24hFormat() != 0;
    for (int hour = 0; hour <= 24; hour += 2) {
        // Uses p - 1 so that hour 24 falls on the plot's last pixel column. With p = 241 an hour
        // is 10 pixels: hour 6 is at 60 and hour 24 at 240 from the left edge.
        const int x = plot.left + static_cast<int>((p - 1) * hour / 24.0);
        g->DrawLine(&tick, x, base + 2, x, base + 4);
        const QString text = HourLabelText(hour, twentyFour, m_hourLabelFormat);
        // Allows one font size per character, a roomy estimate that saves measuring the text.
        // "12am" at size 10 gets a box 40 wide, starting 20 left of its tick.
        const float width = text.size() * f;
        g->DrawString(text, -1, &font, RectF(x - width / 2, base, width, m_marginBottom), &format, &brush);
    }
}

void CKVRChartLines::drawWeekAxis(Graphics* g, const CRect& plot) {
    Pen pen(DarkenColor(6, kPlotCream), 1.0f);
    // Seven days span six intervals, inset by the marker size on both sides. A width of 610 with
    // marker size 5 gives c = 100 and lines at 5, 105 and so on up to 605.
    const float c = (plot.Width() - 2.0f * m_markerSize) / 6;
    SolidBrush brush(kAxisText);
    StringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentNear);
    const Font font(FontFamily::GenericSansSerif(), m_labelFontSize, FontStyleRegular, UnitPixel);
    for (int i = 0; i < 7; ++i) {
        const float x = plot.left + m_markerSize + i * c;
        g->DrawLine(&pen, x, plot.top + 1.0f, x, plot.bottom - 1.0f);
        // With fewer than seven names the day lines are still drawn, just without labels.
        if (m_dayNames.size() > 6)
            g->DrawString(m_dayNames[i], -1, &font, RectF(x - c / 2, plot.bottom, c, m_marginBottom), &format,
                          &brush);
    }
}

void CKVRChartLines::drawZoomRange(Graphics* g) {
    CRect canvas;
    GetCanvasRect(&canvas);
    // Takes three quarters of the left margin, 30 of 40 pixels, and reaches 2 pixels beyond the
    // plot area above and below. The text is right-aligned, which puts the figures beside the
    // plot.
    const RectF box(canvas.left + 2.0f, canvas.top - 2.0f + m_marginTop,
                    static_cast<float>(m_marginLeft - m_marginLeft / 4),
                    static_cast<float>(canvas.Height() - m_marginTop - m_marginBottom + 4));
    SolidBrush brush(kAxisText);
    const Font font(FontFamily::GenericSansSerif(), m_labelFontSize, FontStyleRegular, UnitPixel);
    StringFormat format;
    format.SetAlignment(StringAlignmentFar);
    const StringAlignment places[3] = {StringAlignmentNear, StringAlignmentFar, StringAlignmentCenter};
    // Pairs with the alignments above: maximum at the top, minimum at the bottom, midpoint in the
    // centre. Integer division rounds the midpoint down, so 65 to 100 gives 17 + 65 = 82.
    const int values[3] = {m_zoomMaximum, m_zoomMinimum, (m_zoomMaximum - m_zoomMinimum) / 2 + m_zoomMinimum};
    for (int k = 0; k < 3; ++k) {
        format.SetLineAlignment(places[k]);
        g->DrawString(Sprintf(QStringLiteral("%d"), values[k]), -1, &font, box, &format, &brush);
    }
}

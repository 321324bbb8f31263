// The ACP disc chart's report painter: the rings as an evenly spaced disc of
// six layers, the palette bar with its two end texts and five label rows,
// in the units of the report page (millimetres).
#include "app/charts/AcpMeasures.h"
#include "app/charts/ChartText.h"
#include "app/charts/KVRChartACP.h"

#include "KVRSDK/ColorMath.h"
#include "platform/format/Format.h"

#include <algorithm>

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

// In page units. The layout call and the loop that writes the rows both use it, so the rows stay
// within the space reserved for them.
constexpr float kRowHeight = 4.0f;
// Must match the number of entries in both the label and the value list of DrawReport.
constexpr int kRows = 5;

// The rings evenly spaced: ring k of n has the radius (n − k) · step, the
// side six layers of the outer ellipse one step apart.
void drawEvenDisc(Graphics* g, const RectF& picture, const CKVRChartACP::Result& rings) {
    // Only the ring count and the colours matter here; ringRadii is not used, so the spacing
    // differs from the disc on screen.
    const int n = rings.ringCount;
    if (n < 1)
        return;
    // One ring divides by 1 instead of 0 and fills the whole disc.
    const float step = picture.Width / 2 / std::max(n - 1, 1) * 1.1f;
    const float cx = picture.X + picture.Width / 2, cy = picture.Y + picture.Height / 2;
    // With a picture 40 wide and 12 rings, the step is 20 / 11 · 1.1 = 2, so rx = 24 and ry = 12.
    // The disc reaches a little beyond the picture's sides.
    const float rx = n * step, ry = rx * 0.5f;
    // The layers rise from the bottom. The outlines are one step thick and one step apart, so they
    // join into a closed wall at the front.
    for (int j = 0; j < 6; ++j) {
        const RectF ellipse(cx - rx, cy - ry - j * step, 2 * rx, 2 * ry);
        if (j == 0) {
            SolidBrush base(LightenColor(13, HalvedRingColour(rings.ringColours[0], 255)));
            g->FillEllipse(&base, ellipse.X, ellipse.Y, ellipse.Width, ellipse.Height);
        } else {
            Pen side(LightenColor(128, HalvedRingColour(rings.ringColours[0], 255)), step);
            g->DrawEllipse(&side, ellipse.X, ellipse.Y, ellipse.Width, ellipse.Height);
        }
    }
    for (int k = 0; k < n; ++k) {
        // Ring 0 gets the full n steps and the last ring one step, painted from large to small so
        // that the inner rings stay on top. The face lies 6.5 steps up, one and a half above the
        // last side layer; for a step of 2 that is 13 above the centre.
        const float a = (n - k) * step, b = a * 0.5f;
        SolidBrush top(LightenColor(40, RingColour(rings.ringColours[k], 255)));
        g->FillEllipse(&top, cx - a, cy - b - 6.5f * step, 2 * a, 2 * b);
    }
}

void drawPaletteBar(Graphics* g, const RectF& picture, const QString& minimum, const QString& maximum) {
    // Smoothing stays off afterwards, so the label rows are drawn in this mode too.
    g->SetSmoothingMode(SmoothingModeNone);
    // The lowest 2 units of the picture. As the bar follows the disc, it covers whatever of the
    // disc reaches down there.
    const RectF bar(picture.X, picture.GetBottom() - 2, picture.Width, 2);
    // The constructor's two colours are replaced by the nine stops, whose positions must run from
    // 0 to 1.
    LinearGradientBrush gradient(PointF(bar.X, bar.Y), PointF(bar.GetRight(), bar.Y), Color(0, 0, 0),
                                 Color(0, 0, 255));
    const Color colours[9] = {Color(0, 0, 0),     Color(255, 0, 0),   Color(255, 128, 0),
                              Color(255, 255, 0), Color(128, 255, 0), Color(0, 200, 0),
                              Color(0, 255, 0),   Color(0, 255, 255), Color(0, 0, 255)};
    const REAL positions[9] = {0.0f, 0.11f, 0.22f, 0.33f, 0.5f, 0.67f, 0.78f, 0.89f, 1.0f};
    gradient.SetInterpolationColors(colours, positions, 9);
    g->FillRectangle(&gradient, bar.X, bar.Y, bar.Width, bar.Height);
    Pen outline(Color(128, 128, 128), 0.1f);
    g->DrawRectangle(&outline, bar.X, bar.Y, bar.Width, bar.Height);
    const Font font(FontFamily::GenericSansSerif(), 2.0f, FontStyleRegular, UnitMillimeter);
    // A box as wide as the bar, ending 2 units before it and right-aligned, so the text keeps
    // close to the bar whatever its length. Reaching 2 units above and below gives it the bar's
    // vertical centre; the maximum mirrors this on the other side.
    DrawAlignedText(g, minimum, font, RectF(bar.X - 2 - bar.Width, bar.Y - 2, bar.Width, bar.Height + 4),
                    StringAlignmentFar, StringAlignmentCenter, Color(0, 0, 0));
    DrawAlignedText(g, maximum, font, RectF(bar.GetRight() + 2, bar.Y - 2, bar.Width, bar.Height + 4),
                    StringAlignmentNear, StringAlignmentCenter, Color(0, 0, 0));
}

} // namespace

// The numbers come from two sources: acp, centralisation and sdnn are printed as passed in, while
// the rings, the shape index and the LF share are computed here from rr and the beats. The
// centralisation inside the computed result is not printed, so callers must pass values that
// belong to the same series.
void CKVRChartACP::DrawReport(Graphics* g, float x, float y, float width, float height, const int* rr,
                              int count, double acp, const KVR_BEAT* beats, int beatCount,
                              const QString& minimum, const QString& maximum, const QString& acpName,
                              const QString& shapeName, const QString& centralisationName,
                              const QString& sdnnName, const QString& lfName, bool inlineLabel,
                              double centralisation, double sdnn) {
    if (!g)
        return;
    RectF picture, rows;
    LayoutLabelRow(x, y, width, height, kRows, kRowHeight, &picture, &rows, true);
    // A null pointer or a count below 1 gives an empty series. The palette bar and the five rows
    // are drawn even if no rings result.
    const std::vector<int> series = rr && count > 0 ? std::vector<int>(rr, rr + count) : std::vector<int>();
    const Result result = ComputeResult(series, beats, beatCount);

    g->SetSmoothingMode(SmoothingModeAntiAlias);
    drawEvenDisc(g, picture, result);
    drawPaletteBar(g, picture, minimum, maximum);

    // Labels and values are paired by index, so a new row goes at the same place in both lists.
    const QString labels[kRows] = {acpName, shapeName, centralisationName, sdnnName, lfName};
    const QString values[kRows] = {
        Sprintf(QStringLiteral("%.0f"), acp), Sprintf(QStringLiteral("%.1f"), result.shapeIndex),
        Sprintf(QStringLiteral("%.1f"), centralisation), Sprintf(QStringLiteral("%.1f"), sdnn),
        Sprintf(QStringLiteral("%d"), static_cast<int>(result.lfShare))};
    // Rows start at 0, 4, 8, 12 and 16 units below the top of the row area.
    for (int i = 0; i < kRows; ++i)
        DrawLabelText(g, RectF(rows.X, rows.Y + i * kRowHeight, width, kRowHeight), labels[i], values[i],
                      inlineLabel);
}

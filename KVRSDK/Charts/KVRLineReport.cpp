// The line series on report pages (millimetres): the line with an optional
// numbered grid, and its legend entry.
#include "KVRSDK/Charts/KVRLine.h"

#include "platform/format/Format.h"

using namespace Gdiplus;

namespace {

constexpr float kMarkerUnit = 0.28f;

void drawReportMarker(Graphics* g, const Color& colour, float cx, float cy) {
    const float outer = 6.6f * kMarkerUnit;
    const float inner = 6.0f * kMarkerUnit;
    Pen outline(colour, kMarkerUnit);
    SolidBrush white(Color(255, 255, 255));
    g->DrawEllipse(&outline, cx - outer / 2, cy - outer / 2, outer, outer);
    // The white disc goes on after the ring and hides the line inside the marker, which is why
    // DrawReport draws the markers last.
    g->FillEllipse(&white, cx - inner / 2, cy - inner / 2, inner, inner);
}

void drawCentred(Graphics* g, const QString& text, const Font& font, const RectF& box) {
    StringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    SolidBrush black(Color(0, 0, 0));
    g->DrawString(text, -1, &font, box, &format, &black);
}

} // namespace

// The graphics has to measure in millimetres already, since nothing here sets its page unit. The
// box x, y, w, h is the plot itself; the grid numbers go below it.
void CKVRLine::DrawReport(Graphics* g, float x, float y, float w, float h, BOOL grid) const {
    if (!g || m_values.empty())
        return;
    g->SetSmoothingMode(static_cast<SmoothingMode>(m_smoothingMode));
    const int n = static_cast<int>(m_values.size());
    const float step = n < 2 ? w / 2 : w / static_cast<float>(n - 1);
    // A single value is moved by half the width and stands in the middle; five values on a width
    // of 100 start at x and stand 25 apart.
    const float offset = n < 2 ? step : 0.0f;
    // A value equal to m_scale reaches the top edge: with scale 10000 and h 50, the value 5000
    // stands 25 above the bottom. A zero scale counts as 1, which avoids a division by zero.
    const float scale = m_scale != 0 ? static_cast<float>(m_scale) : 1.0f;
    std::vector<PointF> pts;
    pts.reserve(m_values.size());
    for (int i = 0; i < n; ++i)
        pts.emplace_back(x + offset + i * step, (y + h) - static_cast<float>(m_values[i]) * h / scale);

    if (grid) {
        Pen pen(Color(128, 128, 128), 0.1f);
        const Font font(FontFamily::GenericSansSerif(), h / 20, FontStyleRegular, UnitMillimeter);
        for (int i = 0; i < n; ++i) {
            g->DrawLine(&pen, pts[i].X, y + h, pts[i].X, y);
            drawCentred(g, platform::format::Sprintf(QStringLiteral("%d"), i + 1), font,
                        RectF(pts[i].X - 5, y + h, 10, 5));
        }
        // The horizontal lines use the step of the vertical ones, so the cells are square. With
        // several values, step 25 and h 60 they stand 0, 25 and 50 above the bottom.
        for (int j = 0; (y + h) - (j * step + offset) > y; ++j)
            g->DrawLine(&pen, x, (y + h) - (j * step + offset), x + w, (y + h) - (j * step + offset));
    }
    // A hidden line still leaves its grid and numbers on the page.
    if (m_hidden)
        return;
    Pen pen(m_colour, 2 * kMarkerUnit);
    if (m_curve)
        g->DrawCurve(&pen, pts.data(), n, 0.5f);
    else
        g->DrawLines(&pen, pts.data(), n);
    if (m_markers)
        for (const PointF& p : pts)
            drawReportMarker(g, m_colour, p.X, p.Y);
}

void CKVRLine::DrawReportLegend(Graphics* g, float x, float y, float w, float h) const {
    if (!g)
        return;
    Pen pen(m_colour, 0.5f);
    // The left half holds the sample line, with the marker at its middle. m_hidden is not read, so
    // a hidden line keeps its entry.
    g->DrawLine(&pen, x, y + h / 2, x + w / 2, y + h / 2);
    if (m_markers)
        drawReportMarker(g, m_colour, x + w / 4, y + h / 2);
    const Font font(FontFamily::GenericSansSerif(), h / 2, FontStyleRegular, UnitMillimeter);
    drawCentred(g, m_caption, font, RectF(x + w / 2, y, w / 1.5f, h));
}

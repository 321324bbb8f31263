// The line series in the chart window: the cursor band, the hover line and
// label, the line or curve with its markers, and the band between two series.
#include "KVRSDK/Charts/KVRLine.h"

#include <algorithm>

using namespace Gdiplus;

namespace {

// Paints one series, or the band between two, into a plot rectangle. Draw and DrawBand take the
// same path: save the graphics state, set clip and modes, turn values into points, draw the cursor
// band and hover line, then the series unless it is hidden, restore the state and add the plot to
// the dirty rectangle. Draw keeps the hover label for last, so the line cannot cover it. Nothing
// here changes the series; the indices, marks and labels must be set before.
const Color kCursorFill(64, 220, 196, 80);
const Color kCursorOutline(128, 220, 196, 80);
const Color kMarkRed(255, 255, 0, 0);

// measure and drawLabel share this font; with different ones a label would be placed by the wrong
// size.
const Font& labelFont() {
    static const Font font(FontFamily::GenericSansSerif(), 10.0f, FontStyleRegular, UnitPixel);
    return font;
}

SizeF measure(Graphics* g, const QString& text) {
    RectF box;
    g->MeasureString(text, -1, &labelFont(), PointF(0, 0), &box);
    return SizeF(box.Width, box.Height);
}

void drawLabel(Graphics* g, const QString& text, PointF at) {
    SolidBrush black(Color(0, 0, 0));
    g->DrawString(text, -1, &labelFont(), at, &black);
}

// Clip, smoothing, pixel units and text rendering of a series' drawing.
void prepare(Graphics* g, const CRect& plot, int smoothingMode) {
    // This replaces the clip and modes of the caller's graphics, so Draw and DrawBand call Save
    // before and Restore after.
    g->SetClip(Rect(plot.left, plot.top, plot.Width(), plot.Height()));
    g->SetSmoothingMode(static_cast<SmoothingMode>(smoothingMode));
    g->SetPageUnit(UnitPixel);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
}

// The cursor band around x and the hover line at x, integer pixels.
void drawCursorBand(Graphics* g, const CRect& plot, int x) {
    SolidBrush fill(kCursorFill);
    Pen outline(kCursorOutline, 1.0f);
    // Eight pixels centred on x: for x 100 from 96 to 104. DrawRectangle puts its lower edge at
    // top plus height, so the height is one less to keep that edge inside the clip.
    const Rect band(x - 4, plot.top, 8, plot.Height() - 1);
    g->FillRectangle(&fill, band);
    g->DrawRectangle(&outline, band);
}

void drawHoverLine(Graphics* g, const CRect& plot, int x) {
    Pen black(Color(0, 0, 0), 1.0f);
    g->DrawLine(&black, x, plot.bottom, x, plot.top);
}

// The hover label's top: at the plot's top, or beside the point (moved up
// to 15 above the bottom when it would lie below it).
float labelTop(bool nearPoint, float pointY, const CRect& plot) {
    if (!nearPoint)
        return static_cast<float>(plot.top + 5);
    const float y = pointY + 5;
    // With the bottom at 200, a point at 190 gives 195, while one at 198 gives 203, which is too
    // low and becomes 185.
    return y > plot.bottom ? static_cast<float>(plot.bottom - 15) : y;
}

} // namespace

PointF CKVRLine::drawCursorAndHover(Graphics* g, const CRect& plot, const std::vector<PointF>& pts,
                                    bool keepInside) const {
    // A negative X tells the callers that there is no label to draw.
    PointF labelAt(-1, -1);
    for (int i = 0; i < static_cast<int>(pts.size()); ++i) {
        const int xi = static_cast<int>(pts[i].X);
        if (i == m_cursorIndex)
            drawCursorBand(g, plot, xi);
        // The cursor test comes before this skip, so one index can show both the cursor band and
        // the hover line.
        if (i != m_hoverIndex)
            continue;
        drawHoverLine(g, plot, xi);
        const QString& label = m_labels[i];
        // The hover line is already drawn and stays; only the label is left out, when it is empty
        // or when it would stand beside a point of a hidden series.
        if (label.isEmpty() || (m_labelNearPoint && m_hidden))
            continue;
        float x = pts[i].X + 5;
        float y = labelTop(m_labelNearPoint, pts[i].Y, plot);
        const SizeF size = measure(g, label);
        // A label that would cross the right edge goes to the left of the point. With the point at
        // 290, a text width of 40 and the edge at 300, x goes from 295 to 245 and the text ends at
        // 285, 5 pixels before the point.
        if (x + size.Width > plot.right)
            x -= size.Width + 10;
        if (keepInside && y + size.Height > plot.bottom)
            y -= size.Height - 10;
        labelAt = PointF(x, y);
    }
    return labelAt;
}

void CKVRLine::Draw(Graphics* g, int left, int top, int right, int bottom, CRect* dirty) const {
    if (!g || m_values.empty())
        return;
    const CRect plot(left, top, right, bottom);
    GraphicsState saved = g->Save();
    prepare(g, plot, m_smoothingMode);
    const std::vector<PointF> pts = points(layout(plot), m_values);
    // Drawn before the line, so the cursor band and hover line lie under it.
    const PointF labelAt = drawCursorAndHover(g, plot, pts, true);
    if (!m_hidden) {
        Pen pen(m_colour, m_width);
        if (m_dashed) {
            // GDI+ counts dashes in pen widths: a pen of width 2 draws dashes of 20 and gaps of 8.
            const REAL dashes[2] = {10.0f, 4.0f};
            pen.SetDashPattern(dashes, 2);
            pen.SetDashCap(DashCapRound);
        }
        if (m_curve)
            g->DrawCurve(&pen, pts.data(), static_cast<INT>(pts.size()), 0.5f);
        else
            g->DrawLines(&pen, pts.data(), static_cast<INT>(pts.size()));
        if (m_markers)
            drawMarkers(g, pts);
        // SetHighlight takes any number and the list of values can shrink, so the index is checked
        // before it is used.
        if (m_highlight >= 0 && m_highlight < static_cast<int>(pts.size())) {
            SolidBrush red(kMarkRed);
            g->FillEllipse(&red, pts[m_highlight].X - 3, pts[m_highlight].Y - 3, 6.0f, 6.0f);
        }
    }
    // A label place is set only when the loop met m_hoverIndex among the points, so the index is
    // valid for m_labels.
    if (labelAt.X >= 0 && m_hoverIndex >= 0)
        drawLabel(g, m_labels[m_hoverIndex], labelAt);
    g->Restore(saved);
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}

void CKVRLine::drawMarkers(Graphics* g, const std::vector<PointF>& pts) const {
    Pen outline(m_colour, 1.0f);
    SolidBrush white(Color(255, 255, 255));
    SolidBrush red(kMarkRed);
    for (int i = 0; i < static_cast<int>(pts.size()); ++i) {
        g->DrawEllipse(&outline, pts[i].X - 4, pts[i].Y - 4, 8.0f, 8.0f);
        // The fill comes after the line and hides it inside the circle; marked values are red,
        // others white. The cast gives both branches the common type Brush*.
        g->FillEllipse(isMarked(i) ? static_cast<Brush*>(&red) : &white, pts[i].X - 3, pts[i].Y - 3, 6.0f,
                       6.0f);
    }
}

void CKVRLine::DrawBand(const CKVRLine* partner, Graphics* g, int left, int top, int right, int bottom,
                        CRect* dirty) const {
    if (!g || !partner || m_values.empty() || partner->m_values.empty())
        return;
    const CRect plot(left, top, right, bottom);
    GraphicsState saved = g->Save();
    prepare(g, plot, m_smoothingMode);
    // One geometry serves both series, so values with the same index share an x and both follow
    // this series' range and scale.
    const LineLayout geo = layout(plot);
    const std::vector<PointF> own = points(geo, m_values);
    const std::vector<PointF> other = points(geo, partner->m_values);
    const std::vector<PointF> outline = BandOutline(*partner, plot);

    // The band's hover label is drawn at once, under the band.
    const PointF labelAt = drawCursorAndHover(g, plot, own, false);
    if (labelAt.X >= 0)
        drawLabel(g, m_labels[m_hoverIndex], labelAt);
    if (!m_hidden) {
        SolidBrush fill(m_colour);
        // The outline is filled as a smooth closed curve whatever m_curve says, and GDI+ joins its
        // last point to the first.
        g->FillClosedCurve(&fill, outline.data(), static_cast<INT>(outline.size()));
        if (m_markers)
            drawBandTriangles(g, own, other);
    }
    g->Restore(saved);
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}

std::vector<PointF> CKVRLine::BandOutline(const CKVRLine& partner, const CRect& plot) const {
    if (m_values.empty() || partner.m_values.empty())
        return {};
    const LineLayout geo = layout(plot);
    const std::vector<PointF> own = points(geo, m_values);
    const std::vector<PointF> other = points(geo, partner.m_values);
    const float twoSteps = 2 * geo.step;
    std::vector<PointF> outline;
    outline.reserve(own.size() + other.size() + 4);
    // The extra points move the turn of the closed curve away from the first values; the clip set
    // in prepare cuts off what leaves the plot.
    outline.emplace_back(own.front().X - twoSteps, own.front().Y);
    outline.insert(outline.end(), own.begin(), own.end());
    // With a slot count the band ends at the last values. For three values in each series the
    // outline has 8 points then, and 10 without a slot count.
    if (m_slotCount < 1) {
        outline.emplace_back(own.back().X + twoSteps, own.back().Y);
        outline.emplace_back(other.back().X + twoSteps, other.back().Y);
    }
    // Going back from right to left lets the outline run around the band; left to right would make
    // it cross itself.
    outline.insert(outline.end(), other.rbegin(), other.rend());
    outline.emplace_back(other.front().X - twoSteps, other.front().Y);
    return outline;
}

void CKVRLine::drawBandTriangles(Graphics* g, const std::vector<PointF>& own,
                                 const std::vector<PointF>& partner) const {
    SolidBrush fill(m_colour);
    Pen black(Color(0, 0, 0), 1.0f);
    // The series may differ in length; triangles are drawn only for indices that both have.
    const size_t count = std::min(own.size(), partner.size());
    for (size_t i = 0; i < count; ++i) {
        const PointF& p = own[i];
        const PointF& q = partner[i];
        // Each triangle touches its value with the tip: for p at (100, 50) the base runs from 96
        // to 104 at y 45. The partner's triangle stands below its point and is turned upwards.
        const PointF upper[3] = {PointF(p.X - 4, p.Y - 5), p, PointF(p.X + 4, p.Y - 5)};
        const PointF lower[3] = {PointF(q.X - 4, q.Y + 5), q, PointF(q.X + 4, q.Y + 5)};
        g->FillPolygon(&fill, upper, 3);
        g->FillPolygon(&fill, lower, 3);
        // Only this series' marks count. A marked pair gets black outlines and a line joining the
        // two values.
        if (isMarked(static_cast<int>(i))) {
            g->DrawPolygon(&black, upper, 3);
            g->DrawPolygon(&black, lower, 3);
            g->DrawLine(&black, p, q);
        }
    }
}

// The calendar chart's picture: the month boxes with their headers,
// weekday row, marked days, selected date and hover, the now line and the
// two arrows. All sizes are fixed pixels and points.
#include "app/charts/KVRChartCalendar.h"

#include "platform/format/Format.h"

#include <array>

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

// These are the text colours for the month headers, the now line and the arrows; day numbers take
// their own hover shades in drawDay.
const Color kHoverText(0, 102, 204);
const Color kBlack(0, 0, 0);

} // namespace

// The two fonts and three alignments of the picture.
struct CalendarFonts {
    Font large{FontFamily::GenericSansSerif(), 10.0f, FontStyleRegular, UnitPoint};
    Font small{FontFamily::GenericSansSerif(), 8.0f, FontStyleRegular, UnitPoint};
    StringFormat centred;
    StringFormat right;
    StringFormat left;
    CalendarFonts() {
        centred.SetAlignment(StringAlignmentCenter);
        centred.SetLineAlignment(StringAlignmentCenter);
        right.SetAlignment(StringAlignmentFar);
        right.SetLineAlignment(StringAlignmentCenter);
        left.SetAlignment(StringAlignmentNear);
        left.SetLineAlignment(StringAlignmentCenter);
    }
};

namespace {

// The corners run clockwise from the top left. The curve calls join them in array order, so
// swapping two would cross the outline. A cell 20 wide with inset 1 gives points 18 apart.
std::array<PointF, 4> corners(const RectF& r, float inset) {
    return {PointF(r.X + inset, r.Y + inset), PointF(r.X + r.Width - inset, r.Y + inset),
            PointF(r.X + r.Width - inset, r.Y + r.Height - inset),
            PointF(r.X + inset, r.Y + r.Height - inset)};
}

// A softly rounded square: filled as a closed curve of tension 0.1 (when a
// fill is given), outlined at tension 0.05.
void drawSoftSquare(Graphics* g, const RectF& cell, float inset, const Brush* fill, const Pen* outline) {
    const std::array<PointF, 4> p = corners(cell, inset);
    if (fill)
        g->FillClosedCurve(fill, p.data(), 4, FillModeAlternate, 0.1f);
    if (outline)
        g->DrawClosedCurve(outline, p.data(), 4, 0.05f);
}

struct MarkLook {
    Color fill, outline;
};

// Red below 33.3, amber below 66.6, green from there.
MarkLook markLook(float mean) {
    if (mean < 33.3f)
        return {Color(64, 255, 0, 0), Color(230, 128, 128)};
    if (mean < 66.6f)
        return {Color(64, 255, 200, 0), Color(230, 180, 128)};
    // The three fills have alpha 64 of 255, about a quarter, so the background shows through; the
    // outlines are opaque.
    return {Color(64, 0, 255, 0), Color(128, 230, 128)};
}

void drawText(Graphics* g, const QString& text, const Font& font, const RectF& box,
              const StringFormat& format, const Color& colour) {
    SolidBrush brush(colour);
    g->DrawString(text, -1, &font, box, &format, &brush);
}

void fillTriangle(Graphics* g, PointF a, PointF b, PointF c, const Color& colour) {
    const PointF points[3] = {a, b, c};
    SolidBrush brush(colour);
    g->FillPolygon(&brush, points, 3);
}

} // namespace

// Hover is worked out from the stored mouse point at each paint, so m_hover must be in the same
// coordinates as the layout's rectangles.
bool CKVRChartCalendar::hovered(const RectF& r) const {
    return CalendarLayout::contains(r, m_hover.X, m_hover.Y);
}

void CKVRChartCalendar::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (g) {
        g->SetSmoothingMode(SmoothingModeAntiAlias);
        g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
        // Only the plot's size goes into the layout, not its left and top, so boxes are placed
        // from the surface's origin.
        const CalendarLayout l(static_cast<float>(plot.Width()), static_cast<float>(plot.Height()));
        const int boxes = l.boxCount();
        const CalendarFonts fonts;
        int box = 0;
        // Box 0 is the rightmost and the list runs from newest to oldest, so this fills the strip
        // from right to left and stops early when the months run out.
        for (auto it = m_firstVisible; it != m_months.end() && box < boxes; ++it, ++box)
            drawBox(g, fonts, l, box, boxes, *it);
        drawFooter(g, fonts, l);
    }
    // This runs without a surface too, so a caller can pass null for g and still learn the area.
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}

void CKVRChartCalendar::drawBox(Graphics* g, const CalendarFonts& fonts, const CalendarLayout& l, int box,
                                int boxes, const KVR_CALENDAR_MONTH& month) {
    const RectF header = l.header(box);
    drawText(g, Sprintf(QStringLiteral("%s %d"), GetMonthName(month.month), month.year), fonts.large, header,
             fonts.centred, hovered(header) ? kHoverText : kBlack);
    // Monday is column 0, so columns 5 and 6 are the weekend and turn dark red.
    for (int column = 0; column < 7; ++column)
        drawText(g, m_weekdays[column].left(2), fonts.small, l.weekday(box, column), fonts.right,
                 column < 5 ? kBlack : Color(128, 0, 0));
    Pen rule(Color(200, 200, 200), 1.0f);
    const float ruleY = l.gridTop() + l.cellHeight();
    g->DrawLine(&rule, l.boxLeft(box), ruleY, l.boxLeft(box) + CalendarLayout::kBoxWidth, ruleY);
    // Six weeks of seven cells hold the longest case: 31 days starting on a Sunday end at cell 6 +
    // 31 = 37.
    for (int cell = 0; cell < 42; ++cell)
        drawDay(g, fonts, l.day(box, cell), box, boxes, cell, month);
}

void CKVRChartCalendar::drawDay(Graphics* g, const CalendarFonts& fonts, const RectF& cell, int box,
                                int boxes, int index, const KVR_CALENDAR_MONTH& month) {
    bool hover = hovered(cell);
    // A positive entry is a day of this month; the others belong to a neighbouring month and hold
    // the day negated.
    const int day = month.days[index];
    if (day > 0) {
        if (const KVR_CALENDAR_MARK* mark = markOf(month.year, month.month, day)) {
            // The count is at least 1 because a mark is made with its first value. A sum of 120
            // over 2 values gives 60, which is amber.
            const MarkLook look = markLook(mark->sum / static_cast<float>(mark->count));
            SolidBrush fill(look.fill);
            Pen outline(look.outline, 1.0f);
            drawSoftSquare(g, cell, 1.0f, &fill, &outline);
        }
        drawText(g, Sprintf(QStringLiteral("%d"), day), fonts.small, cell, fonts.right,
                 hover ? Color(0, 100, 128) : kBlack);
        // Year, month and day are compared one by one, so a time of day in m_selected does not
        // matter.
        if (m_selected.GetYear() == month.year && m_selected.GetMonth() == month.month &&
            m_selected.GetDay() == day) {
            Pen selected(Color(0, 100, 200), 1.0f);
            drawSoftSquare(g, cell, 1.0f, nullptr, &selected);
        }
    } else if ((box == 0 && index >= 22) || (box == boxes - 1 && index <= 20)) {
        drawText(g, Sprintf(QStringLiteral("%d"), -day), fonts.small, cell, fonts.right,
                 hover ? Color(128, 180, 230) : Color(128, 128, 128));
    } else {
        // A cell left blank must not light up under the mouse.
        hover = false;
    }
    // The highlight goes last and covers the full cell; its fill is faint enough (alpha 16) to
    // keep the number readable.
    if (hover) {
        SolidBrush fill(Color(16, 0, 200, 255));
        Pen outline(Color(128, 180, 230), 1.0f);
        drawSoftSquare(g, cell, 0.0f, &fill, &outline);
    }
}

void CKVRChartCalendar::drawFooter(Graphics* g, const CalendarFonts& fonts, const CalendarLayout& l) {
    const RectF now = l.nowLine();
    // Today is read at each paint and %x writes it in the locale's date form.
    const QString today = COleDateTime::GetCurrentTime().Format(QStringLiteral("%x"));
    drawText(g, Sprintf(QStringLiteral("%s: %s"), m_nowText, today), fonts.small, now, fonts.left,
             hovered(now) ? kHoverText : kBlack);
    const float gap = l.gap(), top = l.top();
    const float right = l.rightArrow().X; // W - gap
    // Each triangle's base stands on the gap line and its tip points outwards by 4. With gap 20
    // and top 0 the left tip is at (16, 15) and the base runs from (20, 11) to (20, 19).
    fillTriangle(g, PointF(gap - 4, top + 15), PointF(gap, top + 11), PointF(gap, top + 19),
                 hovered(l.leftArrow()) ? kHoverText : kBlack);
    fillTriangle(g, PointF(right + 4, top + 15), PointF(right, top + 11), PointF(right, top + 19),
                 hovered(l.rightArrow()) ? kHoverText : kBlack);
}

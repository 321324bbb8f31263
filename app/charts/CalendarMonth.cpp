/*
 * Fills the 42 cells of a month page and computes where such pages lie in a strip. The cells are
 * numbered row by row, and the layout turns the same numbering into rectangles, so both sides must
 * agree on seven columns. Boxes count from the right, with equal gaps between and around them.
 */
#include "app/charts/CalendarMonth.h"

#include "platform/datetime/OleDateTime.h"

namespace {

bool validDate(int year, int month, int day) {
    COleDateTime date;
    date.SetDate(year, month, day);
    return date.GetStatus() == COleDateTime::valid;
}

// Only 31, 30 and 29 are tried; 28 needs no test.
int lastDayOf(int year, int month) {
    for (int day = 31; day > 28; --day)
        if (validDate(year, month, day))
            return day;
    return 28;
}

} // namespace

KVR_CALENDAR_MONTH BuildCalendarMonth(int year, int month) {
    KVR_CALENDAR_MONTH m;
    m.year = year;
    m.month = month;
    COleDateTime first;
    first.SetDate(year, month, 1);
    // Weekday 1 is Sunday: Monday leads with 7 days of the previous month.
    int lead = (first.GetDayOfWeek() + 5) % 7;
    if (lead == 0)
        lead = 7;
    // With at most 7 leading cells, 31 days end by cell 38, so the next month always gets at least
    // four cells.
    int cell = lead;
    for (int day = 1; day <= 28; ++day)
        m.days[cell++] = static_cast<int8_t>(day);
    for (int day = 29; cell < 42 && validDate(year, month, day); ++day)
        m.days[cell++] = static_cast<int8_t>(day);
    for (int next = 1; cell < 42; ++next)
        m.days[cell++] = static_cast<int8_t>(-next);
    const int last = month == 1 ? lastDayOf(year - 1, 12) : lastDayOf(year, month - 1);
    // The leading cells end on the previous month's last day: lead 3 and last 31 give -29, -30,
    // -31.
    for (int p = 0; p < lead; ++p)
        m.days[p] = static_cast<int8_t>(-(last - lead + p + 1));
    return m;
}

CalendarLayout::CalendarLayout(float width, float height) : m_width(width), m_height(height) {
    // n boxes with gaps of at least 20 need 170n + 20. A width of 700 gives 680 / 170 = 4 boxes
    // and a gap of (700 - 600) / 5 = 20.
    const float fit = (width - 20.0f) / (kBoxWidth + 20.0f);
    m_boxes = fit > 0.0f ? static_cast<int>(fit) : 0;
    m_gap = (width - m_boxes * kBoxWidth) / (m_boxes + 1);
    m_top = (height - kBoxHeight) / 2;
}

float CalendarLayout::boxLeft(int box) const {
    return m_width - (kBoxWidth + m_gap) * (box + 1);
}

Gdiplus::RectF CalendarLayout::header(int box) const {
    return {boxLeft(box), m_top, kBoxWidth, kHeaderHeight};
}

Gdiplus::RectF CalendarLayout::weekday(int box, int column) const {
    return {boxLeft(box) + column * cellWidth(), gridTop(), cellWidth(), cellHeight()};
}

// Row 0 of the grid holds the weekday names, hence the + 1: cell 41 lands in column 6 of row 6,
// the last of seven.
Gdiplus::RectF CalendarLayout::day(int box, int cell) const {
    return {boxLeft(box) + (cell % 7) * cellWidth(), gridTop() + (cell / 7 + 1) * cellHeight(), cellWidth(),
            cellHeight()};
}

Gdiplus::RectF CalendarLayout::nowLine() const {
    return {m_gap, m_height - kFooterHeight, m_width - 2 * m_gap, kFooterHeight};
}

Gdiplus::RectF CalendarLayout::leftArrow() const {
    return {0.0f, m_top, m_gap, kHeaderHeight};
}

Gdiplus::RectF CalendarLayout::rightArrow() const {
    return {m_width - m_gap, m_top, m_gap, kHeaderHeight};
}

bool CalendarLayout::contains(const Gdiplus::RectF& r, float x, float y) {
    return x >= r.X && x < r.X + r.Width && y >= r.Y && y < r.Y + r.Height;
}

// One month of the calendar chart's strip and the strip's geometry: six
// weeks of seven days, Monday first, with the days of the neighbour months
// in the cells around the month's own; and where the month boxes, their
// headers and cells, the now line and the two arrows lie in a plot.
#pragma once

#include "platform/gfx/Gdiplus.h"

#include <array>
#include <cstdint>

struct KVR_CALENDAR_MONTH {
    int year = 0;
    int month = 0; // 1..12
    // Cell j lies in week row j / 7 and column j mod 7. A positive value is
    // a day of this month; -d is day d of the previous month (before day 1)
    // or of the next month (after the last day).
    std::array<int8_t, 42> days{};
};

// The month's cells. A month that begins on a Monday starts with a whole
// week of the previous month.
KVR_CALENDAR_MONTH BuildCalendarMonth(int year, int month);

// The strip's layout in a plot of width × height, from the canvas origin.
class CalendarLayout {
public:
    static constexpr float kBoxWidth = 150.0f;
    static constexpr float kBoxHeight = 150.0f;
    static constexpr float kHeaderHeight = 30.0f;
    static constexpr float kFooterHeight = 10.0f;

    CalendarLayout(float width, float height);

    // The month boxes that fit, from the right; 0 when none does.
    int boxCount() const { return m_boxes; }
    float gap() const { return m_gap; }
    float top() const { return m_top; }
    float boxLeft(int box) const;
    Gdiplus::RectF header(int box) const;
    Gdiplus::RectF weekday(int box, int column) const;
    Gdiplus::RectF day(int box, int cell) const;
    float gridTop() const { return m_top + kHeaderHeight; }
    float cellHeight() const { return (kBoxHeight - kHeaderHeight - kFooterHeight) / 7.0f; }
    float cellWidth() const { return kBoxWidth / 7.0f; }
    Gdiplus::RectF nowLine() const;
    Gdiplus::RectF leftArrow() const;
    Gdiplus::RectF rightArrow() const;

    // Left and top edges inclusive, right and bottom exclusive.
    static bool contains(const Gdiplus::RectF& r, float x, float y);

private:
    float m_width;
    float m_height;
    int m_boxes;
    float m_gap;
    float m_top;
};

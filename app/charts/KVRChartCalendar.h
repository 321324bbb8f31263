// CKVRChartCalendar: a strip of month calendars side by side, the newest
// month at the right. A day that carries values is tinted by their mean
// (red below 33.3, amber below 66.6, green from there), one date is
// outlined as the selected date, and the hover highlights the header, day,
// arrow or now line under the mouse. The arrows and the wheel move the
// strip a month at a time; a click on a day or a month header tells the
// parent (WM_NOTIFY with KVR_CALENDAR_NOTIFY), one on the now line returns
// to today.
#pragma once

#include "app/charts/CalendarMonth.h"

#include "KVRSDK/Charts/KVRResultChart.h"
#include "platform/datetime/OleDateTime.h"

#include <QString>
#include <list>
#include <unordered_map>
#include <vector>

struct CalendarFonts;

// Notification codes: a day without values or a month header (day 0), and
// a day that carries values.
constexpr UINT KVR_CALENDAR_NOTIFY_DAY = 1035;
constexpr UINT KVR_CALENDAR_NOTIFY_MARKED_DAY = 1037;

struct KVR_CALENDAR_NOTIFY {
    NMHDR header;
    int year;
    int month;
    int day; // 0 for the month header
};

// The values of one calendar day.
struct KVR_CALENDAR_MARK {
    COleDateTime date; // of the day's first value; only the day counts
    float sum = 0.0f;
    int count = 0;
};

class CKVRChartCalendar : public CKVRResultChart {
public:
    CKVRChartCalendar();

    void SetNowText(const QString& text) { m_nowText = text; }
    // Monday first; only the first two letters of each are drawn.
    void SetWeekdayNames(const QString& monday, const QString& tuesday, const QString& wednesday,
                         const QString& thursday, const QString& friday, const QString& saturday,
                         const QString& sunday);
    // January first.
    void SetMonthNames(const QString (&names)[12]);

    // No repaint.
    void ClearMarks();
    // Adds the value to the day's mark (made on the day's first value).
    void AddMark(const COleDateTime& date, float value);
    const std::vector<KVR_CALENDAR_MARK>& marks() const { return m_marks; }

    // Selects the date and brings its month into view; an invalid date
    // selects today and leaves the strip where it is.
    void SetCurrentDate(COleDateTime date);
    const COleDateTime& currentDate() const { return m_selected; }
    // One month towards the past; returns the oldest month now visible.
    const KVR_CALENDAR_MONTH* ScrollOlder();
    // One month towards the future; returns the newest month now visible.
    const KVR_CALENDAR_MONTH* ScrollNewer();
    int GetVisibleMonthCount() const;
    // The months shown, from the rightmost box.
    std::vector<const KVR_CALENDAR_MONTH*> visibleMonths() const;
    size_t monthCount() const { return m_months.size(); }
    QString GetMonthName(int month) const;

    void UpdateHover(float x, float y);
    void HitTest(float x, float y);

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;
    // The base pass: the whole plot is repainted because DrawContent adds it.
    void Render() override;

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnTimer(UINT_PTR id) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;

private:
    using MonthList = std::list<KVR_CALENDAR_MONTH>;

    static int dayKey(int year, int month, int day) { return (year * 100 + month) * 100 + day; }
    const KVR_CALENDAR_MARK* markOf(int year, int month, int day) const;
    // The month before the tail (the current month in an empty list),
    // appended; null when it cannot be made.
    KVR_CALENDAR_MONTH* AppendPreviousMonth();
    // The month after the head (the current month in an empty list),
    // inserted at the head; null when it cannot be made.
    KVR_CALENDAR_MONTH* PrependNextMonth();
    void NotifyParent(int year, int month, int day, bool marked);
    void renderPlot();
    CalendarLayout layout() const;
    void hitDay(const KVR_CALENDAR_MONTH& month, int box, int boxes, int cell);
    void rebuildStrip(int year, int month);
    // Moves the strip until `done` holds for the month a scroll returns, at
    // most `bound` times.
    template <typename Scroll, typename Done> void scrollUntil(Scroll scroll, Done done, int bound);

    void drawBox(Gdiplus::Graphics* g, const CalendarFonts& fonts, const CalendarLayout& layout, int box,
                 int boxes, const KVR_CALENDAR_MONTH& month);
    void drawDay(Gdiplus::Graphics* g, const CalendarFonts& fonts, const Gdiplus::RectF& cell, int box,
                 int boxes, int index, const KVR_CALENDAR_MONTH& month);
    void drawFooter(Gdiplus::Graphics* g, const CalendarFonts& fonts, const CalendarLayout& layout);
    bool hovered(const Gdiplus::RectF& r) const;

    QString m_weekdays[7];
    QString m_monthNames[12];
    QString m_nowText;
    std::vector<KVR_CALENDAR_MARK> m_marks;
    std::unordered_map<int, size_t> m_markIndex; // day key -> mark
    COleDateTime m_selected;
    Gdiplus::PointF m_hover{-1.0f, -1.0f};
    MonthList m_months; // newest at the head
    MonthList::iterator m_firstVisible;
};

// The calendar chart's data and behaviour: texts, marks, the strip of
// months with its scrolling, the selected date, hover and clicks.
#include "app/charts/KVRChartCalendar.h"

#include <algorithm>
#include <new>

using namespace Gdiplus;

namespace {

// Keeps a strip of months, newest at the front, and moves a window of visible boxes along it.
// m_firstVisible points to the month in the first box, and older months follow it. Scrolling,
// resizing and choosing a date add months at either end when the strip runs out. Mouse handlers
// turn positions into scrolls, date changes or a WM_NOTIFY to the parent. The strip is empty and
// m_firstVisible is at its end until OnCreate, and again after OnDestroy; scrolling then does
// nothing.
int monthsBetween(int fromYear, int fromMonth, int toYear, int toMonth) {
    return std::abs((toYear - fromYear) * 12 + (toMonth - fromMonth));
}

} // namespace

// m_months has to be declared before m_firstVisible, because members are initialised in
// declaration order. The iterator is also kept while months are added at both ends, so the
// container must leave it valid, as std::list does.
CKVRChartCalendar::CKVRChartCalendar()
    : m_selected(COleDateTime::GetCurrentTime()), m_firstVisible(m_months.end()) {}

void CKVRChartCalendar::SetWeekdayNames(const QString& monday, const QString& tuesday,
                                        const QString& wednesday, const QString& thursday,
                                        const QString& friday, const QString& saturday,
                                        const QString& sunday) {
    const QString names[7] = {monday, tuesday, wednesday, thursday, friday, saturday, sunday};
    std::copy(std::begin(names), std::end(names), m_weekdays);
}

void CKVRChartCalendar::SetMonthNames(const QString (&names)[12]) {
    std::copy(std::begin(names), std::end(names), m_monthNames);
}

QString CKVRChartCalendar::GetMonthName(int month) const {
    // Months count from 1; any other number gives an empty name.
    return month >= 1 && month <= 12 ? m_monthNames[month - 1] : QString();
}

// --- marks ---

void CKVRChartCalendar::ClearMarks() {
    m_marks.clear();
    m_markIndex.clear();
}

void CKVRChartCalendar::AddMark(const COleDateTime& date, float value) {
    const int key = dayKey(date.GetYear(), date.GetMonth(), date.GetDay());
    // Several values for one day share one mark: adding 3 and then 5 leaves sum 8 and count 2,
    // with the first call's date.
    if (const auto it = m_markIndex.find(key); it != m_markIndex.end()) {
        m_marks[it->second].sum += value;
        m_marks[it->second].count += 1;
        return;
    }
    try {
        // The mark goes in first because its index is taken from the new size. Stored positions
        // stay right since marks are only appended or cleared all together.
        m_marks.push_back({date, value, 1});
        m_markIndex.emplace(key, m_marks.size() - 1);
    } catch (const std::bad_alloc&) {
        // The value is dropped; a mark without its index entry is never drawn.
    }
}

const KVR_CALENDAR_MARK* CKVRChartCalendar::markOf(int year, int month, int day) const {
    // Null means the day has no mark. Do not keep the pointer across AddMark or ClearMarks.
    const auto it = m_markIndex.find(dayKey(year, month, day));
    return it == m_markIndex.end() ? nullptr : &m_marks[it->second];
}

// --- the strip ---

CalendarLayout CKVRChartCalendar::layout() const {
    CRect plot;
    // Worked out from the current plot on each call, so there is no stored layout to refresh after
    // a resize.
    GetPlotRect(&plot);
    return CalendarLayout(static_cast<float>(plot.Width()), static_cast<float>(plot.Height()));
}

int CKVRChartCalendar::GetVisibleMonthCount() const {
    return layout().boxCount();
}

std::vector<const KVR_CALENDAR_MONTH*> CKVRChartCalendar::visibleMonths() const {
    std::vector<const KVR_CALENDAR_MONTH*> shown;
    const int boxes = GetVisibleMonthCount();
    // May return fewer months than there are boxes when the strip ends early.
    for (auto it = m_firstVisible; it != m_months.end() && static_cast<int>(shown.size()) < boxes; ++it)
        shown.push_back(&*it);
    return shown;
}

KVR_CALENDAR_MONTH* CKVRChartCalendar::AppendPreviousMonth() {
    COleDateTime now = COleDateTime::GetCurrentTime();
    int year = now.GetYear(), month = now.GetMonth();
    // An empty strip starts with the current month; otherwise the new month precedes the oldest
    // one, so January 2024 is followed by December 2023.
    if (!m_months.empty()) {
        year = m_months.back().year;
        month = m_months.back().month - 1;
        if (month == 0) {
            month = 12;
            --year;
        }
    }
    try {
        m_months.push_back(BuildCalendarMonth(year, month));
    } catch (const std::bad_alloc&) {
        // The strip is unchanged after a failure, so callers only have to check for null.
        return nullptr;
    }
    return &m_months.back();
}

KVR_CALENDAR_MONTH* CKVRChartCalendar::PrependNextMonth() {
    COleDateTime now = COleDateTime::GetCurrentTime();
    int year = now.GetYear(), month = now.GetMonth();
    // The mirror of AppendPreviousMonth: a front month of December 2023 gets January 2024 put
    // before it.
    if (!m_months.empty()) {
        year = m_months.front().year;
        month = m_months.front().month + 1;
        if (month == 13) {
            month = 1;
            ++year;
        }
    }
    try {
        m_months.push_front(BuildCalendarMonth(year, month));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return &m_months.front();
}

void CKVRChartCalendar::renderPlot() {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        CRect plot;
        GetPlotRect(&plot);
        // The lock covers only the change to m_dirty and is released before Render starts.
        m_dirty.UnionRect(m_dirty, plot);
    }
    Render();
}

const KVR_CALENDAR_MONTH* CKVRChartCalendar::ScrollOlder() {
    if (m_firstVisible == m_months.end())
        return nullptr;
    // Finds the month that will fill the last box after the move, adding months if needed. With
    // three boxes starting at May it walks April, March and February, then returns February; if
    // the strip ended at March, February is appended.
    int k = GetVisibleMonthCount();
    const KVR_CALENDAR_MONTH* current = &*m_firstVisible;
    for (auto it = std::next(m_firstVisible); it != m_months.end() && k > 0; ++it, --k)
        current = &*it;
    for (; k > 0; --k)
        if (const KVR_CALENDAR_MONTH* added = AppendPreviousMonth())
            current = added;
    // With no box to fill nothing was appended: keep a month to move to.
    if (std::next(m_firstVisible) == m_months.end() && !AppendPreviousMonth())
        return current;
    ++m_firstVisible;
    renderPlot();
    return current;
}

const KVR_CALENDAR_MONTH* CKVRChartCalendar::ScrollNewer() {
    if (m_firstVisible == m_months.end())
        return nullptr;
    // Prepending leaves m_firstVisible on the same month, so the step back below lands on the new
    // one. If it fails, the view stays put and the current first month is returned.
    if (m_firstVisible == m_months.begin() && !PrependNextMonth())
        return &*m_firstVisible;
    --m_firstVisible;
    renderPlot();
    return &*m_firstVisible;
}

void CKVRChartCalendar::rebuildStrip(int year, int month) {
    const int k = GetVisibleMonthCount();
    m_months.clear();
    // clear() invalidated the old iterator, so it is reset at once; the early return below then
    // leaves a valid empty strip.
    m_firstVisible = m_months.end();
    try {
        m_months.push_back(BuildCalendarMonth(year, month));
    } catch (const std::bad_alloc&) {
        return;
    }
    m_firstVisible = m_months.begin();
    // Adds one month more than the boxes need. With three boxes and March 2024 the strip holds
    // March, February, January and December 2023.
    for (int i = 0; i < k; ++i)
        AppendPreviousMonth();
}

template <typename Scroll, typename Done>
void CKVRChartCalendar::scrollUntil(Scroll scroll, Done done, int bound) {
    // Scrolls before it tests, so callers must first rule out that the month is already in place.
    // Each round also renders.
    for (int i = 0; i < bound; ++i) {
        const KVR_CALENDAR_MONTH* shown = (this->*scroll)();
        if (!shown || done(*shown))
            return;
    }
}

void CKVRChartCalendar::SetCurrentDate(COleDateTime date) {
    // An invalid date selects today instead. In this branch the strip is not scrolled, only
    // repainted.
    if (date.GetStatus() != COleDateTime::valid || m_firstVisible == m_months.end()) {
        m_selected = date.GetStatus() == COleDateTime::valid ? date : COleDateTime::GetCurrentTime();
        renderPlot();
        return;
    }
    m_selected = date;
    const int year = date.GetYear(), month = date.GetMonth();
    const KVR_CALENDAR_MONTH first = *m_firstVisible;
    // Another year rebuilds the strip with the chosen month in the first box, even if that month
    // was already visible across New Year.
    if (first.year != year) {
        rebuildStrip(year, month);
        renderPlot();
        return;
    }
    const auto isSelected = [&](const KVR_CALENDAR_MONTH& m) { return m.year == year && m.month == month; };
    // Each scroll moves one month: the distance plus the boxes bound the walk.
    const int bound = monthsBetween(first.year, first.month, year, month) + GetVisibleMonthCount() + 1;
    // A later month is scrolled into the first box: from March to June takes three steps, well
    // within the bound of seven for three boxes.
    if (month > first.month) {
        scrollUntil(&CKVRChartCalendar::ScrollNewer, isSelected, bound);
        return;
    }
    // An earlier month scrolls only if it is not visible, and stops in the last box. With June,
    // May and April shown, February takes two steps and leaves April, March and February.
    const std::vector<const KVR_CALENDAR_MONTH*> shown = visibleMonths();
    if (std::none_of(shown.begin(), shown.end(),
                     [&](const KVR_CALENDAR_MONTH* m) { return isSelected(*m); })) {
        scrollUntil(&CKVRChartCalendar::ScrollOlder, isSelected, bound);
        return;
    }
    renderPlot();
}

// --- mouse ---

void CKVRChartCalendar::UpdateHover(float x, float y) {
    const CalendarLayout l = layout();
    RectF zone;
    bool hit = false;
    // The search ends at the first zone that contains the point, so headers and days win over the
    // line and arrows tested afterwards.
    for (int box = 0; box < l.boxCount() && !hit; ++box) {
        if ((hit = CalendarLayout::contains(l.header(box), x, y)))
            zone = l.header(box);
        for (int cell = 0; cell < 42 && !hit; ++cell)
            if ((hit = CalendarLayout::contains(l.day(box, cell), x, y)))
                zone = l.day(box, cell);
    }
    for (const RectF& r : {l.nowLine(), l.leftArrow(), l.rightArrow()})
        if (!hit && (hit = CalendarLayout::contains(r, x, y)))
            zone = r;
    if (hit) {
        {
            std::lock_guard<std::recursive_mutex> guard(m_lock);
            m_hover = PointF(x, y);
            const CRect edges(static_cast<int>(zone.X), static_cast<int>(zone.Y),
                              static_cast<int>(zone.X + zone.Width), static_cast<int>(zone.Y + zone.Height));
            m_dirty.UnionRect(m_dirty, edges);
        }
        Render();
        // Windows sends wheel messages to the focused window, so taking the focus here lets
        // OnMouseWheel receive them.
        if (GetSafeHwnd())
            SetFocus();
    } else if (m_hover.X >= 0.0f) {
        {
            std::lock_guard<std::recursive_mutex> guard(m_lock);
            // A negative X means no hover. It also makes the test above fail next time, so leaving
            // a zone repaints only once.
            m_hover = PointF(-1.0f, -1.0f);
        }
        renderPlot();
    }
}

// A click on day cell `cell` of box `box`: a day of the month tells the
// parent, a neighbour month's day at the strip's ends scrolls there.
void CKVRChartCalendar::hitDay(const KVR_CALENDAR_MONTH& month, int box, int boxes, int cell) {
    // A value of 0 or less marks a neighbour month's cell. Late cells of the first box lead to a
    // newer month, early cells of the last box to an older one; in the boxes between they do
    // nothing. A single box is both first and last.
    const int day = month.days[cell];
    if (day > 0)
        NotifyParent(month.year, month.month, day, markOf(month.year, month.month, day) != nullptr);
    else if (box == 0 && cell >= 22)
        ScrollNewer();
    else if (box == boxes - 1 && cell < 21)
        ScrollOlder();
}

void CKVRChartCalendar::HitTest(float x, float y) {
    const CalendarLayout l = layout();
    // Arrows are tested before the boxes, so they win where the two overlap.
    if (CalendarLayout::contains(l.leftArrow(), x, y)) {
        ScrollOlder();
        return;
    }
    if (CalendarLayout::contains(l.rightArrow(), x, y)) {
        ScrollNewer();
        return;
    }
    const int boxes = l.boxCount();
    int box = 0;
    for (auto it = m_firstVisible; it != m_months.end() && box < boxes; ++it, ++box) {
        // A copy: a scroll may change the list.
        const KVR_CALENDAR_MONTH month = *it;
        if (CalendarLayout::contains(l.header(box), x, y)) {
            // Day 0 tells the parent that the whole month was clicked; the code is the same as for
            // an unmarked day.
            NotifyParent(month.year, month.month, 0, false);
            return;
        }
        for (int cell = 0; cell < 42; ++cell)
            if (CalendarLayout::contains(l.day(box, cell), x, y)) {
                // Returns straight after, because hitDay may have scrolled and the loop's box
                // numbers would no longer match the strip.
                hitDay(month, box, boxes, cell);
                return;
            }
    }
    if (CalendarLayout::contains(l.nowLine(), x, y))
        SetCurrentDate(COleDateTime::GetCurrentTime());
}

void CKVRChartCalendar::NotifyParent(int year, int month, int day, bool marked) {
    CWnd* parent = GetParent();
    if (!parent)
        return;
    KVR_CALENDAR_NOTIFY block{};
    block.header.hwndFrom = GetSafeHwnd();
    block.header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    block.header.code = marked ? KVR_CALENDAR_NOTIFY_MARKED_DAY : KVR_CALENDAR_NOTIFY_DAY;
    block.year = year;
    block.month = month;
    block.day = day;
    // SendMessage returns only after the parent has handled it, so the block can live on the
    // stack; a parent that needs it later must copy it.
    parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&block));
}

// --- messages ---

void CKVRChartCalendar::Render() {
    CKVRChart::Render();
}

int CKVRChartCalendar::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRResultChart::OnCreate(createStruct) == -1)
        return -1;
    // The first month is the current one. If it cannot be allocated, begin() equals end() and
    // scrolling returns null.
    AppendPreviousMonth();
    m_firstVisible = m_months.begin();
    return 0;
}

void CKVRChartCalendar::OnDestroy() {
    CKVRResultChart::OnDestroy();
    KillTimer(kFrameTimer);
    m_months.clear();
    m_firstVisible = m_months.end();
    ClearMarks();
}

void CKVRChartCalendar::OnSize(UINT type, int cx, int cy) {
    // Each box needs its width plus a gap of 10, with one more gap at the edge. The result is cut
    // down to whole boxes, and a width too small for one gives 0.
    const float fit = (static_cast<float>(cx) - 10.0f) / (CalendarLayout::kBoxWidth + 10.0f);
    int missing = fit > 0.0f ? static_cast<int>(fit) : 0;
    // Months already present from the first visible one on are subtracted, and only the rest is
    // appended, before the base class handles the new size.
    for (auto it = m_firstVisible; it != m_months.end() && missing > 0; ++it)
        --missing;
    for (; missing > 0; --missing)
        AppendPreviousMonth();
    CKVRResultChart::OnSize(type, cx, cy);
}

void CKVRChartCalendar::OnTimer(UINT_PTR id) {
    CKVRChart::OnTimer(id);
}

void CKVRChartCalendar::OnMouseMove(UINT flags, CPoint point) {
    UpdateHover(static_cast<float>(point.x), static_cast<float>(point.y));
    CKVRResultChart::OnMouseMove(flags, point);
}

void CKVRChartCalendar::OnLButtonDown(UINT flags, CPoint point) {
    HitTest(static_cast<float>(point.x), static_cast<float>(point.y));
    CKVRResultChart::OnLButtonDown(flags, point);
}

void CKVRChartCalendar::OnLButtonDblClk(UINT flags, CPoint point) {
    // In a fast series of clicks Windows sends this in place of every second press, so treating it
    // as a click keeps quick clicks on an arrow from being lost.
    HitTest(static_cast<float>(point.x), static_cast<float>(point.y));
    CKVRResultChart::OnLButtonDblClk(flags, point);
}

BOOL CKVRChartCalendar::OnMouseWheel(UINT /*flags*/, short delta, CPoint /*point*/) {
    // One message moves one month, however large delta is; only its sign counts.
    if (delta > 0)
        ScrollOlder();
    else
        ScrollNewer();
    return TRUE;
}

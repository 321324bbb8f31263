// The calendar chart: the cells of a month, the strip's layout for several
// widths, the marks' colours, the selected date and the hover in the
// picture, clicks reaching the parent, scrolling by arrows, neighbour days
// and the wheel, SetCurrentDate rebuilding or keeping the strip, and a plot
// too narrow for any box.
#include "app/charts/KVRChartCalendar.h"

#include "tests/support/charts/ChartFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

// A page that keeps the calendar's notifications with their dates.
class CalendarPage : public CWnd {
public:
    // Holds copies of the notification's fields, so a test can read them after the message has
    // returned.
    struct Notice {
        UINT code;
        UINT_PTR id;
        int year, month, day;
    };
    std::vector<Notice> notices;

protected:
    // Reads every notification as a calendar block without looking at its code first, so this page
    // must not host another child that sends WM_NOTIFY with a different structure.
    BOOL OnNotify(WPARAM /*wParam*/, LPARAM lParam, LRESULT* result) override {
        const auto* block = reinterpret_cast<const KVR_CALENDAR_NOTIFY*>(lParam);
        notices.push_back({block->header.code, block->header.idFrom, block->year, block->month, block->day});
        *result = 0;
        // Marks the notification as handled, so the zero stored in the result is the answer the
        // calendar receives.
        return TRUE;
    }
};

constexpr int kMargin = 9;
constexpr int kControlId = 516;

// Returns a reference to the whole array of twelve. The array is static, so it outlives every
// chart that is given it.
QString (&monthNames())[12] {
    static QString names[12] = {"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};
    return names;
}

// Noon keeps the date well away from both ends of the day.
COleDateTime dateOf(int year, int month, int day) {
    return COleDateTime(year, month, day, 12, 0, 0);
}

// Holds one page and at most one calendar. Box 0 is the newest month at the right end of the
// strip, and higher box numbers go back in time to the left.
class Calendar : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, which could not create its chart without
        // this parent window.
        ASSERT_TRUE(
            page.CreateEx(0, QString(), "Page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1700, 1000), nullptr, 0));
    }
    void TearDown() override {
        // The chart is a child window of the page, so it is destroyed first, while its parent
        // still exists.
        chart.reset();
        page.DestroyWindow();
    }
    // A calendar whose plot is width × height, as the trends page sets it up.
    CKVRChartCalendar& makeCalendar(int width, int height) {
        chart = std::make_unique<CKVRChartCalendar>();
        chart->SetAccentColor(Gdiplus::Color(96, 192, 0));
        chart->SetMargins(kMargin, kMargin, kMargin, kMargin);
        chart->SetFrameStyle(3);
        chart->SetNowText(QStringLiteral("Today"));
        chart->SetWeekdayNames(QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                               QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                               QStringLiteral("Friday"), QStringLiteral("Saturday"), QStringLiteral("S"));
        chart->SetMonthNames(monthNames());
        // The window is the plot plus a margin on each side: a plot of 560 by 180 needs a window
        // of 578 by 198.
        EXPECT_TRUE(chart->Create(QString(), "KVRChartCalendar", WS_CHILD | WS_VISIBLE,
                                  CRect(0, 0, width + 2 * kMargin, height + 2 * kMargin), &page, kControlId));
        return *chart;
    }
    // Builds a layout of the chart's plot size. Clicks, hovers and pixel probes use its rectangles
    // as they are, with no plot offset added.
    CalendarLayout layoutOf(const CKVRChart& c) const {
        CRect plot;
        c.GetPlotRect(&plot);
        return CalendarLayout(static_cast<float>(plot.Width()), static_cast<float>(plot.Height()));
    }
    // The cell of a day of the month in box `box`.
    Gdiplus::RectF dayCell(int box, int day) const {
        // Cells of neighbour months hold negative numbers, so a positive day matches one cell of
        // its own month. If there is none, the failure is recorded and an empty rectangle
        // returned, and the test runs on.
        const KVR_CALENDAR_MONTH& month = *chart->visibleMonths().at(box);
        for (int cell = 0; cell < 42; ++cell)
            if (month.days[cell] == day)
                return layoutOf(*chart).day(box, cell);
        ADD_FAILURE() << "no day " << day;
        return {};
    }
    // Presses and releases at the centre of the zone, so rounding to whole pixels cannot move the
    // point into a neighbouring zone.
    void click(const Gdiplus::RectF& r) {
        const CPoint p(static_cast<int>(r.X + r.Width / 2), static_cast<int>(r.Y + r.Height / 2));
        chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        chart->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
    void hover(float x, float y) {
        chart->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<int>(x), static_cast<int>(y)));
    }
    void wheel(int notches) {
        // One notch is 120 units in the high word. The cast through short keeps the sign: one
        // notch towards the user is −120, sent as 0xFF88.
        chart->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(notches * 120))),
                           MAKELPARAM(10, 10));
    }
    // The strip is ordered newest first. At least one month must be visible, since front() of an
    // empty list is undefined; the test of the narrow plot therefore does without this helper.
    std::pair<int, int> newestShown() const {
        const auto shown = chart->visibleMonths();
        return {shown.front()->year, shown.front()->month};
    }

    CalendarPage page;
    std::unique_ptr<CKVRChartCalendar> chart;
};

} // namespace

// A month is a grid of 42 cells, six weeks that begin on Monday. The month's own days are positive
// and the days of its neighbours negative.
TEST(CalendarMonth, CellsHoldTheMonthAndItsNeighbours) {
    struct Case {
        const char* name;
        int year, month;
        int firstDayCell, lastDayCell;
        int firstCellValue; // cell 0
        int lastCellValue;  // cell 41
    };
    // March 2021 begins on a Monday, yet its first day is in cell 7: a full week of February goes
    // before it. A Sunday start, as in August, gives cell 6, and the Wednesday of January 2020
    // gives cell 2.
    const Case cases[] = {
        {"March 2021 begins on a Monday", 2021, 3, 7, 37, -22, -4},
        {"August 2021: 31 days from a Sunday", 2021, 8, 6, 36, -26, -5},
        {"February 2021: 28 days from a Monday", 2021, 2, 7, 34, -25, -7},
        {"January 2020 after December", 2020, 1, 2, 32, -30, -9},
        {"February 2024 has a leap day", 2024, 2, 3, 31, -29, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KVR_CALENDAR_MONTH m = BuildCalendarMonth(c.year, c.month);
        EXPECT_EQ(m.days[c.firstDayCell], 1);
        // Even a month that begins on a Monday has a day of the month before in front of it, so
        // this index is not negative in any row.
        EXPECT_LT(m.days[c.firstDayCell - 1], 0);
        // For March 2021 this is 37 − 7 + 1 = 31, the length of the month.
        EXPECT_EQ(m.days[c.lastDayCell], c.lastDayCell - c.firstDayCell + 1);
        EXPECT_EQ(m.days[c.lastDayCell + 1], -1);
        EXPECT_EQ(m.days[0], c.firstCellValue);
        EXPECT_EQ(m.days[41], c.lastCellValue);
    }
    const KVR_CALENDAR_MONTH march = BuildCalendarMonth(2021, 3);
    for (int cell = 0; cell < 7; ++cell)
        EXPECT_EQ(march.days[cell], -(22 + cell));
    // April begins in cell 38 with −1 and reaches −4 in cell 41.
    for (int cell = 38; cell < 42; ++cell)
        EXPECT_EQ(march.days[cell], -(cell - 37));
}

TEST(CalendarLayoutTest, BoxesGapAndZones) {
    struct Case {
        float width;
        int boxes;
        float gap;
    };
    // A box is 150 wide and a gap at least 20, so n boxes need 170n + 20: 700 just holds four and
    // 189 is one short of holding one. What is left is shared by n + 1 gaps: (560 − 450) / 4 =
    // 27.5.
    const Case cases[] = {{700, 4, 20}, {360, 2, 20},  {560, 3, 27.5f},
                          {190, 1, 20}, {189, 0, 189}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const CalendarLayout l(c.width, 180);
        EXPECT_EQ(l.boxCount(), c.boxes);
        EXPECT_FLOAT_EQ(l.gap(), c.gap);
    }
    const CalendarLayout l(700, 180);
    EXPECT_FLOAT_EQ(l.top(), 15);
    // Boxes are counted from the right: 700 − 20 − 150 = 530 for the newest, and the fourth starts
    // after the left gap at 20.
    EXPECT_FLOAT_EQ(l.boxLeft(0), 530);
    EXPECT_FLOAT_EQ(l.boxLeft(3), 20);
    EXPECT_FLOAT_EQ(l.day(0, 8).X, 530 + 150.0f / 7);
    // Cell 8 is the second column of the second week. Its offset is two rows, not one, so one more
    // row of the same height lies above the first week.
    EXPECT_FLOAT_EQ(l.day(0, 8).Y, 15 + 30 + 2 * (110.0f / 7));
    EXPECT_FLOAT_EQ(l.nowLine().Y, 170);
    EXPECT_FLOAT_EQ(l.rightArrow().X, 680);
    // The left edge belongs to a zone and the right edge does not, so a point on the border of two
    // adjoining zones hits just one of them.
    EXPECT_TRUE(CalendarLayout::contains(l.leftArrow(), 0, 15));
    EXPECT_FALSE(CalendarLayout::contains(l.leftArrow(), 20, 15));
}

TEST_F(Calendar, AMarksColourIsTheMeanOfItsDaysValues) {
    struct Case {
        std::vector<float> values;
        Gdiplus::Color fill;
    };
    const Gdiplus::Color red(64, 255, 0, 0), amber(64, 255, 200, 0), green(64, 0, 255, 0);
    // The means are 35, 33.3, 66.6, 33.2 and 66.7. A mean of exactly 33.3 already counts as amber
    // and one of exactly 66.6 as green.
    const Case cases[] = {
        {{30, 40}, amber}, {{33.3f}, amber}, {{66.6f}, green}, {{33.2f}, red}, {{10, 90, 100}, green}};
    // Mondays to Thursdays of March 2021, each with a plain day after it.
    const int kMarkedDays[] = {8, 10, 16, 18, 22};
    CKVRChartCalendar& c = makeCalendar(560, 180);
    // Puts March in box 0 and the selected date on the 30th, away from the probed cells, so its
    // outline cannot change their colours.
    c.SetCurrentDate(dateOf(2021, 3, 30));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const int day = kMarkedDays[i];
        for (size_t v = 0; v < cases[i].values.size(); ++v)
            c.AddMark(COleDateTime(2021, 3, day, static_cast<int>(8 + v), 0, 0), cases[i].values[v]);
    }
    // Eight calls of AddMark leave five marks, because values of one day are gathered in one mark
    // with their sum and count.
    ASSERT_EQ(c.marks().size(), std::size(cases));
    EXPECT_EQ(c.marks()[0].count, 2);
    EXPECT_FLOAT_EQ(c.marks()[0].sum, 70);
    c.Render();
    const QImage image = kvrtest::CanvasImage(c);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // The plain day beside it lies in the same week row.
        const Gdiplus::RectF marked = dayCell(0, kMarkedDays[i]);
        const Gdiplus::RectF plain = dayCell(0, kMarkedDays[i] + 1);
        const int y = static_cast<int>(marked.Y + marked.Height / 2);
        const Rgb background = RgbAt(image, static_cast<int>(plain.X + 4), y);
        const Rgb tinted = RgbAt(image, static_cast<int>(marked.X + 4), y);
        const Gdiplus::Color& f = cases[i].fill;
        // Source-over blending with alpha 64: the background keeps 255 − 64 = 191 parts, and the
        // added 127 rounds to nearest. A background of 255 under a channel of 0 becomes 191.
        const auto blend = [](int under, int over) { return (under * 191 + over * 64 + 127) / 255; };
        const Rgb expected{blend(background.r, f.GetR()), blend(background.g, f.GetG()),
                           blend(background.b, f.GetB())};
        EXPECT_TRUE(Near(tinted, expected, 5)) << tinted << " over " << background;
    }
}

TEST_F(Calendar, ThePictureShowsTheSelectedDateTheHoverAndThreeMonths) {
    CKVRChartCalendar& c = makeCalendar(560, 180);
    c.AddMark(dateOf(2021, 3, 2), 20);
    c.AddMark(dateOf(2021, 3, 3), 50);
    c.AddMark(dateOf(2021, 3, 4), 80);
    c.AddMark(dateOf(2021, 2, 10), 70);
    c.AddMark(dateOf(2021, 1, 20), 10);
    c.SetCurrentDate(dateOf(2021, 3, 15));
    ASSERT_EQ(c.visibleMonths().size(), 3u);
    EXPECT_EQ(newestShown(), std::make_pair(2021, 3));
    // Index 2 is the oldest of the three, two months before March.
    EXPECT_EQ(c.visibleMonths()[2]->month, 1);

    const Gdiplus::RectF selected = dayCell(0, 15);
    const Gdiplus::RectF hovered = dayCell(0, 24);
    // Taken before the mouse moves, as the reference for both the lit cell and the cleared one.
    const QImage before = kvrtest::CanvasImage(c);
    hover(hovered.X + 3, hovered.Y + hovered.Height / 2);
    const QImage image = kvrtest::CanvasImage(c);
    kvrtest::SavePng(image, QStringLiteral("calendar"));

    // The outline of the selected date along the top of its cell.
    bool outlined = false;
    // The outline may fall on any of three pixel rows, since the cell's top edge is seldom a whole
    // number. One clearly blue pixel among them is enough.
    for (int dy = 0; dy <= 2; ++dy) {
        const Rgb p = RgbAt(image, static_cast<int>(selected.X + selected.Width / 2),
                            static_cast<int>(selected.Y) + dy);
        outlined = outlined || (p.b > p.r + 60);
    }
    EXPECT_TRUE(outlined);
    // The hover's light blue fill over the cell: less red, no less blue.
    const int x = static_cast<int>(hovered.X + 4), y = static_cast<int>(hovered.Y + hovered.Height / 2);
    const Rgb plain = RgbAt(before, x, y), lit = RgbAt(image, x, y);
    EXPECT_LT(lit.r, plain.r - 8) << lit << " was " << plain;
    EXPECT_GE(lit.b + 2, plain.b);
    // Moving out of every zone clears it.
    hover(2, 2);
    // Near the window's corner there is no zone, so the cell has to return to its colour from
    // before the hover.
    EXPECT_TRUE(Near(RgbAt(kvrtest::CanvasImage(c), x, y), plain, 2));
}

TEST_F(Calendar, ClicksReachTheParentWithTheirDate) {
    CKVRChartCalendar& c = makeCalendar(560, 180);
    c.SetCurrentDate(dateOf(2021, 3, 15));
    c.AddMark(dateOf(2021, 3, 9), 50);
    struct Case {
        const char* name;
        Gdiplus::RectF target;
        UINT code;
        int month, day;
    };
    const CalendarLayout l = layoutOf(c);
    // The code tells days with values from days without. A month header sends the plain day code
    // with day 0, and header(1) is the month before the newest, February.
    const Case cases[] = {
        {"a day without values", dayCell(0, 10), KVR_CALENDAR_NOTIFY_DAY, 3, 10},
        {"a day with values", dayCell(0, 9), KVR_CALENDAR_NOTIFY_MARKED_DAY, 3, 9},
        {"a month header", l.header(1), KVR_CALENDAR_NOTIFY_DAY, 2, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        page.notices.clear();
        click(k.target);
        // Must be fatal, because the checks below read the first notice.
        ASSERT_EQ(page.notices.size(), 1u);
        EXPECT_EQ(page.notices[0].code, k.code);
        EXPECT_EQ(page.notices[0].id, static_cast<UINT_PTR>(kControlId));
        EXPECT_EQ(page.notices[0].year, 2021);
        EXPECT_EQ(page.notices[0].month, k.month);
        EXPECT_EQ(page.notices[0].day, k.day);
    }
    // A double click runs the hit test a second time.
    page.notices.clear();
    const Gdiplus::RectF day = dayCell(0, 9);
    const LPARAM at = MAKELPARAM(static_cast<int>(day.X + 5), static_cast<int>(day.Y + 5));
    // Windows sends the second press of a double click as WM_LBUTTONDBLCLK instead of another
    // button-down. The first click gives one notice and this message the second.
    c.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    c.SendMessage(WM_LBUTTONUP, 0, at);
    c.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    EXPECT_EQ(page.notices.size(), 2u);
}

TEST_F(Calendar, ArrowsNeighbourDaysAndTheWheelMoveTheStrip) {
    CKVRChartCalendar& c = makeCalendar(560, 180);
    c.SetCurrentDate(dateOf(2021, 3, 15));
    // The layout depends on the plot's size and not on the months shown, so these zones stay valid
    // while the strip scrolls.
    const CalendarLayout l = layoutOf(c);
    struct Step {
        const char* name;
        std::function<void()> act;
        std::pair<int, int> newest;
    };
    // Each step starts from the strip the step before it left, so their order matters. A grey day
    // scrolls only at an outer end of the strip: the days before March in box 0 belong to
    // February, which box 1 already shows.
    const Step steps[] = {
        {"left arrow", [&] { click(l.leftArrow()); }, {2021, 2}},
        {"right arrow", [&] { click(l.rightArrow()); }, {2021, 3}},
        {"a grey day before the oldest month", [&] { click(l.day(2, 0)); }, {2021, 2}},
        {"a grey day after the newest month", [&] { click(l.day(0, 41)); }, {2021, 3}},
        {"a grey day before the newest month does nothing", [&] { click(l.day(0, 0)); }, {2021, 3}},
        {"the wheel away from the user", [&] { wheel(1); }, {2021, 2}},
        {"the wheel towards the user", [&] { wheel(-1); }, {2021, 3}},
        {"two notches are one month", [&] { wheel(-2); }, {2021, 4}},
        {"the now line",
         [&] { click(l.nowLine()); },
         {COleDateTime::GetCurrentTime().GetYear(), COleDateTime::GetCurrentTime().GetMonth()}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(newestShown(), s.newest);
        EXPECT_EQ(c.visibleMonths().size(), 3u);
    }
}

TEST_F(Calendar, SetCurrentDateRebuildsTheStripOrMovesOnlyTheOutline) {
    CKVRChartCalendar& c = makeCalendar(560, 180);
    c.SetCurrentDate(dateOf(2021, 1, 10));
    EXPECT_EQ(newestShown(), std::make_pair(2021, 1));
    // December of the year before: the strip is rebuilt with it at the right.
    c.SetCurrentDate(dateOf(2020, 12, 24));
    EXPECT_EQ(newestShown(), std::make_pair(2020, 12));
    // One month more than the three in view is held.
    EXPECT_EQ(c.monthCount(), 4u);
    // A visible month of the same year: the strip stays.
    c.SetCurrentDate(dateOf(2020, 11, 2));
    EXPECT_EQ(newestShown(), std::make_pair(2020, 12));
    // The strip has not moved, so the new date shows up only here.
    EXPECT_EQ(c.currentDate().GetMonth(), 11);
    // Later in the same year: scrolled newer until it is the newest.
    c.SetCurrentDate(dateOf(2020, 12, 31));
    c.SetCurrentDate(dateOf(2021, 2, 1));
    EXPECT_EQ(newestShown(), std::make_pair(2021, 2));
    // Earlier in the same year than any visible month: scrolled older until
    // it is the oldest shown.
    c.SetCurrentDate(dateOf(2021, 2, 1));
    c.ScrollNewer();
    c.ScrollNewer();
    c.ScrollNewer();
    EXPECT_EQ(newestShown(), std::make_pair(2021, 5));
    // May, April and March are in view. January is reached by scrolling two months back, which
    // leaves March as the newest.
    c.SetCurrentDate(dateOf(2021, 1, 5));
    EXPECT_EQ(c.visibleMonths().back()->month, 1);
    EXPECT_EQ(newestShown(), std::make_pair(2021, 3));
    // An invalid date selects today and leaves the strip.
    COleDateTime invalid;
    // With this status the date carries no usable day, and the chart has to fall back on the
    // clock.
    invalid.SetStatus(COleDateTime::invalid);
    c.SetCurrentDate(invalid);
    EXPECT_EQ(newestShown(), std::make_pair(2021, 3));
    EXPECT_EQ(c.currentDate().GetYear(), COleDateTime::GetCurrentTime().GetYear());
    EXPECT_EQ(c.currentDate().GetStatus(), COleDateTime::valid);
}

// A plot of 150 is below the 190 that one box needs, so no month ever becomes visible. A loop that
// scrolls until a date comes into view would not end here; the test passes only if each call
// returns.
TEST_F(Calendar, APlotTooNarrowForAnyBoxScrollsAndSelectsWithoutEnd) {
    CKVRChartCalendar& c = makeCalendar(150, 180);
    ASSERT_EQ(c.GetVisibleMonthCount(), 0);
    for (int i = 0; i < 30; ++i)
        c.ScrollOlder();
    for (int i = 0; i < 60; ++i)
        c.ScrollNewer();
    wheel(1);
    wheel(-1);
    // The first two dates lie centuries apart; the last two stay in the year 2400 and ask for an
    // earlier and then a later month, while nothing is in view.
    c.SetCurrentDate(dateOf(1850, 6, 1));
    c.SetCurrentDate(dateOf(2400, 6, 1));
    c.SetCurrentDate(dateOf(2400, 1, 1));
    c.SetCurrentDate(dateOf(2400, 12, 1));
    c.ScrollOlder();
    // The chart keeps at least one month although it shows none.
    EXPECT_GE(c.monthCount(), 1u);
    EXPECT_TRUE(c.visibleMonths().empty());
    kvrtest::SavePng(kvrtest::CanvasImage(c), QStringLiteral("calendar-narrow"));
}

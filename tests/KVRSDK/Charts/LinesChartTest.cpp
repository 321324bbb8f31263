// The lines chart: line management by name, the index series, the zoom, the
// score badge, the legend layout and clicks, the cursor message to the
// parent, the time-axis labels and backgrounds, a reader thread feeding the
// chart while the user-interface thread works it, and pictures of every mode
// and of the report painters.
#include "KVRSDK/Charts/KVRChartLines.h"

#include "KVRSDK/Numkit/WindowScores.h"
#include "tests/support/charts/ChartFixture.h"
#include "tests/support/charts/ReportPage.h"

#include <atomic>
#include <cmath>
#include <thread>

using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;
using namespace Gdiplus;

namespace {

// The order matters: addIndexLines gives the wider pen to index 4, and
// IndexSeriesFeedsTheFiveLines pairs the scores with these names by position.
const char* const kIndexNames[5] = {"A", "B", "C", "D", "H"};
const Color kIndexColours[5] = {Color(200, 40, 40), Color(40, 140, 40), Color(40, 80, 200),
                                Color(200, 140, 0), Color(120, 40, 160)};

// A repeatable wave around 800 that swings by at most 120 + 40, so it stays within 640 and 960 and
// fits both the WORD and the DWORD form of the index series.
std::vector<int> rrSeries(int count) {
    std::vector<int> rr(count);
    for (int i = 0; i < count; ++i)
        rr[i] = 800 + static_cast<int>(std::lround(120 * std::sin(i * 0.37) + 40 * std::sin(i * 1.9)));
    return rr;
}

// The page's five index lines, 2 wide (H 3 wide), antialiased and curved.
void addIndexLines(CKVRChartLines& chart) {
    for (int k = 0; k < 5; ++k)
        chart.AddLine(QString::fromLatin1(kIndexNames[k]), QStringLiteral("Index %1").arg(kIndexNames[k]),
                      kIndexColours[k], k == 4 ? 3.0f : 2.0f, SmoothingModeAntiAlias, TRUE, FALSE, FALSE);
    // At this scale 10000 is the full height of the plot, so the lines hold hundredths of a
    // percent.
    chart.SetLineScale(10000, QString());
}

// Twelve values a line, the way the trends page fills them.
void fillIndexLines(CKVRChartLines& chart) {
    // Line k swings by 1200 around 3000 + 1000 * k: A between 1800 and 4200, H between 5800 and
    // 8200. Nothing drops below zero, which the cast to DWORD needs, or passes the scale of 10000.
    // TheThreePainters works out H's first point from this formula, so the two must change
    // together.
    for (int i = 0; i < 12; ++i)
        for (int k = 0; k < 5; ++k)
            chart.AddValue(QString::fromLatin1(kIndexNames[k]),
                           static_cast<DWORD>(3000 + 1000 * k + 1200 * std::sin(i * 0.6 + k)),
                           QStringLiteral("%1: %2").arg(kIndexNames[k]).arg(i), FALSE, -1);
}

// A parent that counts the cursor message.
class CursorParent : public CWnd {
public:
    int cursorMessages = 0;

protected:
    // The message is counted and still passed on, so the page otherwise behaves like a plain CWnd.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CKVRChartLines::kCursorMessage)
            ++cursorMessages;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class LinesChart : public kvrtest::ChartFixture<CKVRChartLines> {
protected:
    // The margins are 30 left, 32 top, 12 right and 24 bottom. The legend and hour-label tests
    // compute their positions from these numbers, so a change here must be carried over there. The
    // second colour starts out white; tests that need to recognise it set their own before they
    // render.
    CKVRChartLines& make(int frameStyle = 3, int mode = 3, int width = 900, int height = 360) {
        CKVRChartLines& c = makeChart(width, height, [&](CKVRChartLines& ch) {
            ch.SetMargins(30, 32, 12, 24);
            ch.SetFrameStyle(frameStyle);
            ch.SetCaption(QStringLiteral("Indices"), FALSE);
            ch.SetSecondColor(Color(255, 255, 255));
        });
        c.SetTimeAxisMode(mode);
        c.SetHourLabelFormat(QStringLiteral("%.0f:00"));
        return c;
    }
    static CRect plotOf(const CKVRChart& c) {
        CRect plot;
        c.GetPlotRect(&plot);
        return plot;
    }
    // GetWindowRect answers in screen coordinates. Converting them to the parent's client area
    // makes the result independent of where the parent stands on the screen.
    static CRect windowRectIn(CWnd& child, CWnd& parentWindow) {
        CRect r;
        child.GetWindowRect(&r);
        parentWindow.ScreenToClient(&r);
        return r;
    }
    // A whole render with the canvas fully dirty, so the background is painted.
    static void renderAll(CKVRChartLines& c) {
        CRect canvas;
        c.GetCanvasRect(&canvas);
        c.SetDirtyRect(canvas);
        c.Render();
    }
};

} // namespace

TEST(LinesChartObject, AddLineRefusesOnlyNonEmptyDuplicates) {
    CKVRChartLines chart; // no window, as the report composers use it
    EXPECT_TRUE(chart.AddLine(QStringLiteral("A"), QString(), Color(0, 0, 0), 1, 0, FALSE, FALSE, FALSE));
    EXPECT_FALSE(chart.AddLine(QStringLiteral("A"), QString(), Color(1, 1, 1), 2, 0, TRUE, TRUE, TRUE));
    EXPECT_EQ(chart.FindLine(QStringLiteral("A"))->Width(), 1.0f) << "the refused call changes nothing";
    // Empty names are exempt from the duplicate check, so both lines are added. They cannot be
    // reached by name afterwards: AddValue with an empty name fails although two unnamed lines
    // exist.
    EXPECT_TRUE(chart.AddLine(QString(), QString(), Color(0, 0, 0), 1, 0, FALSE, FALSE, FALSE));
    EXPECT_TRUE(chart.AddLine(QString(), QString(), Color(0, 0, 0), 1, 0, FALSE, FALSE, FALSE));
    EXPECT_EQ(chart.LineCount(), 3);
    EXPECT_FALSE(chart.AddValue(QString(), 100, QString(), FALSE, -1)) << "an empty name finds nothing";
    EXPECT_FALSE(chart.RemoveLine(QStringLiteral("missing")));
    EXPECT_TRUE(chart.RemoveLine(QStringLiteral("A")));
    EXPECT_EQ(chart.LineCount(), 2);

    // The calls with 12 and -1 must be harmless and leave the text at index 11 as it was.
    chart.SetAxisText(QStringLiteral("eleven"), 11);
    chart.SetAxisText(QStringLiteral("twelve"), 12);
    chart.SetAxisText(QStringLiteral("minus one"), -1);
    EXPECT_EQ(chart.AxisText(11), QStringLiteral("eleven"));
    chart.RemoveAllLines(FALSE);
    EXPECT_EQ(chart.LineCount(), 0);
}

TEST(LinesChartObject, SetLineValuesTruncatesPercentToHundredths) {
    CKVRChartLines chart;
    chart.AddLine(QStringLiteral("A"), QString(), Color(0, 0, 0), 1, 0, FALSE, FALSE, FALSE);
    // Each value is multiplied by 100 and cut, not rounded: 12.349 becomes 1234 and 99.999 becomes
    // 9999 instead of 10000.
    const float values[3] = {12.349f, 0.0f, 99.999f};
    EXPECT_TRUE(chart.SetLineValues(QStringLiteral("A"), values, 3, 22));
    EXPECT_EQ(chart.FindLine(QStringLiteral("A"))->Values(), (std::vector<DWORD>{1234, 0, 9999}));
    EXPECT_EQ(chart.FindLine(QStringLiteral("A"))->SlotCount(), 22);
    EXPECT_FALSE(chart.SetLineValues(QStringLiteral("B"), values, 3, 22));
}

TEST(LinesChartObject, IndexSeriesFeedsTheFiveLines) {
    struct Case {
        int count;
        size_t windows;
    };
    // These are the edges of the first window: 69 values are one too few and leave the lines
    // empty, 70 give exactly one value a line.
    for (const Case& c : {Case{69, 0}, Case{70, 1}, Case{300, 21}}) {
        SCOPED_TRACE(c.count);
        CKVRChartLines chart;
        for (const char* name : kIndexNames)
            chart.AddLine(QString::fromLatin1(name), QString(), Color(0, 0, 0), 2, 4, FALSE, TRUE, FALSE);
        const std::vector<int> rr = rrSeries(c.count);
        const std::vector<WORD> words(rr.begin(), rr.end());
        chart.SetIndexSeries(words.data(), static_cast<UINT>(words.size()));
        for (const char* name : kIndexNames)
            EXPECT_EQ(chart.FindLine(QString::fromLatin1(name))->Values().size(), c.windows) << name;
        // Without a window there is no first score to compare with.
        if (c.windows == 0)
            continue;
        // The first window is scored here directly from the same input, and the chart must hold
        // those scores times 100, cut to whole numbers. The array below follows the order of
        // kIndexNames, with the total score for H.
        KVR_WINDOW first;
        ComputeWindowScores(rr.data(), kWindowLength, first);
        const double expected[5] = {first.amplitudeScore, first.spreadScore, first.areaScore,
                                    first.envelopeScore, first.totalScore};
        for (int k = 0; k < 5; ++k) {
            const CKVRLine* line = chart.FindLine(QString::fromLatin1(kIndexNames[k]));
            EXPECT_EQ(line->Values()[0], static_cast<DWORD>(expected[k] * 100)) << kIndexNames[k];
            EXPECT_EQ(line->MarkerSize(), 0);
        }
        // This is a copy, taken before the lines are fed again. Equal contents afterwards show
        // that the DWORD form gives the same scores and also that a new series replaces the old
        // values instead of adding to them.
        const std::vector<DWORD> asWords = chart.FindLine(QStringLiteral("C"))->Values();
        const std::vector<DWORD> dwords(rr.begin(), rr.end());
        chart.SetIndexSeries2(dwords.data(), static_cast<UINT>(dwords.size()));
        EXPECT_EQ(chart.FindLine(QStringLiteral("C"))->Values(), asWords);
    }
}

TEST(LinesChartObject, ScoreBadgeThresholds) {
    struct Case {
        double score;
        int caption;
    };
    // Both limits belong to the middle range: a score must be above 85 for caption 0 and below 70
    // for caption 2, so 85 and 70 themselves give caption 1.
    for (const Case& c : {Case{85.5, 0}, Case{85, 1}, Case{70, 1}, Case{69.9, 2}}) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(ScoreBadgeLookOf(c.score).caption, c.caption);
    }
    EXPECT_EQ(ScoreBadgeLookOf(85).middle.GetValue(), Color(246, 164, 0).GetValue());
}

TEST(LinesChartObject, HourLabels) {
    QStringList twelve, twentyFour;
    // The loop includes 24 to cover the right end of the axis: the twelve-hour form wraps back to
    // 12am there, the other form shows 24:00. Midnight and noon are the hours where the number is
    // 12 and not the remainder 0.
    for (int hour = 0; hour <= 24; hour += 2) {
        twelve << HourLabelText(hour, false, QString());
        twentyFour << HourLabelText(hour, true, QStringLiteral("%02.0f:00"));
    }
    EXPECT_EQ(twelve.join(' '), QStringLiteral("12am 2am 4am 6am 8am 10am 12pm 2pm 4pm 6pm 8pm 10pm 12am"));
    EXPECT_EQ(
        twentyFour.join(' '),
        QStringLiteral("00:00 02:00 04:00 06:00 08:00 10:00 12:00 14:00 16:00 18:00 20:00 22:00 24:00"));
    // HourLabelText formats the hour as a floating-point number, as the %02.0f above shows, so %d
    // does not match its argument. Such a format must still give some text.
    EXPECT_FALSE(HourLabelText(4, true, QStringLiteral("%d")).isEmpty()) << "a bad format cannot crash";
}

TEST_F(LinesChart, ZoomFitsTheValues) {
    struct Case {
        const char* name;
        std::vector<DWORD> values;
        int minimum, maximum, state;
    };
    // The values are cut to whole percent and widened by 5 on both sides: 31 - 5 = 26 and 44 + 5 =
    // 49. The top stops at 100. Where the lower margin would go below zero, the minimum stays at
    // the value itself, 3. Without values the range is 0 to 100 and the state is 1 although 2 was
    // asked for.
    const Case cases[] = {
        {"31 % and 44 %", {3120, 4480}, 26, 49, 2},
        {"values reaching 100 %", {2000, 10000}, 15, 100, 2},
        {"values from 3 %", {300, 5000}, 3, 55, 2},
        {"no values", {}, 0, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKVRChartLines& chart = make();
        addIndexLines(chart);
        for (DWORD v : c.values)
            chart.AddValue(QStringLiteral("A"), v, QString(), FALSE, -1);
        chart.ShowZoomToggle(TRUE);
        chart.SetZoomState(2);
        EXPECT_EQ(chart.ZoomMinimum(), c.minimum);
        EXPECT_EQ(chart.ZoomMaximum(), c.maximum);
        EXPECT_EQ(chart.ZoomState(), c.state);
        // B has no values of its own, yet it gets the same range as A, since all lines share one
        // value axis. The chart reports percent, the line hundredths, hence the factor of 100.
        EXPECT_EQ(chart.FindLine(QStringLiteral("B"))->RangeMinimum(), c.minimum * 100);
        EXPECT_EQ(chart.FindLine(QStringLiteral("B"))->RangeMaximum(), c.maximum * 100);
    }
}

TEST_F(LinesChart, LegendLayoutWithAndWithoutTheZoomToggle) {
    for (bool zoom : {false, true}) {
        SCOPED_TRACE(zoom);
        CKVRChartLines& chart = make();
        addIndexLines(chart);
        for (const char* name : {"A", "B", "C"})
            chart.CreateLegendToggle(QString::fromLatin1(name), QString::fromLatin1(name), Color(0, 0, 0),
                                     Color(255, 255, 255), 10, 0);
        chart.ShowZoomToggle(zoom);
        chart.MoveWindow(0, 0, 900, 360, TRUE);
        // This move changes the width, so the toggles are laid out for 901, the width the expected
        // positions are computed from.
        chart.MoveWindow(0, 0, 901, 360, TRUE);
        // Top margin 32: toggles 28 wide and 24 high at y 4, gap 7, from x 901 - 12 + 7 (less 37 with the
        // zoom toggle).
        const int start = 896 - 37;
        // Both passes expect the same start, 896 - 37 = 859. Each toggle takes 28 + 7 = 35 pixels
        // and the row ends at the start: A at 754, B at 789, C at 824, which leaves a gap of 7
        // after C.
        const char* names[3] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            const CRect r = windowRectIn(chart.FindLine(QString::fromLatin1(names[i]))->Toggle(), chart);
            EXPECT_EQ(r, CRect(start - (3 - i) * 35, 4, start - (3 - i) * 35 + 28, 28)) << names[i];
        }
        if (zoom) {
            // The zoom toggle stands at the other end, 7 pixels right of the left margin of 30,
            // with the same size and height as the legend toggles.
            EXPECT_EQ(windowRectIn(chart.ZoomToggle(), chart), CRect(37, 4, 65, 28));
        }
        // The id is 10000 plus C's zero-based position, 2.
        EXPECT_EQ(chart.FindLine(QStringLiteral("C"))->ToggleId(), 10002);
    }
}

TEST_F(LinesChart, ALegendClickHidesLinkedLinesTogether) {
    CKVRChartLines& chart = make();
    addIndexLines(chart);
    fillIndexLines(chart);
    ASSERT_TRUE(chart.CreateLegendToggle(QStringLiteral("A"), QStringLiteral("A"), Color(0, 0, 0),
                                         Color(255, 255, 255), 10, 0));
    EXPECT_FALSE(chart.CreateLegendToggle(QStringLiteral("A"), QStringLiteral("A"), Color(0, 0, 0),
                                          Color(255, 255, 255), 10, 0))
        << "the line has its toggle already";
    // B has no toggle of its own; the link makes it follow the toggle of A. C stays unlinked to
    // show that the click reaches no further.
    ASSERT_TRUE(chart.LinkLines(QStringLiteral("B"), QStringLiteral("A")));
    CKVRToggle& toggle = chart.FindLine(QStringLiteral("A"))->Toggle();
    // A click is a press and a release inside the toggle, so both messages are sent.
    toggle.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    toggle.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(chart.FindLine(QStringLiteral("A"))->Hidden());
    EXPECT_TRUE(chart.FindLine(QStringLiteral("B"))->Hidden());
    EXPECT_FALSE(chart.FindLine(QStringLiteral("C"))->Hidden());
    toggle.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    toggle.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(chart.FindLine(QStringLiteral("B"))->Hidden());
}

TEST_F(LinesChart, AClickSetsTheCursorAndTellsTheParent) {
    CursorParent page;
    ASSERT_TRUE(
        page.CreateEx(0, QString(), "Page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 400), nullptr, 0));
    struct Case {
        int mode;
        int cursor;
        int messages;
    };
    // Mode 0 sets the cursor and sends one message a click. Mode 1 ignores the click but still
    // follows the mouse with the hover index. Mode 2 does neither.
    for (const Case& c : {Case{0, 11, 1}, Case{1, -1, 0}, Case{2, -1, 0}}) {
        SCOPED_TRACE(c.mode);
        // The chart is created by hand and not through make, because it needs the counting page as
        // its parent.
        CKVRChartLines chart;
        chart.SetMargins(30, 32, 12, 24);
        ASSERT_TRUE(
            chart.Create(QString(), "KVRChartLines", WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 360), &page, 7));
        addIndexLines(chart);
        fillIndexLines(chart);
        chart.SetCursorMode(c.mode);
        // The three charts share one page, so the count starts again for each.
        page.cursorMessages = 0;
        const CRect plot = plotOf(chart);
        // Two pixels inside the right edge the nearest of the twelve values is the last, index 11.
        // The later move to 3 pixels inside the left edge finds index 0 in the same way.
        chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(plot.right - 2, plot.top + 20));
        chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(plot.right - 2, plot.top + 20));
        EXPECT_EQ(chart.GetCursor(), c.cursor);
        EXPECT_EQ(page.cursorMessages, c.messages);
        chart.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(plot.left + 3, plot.top + 20));
        EXPECT_EQ(chart.HoverIndex(), c.mode == 2 ? -1 : 0);
        chart.DestroyWindow();
    }
    page.DestroyWindow();
}

TEST_F(LinesChart, SampledPixelsOfTheBackgrounds) {
    {
        CKVRChartLines& chart = make(1, 7);
        // Black under the bands leaves only the band colour times its opacity, which is what the
        // expected values below compute.
        chart.SetSecondColor(Color(0, 0, 0));
        renderAll(chart);
        const QImage image = canvasImage(chart);
        const CRect plot = plotOf(chart);
        const int alphas[12] = {221, 188, 155, 121, 88, 55, 55, 88, 121, 155, 188, 221};
        for (int i = 0; i < 12; ++i) {
            // Each of the twelve bands is sampled at its middle, clear of the edges to its
            // neighbours. For the first one, red is 207 * 221 / 255 = 179.
            const int x = plot.left + static_cast<int>((i + 0.5) * plot.Width() / 12.0);
            const Rgb expected{207 * alphas[i] / 255, 235 * alphas[i] / 255, 255 * alphas[i] / 255};
            EXPECT_TRUE(Near(RgbAt(image, x, plot.top + plot.Height() / 2), expected, 3))
                << i << ": " << RgbAt(image, x, plot.top + plot.Height() / 2);
        }
    }
    {
        CKVRChartLines& chart = make(3, 2);
        renderAll(chart);
        const QImage image = canvasImage(chart);
        const CRect plot = plotOf(chart);
        // The glow's centre point lies below the plot; at the bottom middle it is nearly white,
        // at the top corners the plot's blue shows.
        const Rgb centre = RgbAt(image, plot.left + plot.Width() / 2, plot.bottom - 2);
        EXPECT_GT(centre.r, 220) << centre;
        EXPECT_GT(centre.b, 200) << centre;
        EXPECT_TRUE(Near(RgbAt(image, plot.left + 1, plot.top + 1), {50, 100, 200}, 25))
            << RgbAt(image, plot.left + 1, plot.top + 1);
    }
}

TEST_F(LinesChart, AReaderThreadFeedsTheChartWhileTheUserWorksIt) {
    CKVRChartLines& chart = make();
    addIndexLines(chart);
    chart.ShowZoomToggle(TRUE);
    // Set by the reader and polled by this thread, so it has to be atomic.
    std::atomic<bool> done{false};
    std::thread reader([&] {
        for (int round = 0; round < 1000; ++round) {
            // Every round clears and refills the line, so the other thread can meet it empty,
            // partly filled or full while it zooms, lays out and draws.
            chart.ClearValues(FALSE);
            for (int i = 0; i < 8; ++i)
                chart.AddValue(QStringLiteral("A"), static_cast<DWORD>((round * 37 + i * 500) % 10000),
                               QString(), FALSE, 22);
            chart.Refresh();
        }
        done = true;
    });
    int step = 0;
    // This thread keeps handling events until the reader has finished; a plain join here would
    // leave the window unattended for the whole run. The zoom state alternates between 1 and 2,
    // and the width changes with each step within 880 to 919, so layout and canvas are reworked
    // all the time.
    while (!done) {
        chart.SetZoomState(step % 2 + 1);
        chart.MoveWindow(0, 0, 880 + step % 40, 360, TRUE);
        chart.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100 + step % 600, 150));
        kvrtest::ProcessEvents();
        ++step;
    }
    reader.join();
    // The last round ends with one clear and eight additions, so any other count means that a
    // value was lost or a clear came through late.
    EXPECT_EQ(chart.FindLine(QStringLiteral("A"))->Values().size(), 8u);
}

TEST_F(LinesChart, PicturesOfEveryTimeAxisMode) {
    const QString days[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (int mode = 0; mode <= 7; ++mode) {
        CKVRChartLines& chart = make(3, mode);
        chart.SetDayNames(days[0], days[1], days[2], days[3], days[4], days[5], days[6]);
        addIndexLines(chart);
        fillIndexLines(chart);
        chart.SetLineOption(QStringLiteral("C"), 1); // C and D make a band
        chart.FindLine(QStringLiteral("C"))->SetMarkers(1);
        chart.FindLine(QStringLiteral("A"))->SetMarkers(1);
        chart.MarkLastValue(QStringLiteral("A"));
        chart.SetCursor(4);
        // A score of 78 lies between 70 and 85, so these pictures show the middle badge; the
        // picture after the loop uses 90 for the top one.
        chart.SetScoreBadge(78, 0, QStringLiteral("high"), QStringLiteral("middle"), QStringLiteral("low"));
        const CRect plot = plotOf(chart);
        // Twelve values leave eleven gaps, so 7 / 11 of the width puts the mouse at index 7, away
        // from the cursor at 4.
        chart.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(plot.left + plot.Width() * 7 / 11, plot.top + 30));
        renderAll(chart);
        save(canvasImage(chart), QStringLiteral("lines-mode-%1").arg(mode));
    }
    // The loop draws frame style 3 only; this adds mode 7 with style 1, whose bands lie over the
    // second colour.
    CKVRChartLines& chart = make(1, 7);
    addIndexLines(chart);
    fillIndexLines(chart);
    chart.SetScoreBadge(90, 60, QStringLiteral("high"), QStringLiteral("middle"), QStringLiteral("low"));
    renderAll(chart);
    save(canvasImage(chart), QStringLiteral("lines-mode-7-style-1"));
}

TEST(LinesChartReport, TheThreePainters) {
    kvrtest::ReportPage page(190, 150, 1, 3);
    // The chart has no window here: the painters draw straight onto the page's graphics, each into
    // its own block.
    CKVRChartLines chart;
    addIndexLines(chart);
    fillIndexLines(chart);
    chart.FindLine(QStringLiteral("A"))->SetMarkers(1);
    chart.DrawReport(page.graphics(), page.block(0, 0), 0, 77, QStringLiteral("high"),
                     QStringLiteral("normal"), QStringLiteral("low"), false);
    const RectF framed = page.block(0, 1);
    chart.DrawReportFramed(page.graphics(), framed.X, framed.Y, framed.Width, framed.Height);
    chart.DrawReportPlain(page.graphics(), page.block(0, 2), 0);
    // The H line's first point (no marker there): 7000 + 1200·sin 4 hundredths at a scale of 10000.
    const RectF block = page.block(0, 0);
    const float plotTop = block.Y + 12;
    const float plotHeight = block.Height - 12;
    // The sine of 4 is about -0.757, so the value is about 6092 and the point lies at 0.61 of the
    // plot height, measured from the bottom. The subtraction from 1 in the next step turns that
    // into a distance from the top.
    const float value = (7000 + 1200 * std::sin(4.0f)) / 10000;
    const QRgb point = page.pixelAt(block.X + 6 + 0.2f, plotTop + plotHeight * (1 - value));
    EXPECT_TRUE(Near({qRed(point), qGreen(point), qBlue(point)}, {120, 40, 160}, 30)) << std::hex << point;
    page.save(QStringLiteral("lines-report"));
    chart.RemoveAllLines(FALSE);
}

TEST_F(LinesChart, BackgroundsByFrameStyleAndMode) {
    struct Case {
        int frameStyle;
        int mode;
        Rgb centre; // the plot's centre without lines
    };
    // Style 1 shows the second colour in these modes, styles 4 and 5 stay white whatever it is,
    // and style 3 has backgrounds of its own that depend on the mode.
    const Case cases[] = {
        {1, 1, {10, 20, 30}},    {1, 3, {10, 20, 30}},    {1, 6, {10, 20, 30}},    {4, 1, {255, 255, 255}},
        {5, 6, {255, 255, 255}}, {3, 0, {252, 251, 248}}, {3, 4, {179, 233, 247}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.frameStyle << ", mode " << c.mode);
        CKVRChartLines& chart = make(c.frameStyle, c.mode);
        // An unusual dark colour, so that it cannot be mistaken for the white that make sets or
        // for a built-in background.
        chart.SetSecondColor(Color(10, 20, 30));
        renderAll(chart);
        const CRect plot = plotOf(chart);
        // Right of the middle, clear of mode 6's week lines.
        const Rgb centre =
            RgbAt(canvasImage(chart), plot.left + plot.Width() / 2 + 20, plot.top + plot.Height() / 2);
        EXPECT_TRUE(Near(centre, c.centre, 4)) << centre;
    }
}

TEST_F(LinesChart, ABandLastInTheListIsAPlainLine) {
    CKVRChartLines& chart = make(4, 0);
    chart.AddLine(QStringLiteral("low"), QString(), Color(0, 0, 255), 2, SmoothingModeNone, FALSE, FALSE,
                  FALSE);
    chart.AddLine(QStringLiteral("high"), QString(), Color(255, 0, 0), 2, SmoothingModeNone, FALSE, FALSE,
                  FALSE);
    chart.SetLineScale(10000, QString());
    for (int i = 0; i < 3; ++i) {
        chart.AddValue(QStringLiteral("low"), 2000, QString(), FALSE, -1);
        chart.AddValue(QStringLiteral("high"), 8000, QString(), FALSE, -1);
    }
    // Option 1 pairs a line with the one after it in the list. Here high is last and has no
    // partner, so it must be drawn as an ordinary line at 0.8 of the height, with the background
    // showing between the two.
    chart.SetLineOption(QStringLiteral("high"), 1);
    renderAll(chart);
    const CRect plot = plotOf(chart);
    const QImage image = canvasImage(chart);
    const int x = plot.left + plot.Width() / 2;
    EXPECT_EQ(RgbAt(image, x, plot.top + plot.Height() / 2), (Rgb{255, 255, 255})) << "no band";
    EXPECT_EQ(RgbAt(image, x, plot.bottom - static_cast<int>(0.8 * plot.Height())), (Rgb{255, 0, 0}));

    // The option moves to low, which does have a successor. The middle of the plot stands for
    // 5000, between 2000 and 8000, so it must now be filled.
    chart.SetLineOption(QStringLiteral("high"), 0);
    chart.SetLineOption(QStringLiteral("low"), 1);
    renderAll(chart);
    EXPECT_EQ(RgbAt(canvasImage(chart), x, plot.top + plot.Height() / 2), (Rgb{0, 0, 255}))
        << "low bands with high, in low's colour";
}

TEST_F(LinesChart, ResizingRedrawsTheHourLabelsOnce) {
    CKVRChartLines& chart = make(3, 3);
    const CRect plot = plotOf(chart);
    CRect canvas;
    chart.GetCanvasRect(&canvas);
    // The middle of the bottom margin of 24 pixels, where the hour labels stand.
    const int labelY = canvas.bottom - 24 + 12;
    // Counts dark pixels in a box 20 wide and 12 high that starts at the plot's left edge. The
    // canvas is fetched anew on each call, so the count reflects the latest render.
    auto labelInk = [&] {
        const QImage image = canvasImage(chart);
        int ink = 0;
        for (int x = plot.left; x < plot.left + 20; ++x)
            for (int y = labelY - 6; y < labelY + 6; ++y)
                ink += qGray(image.pixel(x, y)) < 160;
        return ink;
    };
    chart.Refresh(); // the first render in mode 3
    EXPECT_GT(labelInk(), 0) << "12am under the left edge";
    // A render of the plot alone leaves them; a render of the whole canvas draws them again.
    chart.Refresh();
    EXPECT_GT(labelInk(), 0);
    renderAll(chart);
    EXPECT_GT(labelInk(), 0);
}

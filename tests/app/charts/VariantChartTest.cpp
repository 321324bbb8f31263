// The shared skeleton of the index and diagram charts: the variant table as
// a table of behaviours (a small test chart per variant; each concrete chart
// adds its own row), and the edge cases of the render, frame, timer and
// data-word variants, the questionnaire's answer check among them.
#include "app/charts/KVRChart5Elements.h"
#include "app/charts/KVRChart5ElementsChina.h"
#include "app/charts/KVRChart6ElementsChina.h"
#include "app/charts/KVRChartCeltrix.h"
#include "app/charts/KVRChartDoshas.h"
#include "app/charts/KVRChartDoshas2019.h"
#include "app/charts/KVRChartMatrix.h"
#include "app/charts/KVRChartMeridians2.h"
#include "app/charts/KVRChartPyramid.h"
#include "app/charts/KVRChartQuest.h"
#include "app/charts/KVRChartQuest2.h"
#include "app/charts/KVRChartQuest2019.h"
#include "app/charts/KVRChartRoundMeter.h"
#include "app/charts/KVRChartTable.h"
#include "app/charts/KVRVariantChart.h"

#include "tests/support/charts/ChartFixture.h"

#include <functional>
#include <optional>
#include <set>

using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;
using Variants = CKVRVariantChart::Variants;
using R = CKVRVariantChart::RenderVariant;
using F = CKVRVariantChart::FrameVariant;
using T = CKVRVariantChart::TimerVariant;
using D = CKVRVariantChart::DataSwitch;

namespace {

// The frame tests first fill their bitmap with this colour, so a pixel that still has it was not
// painted by the frame. None of the expected plot colours comes near it. The brush in frameSamples
// repeats the same three numbers, so both must change together.
constexpr Rgb kMagenta{255, 0, 255};

// A questionnaire row of the test: an answer and maybe an answer control.
class FakeQuestItem : public KVRQuestItemView {
public:
    // In the answer check 0 stands for a question still open. The control is only borrowed: the
    // item never destroys it, and null means a row without one.
    explicit FakeQuestItem(BYTE answer, CWnd* window = nullptr) : m_answer(answer), m_window(window) {}
    BYTE Answer() const override { return m_answer; }
    CWnd* AnswerWindow() const override { return m_window; }

private:
    BYTE m_answer;
    CWnd* m_window;
};

// A chart that only names its variants, counts its content passes and paints
// nothing of its own, so the frame's plot fill stays visible.
class VariantTestChart : public CKVRVariantChart {
public:
    explicit VariantTestChart(const Variants& variants) : CKVRVariantChart(variants) {}

    void DrawContent(Gdiplus::Graphics* /*g*/, CRect /*plot*/, CRect* /*dirty*/) override { ++contentPasses; }

    // Most tests read this after creating the chart and compare differences, because passes made
    // during creation may already be counted. Only the chart without a size is held to an absolute
    // 0.
    int contentPasses = 0;
    // Null entries stand for absent rows.
    std::vector<const KVRQuestItemView*> items;

protected:
    int QuestItemCount() const override { return static_cast<int>(items.size()); }
    // The index is not checked, so it must lie below QuestItemCount(). The pointers are borrowed
    // from the test, which clears the list before its rows go away, since the chart itself lives
    // until TearDown.
    const KVRQuestItemView* QuestItemAt(int index) const override { return items[index]; }
};

// A parent that records the questionnaire's answer messages.
class QuestParent : public kvrtest::NotifyRecorder {
public:
    // The two parameters exactly as they arrived: the answers of the first group in one word,
    // those of the second group in the other.
    struct Answer {
        WPARAM first;
        LPARAM second;
    };
    std::vector<Answer> answers;

protected:
    // The answer message ends here with result 0 and does not reach the recorder. Other messages
    // must be passed on, or the window would lose its normal handling.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == KVR_MSG_QUEST_ANSWER) {
            answers.push_back({wParam, lParam});
            return 0;
        }
        return NotifyRecorder::WindowProc(message, wParam, lParam);
    }
};

// One row of the variant table: a chart and the variants it must show.
struct VariantRow {
    const char* name;
    // A factory and not a finished chart, because several tests walk the table and each hands a
    // fresh chart over to the fixture, which then owns it.
    std::function<std::unique_ptr<CKVRVariantChart>()> make;
    Variants expected;
};

// A row whose chart is a test chart of the given variants.
VariantRow testRow(const char* name, const Variants& v) {
    // The lambda copies the variants, since it stays in a static table long after the caller's
    // argument is gone. The same value serves as the expectation.
    return {name, [v] { return std::make_unique<VariantTestChart>(v); }, v};
}

// Small test charts that together use every variant. Each concrete chart of
// the index and diagram charts adds its own row here, made by its class.
const std::vector<VariantRow>& variantTable() {
    // Built on the first call and shared by the tests after that. The rows hold only factories, so
    // building the table creates no chart.
    static const std::vector<VariantRow> rows = {
        testRow("cream plot, continuous", {R::PlotDirty, F::CreamPlot, T::ContinuousAnimation, D::Base}),
        testRow("blue plot, animated switch",
                {R::LockedPlotDirty, F::BluePlot, T::ContinuousAnimation, D::Animated}),
        testRow("unlocked blue plot, immediate switch",
                {R::PlotDirty, F::UnlockedBluePlot, T::SingleFrame, D::Immediate}),
        testRow("deferred switch", {R::PlotDirty, F::UnlockedBluePlot, T::SingleFrame, D::Deferred}),
        testRow("questionnaire", {R::LockedPlotDirty, F::BluePlot, T::Questionnaire, D::Questionnaire}),
        testRow("flat blue questionnaire",
                {R::LockedPlotDirty, F::FlatBluePlot, T::Questionnaire, D::Questionnaire}),
        testRow("clocked animation", {R::Own, F::Own, T::ClockedAnimation, D::Base}),
        testRow("base frame, own handlers", {R::Own, F::Base, T::Own, D::Own}),
        {"CKVRChartRoundMeter",
         [] { return std::make_unique<CKVRChartRoundMeter>(); },
         {R::Own, F::Own, T::ClockedAnimation, D::Base}},
        {"CKVRChartMatrix",
         [] { return std::make_unique<CKVRChartMatrix>(); },
         {R::PlotDirty, F::CreamPlot, T::ContinuousAnimation, D::Base}},
        {"CKVRChartPyramid",
         [] { return std::make_unique<CKVRChartPyramid>(); },
         {R::Own, F::CreamPlot, T::Own, D::Base}},
        {"CKVRChart5ElementsChina",
         [] { return std::make_unique<CKVRChart5ElementsChina>(); },
         {R::PlotDirty, F::UnlockedBluePlot, T::SingleFrame, D::Immediate}},
        {"CKVRChart6ElementsChina",
         [] { return std::make_unique<CKVRChart6ElementsChina>(); },
         {R::PlotDirty, F::UnlockedBluePlot, T::SingleFrame, D::Immediate}},
        {"CKVRChartCeltrix",
         [] { return std::make_unique<CKVRChartCeltrix>(); },
         {R::PlotDirty, F::CreamPlot, T::Own, D::Base}},
        {"CKVRChartTable",
         [] { return std::make_unique<CKVRChartTable>(); },
         {R::PlotDirty, F::CreamPlot, T::Own, D::Base}},
        {"CKVRChartQuest",
         [] { return std::make_unique<CKVRChartQuest>(); },
         {R::LockedPlotDirty, F::BluePlot, T::Questionnaire, D::Questionnaire}},
        {"CKVRChartQuest2",
         [] { return std::make_unique<CKVRChartQuest2>(); },
         {R::LockedPlotDirty, F::BluePlot, T::Questionnaire, D::Questionnaire}},
        {"CKVRChartQuest2019",
         [] { return std::make_unique<CKVRChartQuest2019>(); },
         {R::LockedPlotDirty, F::FlatBluePlot, T::Questionnaire, D::Questionnaire}},
        {"CKVRChartDoshas",
         [] { return std::make_unique<CKVRChartDoshas>(); },
         {R::LockedPlotDirty, F::BluePlot, T::Own, D::Animated}},
        {"CKVRChart5Elements",
         [] { return std::make_unique<CKVRChart5Elements>(); },
         {R::LockedPlotDirty, F::BluePlot, T::Own, D::Animated}},
        {"CKVRChartDoshas2019",
         [] { return std::make_unique<CKVRChartDoshas2019>(); },
         {R::LockedPlotDirty, F::BluePlot, T::Own, D::Animated}},
        {"CKVRChartMeridians2",
         [] { return std::make_unique<CKVRChartMeridians2>(); },
         {R::Own, F::Own, T::ContinuousAnimation, D::Base}},
    };
    return rows;
}

CRect plotOf(const CKVRChart& c) {
    CRect plot;
    c.GetPlotRect(&plot);
    return plot;
}

// Owns the charts of a test and the parent window they live in, on a clock that moves only when
// the test says so. Timer tests can therefore expect exact counts and exact times.
class VariantCharts : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the framework skip the test body, so no chart is created in a
        // missing parent. The parent has to be visible because a child window counts as visible
        // only when its ancestors are.
        ASSERT_TRUE(
            parent.CreateEx(0, QString(), "Page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 700), nullptr, 0));
    }
    void TearDown() override {
        // The charts go first, while the window that is their parent still exists.
        charts.clear();
        parent.DestroyWindow();
    }

    // Takes over the chart and returns a reference that stays valid until TearDown: growing the
    // vector moves the pointers, not the charts. Frame style 3 is set before the window is
    // created, and the fill colours expected of the table's rows are those of this style. A failed
    // creation is only recorded, since a fatal assertion cannot be used in a function that returns
    // a value.
    template <typename Chart> Chart& create(std::unique_ptr<Chart> chart, int width = 300, int height = 200) {
        Chart& c = *chart;
        c.SetFrameStyle(3);
        EXPECT_TRUE(c.Create(QString(), "Chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &parent,
                             static_cast<UINT>(100 + charts.size())));
        // Stored only after Create, so the control id above counts the earlier charts: the first
        // chart gets 100, the second 101, and no two charts of a test share an id.
        charts.push_back(std::move(chart));
        return c;
    }
    VariantTestChart& createTest(const Variants& v, int width = 300, int height = 200) {
        return create(std::make_unique<VariantTestChart>(v), width, height);
    }
    static bool ticking(const CKVRChart& c) {
        return platform::TimerService::isActive(&c, CKVRVariantChart::kFrameTimer);
    }
    void advance(std::uint64_t ms) { platform::TimerService::advance(ms); }

    // Declared first and so destroyed last, after the charts and the parent whose timers depend on
    // it.
    platform::ManualClockScope clock;
    QuestParent parent;
    std::vector<std::unique_ptr<CKVRChart>> charts;
};

// The frame alone on a magenta bitmap of the canvas's size: the plot's
// colours at its top row and its middle, or none when nothing was drawn there.
struct PlotSamples {
    Rgb top, middle;
};
// Calls DrawFrame directly instead of Render, so the caller chooses the dirty rectangle and the
// content pass cannot paint over the samples.
PlotSamples frameSamples(CKVRChart& chart, const CRect& dirty) {
    CRect canvas;
    chart.GetCanvasRect(&canvas);
    Gdiplus::Bitmap bitmap(canvas.Width(), canvas.Height(), PixelFormat32bppPARGB);
    {
        // The inner scope destroys the graphics before the bitmap is read, so that no drawing is
        // still pending.
        Gdiplus::Graphics g(&bitmap);
        Gdiplus::SolidBrush magenta(Gdiplus::Color(255, 0, 255));
        g.FillRectangle(&magenta, 0, 0, canvas.Width(), canvas.Height());
        chart.DrawFrame(&g, plotOf(chart), dirty);
    }
    const QImage image = bitmap.qimage().convertToFormat(QImage::Format_ARGB32);
    const CRect plot = plotOf(chart);
    // One column serves both samples. For a plot 240 wide it lies 80 to the right of the left
    // edge.
    const int x = plot.left + plot.Width() / 3;
    return {RgbAt(image, x, plot.top), RgbAt(image, x, plot.top + plot.Height() / 2)};
}

// The locked and the unlocked variant leave the same stored rectangle, so the test treats them
// alike.
bool isPlotDirty(R v) {
    return v == R::PlotDirty || v == R::LockedPlotDirty;
}

} // namespace

// --- the variant table ---

TEST_F(VariantCharts, EveryRowRendersAsItsVariantSays) {
    for (const VariantRow& row : variantTable()) {
        // Charts with a render pass of their own promise nothing about the stored rectangle and
        // are passed over.
        if (!isPlotDirty(row.expected.render))
            continue;
        SCOPED_TRACE(row.name);
        CKVRVariantChart& chart = create(row.make());
        // Creating the chart may have rendered already. With the rectangle emptied first, finding
        // the plot in it afterwards proves that this Render put it there.
        chart.SetDirtyRect(CRect());
        chart.Render();
        EXPECT_EQ(chart.GetDirtyRect(), plotOf(chart));
    }
}

// Samples two heights of the plot because most of these fills are gradients: the blue plot goes
// from 0, 64, 96 at its top to 0, 128, 192 at its middle, while the flat one has the second colour
// at both.
TEST_F(VariantCharts, EveryRowFillsThePlotAsItsFrameVariantSays) {
    struct Fill {
        F variant;
        std::optional<Rgb> top, middle; // none: the magenta stays
    };
    // The Own variant has no entry, because the frame of such a chart is its own affair. Each
    // entry gives a middle colour, which is why it can be read below without a check.
    const Fill fills[] = {
        {F::Base, std::nullopt, kMagenta},
        {F::CreamPlot, Rgb{252, 240, 201}, Rgb{252, 251, 248}},
        {F::BluePlot, Rgb{0, 64, 96}, Rgb{0, 128, 192}},
        {F::UnlockedBluePlot, Rgb{0, 64, 96}, Rgb{0, 128, 192}},
        {F::FlatBluePlot, Rgb{0, 128, 192}, Rgb{0, 128, 192}},
    };
    for (const VariantRow& row : variantTable()) {
        // Stays null when the row's variant has no entry, and the row is then skipped.
        const Fill* fill = nullptr;
        for (const Fill& f : fills)
            if (f.variant == row.expected.frame)
                fill = &f;
        if (!fill)
            continue;
        SCOPED_TRACE(row.name);
        CKVRVariantChart& chart = create(row.make());
        const PlotSamples samples = frameSamples(chart, plotOf(chart));
        // The Base entry has no top colour, so for that variant only the middle is compared.
        if (fill->top) {
            EXPECT_TRUE(Near(samples.top, *fill->top, 4)) << samples.top;
        }
        EXPECT_TRUE(Near(samples.middle, *fill->middle, 4)) << samples.middle;
        if (row.expected.frame == F::Base)
            continue;
        // A frame variant draws nothing at all without a dirty rectangle or a graphics.
        EXPECT_EQ(frameSamples(chart, CRect()).middle, kMagenta);
        // There is nothing to sample here: the call only has to return without using the null
        // graphics.
        chart.DrawFrame(nullptr, plotOf(chart), plotOf(chart));
    }
}

TEST_F(VariantCharts, EveryRowRunsItsTimersAsItsVariantSays) {
    struct Expected {
        T variant;
        bool tickAfterStart;  // timer 1 arms timer 2
        bool tickAfterTick;   // timer 2 arms itself again
        bool clockAfterStart; // timer 1 restarts the animation clock
    };
    // T::Own is left out, so rows with timers of their own match no entry and check nothing. Any
    // other row matches exactly one.
    const Expected table[] = {
        {T::ContinuousAnimation, true, true, false},
        {T::SingleFrame, true, false, false},
        {T::ClockedAnimation, true, true, true},
        {T::Questionnaire, false, false, false},
    };
    for (const VariantRow& row : variantTable()) {
        for (const Expected& e : table) {
            if (e.variant != row.expected.timer)
                continue;
            SCOPED_TRACE(row.name);
            CKVRVariantChart& chart = create(row.make());
            // Moves the present away from the moment of creation. Without this gap an animation
            // clock set at creation could be mistaken for one restarted by timer 1.
            advance(100);
            chart.SetTimer(CKVRVariantChart::kStartTimer, 1);
            // Just long enough for the timer to fire once, even though it was asked for with 1 ms.
            // The present is then the very moment of firing, so the clock comparison below can
            // demand equality.
            advance(platform::kMinTimerIntervalMs);
            // The start timer works once and must have stopped itself.
            EXPECT_FALSE(platform::TimerService::isActive(&chart, CKVRVariantChart::kStartTimer));
            EXPECT_EQ(ticking(chart), e.tickAfterStart);
            EXPECT_EQ(chart.GetAnimationClock() == GetTickCount(), e.clockAfterStart);
            // Armed by hand because not every variant has it running at this point. The check that
            // follows thus always judges what a tick does, whatever timer 1 did before.
            chart.SetTimer(CKVRVariantChart::kFrameTimer, 1);
            advance(platform::kMinTimerIntervalMs);
            EXPECT_EQ(ticking(chart), e.tickAfterTick);
            // The chart lives on until TearDown, and a running timer would keep drawing through
            // the advances made for later rows.
            chart.KillTimer(CKVRVariantChart::kFrameTimer);
        }
    }
}

// Charts whose own render pass leaves the stored dirty rectangle empty, so
// the dirty rectangle cannot show that a switch rendered.
bool emptiesDirtyRect(const VariantRow& row) {
    // The names are C strings, so comparing them directly would compare addresses. They must match
    // the names in the table, or the chart gets the dirty rectangle check after all.
    return std::string(row.name) == "CKVRChartPyramid" || std::string(row.name) == "CKVRChartMeridians2";
}

TEST_F(VariantCharts, EveryRowSwitchesItsDataWordAsItsVariantSays) {
    struct Expected {
        D variant;
        bool renders;    // the switch itself renders
        bool tickingAt1; // timer 2 runs after a switch to 1
        bool tickingAt0; // and after a switch back to 0
    };
    // No time passes between a switch and its check, so these flags show what the switch itself
    // did to timer 2. A deferred switch only arms it, hence it runs after both switches, while the
    // animated one starts it only on the way back to 0. D::Own has no entry.
    const Expected table[] = {
        {D::Base, true, false, false},          {D::Animated, true, false, true},
        {D::Immediate, true, false, false},     {D::Deferred, false, true, true},
        {D::Questionnaire, true, false, false},
    };
    for (const VariantRow& row : variantTable()) {
        for (const Expected& e : table) {
            if (e.variant != row.expected.data)
                continue;
            SCOPED_TRACE(row.name);
            CKVRVariantChart& chart = create(row.make());
            advance(100); // past the re-render a chart's resize may start
            // The emptied rectangle is the probe: if it is filled after the switch, the switch
            // rendered; if it is still empty, the drawing was left to the timer.
            chart.SetDirtyRect(CRect());
            chart.SetData(1);
            if (!emptiesDirtyRect(row)) {
                EXPECT_EQ(!chart.GetDirtyRect().IsRectEmpty(), e.renders);
            }
            EXPECT_EQ(ticking(chart), e.tickingAt1);
            chart.SetData(0);
            EXPECT_EQ(ticking(chart), e.tickingAt0);
            chart.KillTimer(CKVRVariantChart::kFrameTimer);
        }
    }
}

// Guards the table itself, since a variant without a row would go untested unnoticed. The numbers
// count the variants including Own and Base, so a new variant needs both a row and a higher number
// here.
TEST_F(VariantCharts, TheTableUsesEveryVariant) {
    std::set<int> renders, frames, timers, switches;
    for (const VariantRow& row : variantTable()) {
        renders.insert(static_cast<int>(row.expected.render));
        frames.insert(static_cast<int>(row.expected.frame));
        timers.insert(static_cast<int>(row.expected.timer));
        switches.insert(static_cast<int>(row.expected.data));
    }
    EXPECT_EQ(renders.size(), 3u);
    EXPECT_EQ(frames.size(), 6u);
    EXPECT_EQ(timers.size(), 5u);
    EXPECT_EQ(switches.size(), 6u);
}

// --- edge cases ---

TEST_F(VariantCharts, AChartThatNeverGetsASizeDrawsNothing) {
    for (const VariantRow& row : variantTable()) {
        SCOPED_TRACE(row.name);
        // A test chart takes the row's variants instead of the row's own chart, because only the
        // test chart counts its content passes.
        VariantTestChart& chart = createTest(row.expected, 0, 0);
        chart.SetData(1);
        chart.SetData(0);
        chart.Render();
        chart.SetTimer(CKVRVariantChart::kStartTimer, 1);
        chart.SetTimer(CKVRVariantChart::kQuestCheckTimer, 1);
        advance(100);
        // Without a size no canvas comes into being, and switches, renders and timers must all
        // cope with that.
        EXPECT_EQ(chart.GetCanvas(), nullptr);
        EXPECT_EQ(chart.contentPasses, 0);
        chart.KillTimer(CKVRVariantChart::kFrameTimer);
    }
}

TEST_F(VariantCharts, TheAnimatedSwitchStopsAtOneAndAnimatesAgainAtZero) {
    VariantTestChart& chart =
        createTest({R::LockedPlotDirty, F::BluePlot, T::ContinuousAnimation, D::Animated});
    const int before = chart.contentPasses;
    chart.SetData(1);
    // The switch draws once, at once. The unchanged count 100 ms later shows that no timer is
    // drawing behind it.
    EXPECT_EQ(chart.contentPasses, before + 1);
    advance(100);
    EXPECT_EQ(chart.contentPasses, before + 1);
    EXPECT_FALSE(ticking(chart));

    // Puts distance between the two switches, so that a clock equal to the present can only have
    // been restarted by the switch back to 0.
    advance(250);
    chart.SetData(0);
    EXPECT_EQ(chart.GetAnimationClock(), GetTickCount());
    advance(100);
    // The 2 are the passes made by the two switches themselves, the rest is one pass per tick. If
    // the shortest interval were 10 ms, 100 ms would give 10 ticks and a total of before + 12.
    EXPECT_EQ(chart.contentPasses, before + 2 + 100 / static_cast<int>(platform::kMinTimerIntervalMs));
    EXPECT_TRUE(ticking(chart));
    chart.KillTimer(CKVRVariantChart::kFrameTimer);
}

TEST_F(VariantCharts, TheDeferredSwitchShowsNothingUntilTimerTwo) {
    VariantTestChart& chart = createTest({R::PlotDirty, F::UnlockedBluePlot, T::SingleFrame, D::Deferred});
    const int before = chart.contentPasses;
    // Three switches in a row arm the same timer, so they end in one pass and not in three.
    chart.SetData(1);
    chart.SetData(0);
    chart.SetData(1);
    EXPECT_EQ(chart.contentPasses, before);
    advance(platform::kMinTimerIntervalMs);
    EXPECT_EQ(chart.contentPasses, before + 1);
    // The single frame timer does not arm itself again, so further time adds no pass.
    advance(100);
    EXPECT_EQ(chart.contentPasses, before + 1);
}

TEST_F(VariantCharts, TheFlatBluePlotIgnoresTheFrameStyle) {
    for (int style = 1; style <= 6; ++style) {
        SCOPED_TRACE(style);
        VariantTestChart& chart =
            createTest({R::LockedPlotDirty, F::FlatBluePlot, T::Questionnaire, D::Questionnaire});
        chart.SetFrameStyle(style);
        // The style was changed after creation, so the canvas has to be drawn again before it is
        // read.
        chart.Render();
        const QImage image = kvrtest::CanvasImage(chart);
        const CRect plot = plotOf(chart);
        // The bottom edge of a rectangle lies outside it, so the last row of the plot is bottom -
        // 1. A flat fill has no rounding from a gradient, and the colour is compared exactly.
        for (int y : {plot.top, plot.top + plot.Height() / 2, plot.bottom - 1})
            EXPECT_EQ(RgbAt(image, plot.left + 5, y), (Rgb{0, 128, 192})) << "row " << y;
    }
}

TEST_F(VariantCharts, TheCreamPlotFollowsTheFrameStyle) {
    struct Case {
        int style;
        Rgb top, middle;
    };
    // Style 1 fills with the chart's second colour and style 4 with white, both flat. Styles 3 and
    // 5 share the cream gradient, which ignores the second colour even though the loop sets it for
    // each case.
    const Case cases[] = {
        {1, {10, 20, 30}, {10, 20, 30}},
        {3, {252, 240, 201}, {252, 251, 248}},
        {4, {255, 255, 255}, {255, 255, 255}},
        {5, {252, 240, 201}, {252, 251, 248}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        VariantTestChart& chart = createTest({R::PlotDirty, F::CreamPlot, T::ContinuousAnimation, D::Base});
        chart.SetFrameStyle(c.style);
        chart.SetSecondColor(Gdiplus::Color(10, 20, 30));
        // No Render is needed after the setters, because the sampling draws the frame anew with
        // the current settings.
        const PlotSamples samples = frameSamples(chart, plotOf(chart));
        EXPECT_TRUE(Near(samples.top, c.top, 4)) << samples.top;
        EXPECT_TRUE(Near(samples.middle, c.middle, 4)) << samples.middle;
    }
}

// --- the questionnaire ---

TEST_F(VariantCharts, TheAnswerCheckSendsOnlyACompleteBlock) {
    struct Case {
        const char* name;
        std::vector<std::optional<BYTE>> answers; // by row; none: an absent row
        bool sends;
        WPARAM first;
        LPARAM second;
    };
    // Rows come in groups of four, a heading and three questions. The answers 1, 2, 3 are expected
    // as 0x01020300: each takes a byte, the first one highest, and the lowest byte stays 0. An
    // absent row adds no byte, so 1 and 3 move together as 0x00010300. An answer of 0 holds the
    // message back, except in a heading, whose answer is ignored.
    const Case cases[] = {
        {"one group", {0, 1, 2, 3}, true, 0x01020300, 0},
        {"two groups", {0, 1, 2, 3, 0, 4, 5, 6}, true, 0x01020300, 0x04050600},
        {"answered headings change nothing", {6, 1, 2, 3, 5, 4, 5, 6}, true, 0x01020300, 0x04050600},
        {"an open question in the first group", {0, 1, 0, 3}, false, 0, 0},
        {"an open question in the second group", {0, 1, 2, 3, 0, 4, 5, 0}, false, 0, 0},
        {"an absent row is skipped", {0, 1, std::nullopt, 3}, true, 0x00010300, 0},
        {"the heading of the third group never counts",
         {0, 1, 2, 3, 0, 4, 5, 6, 0},
         true,
         0x01020300,
         0x04050600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VariantTestChart& chart =
            createTest({R::LockedPlotDirty, F::BluePlot, T::Questionnaire, D::Questionnaire});
        std::vector<std::unique_ptr<FakeQuestItem>> rows;
        for (const std::optional<BYTE>& answer : c.answers) {
            // An absent row is kept as a null pointer and not left out, so the rows after it keep
            // their index and with it their place in the group.
            rows.push_back(answer ? std::make_unique<FakeQuestItem>(*answer) : nullptr);
            chart.items.push_back(rows.back().get());
        }
        // The parent is shared by all cases, so the answer of the case before must go first.
        parent.answers.clear();
        chart.SetTimer(CKVRVariantChart::kQuestCheckTimer, 1);
        // Long enough for several intervals: a check that kept running would send its answer more
        // than once and fail the count below.
        advance(100);
        EXPECT_FALSE(platform::TimerService::isActive(&chart, CKVRVariantChart::kQuestCheckTimer));
        // Fatal, because the lines below read the first answer and must not do so on an empty
        // list.
        ASSERT_EQ(parent.answers.size(), c.sends ? 1u : 0u);
        if (c.sends) {
            EXPECT_EQ(parent.answers[0].first, c.first);
            EXPECT_EQ(parent.answers[0].second, c.second);
        }
        // The rows end with this pass of the loop, but the chart stays until TearDown and must not
        // keep pointers to them.
        chart.items.clear();
    }
}

TEST_F(VariantCharts, TheQuestionnaireSwitchHidesTheAnswerControlsAtOne) {
    VariantTestChart& chart =
        createTest({R::LockedPlotDirty, F::BluePlot, T::Questionnaire, D::Questionnaire});
    std::vector<std::unique_ptr<CWnd>> controls;
    std::vector<std::unique_ptr<FakeQuestItem>> rows;
    for (int i = 0; i < 8; ++i) {
        CWnd* control = nullptr;
        // Rows 0 and 4 are headings and get no control, so the eight rows have six controls and
        // the switch must also cope with rows that have none.
        if (i % 4 != 0) {
            controls.push_back(std::make_unique<CWnd>());
            ASSERT_TRUE(controls.back()->Create(QString(), "Selector", WS_CHILD | WS_VISIBLE,
                                                CRect(10, 10 + 20 * i, 100, 28 + 20 * i), &chart, 11000 + i));
            control = controls.back().get();
        }
        rows.push_back(std::make_unique<FakeQuestItem>(0, control));
        chart.items.push_back(rows.back().get());
    }
    const int before = chart.contentPasses;
    chart.SetData(1);
    for (const auto& control : controls)
        EXPECT_FALSE(control->IsWindowVisible());
    chart.SetData(0);
    for (const auto& control : controls)
        EXPECT_TRUE(control->IsWindowVisible());
    // One pass for each of the two switches: hiding or showing six controls must not cause a
    // redraw for each control.
    EXPECT_EQ(chart.contentPasses, before + 2);
    // The order matters: the chart first forgets the rows, because they still point to the
    // controls destroyed next. The controls are children of the chart and go while its window
    // still exists.
    chart.items.clear();
    controls.clear();
}

TEST_F(VariantCharts, TheQuestionnaireTickRepaintsOnceAndOnlyWhileVisible) {
    VariantTestChart& chart =
        createTest({R::LockedPlotDirty, F::BluePlot, T::Questionnaire, D::Questionnaire});
    const int before = chart.contentPasses;
    chart.SetDirtyRect(CRect());
    chart.SetTimer(CKVRVariantChart::kFrameTimer, 1);
    // Several intervals pass but only one pass is expected, since this tick does not arm itself
    // again.
    advance(100);
    EXPECT_EQ(chart.contentPasses, before + 1);
    EXPECT_EQ(chart.GetDirtyRect(), plotOf(chart));
    EXPECT_FALSE(ticking(chart));

    // The count must then stay where it is: a tick that reaches a hidden chart draws nothing.
    chart.ShowWindow(SW_HIDE);
    chart.SetTimer(CKVRVariantChart::kFrameTimer, 1);
    advance(100);
    EXPECT_EQ(chart.contentPasses, before + 1);
}

TEST_F(VariantCharts, TimersAndRendersAfterDestructionFindNoCanvas) {
    for (const VariantRow& row : variantTable()) {
        SCOPED_TRACE(row.name);
        VariantTestChart& chart = createTest(row.expected);
        const int before = chart.contentPasses;
        // Destroys only the window. The chart object still belongs to the fixture, so the calls
        // below are made on a living object without a canvas and must add no content pass.
        chart.DestroyWindow();
        chart.Render();
        chart.SetData(0);
        EXPECT_EQ(chart.contentPasses, before);
    }
}

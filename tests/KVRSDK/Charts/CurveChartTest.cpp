// The curve chart: the live sweep over its ring, record mode with the canvas
// window, the amplitude zoom, the paper scale and the notifications.
#include "CurveChartFixture.h"

#include "KVRSDK/PaperScale.h"

#include <QTest>

using namespace curvetest;

namespace {

// Checks the chart through its public getters and through pixels of its drawn images. Most
// expected numbers follow from a view of 5000 samples across a 1000-pixel plot, which is 5 samples
// to a pixel column, with a 9-pixel margin at each side. In live mode the samples go into a ring
// whose index 0 stays unused, so a sample at position p lands at index p + 1. In record mode the
// canvas holds a window of the record and the view moves inside it.
class CurveChart : public CurveFixture {};

bool redAt(const QImage& image, int x, int y) {
    const kvrtest::Rgb c = kvrtest::RgbAt(image, x, y);
    return c.r > 200 && c.g < 80 && c.b < 80;
}

// Pixels of the plot where the semi-transparent red message shows.
int messagePixels(const QImage& image, const CRect& plot) {
    // The message is blended over the plot, so it shows as red standing more than 60 above green,
    // not as a pure red. Every second pixel in both directions is tested, so the count is about a
    // quarter of the area covered.
    int n = 0;
    for (int y = plot.top; y < plot.bottom; y += 2)
        for (int x = plot.left; x < plot.right; x += 2) {
            const kvrtest::Rgb c = kvrtest::RgbAt(image, x, y);
            n += c.r - c.g > 60 ? 1 : 0;
        }
    return n;
}

} // namespace

// The fifth block would end at 6000, which is 1000 after taking off one ring of 5000. The axis
// then moves on by a whole ring, to 5000 .. 9999, and the sixth block leaves it there.
TEST_F(CurveChart, ARingFedInBlocksWrapsAndMovesTheTimeAxis) {
    CKVRChartCurve& c = makeLive();
    struct Step {
        UINT write;
        float xFrom;
    };
    // Blocks of 1200: the fifth leaves the write position at 1000, not
    // beyond the drawn 4800, so the sweep starts again one ring later.
    const Step steps[] = {{1200, 0}, {2400, 0}, {3600, 0}, {4800, 0}, {1000, 5000}, {2200, 5000}};
    const std::vector<std::uint16_t> block(1200, kBaseline);
    for (const Step& step : steps) {
        c.AppendSamples(block.data(), 1200);
        float from = 0, to = 0;
        c.GetXRange(&from, &to);
        // The count includes the unused index 0, so 1200 samples give 1201.
        EXPECT_EQ(c.GetSampleCount(), step.write + 1);
        EXPECT_EQ(from, step.xFrom);
        EXPECT_EQ(to, step.xFrom + 4999);
    }
}

// An empty block leaves the write position at 1200, which is not beyond the 1200 already drawn.
// That looks just like the condition for a wrap, so a missing length check would move the axis to
// 5000 and clear the trace.
TEST_F(CurveChart, AnEmptyBlockIsNoWrap) {
    CKVRChartCurve& c = makeLive();
    const std::vector<std::uint16_t> block(1200, kBaseline);
    c.AppendSamples(block.data(), 1200);
    c.AppendSamples(block.data(), 0);
    float from = 0;
    // Either end of the range can be left out by passing null.
    c.GetXRange(&from, nullptr);
    EXPECT_EQ(from, 0.0f);
    EXPECT_TRUE(traceNear(canvasImage(c), columnOf(c, 600), rowOf(c, kBaseline)));
}

// An untouched ring reports 0 samples, but three samples report 4, because index 0 is counted once
// anything has been written. The samples themselves fill indices 1 to 3.
TEST_F(CurveChart, RingIndexZeroIsNeverWritten) {
    CKVRChartCurve& c = makeLive();
    EXPECT_EQ(c.GetSampleCount(), 0u);
    const std::uint16_t first[3] = {100, 200, 300};
    c.AppendSamples(first, 3);
    ASSERT_NE(c.GetSampleBuffer(), nullptr);
    EXPECT_EQ(c.GetSampleBuffer()[0], 0);
    EXPECT_EQ(c.GetSampleBuffer()[1], 100);
    EXPECT_EQ(c.GetSampleBuffer()[3], 300);
    EXPECT_EQ(c.GetSampleCount(), 4u);
}

TEST_F(CurveChart, TheTraceSitsAtItsSampleValues) {
    CKVRChartCurve& c = makeLive();
    // The plateau begins at position 999 and so at ring index 1000, which puts index 1005 inside
    // it. The blocks of 100 end at 2500, so column 3000 must still be empty.
    feed(c, Plateau(2500, 999, 1012), 100); // ring index = position + 1
    const QImage image = canvasImage(c);
    EXPECT_TRUE(traceNear(image, columnOf(c, 1005), rowOf(c, kOneMv))) << "R plateau";
    EXPECT_TRUE(traceNear(image, columnOf(c, 500), rowOf(c, kBaseline))) << "baseline";
    EXPECT_FALSE(traceNear(image, columnOf(c, 500), rowOf(c, kOneMv))) << "nothing above the baseline";
    EXPECT_FALSE(traceNear(image, columnOf(c, 3000), rowOf(c, kBaseline))) << "not yet drawn";
}

TEST_F(CurveChart, AfterTheWrapTheOldSweepIsGoneBeyondTheWritePosition) {
    CKVRChartCurve& c = makeLive();
    feed(c, Plateau(4800, 0, 0), 400);
    const QImage before = canvasImage(c);
    // Without this check the later ones could pass on a chart that had drawn no trace at all.
    ASSERT_TRUE(traceNear(before, columnOf(c, 3000), rowOf(c, kBaseline)));
    feed(c, Plateau(1200, 0, 0), 1200); // wraps to write position 1000
    const QImage after = canvasImage(c);
    EXPECT_TRUE(traceNear(after, columnOf(c, 900), rowOf(c, kBaseline)));
    // Index 1010 lies only two pixel columns past the write position, so the gap has to start
    // close behind the new samples. Index 3000 carried the old trace a moment ago.
    for (UINT s : {1010u, 1100u, 3000u})
        EXPECT_FALSE(traceNear(after, columnOf(c, s), rowOf(c, kBaseline))) << "sweep gap at " << s;
}

// A beat offset counts on through the rings: 9000 is index 4000 of the second ring. When the next
// block is taken, only 1200 samples are written, so the beat is dropped and does not wait for the
// sweep to reach it. That is why the mark is still missing at 4800.
TEST_F(CurveChart, ABeatIsMarkedOnlyWhenItsRingIndexHasBeenWritten) {
    CKVRChartCurve& c = makeLive();
    const CRect plot = plotOf(c);
    // The integer division gives 5, so the row read is 6 pixels under plot.bottom, outside the
    // trace's area.
    const int markY = plot.bottom + 1 + 11 / 2;
    const std::vector<std::uint16_t> block(1200, kBaseline);
    c.SetLastBeatOffset(5000 + 4000); // ring index 4000, beyond the write position
    c.AppendSamples(block.data(), 1200);
    c.AppendSamples(block.data(), 1200);
    c.AppendSamples(block.data(), 1200);
    c.AppendSamples(block.data(), 1200); // now 4800: the beat was discarded
    EXPECT_FALSE(redAt(canvasImage(c), columnOf(c, 4000), markY));
    // This is index 1000, which the sweep has already passed. The short block that follows makes
    // the chart take up the beat and stays clear of a wrap, ending at 4900.
    c.SetLastBeatOffset(5000 + 1000);
    c.AppendSamples(block.data(), 100);
    EXPECT_TRUE(redAt(canvasImage(c), columnOf(c, 1000), markY));
}

// The message is set at write position 1000, and the next block ends at 2000 with no wrap, so no
// message pixel may show. The loop then carries the sweep past the end of the ring, where the
// message appears. The test clock is not advanced here, because the timed full render would show
// the message as well.
TEST_F(CurveChart, AMessageShowsOnlyFromTheNextWrap) {
    CKVRChartCurve& c = makeLive();
    c.SetMessageFontSize(60);
    const std::vector<std::uint16_t> block(1000, kBaseline);
    c.AppendSamples(block.data(), 1000);
    c.SetMessage(QStringLiteral("НЕТ СИГНАЛА"));
    c.AppendSamples(block.data(), 1000);
    EXPECT_EQ(messagePixels(canvasImage(c), plotOf(c)), 0);
    for (int i = 0; i < 4; ++i)
        c.AppendSamples(block.data(), 1000); // the fourth wraps
    EXPECT_GT(messagePixels(canvasImage(c), plotOf(c)), 50);
}

// The message is set in mid-sweep, as in the test before, but here the clock brings it out. No
// block is fed between the two checks, so a wrap cannot be the cause, and the steps of 299 and 1
// ms pin the moment exactly.
TEST_F(CurveChart, TheFirstFullRenderComes300MsAfterCreation) {
    CKVRChartCurve& c = makeLive();
    c.SetMessageFontSize(60);
    const std::vector<std::uint16_t> block(1000, kBaseline);
    c.AppendSamples(block.data(), 1000);
    c.SetMessage(QStringLiteral("НЕТ СИГНАЛА"));
    c.AppendSamples(block.data(), 1000);
    advance(299);
    EXPECT_EQ(messagePixels(canvasImage(c), plotOf(c)), 0);
    advance(1);
    EXPECT_GT(messagePixels(canvasImage(c), plotOf(c)), 50);
    EXPECT_TRUE(traceNear(canvasImage(c), columnOf(c, 300), rowOf(c, kBaseline))) << "the trace drawn again";
}

TEST_F(CurveChart, ALiveSweepHalfWayRoundWithBeatsAndAMessage) {
    CKVRChartCurve& c = makeLive();
    const kvrtest::SyntheticEcg ecg = Ecg(7.5);
    c.SetSweepColor(Gdiplus::Color(8, 0, 255, 0));
    c.SetMessage(QStringLiteral("ЗАПИСЬ"));
    std::size_t beat = 0;
    for (std::size_t at = 0; at < ecg.samples.size(); at += 250) {
        // Each beat is announced before the block that contains it, since the chart looks at the
        // offset while taking the block. A beat at position 260 goes in with the second block as
        // 261, one higher because index 0 is unused.
        while (beat < ecg.beats.size() && static_cast<std::size_t>(ecg.beats[beat]) < at + 250)
            c.SetLastBeatOffset(static_cast<UINT>(ecg.beats[beat++] + 1));
        // Each call reads a full 250 samples, so the length of the ECG has to be a multiple of
        // 250.
        c.AppendSamples(ecg.samples.data() + at, 250);
    }
    float from = 0;
    c.GetXRange(&from, nullptr);
    // An axis start of 5000 means that the sweep has wrapped exactly once.
    EXPECT_EQ(from, 5000.0f);
    save(windowImage(c), QStringLiteral("curve-live-sweep"));
}

TEST_F(CurveChart, RecordModeEdgeCases) {
    struct Case {
        const char* name;
        std::size_t length;
        UINT expectCount;
        float expectFrom, expectTo;
    };
    // A record shorter than the view keeps its negative start; a long one is
    // cut to the plot and two screen widths: (1000 + 2 x 1920) x 5000 / 1000.
    const Case cases[] = {{"short", 3000, 3000, -2000, 2999}, {"long", 60000, 24200, 0, 4999}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CKVRChartCurve& c = makeRecord(Plateau(k.length, 0, 0));
        c.SetVisibleRange(0, 4999, 0);
        float from = 0, to = 0;
        c.GetXRange(&from, &to);
        EXPECT_FALSE(c.IsLive());
        // The sample count stays that of the whole record even when the canvas window holds less;
        // the capacity tells the size of that window.
        EXPECT_EQ(c.GetSampleCount(), k.length);
        EXPECT_EQ(c.GetCapacity(), k.expectCount);
        EXPECT_EQ(from, k.expectFrom);
        EXPECT_EQ(to, k.expectTo);
        // The window has to go before the next case makes its own chart through the same fixture.
        chart->DestroyWindow();
    }
}

TEST_F(CurveChart, ALongRecordsCanvasIsThePlotAndTwoScreens) {
    CKVRChartCurve& c = makeRecord(Plateau(60000, 0, 0));
    CRect canvas;
    c.GetCanvasRect(&canvas);
    // The 4840 columns of plot are those behind the 24200 samples of the case above, at 5 samples
    // each; 18 is the two side margins.
    EXPECT_EQ(canvas.Width(), 4840 + 18);
}

TEST_F(CurveChart, CenterOnKeepsTheSpanAtBothEnds) {
    struct Case {
        int position;
        float from, to;
    };
    // The middle case starts 2499 samples before the position: 30000 - 2499 = 27501. Near either
    // end the view is shifted back into 0 .. 59999, not shortened, so all three spans are 4999.
    const Case cases[] = {{10, 0, 4999}, {30000, 27501, 32500}, {59990, 55000, 59999}};
    CKVRChartCurve& c = makeRecord(Plateau(60000, 0, 0));
    for (const Case& k : cases) {
        c.CenterOn(k.position);
        float from = 0, to = 0;
        c.GetXRange(&from, &to);
        EXPECT_EQ(from, k.from) << k.position;
        EXPECT_EQ(to, k.to) << k.position;
    }
}

TEST_F(CurveChart, RecordModeDrawsTheWindowAtTheScrollOffset) {
    std::vector<std::uint16_t> record = Plateau(60000, 40000, 40030);
    CKVRChartCurve& c = makeRecord(record);
    c.CenterOn(40000);
    // The window moved so the view sits inside the canvas; the plateau is
    // drawn where the window shows it.
    const QImage image = windowImage(c);
    // Centring puts 37501 at the left edge of the plot, so sample 40000 is 2499 / 5 = 499 columns
    // in, at x = 508 with the margin. The window image needs this sum because it shows the canvas
    // scrolled.
    const int x = 9 + (40000 - 37501) / 5;
    EXPECT_TRUE(traceNear(image, x, rowOf(c, kOneMv)));
}

TEST_F(CurveChart, AmplitudeZoomKeepsItsLimits) {
    struct Case {
        int dy;
        float from, to; // the range after the drag from 0 .. 4095
    };
    // Plot height 271: up by 200 narrows by 1511.6 at each end; further up
    // stops at a span of 4096 / 10; down never leaves 0 .. 4095.
    const Case cases[] = {{-200, 1511.6f, 2583.4f}, {-300, 1843.0f, 2252.0f}, {100, 0.0f, 4095.0f}};
    for (const Case& k : cases) {
        CKVRChartCurve& c = makeCurve();
        kvrtest::RightDrag(c, CPoint(500, 150), CSize(0, k.dy));
        float from = 0, to = 0;
        c.GetYRange(&from, &to);
        EXPECT_NEAR(from, k.from, 1.0f) << k.dy;
        EXPECT_NEAR(to, k.to, 1.0f) << k.dy;
        // The two checks above each allow an error of 1 and would let a span of 407 pass, so the
        // limit is tested by itself.
        EXPECT_GE(to - from, 409.0f);
        chart->DestroyWindow();
    }
}

TEST_F(CurveChart, TheWheelZoomsOnlyWithTheFocusAndInsideThePlot) {
    struct Case {
        bool focus;
        CPoint at;
        float from, to;
    };
    // One notch away from the user narrows by 2.5 % of the span at each end.
    const Case cases[] = {{true, CPoint(500, 150), 102.375f, 3992.625f},
                          {false, CPoint(500, 150), 0.0f, 4095.0f},
                          {true, CPoint(3, 150), 0.0f, 4095.0f}};
    for (const Case& k : cases) {
        CKVRChartCurve& c = makeCurve();
        if (k.focus) {
            parent.activateWindow();
            // Focus can only arrive in an active window, and activation is asynchronous, so both
            // are waited for. A wheel message sent too early would look like the case without
            // focus.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
            c.SetFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return CWnd::GetFocus() == &c; }));
        }
        CPoint screenPoint = k.at;
        // WM_MOUSEWHEEL carries screen coordinates, unlike the button messages. The 120 in the
        // high word is one notch.
        c.ClientToScreen(&screenPoint);
        c.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(screenPoint.x, screenPoint.y));
        float from = 0, to = 0;
        c.GetYRange(&from, &to);
        EXPECT_FLOAT_EQ(from, k.from) << k.focus << " " << k.at.x;
        EXPECT_FLOAT_EQ(to, k.to) << k.focus << " " << k.at.x;
        chart->DestroyWindow();
    }
}

// At half the span the whole amplitude range is drawn on a canvas taller than the window, and a
// range of equal span merely chooses another part of it. Reversed limits are refused.
TEST_F(CurveChart, AnEqualSpanOnlyPansADifferentSpanRebuilds) {
    CKVRChartCurve& c = makeCurve();
    EXPECT_FALSE(c.SetAmplitudeRange(10, 5));
    ASSERT_TRUE(c.SetAmplitudeRange(0, 2047));
    CRect zoomed;
    c.GetCanvasRect(&zoomed);
    EXPECT_GT(zoomed.Height(), kHeight);
    const QImage before = canvasImage(c);
    // The top limit lies 952 above 4095, so both limits move down by 952 and the span of 2047 is
    // kept.
    ASSERT_TRUE(c.SetAmplitudeRange(3000, 5047)); // moved down to 2048 .. 4095
    float from = 0, to = 0;
    c.GetYRange(&from, &to);
    EXPECT_EQ(from, 2048.0f);
    EXPECT_EQ(to, 4095.0f);
    // An unchanged canvas shows that the pan moved the view and left the drawing alone.
    EXPECT_EQ(canvasImage(c), before);
    ASSERT_TRUE(c.SetAmplitudeRange(0, 4095));
    CRect full;
    c.GetCanvasRect(&full);
    EXPECT_EQ(full.Height(), kHeight);
}

TEST_F(CurveChart, RecordModeAtTwoAmplitudeZoomsWithTheReadoutStrip) {
    const kvrtest::SyntheticEcg ecg = Ecg(60);
    for (const float span : {4095.0f, 1600.0f}) {
        CKVRChartCurve& c = makeCurve(1018, 400);
        c.SetFrameStyle(1);
        c.SetSecondColor(Gdiplus::Color(255, 255, 255));
        c.SetVisibleRange(0, 4999, 0);
        c.SetCapacity(5000, FALSE);
        c.SetReadoutTitle(QStringLiteral("Запись 1"), FALSE);
        c.SetReadoutTexts(QStringLiteral("00:12"), QStringLiteral("72"), QStringLiteral("833"),
                          QStringLiteral("мс"), FALSE);
        // The fonts are passed by address and live until the end of this pass, after
        // DestroyWindow; keep that order.
        const Gdiplus::Font label(Gdiplus::FontFamily::GenericSansSerif(), 14, Gdiplus::FontStyleRegular,
                                  Gdiplus::UnitPixel);
        const Gdiplus::Font value(Gdiplus::FontFamily::GenericSansSerif(), 30, Gdiplus::FontStyleRegular,
                                  Gdiplus::UnitPixel);
        c.SetReadoutLabelFont(&label, FALSE);
        c.SetReadoutValueFont(&value, FALSE);
        c.ShowReadouts(TRUE, FALSE);
        c.SetSamples(ecg.samples.data(), static_cast<UINT>(ecg.samples.size()));
        // The wide span asks for 0.5 .. 4095.5, half a count over the top, and the narrow one for
        // 1248 .. 2848.
        c.SetAmplitudeRange(2048 - span / 2, 2048 + span / 2);
        const QImage image = windowImage(c);
        save(image, QStringLiteral("curve-record-span-%1").arg(static_cast<int>(span)));
        chart->DestroyWindow();
    }
}

TEST_F(CurveChart, PaperScaleFitsTheRealChart) {
    // 271 pixels for 4095 counts: 67.75 pixels a second, so 1000 pixels show
    // 14760 samples.
    CKVRChartCurve& c = makeRecord(Plateau(60000, 0, 0));
    ApplyPaperScale(&c);
    float from = 0, to = 0;
    c.GetXRange(&from, &to);
    EXPECT_EQ(from, 0.0f);
    // The range includes its last sample, so 14760 samples starting at 0 end at 14759.
    EXPECT_EQ(to, 14759.0f);

    CKVRChartCurve& live = makeLive();
    feed(live, Plateau(3000, 0, 0), 500);
    ApplyPaperScale(&live);
    EXPECT_EQ(live.GetCapacity(), 14760u);
    // Growing the ring to the paper scale keeps what was fed: 3000 samples and the unused index 0.
    EXPECT_EQ(live.GetSampleCount(), 3001u);
}

// A press and release at one point is a click, while a release 40 pixels away sends nothing, so
// five messages give two notices. The count is asserted first because the lines below index into
// the list.
TEST_F(CurveChart, ClicksAndDoubleClicksReachTheParent) {
    CKVRChartCurve& c = makeCurve();
    c.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    c.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
    c.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    c.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(140, 100)); // a drag, not a click
    c.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 100));
    ASSERT_EQ(parent.notices.size(), 2u);
    EXPECT_EQ(parent.notices[0].code, static_cast<UINT>(NM_CLICK));
    EXPECT_EQ(parent.notices[1].code, static_cast<UINT>(NM_DBLCLK));
    for (const auto& notice : parent.notices) {
        EXPECT_EQ(notice.idFrom, 133u);
        EXPECT_EQ(notice.wParam, 133u);
    }
}

// A null pointer is refused whatever the count says, and the old record goes with it. The chart
// stays in record mode, and the closing Render has to cope with having nothing to draw.
TEST_F(CurveChart, SetSamplesWithoutSamplesLeavesAnEmptyRecord) {
    CKVRChartCurve& c = makeRecord(Plateau(3000, 0, 0));
    EXPECT_FALSE(c.SetSamples(nullptr, 100));
    EXPECT_FALSE(c.IsLive());
    EXPECT_EQ(c.GetSampleCount(), 0u);
    c.Render();
}
